#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <future>
#include <thread>

#include "core/settings/local_storage.h"
#include "core/settings/sp_util.h"
#include "core/record_define.h"
#include "support/log_capture.h"

namespace kelth {
namespace {

class SpUtilTest : public ::testing::Test {
 protected:
  QString path() const { return m_dir.filePath("user/settings.json"); }
  QByteArray fileText() const {
    QFile f(path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void writeFile(const QByteArray& text) {
    QDir().mkpath(m_dir.filePath("user"));
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QTemporaryDir m_dir;
};

TEST_F(SpUtilTest, ValuesKeepTheirKindAcrossReopen) {
  auto store = SpUtil::open(path());
  EXPECT_TRUE(store->putString("serverIp", "127.0.0.9"));
  EXPECT_TRUE(store->putBool("enableLocalServer", true));
  EXPECT_TRUE(store->putInt("currentLanguage", 2));
  EXPECT_EQ(store->getString("serverIp"), "127.0.0.9");  // seen at once

  auto again = SpUtil::open(path());
  EXPECT_EQ(again->getString("serverIp"), "127.0.0.9");
  EXPECT_TRUE(again->getBool("enableLocalServer"));
  EXPECT_EQ(again->getInt("currentLanguage"), 2);
  EXPECT_EQ(again->getString("missing", "dflt"), "dflt");
  EXPECT_FALSE(again->getBool("missing"));
  EXPECT_EQ(again->getInt("missing", 7), 7);
}

TEST_F(SpUtilTest, AValueOfAnotherKindReadsAsTheDefaultWithOneLineNamingTheKey) {
  writeFile(R"({"branchId":5,"serverIp":[7],"handheldTerminal":"yes-4711","currentLanguage":2.5,)"
            R"("requestSignature":{"v":4711},"branch":4711})");
  auto store = SpUtil::open(path());
  testing::LogCapture log;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(store->getString("branchId"), "");
    EXPECT_EQ(store->getString("serverIp", "127.0.0.1"), "127.0.0.1");
    EXPECT_FALSE(store->getBool("handheldTerminal"));
    EXPECT_TRUE(store->getBool("requestSignature", true));
    EXPECT_EQ(store->getInt("currentLanguage", 1), 1);
    EXPECT_FALSE(store->getObjectAwait("branch"));
  }
  const auto& lines = testing::LogCapture::lines();
  ASSERT_EQ(lines.size(), 6u);  // one per key, however often it is read
  for (const char* key : {"branchId", "serverIp", "handheldTerminal", "requestSignature", "currentLanguage", "branch"}) {
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(std::string("setting ") + key + " ") != std::string::npos; }),
              1)
        << key;
  }
  for (const auto& line : lines) {
    EXPECT_EQ(line.rfind("kelth.settings: ", 0), 0u) << line;
    EXPECT_EQ(line.find("4711"), std::string::npos) << line;
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "kelth.settings: setting branchId is a number, not a text; its default is used"),
            lines.end());

  // A good value written later reads, and a bad one after it is named again.
  store->putString("branchId", "b1");
  EXPECT_EQ(store->getString("branchId"), "b1");
  store->putInt("branchId", 9);
  EXPECT_EQ(store->getString("branchId"), "");
  EXPECT_EQ(lines.size(), 7u);
}

TEST_F(SpUtilTest, ClosedHandleReadsDefaultsAndRefusesWrites) {
  SpUtil closed;
  EXPECT_FALSE(closed.putString("posMode", "pos"));
  EXPECT_EQ(closed.getString("posMode"), "");
  EXPECT_EQ(closed.getInt("currentLanguage", 1), 1);
  EXPECT_FALSE(closed.getObjectAwait("branch"));
}

TEST_F(SpUtilTest, BrokenFileFailsTheOpening) {
  writeFile("{not json");
  EXPECT_THROW(SpUtil::open(path()), SettingsError);
  writeFile("[1,2]");
  EXPECT_THROW(SpUtil::open(path()), SettingsError);
}

TEST_F(SpUtilTest, EachWriteLeavesACompleteFile) {
  auto store = SpUtil::open(path());
  store->putString("a", "1");
  store->putString("b", "2");
  const Json onDisk = Json::parse(fileText().toStdString());
  EXPECT_EQ(onDisk, (Json{{"a", "1"}, {"b", "2"}}));
  // Nothing is left behind beside the store file.
  EXPECT_EQ(QDir(m_dir.filePath("user")).entryList(QDir::Files), QStringList{"settings.json"});
}

TEST_F(SpUtilTest, ObjectTextThatIsNotAnObjectReadsAbsent) {
  auto store = SpUtil::open(path());
  for (const char* bad : {"[1]", "{\"id\":", "7"}) {
    store->putString("branch", bad);
    EXPECT_FALSE(store->getObjectAwait("branch")) << bad;
  }
  store->putString("branch", "");
  EXPECT_FALSE(store->getObjectAwait("branch"));
  store->putString("branch", R"({"id":3})");
  EXPECT_EQ(*store->getObjectAwait("branch"), (Json{{"id", 3}}));
}

TEST_F(SpUtilTest, RacingFirstUsersShareOneHandleAndOneLoad) {
  writeFile(R"({"posMode":"kiosk"})");
  qputenv("KELTH_SETTINGS_FILE", path().toLocal8Bit());
  const int loadsBefore = SpUtil::loadCount();
  std::promise<void> go;
  std::shared_future<void> ready = go.get_future().share();
  auto first = std::async(std::launch::async, [&] { ready.wait(); return SpUtil::getInstance(); });
  auto second = std::async(std::launch::async, [&] { ready.wait(); return SpUtil::getInstance(); });
  go.set_value();
  auto a = first.get();
  auto b = second.get();
  qunsetenv("KELTH_SETTINGS_FILE");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, SpUtil::getInstance());
  EXPECT_EQ(SpUtil::loadCount() - loadsBefore, 1);
  EXPECT_EQ(a->getString("posMode"), "kiosk");
}

struct Sample {
  std::int64_t id = 0;
  std::string name;
  KELTH_RECORD(Sample, KF("id", id), KF("name", name))
};
KELTH_RECORD_DEFINE(Sample)

TEST_F(SpUtilTest, RecordsTravelAsTheirJsonText) {
  auto store = SpUtil::open(path());
  store->putObject("branch", Sample{4, "Main"});
  EXPECT_EQ(store->getString("branch"), R"({"id":4,"name":"Main"})");
  EXPECT_EQ(store->getObj<Sample>("branch"), (Sample{4, "Main"}));
  store->putObject("branch", std::optional<Sample>{});
  EXPECT_EQ(store->getString("branch"), "");
  EXPECT_FALSE(store->getObj<Sample>("branch"));
  EXPECT_EQ(store->getObj<Sample>("branch", Sample{1, "d"}), (Sample{1, "d"}));
  // A text that does not read as the record reads as nothing stored, and the
  // log names the key and the bad field but never the text.
  testing::LogCapture log;
  store->putString("branch", R"({"id":"four-4711"})");
  EXPECT_FALSE(store->getObj<Sample>("branch"));
  EXPECT_EQ(store->getObj<Sample>("branch", Sample{1, "d"}), (Sample{1, "d"}));
  ASSERT_EQ(testing::LogCapture::lines().size(), 1u);
  EXPECT_EQ(testing::LogCapture::lines()[0],
            "kelth.settings: setting branch does not read as a record (at Sample.id); its default is used");
}

}  // namespace
}  // namespace kelth
