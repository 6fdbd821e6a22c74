// Runs the terminal executable offscreen with a scratch settings file.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <QFile>

#include <string>
#include <vector>

#include "app/front_end.h"
#include "core/flavor_utils.h"
#include "core/record.h"

namespace kelth {
namespace {

struct TerminalRun {
  // Stays at -1 when the terminal does not finish in time, which keeps a timeout apart from the
  // exit code 1 of a refused start.
  int exitCode = -1;
  Json selfTest;
  QString errors;
};

// Runs one terminal process to its end and collects what it reports. The extra variables are
// optional, and the settings file outlives the run, so a test can call this twice and see what the
// first start left behind.
TerminalRun runTerminal(const QString& settingsFile, const QStringList& args, const QMap<QString, QString>& env = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("KELTH_SETTINGS_FILE", settingsFile);
  environment.insert("KELTH_SELF_TEST", "1");
  // The local server on loopback: the start-up page scans its subnet, never
  // the machine's own.
  environment.insert("KELTH_ENDPOINT_HOST", "127.0.0.1");
  // Inserted last, so a test's variable replaces a default of the same name.
  for (auto it = env.begin(); it != env.end(); ++it) environment.insert(it.key(), it.value());
  process.setProcessEnvironment(environment);
  process.start(KELTH_TERMINAL_EXE, args);
  TerminalRun run;
  // A blocking wait is enough here because this process serves nothing that the child waits for.
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    // On a timeout the record and the error text stay empty.
    return run;
  }
  run.exitCode = process.exitCode();
  run.errors = QString::fromLocal8Bit(process.readAllStandardError());
  for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
    // The loop does not stop at a match, so with several such lines the last one counts.
    if (line.startsWith("self-test: ")) run.selfTest = Json::parse(line.mid(11).toStdString());
  }
  return run;
}

Json storedSettings(const QString& file) {
  QFile f(file);
  // A file that cannot be opened reads as null. A null record contains no key, so a check that a
  // key was not written also holds when no file was made at all.
  if (!f.open(QIODevice::ReadOnly)) return Json();
  return Json::parse(f.readAll().toStdString());
}

class TerminalStartTest : public ::testing::Test {
 protected:
  QString settings() const { return m_dir.filePath("settings.json"); }
  QTemporaryDir m_dir;
};

TEST_F(TerminalStartTest, MainWindowStoresTheFlavourModeAndShowsItsRoot) {
  {
    QFile f(settings());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The stored mode differs from any plain staff or kiosk start, so the checks below show that
    // it is replaced. The inner block closes the file, and so flushes it, before the terminal
    // reads it.
    f.write(R"({"posMode":"handpos"})");
  }
  const TerminalRun run = runTerminal(settings(), {});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // The expected mode comes from the build itself, so the same test serves each flavour.
  const std::string mode = FlavorUtils::getMode();
  EXPECT_EQ(run.selfTest["posMode"], mode);
  EXPECT_EQ(run.selfTest["root"], rootForMode(mode).name.toStdString());
  if (mode == "pos") {
    // No branch stored: the staff POS's start page goes on to the start-up page.
    EXPECT_EQ(run.selfTest["page"], "StartUpPage");
    EXPECT_EQ(run.selfTest["route"], "/start-up");
  } else {
    EXPECT_EQ(run.selfTest["page"], run.selfTest["root"]);  // no route stack yet: the root is on top
  }
  const Json stored = storedSettings(settings());
  EXPECT_EQ(stored["posMode"], mode);
  // The settings held no device id before, so the start has to have made one and stored it.
  EXPECT_FALSE(stored["deviceId"].get<std::string>().empty());
}

TEST_F(TerminalStartTest, HandheldInstallationRunsTheHandheldRoot) {
  if (FlavorUtils::getMode() != "pos") GTEST_SKIP() << "a staff build only";
  // Only this first run gets the variable. The second is started without it on the same settings
  // file, so its handheld root has to come from what the first run stored.
  const TerminalRun run = runTerminal(settings(), {}, {{"KELTH_HANDHELD_TERMINAL", "1"}});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(run.selfTest["posMode"], "handpos");
  EXPECT_EQ(run.selfTest["root"], "PortraitPOS");
  // The setting stays for later starts.
  const TerminalRun again = runTerminal(settings(), {});
  EXPECT_EQ(again.selfTest["root"], "PortraitPOS");
}

TEST_F(TerminalStartTest, CustomerDisplayOpensWithTheGivenAdImages) {
  // The arguments are the window id and a JSON text, the same pair that parseCustomerDisplayStart
  // reads. Their presence makes the terminal open as a customer display instead of the main
  // window.
  const TerminalRun run = runTerminal(settings(), {"4", R"({"adImages":["http://127.0.0.1:1/ad.png"],"theme":"#a1b2c3"})"});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(run.selfTest["root"], "CustomerFacingDisplayPage");
  EXPECT_EQ(run.selfTest["windowId"], 4);
  EXPECT_EQ(run.selfTest["adImages"], Json::array({"http://127.0.0.1:1/ad.png"}));
  EXPECT_EQ(run.selfTest["theme"], "#a1b2c3");
  // No device id or mode is written by this window.
  EXPECT_FALSE(storedSettings(settings()).contains("posMode"));

  const TerminalRun empty = runTerminal(settings(), {"1", ""});
  ASSERT_EQ(empty.exitCode, 0) << empty.errors.toStdString();
  // An empty second argument still starts the display, and the image list is reported as an empty
  // array, not as null.
  EXPECT_EQ(empty.selfTest["adImages"], Json::array());
}

TEST_F(TerminalStartTest, StoredValuesOfTheWrongKindReadAsAbsentAndTheStartGoesOn) {
  // Every key of the store holds a value of another kind than its own.
  const std::vector<std::string> texts = {"posMode",     "serverIp",    "deviceId",     "companyId",
                                          "branchId",    "terminalName", "printerId",   "printerName",
                                          "printerType", "receiptPaperSize", "hardwareSerialNumber",
                                          "deviceBrand", "deviceIP",    "printerIP",    "logoUrl"};
  const std::vector<std::string> flags = {"creditCardTestMode", "acceptCreditCardPayment", "requestSignature",
                                          "enableLocalServer", "handheldTerminal"};
  const std::vector<std::string> records = {"branch", "posTerminalSetting", "tabletOrderSetting",
                                            "floorPlanSetting", "creditCardTerminal", "idTech"};
  Json stored = Json::object();
  // Texts get a number, flags get a text and records get an array. All carry the digits 4711, so
  // one search of the error output finds a leaked value whichever key it came from.
  for (const auto& key : texts) stored[key] = 4711;
  for (const auto& key : flags) stored[key] = "yes-4711";
  for (const auto& key : records) stored[key] = Json::array({4711});
  // The language is kept as a number, so here the text is the wrong kind.
  stored["currentLanguage"] = "4711";
  {
    QFile f(settings());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(stored.dump()));
  }
  const TerminalRun run = runTerminal(settings(), {});
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(run.selfTest["window"], "main");
  EXPECT_EQ(run.selfTest["root"], rootForMode(FlavorUtils::getMode()).name.toStdString());

  const std::string errors = run.errors.toStdString();
  // A message may name the key but must not repeat the stored value.
  EXPECT_EQ(errors.find("4711"), std::string::npos) << errors;
  const auto count = [&](const std::string& key) {
    // The space after the key matters: branch is also the beginning of branchId, and without the
    // space a message about branchId would count for both.
    const std::string needle = "setting " + key + " ";
    int n = 0;
    // Each search begins one character after the last hit, so repeated messages are counted one by
    // one.
    for (size_t at = errors.find(needle); at != std::string::npos; at = errors.find(needle, at + 1)) ++n;
    return n;
  };
  std::vector<std::string> all = texts;
  all.insert(all.end(), flags.begin(), flags.end());
  all.insert(all.end(), records.begin(), records.end());
  all.push_back("currentLanguage");
  // Zero is allowed, as a start need not read every key. More than one would mean that repeated
  // reads of a key repeat its message.
  for (const auto& key : all) EXPECT_LE(count(key), 1) << key << "\n" << errors;
  // The keys the start itself reads are each named once.
  for (const char* key : {"branchId", "serverIp", "handheldTerminal"}) EXPECT_EQ(count(key), 1) << key << "\n" << errors;
}

TEST_F(TerminalStartTest, CustomerDisplayStopsOnABadWindowId) {
  const TerminalRun run = runTerminal(settings(), {"first", "{}"});
  EXPECT_EQ(run.exitCode, 1);
  // The start ends before any self-test line is written, so the record stays null.
  EXPECT_TRUE(run.selfTest.is_null());
}

}  // namespace
}  // namespace kelth
