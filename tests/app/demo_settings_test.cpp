// The demo's own start: each terminal program runs the front end of its
// flavour from the same libraries, and the staff program started on the
// settings the demo writes (against the stand-in local server) reads every
// one of them whole, so its card payments reach the card terminal.

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <string>

#include "core/record.h"
#include "records/settings/pos_terminal_setting.h"
#include "standin/local_server.h"

namespace kelth {
namespace {

struct ProgramRun {
  int exitCode = -1;
  Json selfTest;
  std::string errors;
};

// The program offscreen in self-test mode; `port` is the local server's.
ProgramRun start(const QString& program, const QString& settingsFile, int port = 0,
                 const QMap<QString, QString>& extra = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (auto it = extra.begin(); it != extra.end(); ++it) env.insert(it.key(), it.value());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("KELTH_SELF_TEST", "1");
  env.insert("KELTH_SETTINGS_FILE", settingsFile);
  env.insert("KELTH_ENDPOINT_HOST", "127.0.0.1");
  if (port) env.insert("KELTH_ENDPOINT_PORT", QString::number(port));
  // Nothing leaves the machine: the clouds are a loopback port nobody serves.
  const QString nobody = QString("http://127.0.0.1:%1").arg(standin::unusedLoopbackPort());
  env.insert("KELTH_CLOUD_BASE_URL", nobody);
  env.insert("KELTH_BACKOFFICE_BASE_URL", nobody);
  process.setProcessEnvironment(env);
  process.start(program, {});
  // This process serves the stand-in meanwhile, so the loop must run.
  const bool ended = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000);
  if (!ended) {
    process.kill();
    process.waitForFinished();
  }
  ProgramRun run;
  run.exitCode = ended ? process.exitCode() : -1;
  run.errors = process.readAllStandardError().toStdString();
  for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
    if (line.startsWith("self-test: ")) run.selfTest = Json::parse(line.mid(11).toStdString());
  return run;
}

Json readJson(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return Json();
  return Json::parse(f.readAll().toStdString());
}

void writeJson(const QString& file, const Json& value) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::fromStdString(value.dump()));
}

// The settings the demo writes, from the sample store data.
Json demoSettings() {
  QProcess script;
  script.start(KELTH_PYTHON, {KELTH_SOURCE_DIR "/scripts/demo_settings.py", "settings",
                              KELTH_SOURCE_DIR "/standin/sample/store_data.json", "127.0.0.1"});
  if (!script.waitForFinished(30000) || script.exitCode() != 0) {
    ADD_FAILURE() << script.readAllStandardError().toStdString();
    return Json();
  }
  return Json::parse(script.readAllStandardOutput().toStdString());
}

TEST(TerminalProgramsTest, EachProgramRunsTheFrontEndOfItsFlavour) {
  struct Case {
    const char* program;
    const char* mode;
    const char* root;
  };
  const Case cases[] = {
      {KELTH_TERMINAL_EXE, "pos", "LandscapePOS"},
      {KELTH_TERMINAL_KIOSK_EXE, "kiosk", "PortraitKiosk"},
      {KELTH_TERMINAL_TABLET_EXE, "tablet_order", "LandscapeKiosk"},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("settings.json");
    // A mode stored by another program is overwritten by this one's.
    writeJson(settings, {{"posMode", "handpos"}});
    const ProgramRun run = start(c.program, settings);
    ASSERT_EQ(run.exitCode, 0) << c.program << "\n" << run.errors;
    EXPECT_EQ(run.selfTest["posMode"], c.mode) << c.program;
    EXPECT_EQ(run.selfTest["root"], c.root) << c.program;
    EXPECT_EQ(readJson(settings)["posMode"], c.mode) << c.program;
  }
}

class DemoSettingsTest : public ::testing::Test {
 protected:
  DemoSettingsTest() { m_server.start(); }
  QString settings() const { return m_dir.filePath("settings.json"); }
  QTemporaryDir m_dir;
  standin::LocalServer m_server;
};

TEST_F(DemoSettingsTest, TheStaffTerminalReadsThemWholeOnTheHomePage) {
  const Json written = demoSettings();
  ASSERT_TRUE(written.is_object());
  writeJson(settings(), written);
  const ProgramRun run = start(KELTH_TERMINAL_EXE, settings(), m_server.port());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.selfTest["root"], "LandscapePOS");
  EXPECT_EQ(run.selfTest["route"], "/main") << run.selfTest.dump();
  // "does not read" of a record, "do not read" of the terminal settings' parts.
  EXPECT_EQ(run.errors.find(" not read"), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("its default is used"), std::string::npos) << run.errors;

  // What the start left stored is still the demo's card terminal, read whole.
  const Json stored = readJson(settings());
  const PosTerminalSetting setting = fromJson<PosTerminalSetting>(Json::parse(stored["posTerminalSetting"].get<std::string>()));
  EXPECT_EQ(setting.paymentSetting.terminalType, "pax");
  EXPECT_EQ(setting.paymentSetting.ipAddress, "127.0.0.1");
  EXPECT_EQ(setting.generalSetting.general.branchName, "Harbor Lantern Downtown");
}

// The demo's handheld: the staff program on the same settings, installed as
// a handheld, lands on the handheld's passcode page against the stand-in.
TEST_F(DemoSettingsTest, TheStaffProgramInstalledAsAHandheldOpensItsPasscodePage) {
  const Json written = demoSettings();
  ASSERT_TRUE(written.is_object());
  writeJson(settings(), written);
  const ProgramRun run = start(KELTH_TERMINAL_EXE, settings(), m_server.port(), {{"KELTH_HANDHELD_TERMINAL", "1"}});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.selfTest["posMode"], "handpos");
  EXPECT_EQ(run.selfTest["root"], "PortraitPOS");
  EXPECT_EQ(run.selfTest["route"], "/passcode") << run.selfTest.dump();
  EXPECT_EQ(run.selfTest["page"], "PasscodeWidget") << run.selfTest.dump();
  EXPECT_EQ(readJson(settings())["handheldTerminal"], true);
}

// The check above would pass on a start that never reads the terminal
// settings: without their general part the same start says so.
TEST_F(DemoSettingsTest, WithoutTheGeneralPartTheStartSaysTheyDoNotRead) {
  Json written = demoSettings();
  ASSERT_TRUE(written.is_object());
  Json setting = Json::parse(written["posTerminalSetting"].get<std::string>());
  setting.erase("generalSetting");
  written["posTerminalSetting"] = setting.dump();
  writeJson(settings(), written);
  const ProgramRun run = start(KELTH_TERMINAL_EXE, settings(), m_server.port());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("parts that do not read: generalSetting"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace kelth
