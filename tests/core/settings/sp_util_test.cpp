#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <future>
#include <thread>

#include "core/settings/local_storage.h"
#include "core/settings/sp_util.h"
#include "core/record_define.h"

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

TEST_F(SpUtilTest, AValueOfAnotherKindFailsTheRead) {
  auto store = SpUtil::open(path());
  store->putBool("flag", true);
  store->putString("text", "x");
  EXPECT_THROW(store->getString("flag"), SettingsError);
  EXPECT_THROW(store->getInt("text"), SettingsError);
  EXPECT_THROW(store->getBool("text"), SettingsError);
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

TEST_F(SpUtilTest, ObjectTextThatIsNotAnObjectFailsTheRead) {
  auto store = SpUtil::open(path());
  store->putString("branch", "[1]");
  EXPECT_THROW(store->getObjectAwait("branch"), SettingsError);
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
  store->putString("branch", R"({"id":"four"})");
  EXPECT_THROW(store->getObj<Sample>("branch"), RecordReadError);
}

}  // namespace
}  // namespace kelth
