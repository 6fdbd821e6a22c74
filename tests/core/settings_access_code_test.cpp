// The settings gates' access code: the setup step, the salted derivation on
// disk, constant-time checks and the back-off that survives a restart.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

#include "core/settings/settings_access_code.h"
#include "core/settings/sp_util.h"

namespace kelth::access_code_tests {
namespace {

using Check = SettingsAccessCode::Check;
// The injected clock and waitingUntil() count in milliseconds, so a wait of 30 s is 30 * 1000.
constexpr std::int64_t kSecond = 1000;

struct AccessCodeTest : ::testing::Test {
  QString settingsFile() const { return dir.filePath("settings.json"); }
  // Opened on first use and then shared, so gates made in one test see the same counts. Resetting
  // `opened` makes the next call open the file anew.
  std::shared_ptr<SpUtil> store() {
    if (!opened) opened = SpUtil::open(settingsFile());
    return opened;
  }
  // The clock lambda reads `now` through the fixture at each call, so a test moves time by
  // changing `now`, also for a gate that already exists.
  SettingsAccessCode gate(const char* name = "kiosk") {
    return SettingsAccessCode(name, store(), [this] { return now; });
  }
  void install(const char* code, const char* name = "kiosk") {
    QString error;
    ASSERT_TRUE(SettingsAccessCode::install(settingsFile(), name, code, &error)) << error.toStdString();
  }
  // Three wrong entries in a row: the first wait.
  void threeWrong(SettingsAccessCode& g) {
    // These entries count as wrong only while the installed code is not "0000"; the callers
    // install "0427".
    for (int i = 0; i < 3; ++i) ASSERT_EQ(g.check("0000"), Check::Wrong);
  }

  // Declared before the store, so the directory is removed after the fixture has let go of the
  // store.
  QTemporaryDir dir;
  std::shared_ptr<SpUtil> opened;
  std::int64_t now = 1'800'000'000'000;
};

TEST_F(AccessCodeTest, TheSetupStepTakesExactlyFourDigits) {
  const char* refused[] = {"", "123", "12345", "12a4", " 1234", "١٢٣٤"};  // Arabic-Indic digits are no code
  for (const char* code : refused) {
    QString error;
    EXPECT_FALSE(SettingsAccessCode::install(settingsFile(), "kiosk", QString::fromUtf8(code), &error)) << code;
    EXPECT_FALSE(error.isEmpty()) << code;
    EXPECT_FALSE(gate().installed()) << code;
  }
  install("0427");
  EXPECT_TRUE(gate().installed());
  // A refused setup keeps the code installed before.
  EXPECT_FALSE(SettingsAccessCode::install(settingsFile(), "kiosk", "99"));
  EXPECT_EQ(gate().check("0427"), Check::Accepted);
}

TEST_F(AccessCodeTest, OnlyASaltedDerivationIsWrittenBesideTheSettings) {
  install("0427");
  const QString path = SettingsAccessCode::codeFilePath(settingsFile(), "kiosk");
  EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(settingsFile()).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray first = file.readAll();
  file.close();
  EXPECT_FALSE(first.contains("0427"));
  EXPECT_TRUE(first.startsWith("pbkdf2-sha256$"));
  // The mask keeps the two read bits; 0 means neither group nor others may read the file.
  EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
  // The same code again: a fresh salt, so another line.
  install("0427");
  // The QFile was closed above, so it can be opened again and reads the rewritten file from its
  // start.
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_NE(file.readAll(), first);
  // Each gate has its own code.
  install("9911", "tablet");
  EXPECT_EQ(gate("tablet").check("0427"), Check::Wrong);
  EXPECT_EQ(gate("tablet").check("9911"), Check::Accepted);
  EXPECT_EQ(gate("kiosk").check("0427"), Check::Accepted);
}

TEST_F(AccessCodeTest, WithoutAReadableCodeTheGateHasNone) {
  SettingsAccessCode g = gate();
  EXPECT_FALSE(g.installed());
  EXPECT_EQ(g.check("0000"), Check::NotInstalled);
  const QString path = SettingsAccessCode::codeFilePath(settingsFile(), "kiosk");
  // In turn: an empty file, a bare code without the prefix, a 0 in the second field, and an empty
  // third field.
  for (const char* text : {"", "0427\n", "pbkdf2-sha256$0$AAAA$AAAA\n", "pbkdf2-sha256$1000$$AAAA\n"}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    EXPECT_EQ(g.check("0427"), Check::NotInstalled) << text;
  }
  // Five checks have answered NotInstalled by now, and none of them counts as a failure.
  EXPECT_EQ(g.failures(), 0);
}

TEST_F(AccessCodeTest, ThreeWrongEntriesStartAWaitThatRefusesEvenTheRightCode) {
  install("0427");
  SettingsAccessCode g = gate();
  ASSERT_EQ(g.check("0428"), Check::Wrong);
  // Entries of the wrong length count like any other wrong code: "0428", "" and "04270" make
  // three.
  ASSERT_EQ(g.check(""), Check::Wrong);
  EXPECT_FALSE(g.waitingUntil());
  ASSERT_EQ(g.check("04270"), Check::Wrong);
  EXPECT_EQ(g.failures(), 3);
  ASSERT_EQ(g.waitingUntil(), now + 30 * kSecond);
  EXPECT_EQ(g.check("0427"), Check::Waiting);
  now += 29 * kSecond;
  EXPECT_EQ(g.check("0427"), Check::Waiting);
  // Refused tries during the wait do not stretch it.
  now += 1 * kSecond;
  // At 29 s the gate still waits, at exactly 30 s it is open: the end of the wait is no longer
  // part of it.
  EXPECT_EQ(g.check("0427"), Check::Accepted);
  EXPECT_EQ(g.failures(), 0);
  EXPECT_FALSE(g.waitingUntil());
  // The count starts over: two wrong entries are free again.
  EXPECT_EQ(g.check("1111"), Check::Wrong);
  EXPECT_EQ(g.check("1111"), Check::Wrong);
  EXPECT_FALSE(g.waitingUntil());
}

TEST_F(AccessCodeTest, EachFurtherWrongEntryDoublesTheWaitUpToFifteenMinutes) {
  install("0427");
  SettingsAccessCode g = gate();
  threeWrong(g);
  // The third failure gave 30 s, so the fourth gives 60. Doubling 480 would make 960, which is cut
  // to 900.
  const std::int64_t expected[] = {60, 120, 240, 480, 900, 900};
  for (std::int64_t seconds : expected) {
    // The clock jumps to the end of the current wait; any earlier the gate would answer Waiting
    // and the entry would not be judged.
    now = *g.waitingUntil();
    ASSERT_EQ(g.check("9999"), Check::Wrong);
    EXPECT_EQ(*g.waitingUntil() - now, seconds * kSecond);
  }
}

TEST_F(AccessCodeTest, TheCountAndTheWaitSurviveARestart) {
  install("0427");
  {
    // The block ends this gate before the store is dropped, so it cannot keep the old store alive.
    SettingsAccessCode g = gate();
    threeWrong(g);
  }
  opened.reset();  // the terminal restarts: the store is read from its file again
  SettingsAccessCode restarted = gate();
  EXPECT_EQ(restarted.failures(), 3);
  EXPECT_EQ(restarted.check("0427"), Check::Waiting);
  now += 30 * kSecond;
  EXPECT_EQ(restarted.check("0427"), Check::Accepted);
}

TEST_F(AccessCodeTest, AClockSetBackWaitsNoLongerThanTheLongestWait) {
  install("0427");
  SettingsAccessCode g = gate();
  threeWrong(g);
  // One day back, the recorded end lies 24 h and 30 s ahead, far beyond the longest wait.
  now -= 24 * 3600 * kSecond;
  ASSERT_TRUE(g.waitingUntil());
  EXPECT_EQ(*g.waitingUntil() - now, 15 * 60 * kSecond);
  // The recorded end would still be more than 23 h away here. The shortened end must therefore
  // stay where it was first set; one measured again from each new `now` would never be reached.
  now += 15 * 60 * kSecond;
  EXPECT_EQ(g.check("0427"), Check::Accepted);
}

}  // namespace
}  // namespace kelth::access_code_tests
