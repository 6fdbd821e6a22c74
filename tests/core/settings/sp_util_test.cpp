#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <random>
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
  // Nothing is left behind beside the store file but the last good copy.
  EXPECT_EQ(QDir(m_dir.filePath("user")).entryList(QDir::Files), (QStringList{"settings.json", "settings.json.bak"}));
  QFile copy(path() + ".bak");
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), fileText());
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

// Log lines written while `f` runs.
template <class F>
QStringList logOf(F&& f) {
  QStringList lines;
  {
    testing::LogCapture capture;
    f();
    for (const auto& line : testing::LogCapture::lines()) lines.append(QString::fromStdString(line));
  }
  return lines;
}

TEST_F(SpUtilTest, DamagedStoreStartsFromTheLastGoodCopyWithOneLogLine) {
  {
    auto store = SpUtil::open(path());
    store->putString("serverIp", "127.0.0.9");
    store->putBool("enableLocalServer", true);
  }
  const QByteArray good = fileText();
  std::vector<std::pair<std::string, QByteArray>> damaged = {
      {"empty", QByteArray()},
      {"NUL byte in a text", good.left(good.indexOf("127")) + '\0' + good.mid(good.indexOf("127"))},
      {"nested too deep", "{\"a\":" + QByteArray(70'000, '[') + QByteArray(70'000, ']') + "}"},
  };
  for (qsizetype cut = 1; cut < good.size(); ++cut) damaged.push_back({"cut at " + std::to_string(cut), good.left(cut)});

  for (const auto& [what, text] : damaged) {
    SCOPED_TRACE(what);
    writeFile(text);
    std::shared_ptr<SpUtil> store;
    const QStringList lines = logOf([&] { store = SpUtil::open(path()); });
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getString("serverIp"), "127.0.0.9");
    EXPECT_TRUE(store->getBool("enableLocalServer"));
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains("last good copy")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(path())) << lines[0].toStdString();
  }
  // The next save mends the store itself.
  SpUtil::open(path())->putString("posMode", "pos");
  EXPECT_TRUE(logOf([&] { EXPECT_EQ(SpUtil::open(path())->getString("posMode"), "pos"); }).isEmpty());
}

TEST_F(SpUtilTest, DamagedStoreAndDamagedCopyStillFailTheOpening) {
  writeFile("{cut");
  QFile copy(path() + ".bak");
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write("");
  copy.close();
  EXPECT_THROW(SpUtil::open(path()), SettingsError);
}

TEST_F(SpUtilTest, OpeningRemovesTheTemporaryFilesOfAKilledSave) {
  writeFile(R"({"posMode":"kiosk"})");
  const QDir folder(m_dir.filePath("user"));
  // No process has this id (above any pid_max), so its saves are over.
  for (const char* name : {"settings.json.tmp.2147483646", "settings.json.bak.tmp.2147483646", "settings.json.notes"}) {
    QFile f(folder.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"posMo");
  }
  EXPECT_EQ(SpUtil::open(path())->getString("posMode"), "kiosk");
  EXPECT_EQ(folder.entryList(QDir::Files), (QStringList{"settings.json", "settings.json.notes"}));
}

TEST_F(SpUtilTest, StoredTextNestedTooDeepIsNoObject) {
  auto store = SpUtil::open(path());
  store->putString("branch", R"({"id":)" + std::string(75'000, '[') + std::string(75'000, ']') + "}");
  EXPECT_FALSE(store->getObjectAwait("branch"));
  EXPECT_FALSE(store->getObj<Sample>("branch"));
}

// The payload the writer saves: "<n>:" and 32 KiB of one letter chosen by n.
bool wellFormedPayload(const std::string& payload) {
  const auto colon = payload.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  const long long n = std::stoll(payload.substr(0, colon));
  return payload.substr(colon + 1) == std::string(32 * 1024, char('a' + n % 26));
}

// Saves the store over and over in a child process until it is killed; returns
// its id once its saves are under way, or -1. A fork, not a program: the start
// of a sanitized program cost more than the saves the test waits on.
pid_t startWriter(const QString& storePath) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The child never returns into the test.
    ::close(ready[0]);
    try {
      const auto store = SpUtil::open(storePath);
      for (std::int64_t n = 0;; ++n) {
        // Big enough that a kill often lands inside the write.
        const std::string payload = std::to_string(n) + ":" + std::string(32 * 1024, char('a' + n % 26));
        if (!store->putString("payload", payload)) ::_exit(4);
        // Told after the first save: the child's first writes to memory are
        // copied from the parent's, so the first save takes longer than the
        // longest pause and a kill would hardly ever land inside a save.
        if (n == 0 && ::write(ready[1], "+", 1) != 1) ::_exit(3);
      }
    } catch (...) {
    }
    ::_exit(5);
  }
  ::close(ready[1]);
  pollfd wait{ready[0], POLLIN, 0};
  char byte = 0;
  const bool started = pid > 0 && ::poll(&wait, 1, 10000) == 1 && ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  if (pid > 0 && !started) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  return started ? pid : -1;
}

TEST_F(SpUtilTest, KilledSavesLeaveAReadableStoreAndNoTemporaryFile) {
  // In memory where the machine has it: a kill ends the process, not the
  // page cache, so the syncs of each save test nothing here, and on a busy
  // disk they took most of the test's time.
  const QString shm = QStringLiteral("/dev/shm");
  QTemporaryDir memory(QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm + "/kelth-test-XXXXXX"
                                                                              : QDir::tempPath() + "/kelth-test-XXXXXX");
  ASSERT_TRUE(memory.isValid());
  const QString storePath = memory.filePath("user/settings.json");
  QDir().mkpath(memory.filePath("user"));
  const QDir folder(memory.filePath("user"));
  const QStringList kept{"settings.json", "settings.json.bak"};
  std::mt19937 random(38);
  std::uniform_int_distribution<int> pauseMicros(0, 8000);
  int killedMidSave = 0;
  // 200 kills at least, then on until one landed inside a save.
  for (int run = 0; run < 2000 && (run < 200 || killedMidSave == 0); ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const pid_t writer = startWriter(storePath);
    ASSERT_GT(writer, 0) << "the writer did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;
    if (folder.entryList(QDir::Files).size() > folder.entryList(kept, QDir::Files).size()) ++killedMidSave;

    std::shared_ptr<SpUtil> store;
    const QStringList lines = logOf([&] { ASSERT_NO_THROW(store = SpUtil::open(storePath)); });
    ASSERT_TRUE(store);
    EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
    if (store->contains("payload")) EXPECT_TRUE(wellFormedPayload(store->getString("payload")));
    for (const QString& name : folder.entryList(QDir::Files)) EXPECT_TRUE(kept.contains(name)) << name.toStdString();
  }
  // Some kills did land inside a save.
  EXPECT_GT(killedMidSave, 0);
}

}  // namespace
}  // namespace kelth
