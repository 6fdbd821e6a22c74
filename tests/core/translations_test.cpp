/*
 * Checks text lookup in the language files, the choice of a start language from the device locale,
 * and the shipped files themselves. Lookup is tried on small files in a temporary directory, where
 * a key goes from the loaded language to English and then to the key itself. The last test
 * flattens the real files into dotted keys and compares the languages with English.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>
#include <set>

#include "core/translations.h"

namespace kelth {
namespace {

// The file is closed when `f` goes out of scope, so the text is on disk before the caller reads
// it. A failed ASSERT leaves this helper but not the calling test.
void writeFile(const QString& path, const char* text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

TEST(Translations, LookupFallsBackToEnglishThenToTheKey) {
  QTemporaryDir dir;
  writeFile(dir.filePath("en_US.json"),
            R"({"paid":"Paid","onlineOrderPage":{"new":"New"},"requirementNotMet":"{required} for {item}, {required}!"})");
  writeFile(dir.filePath("es-MX.json"), R"({"paid":"Pagado"})");
  writeFile(dir.filePath("zh-Hant.json"), R"({"paid": )");  // broken file
  Translations t(dir.path().toStdString());
  EXPECT_EQ(t.language(), "");
  EXPECT_EQ(t.tr("paid"), "Paid");  // before any load
  EXPECT_STREQ(t.dateLocale(), "en_US");
  ASSERT_TRUE(t.load("es-MX"));
  EXPECT_EQ(t.tr("paid"), "Pagado");
  EXPECT_EQ(t.tr("onlineOrderPage.new"), "New");
  EXPECT_EQ(t.tr("no.such.key"), "no.such.key");
  // A placeholder is replaced wherever it occurs, here twice for {required}, and braces inside a
  // value, as in "Pho {x}", are kept as text.
  EXPECT_EQ(t.tr("requirementNotMet", {{"required", "Size"}, {"item", "Pho {x}"}}), "Size for Pho {x}, Size!");
  EXPECT_STREQ(t.dateLocale(), "es_MX");
  EXPECT_EQ(t.languageCode(), "es-MX");
  // A failed load changes nothing, so the language loaded before remains in use.
  EXPECT_FALSE(t.load("zh-Hant"));  // unreadable: stays Spanish
  EXPECT_FALSE(t.load("fr_FR"));
  EXPECT_EQ(t.language(), "es-MX");
  ASSERT_TRUE(t.load("en_US"));
  EXPECT_EQ(t.languageCode(), "en");
}

TEST(Translations, StartLanguageFollowsTheDevice) {
  struct Case {
    const char* device;
    const char* language;
  };
  for (auto c : {Case{"en_US", "en_US"}, Case{"en_GB", "en_US"}, Case{"es_MX", "es-MX"}, Case{"es-ES", "es-MX"},
                 Case{"zh_CN", "zh-Hans"}, Case{"zh_TW", "zh-Hant"}, Case{"zh-Hant-HK", "zh-Hant"},
                 Case{"zh_CH", "zh_CH"}, Case{"fr_FR", "en_US"}, Case{"C", "en_US"}, Case{"", "en_US"}}) {
    EXPECT_EQ(Translations::languageForDevice(c.device), c.language) << c.device;
  }
  const auto device = Translations::deviceLanguage();
  const auto& all = Translations::supportedLanguages();
  // The result depends on the machine running the test, so it is checked for being supported and
  // not for a fixed value.
  EXPECT_NE(std::find(all.begin(), all.end(), device), all.end());
}

// Turns nested objects into dotted keys: {"onlineOrderPage":{"new":"New"}} gives
// "onlineOrderPage.new". An empty object adds no key.
void collectKeys(const nlohmann::json& node, const std::string& prefix, std::set<std::string>& out) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    const auto key = prefix.empty() ? it.key() : prefix + "." + it.key();
    if (it->is_object())
      collectKeys(*it, key, out);
    else
      out.insert(key);
  }
}

// Every shipped language has a text for every key of the fallback, and the
// files are found without being told where.
TEST(Translations, ShippedFilesAreCompleteAndFound) {
  const auto dir = Translations::defaultDirectory();
  ASSERT_FALSE(dir.empty());
  auto read = [&](const std::string& language) {
    QFile f(QString::fromStdString(dir + "/" + language + ".json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << language;
    // If the file could not be opened the text is empty, and parse() throws, which ends the test.
    return nlohmann::json::parse(f.readAll().toStdString());
  };
  std::set<std::string> english;
  collectKeys(read("en_US"), {}, english);
  EXPECT_GT(english.size(), 40u);
  for (const auto& language : Translations::supportedLanguages()) {
    std::set<std::string> keys;
    collectKeys(read(language), {}, keys);
    // Equality catches a missing key and a surplus one. Lookup alone would hide a missing key
    // behind the English fallback.
    EXPECT_EQ(keys, english) << language;
    Translations t;
    ASSERT_TRUE(t.load(language)) << language;
    // tr() returns the key itself when no text is found, so any other result means a text exists.
    for (const char* key : {"paymentName.3rdParty", "onlineOrderPage.86", "dineIn", "alert.orderEmpty"})
      EXPECT_NE(t.tr(key), key) << language << " " << key;
    EXPECT_NE(t.tr("requirementNotMet", {{"required", "R1"}, {"item", "I1"}}).find("I1"), std::string::npos);
  }
}

}  // namespace
}  // namespace kelth
