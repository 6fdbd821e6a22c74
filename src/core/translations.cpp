/*
 * Loads the translation files and looks texts up in them. The constructor fills the fallback table
 * once, and load() swaps the current table only after the new file has been read whole. Lookups
 * try the current table, then the fallback, then return the key itself. A separate set of
 * functions matches a device locale to one of the supported languages and finds the directory that
 * holds the files.
 */
#include "core/translations.h"

#include <QCoreApplication>
#include <algorithm>
#include <cctype>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <nlohmann/json.hpp>

#include "core/format/date_time_extension.h"

namespace kelth {
namespace {

// Walks nested objects depth first and joins their names with dots: {"a": {"b": "x"}} stores "x"
// under "a.b". Arrays, numbers and other values are skipped.
void flatten(const nlohmann::json& node, const std::string& prefix,
             std::unordered_map<std::string, std::string>& out) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
    if (it->is_object())
      flatten(*it, key, out);
    else if (it->is_string())
      out[key] = it->get<std::string>();
  }
}

struct Tag {
  QString language, script, country;
};

// "zh-Hans" has a script, "es-MX" and "zh_CH" a country.
Tag parseTag(const QString& name) {
  Tag t;
  const auto parts = QString(name).replace('-', '_').split('_', Qt::SkipEmptyParts);
  if (parts.isEmpty()) return t;
  t.language = parts[0].toLower();
  for (int i = 1; i < parts.size(); ++i) {
    // A part of four characters is taken as a script, any other as a country. "zh-Hant-TW" gives
    // zh, Hant and TW.
    if (parts[i].size() == 4)
      t.script = parts[i].left(1).toUpper() + parts[i].mid(1).toLower();
    else
      t.country = parts[i].toUpper();
  }
  return t;
}

QString scriptCode(QLocale::Script s) {
  if (s == QLocale::SimplifiedHanScript) return "Hans";
  if (s == QLocale::TraditionalHanScript) return "Hant";
  return {};
}

}  // namespace

// The order matters: languageForDevice returns the first entry that fits.
const std::vector<std::string>& Translations::supportedLanguages() {
  static const std::vector<std::string> languages{"en_US", "zh_CH", "zh-Hans", "zh-Hant", "es-MX"};
  return languages;
}

std::string Translations::languageForDevice(std::string_view localeName) {
  const QString name = QString::fromUtf8(localeName.data(), qsizetype(localeName.size()));
  Tag device = parseTag(name);
  // "zh_CN" names no script, so the one QLocale knows for it, Hans, is filled in and leads to
  // "zh-Hans".
  if (device.script.isEmpty() && !device.language.isEmpty())
    device.script = scriptCode(QLocale(name).script());
  std::vector<Tag> tags;
  for (const auto& l : supportedLanguages()) tags.push_back(parseTag(QString::fromStdString(l)));
  const auto& langs = supportedLanguages();
  // Compares the script as written, not the one filled in above; otherwise "zh_CH" would miss its
  // own entry, which has no script.
  for (size_t i = 0; i < tags.size(); ++i)
    if (tags[i].language == device.language && tags[i].script == parseTag(name).script &&
        tags[i].country == device.country)
      return langs[i];
  if (!device.script.isEmpty())
    for (size_t i = 0; i < tags.size(); ++i)
      if (tags[i].language == device.language && tags[i].script == device.script) return langs[i];
  if (!device.country.isEmpty())
    for (size_t i = 0; i < tags.size(); ++i)
      if (tags[i].language == device.language && tags[i].country == device.country) return langs[i];
  // Language alone decides last: "es_ES" gets "es-MX" and "en_GB" gets "en_US".
  for (size_t i = 0; i < tags.size(); ++i)
    if (tags[i].language == device.language) return langs[i];
  return kFallbackLanguage;
}

std::string Translations::deviceLanguage() {
  return languageForDevice(QLocale::system().name().toStdString());
}

std::string Translations::defaultDirectory() {
  QStringList candidates{QStringLiteral(":/assets/i18n"), QStringLiteral(":/i18n")};
  // The program's directory is known only once an application object exists; the resource paths
  // work without one.
  if (QCoreApplication::instance()) {
    const QString app = QCoreApplication::applicationDirPath();
    candidates << app + "/i18n" << app + "/assets/i18n" << app + "/../share/kelth/i18n";
  }
#ifdef KELTH_SOURCE_DIR
  candidates << QStringLiteral(KELTH_SOURCE_DIR "/assets/i18n");
#endif
  // The first directory with the fallback file wins, even if a later one holds more languages.
  for (const auto& dir : candidates)
    if (QFile::exists(dir + "/" + kFallbackLanguage + ".json")) return QDir::cleanPath(dir).toStdString();
  return {};
}

// The result is ignored: without a readable file the fallback stays empty and tr() returns keys.
Translations::Translations(std::string directory) : m_directory(std::move(directory)) {
  readFile(kFallbackLanguage, m_fallback);
}

bool Translations::readFile(const std::string& language, Table& out) const {
  if (m_directory.empty()) return false;
  QFile file(QString::fromStdString(m_directory + "/" + language + ".json"));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  // With exceptions switched off, malformed text comes back as a discarded value.
  auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return false;
  // Filled aside, so that out is untouched on every failure.
  Table table;
  flatten(json, {}, table);
  out = std::move(table);
  return true;
}

bool Translations::load(const std::string& language) {
  const auto& langs = supportedLanguages();
  if (std::find(langs.begin(), langs.end(), language) == langs.end()) return false;
  Table table;
  if (!readFile(language, table)) return false;
  m_current = std::move(table);
  m_language = language;
  return true;
}

std::string Translations::languageCode() const {
  // Only "_" cuts, and only a cut tag is lowered, so "zh-Hans" and "es-MX" keep their case.
  const auto cut = m_language.find('_');
  std::string code = cut == std::string::npos ? m_language : m_language.substr(0, cut);
  if (cut != std::string::npos)
    for (auto& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
  return code;
}

const char* Translations::dateLocale() const { return DateTimeExtension::dateLocaleFor(m_language); }

bool Translations::contains(const std::string& key) const {
  return m_current.count(key) || m_fallback.count(key);
}

std::string Translations::tr(const std::string& key,
                             const std::map<std::string, std::string>& values) const {
  // An empty text in the current language counts as found and does not fall back.
  auto it = m_current.find(key);
  if (it == m_current.end()) {
    it = m_fallback.find(key);
    if (it == m_fallback.end()) return key;
  }
  std::string text = it->second;
  for (const auto& [name, value] : values) {
    const std::string placeholder = "{" + name + "}";
    // The search goes on behind the inserted value, so a value that contains its own placeholder
    // cannot loop forever.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
      text.replace(at, placeholder.size(), value);
  }
  return text;
}

}  // namespace kelth
