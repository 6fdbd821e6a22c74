// The main window's start against the in-process stand-in local server: the
// event channel connects before the root shows, only with a branch and the
// installation's key; translations come from the built-in resources.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include "app/window_context.h"
#include "core/http/http_environment.h"
#include "core/record.h"
#include "core/settings/sp_util.h"
#include "core/theme/theme_service.h"
#include "core/translations.h"
#include "standin/event_standin.h"
#include "standin/local_server.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"

namespace kelth {
namespace {

// A fresh 32-byte key for each test object, so no fixed key stands in the tests.
QByteArray randomKey() {
  QByteArray key(32, '\0');
  // The upper bound is exclusive, so each byte lies between 0 and 255.
  for (auto& b : key) b = char(QRandomGenerator::global()->bounded(256));
  return key;
}

class TerminalEventStartTest : public ::testing::Test {
 protected:
  TerminalEventStartTest() : m_events(m_key) {
    m_server.start();
    m_events.attachTo(m_server);
  }

  void writeSettings(const Json& settings) {
    QFile f(m_dir.filePath("settings.json"));
    // A failed assertion leaves only this helper, not the calling test. Opening for writing also
    // empties the file, so a second call replaces the earlier settings instead of adding to them.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(settings.dump()));
  }

  // Runs the terminal while this process keeps serving the stand-in.
  Json run(const QString& eventKey) {
    QProcess process;
    // Starts from this process's own environment and replaces single entries, so library paths and
    // the like still reach the child.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KELTH_SELF_TEST", "1");
    env.insert("KELTH_SETTINGS_FILE", m_dir.filePath("settings.json"));
    env.insert("KELTH_EVENT_KEY", eventKey);
    env.insert("KELTH_ENDPOINT_HOST", "127.0.0.1");
    env.insert("KELTH_ENDPOINT_PORT", QString::number(m_server.port()));
    env.insert("KELTH_CLOUD_BASE_URL", QString("http://127.0.0.1:%1").arg(standin::unusedLoopbackPort()));
    env.insert("LANG", "es_MX.UTF-8");
    env.insert("LC_ALL", "es_MX.UTF-8");
    process.setProcessEnvironment(env);
    // Away from the source tree, so only the built-in translations can be found.
    process.setWorkingDirectory(m_dir.path());
    process.start(KELTH_TERMINAL_EXE, {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
    // After the 60 second limit the child is ended and waited for, so its output and exit code are
    // read from a finished process.
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished();
    }
    m_errors = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << m_errors.toStdString();
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
      // The prefix is 11 characters long, so the text from index 11 on is the JSON record. Other
      // output lines are passed over, and without such a line the result is a null record.
      if (line.startsWith("self-test: ")) return Json::parse(line.mid(11).toStdString());
    }
    return Json();
  }

  QByteArray m_key = randomKey();
  QTemporaryDir m_dir;
  standin::LocalServer m_server;
  standin::EventStandin m_events;
  QString m_errors;
};

TEST_F(TerminalEventStartTest, EventChannelIsOpenBeforeTheRootShows) {
  writeSettings({{"serverIp", "127.0.0.1"}, {"companyId", "c-1001"}, {"branchId", "b-2001"}});
  // The spy is set up before the run, as it records only signals sent after its creation.
  QSignalSpy connected(&m_events, &standin::EventStandin::clientConnected);
  const Json result = run(QString::fromLatin1(m_key.toBase64()));
  EXPECT_EQ(result["eventChannel"], "open") << m_errors.toStdString();
  EXPECT_EQ(result["alertHost"], true);
  EXPECT_EQ(result["language"], "es-MX");
  ASSERT_EQ(connected.count(), 1);
  // The first argument of the signal is the name the client gave, here expected to be this
  // machine's host name.
  EXPECT_EQ(connected.at(0).at(0).toString(), QSysInfo::machineHostName());
  // The key is never written out.
  EXPECT_FALSE(m_errors.contains(QString::fromLatin1(m_key.toBase64())));
}

TEST_F(TerminalEventStartTest, WithoutABranchOrAValidKeyNothingConnects) {
  // One spy spans both runs, so the count of zero at the end covers the missing branch as well as
  // the bad key.
  QSignalSpy connected(&m_events, &standin::EventStandin::clientConnected);
  writeSettings({{"serverIp", "127.0.0.1"}, {"companyId", "c-1001"}});
  EXPECT_EQ(run(QString::fromLatin1(m_key.toBase64()))["eventChannel"], "closed");
  writeSettings({{"serverIp", "127.0.0.1"}, {"companyId", "c-1001"}, {"branchId", "b-2001"}});
  // Branch and company are complete this time, which leaves the malformed key as the one reason to
  // stay closed.
  const Json result = run("not-a-key");
  EXPECT_EQ(result["eventChannel"], "closed");
  EXPECT_EQ(result["posMode"].is_string(), true);  // the root still shows
  EXPECT_EQ(connected.count(), 0);
}

TEST(WindowContextTest, TranslationsComeFromTheBuiltInResources) {
  EXPECT_EQ(Translations::defaultDirectory(), ":/assets/i18n");
  for (const std::string& language : Translations::supportedLanguages()) {
    EXPECT_TRUE(QFile::exists(QString(":/assets/i18n/%1.json").arg(QString::fromStdString(language)))) << language;
  }
  // No store is opened here: loading translations has to work with nothing but an endpoint.
  WindowContext context(Endpoint{});
  context.loadTranslations();
  EXPECT_FALSE(context.translations()->language().empty());
  EXPECT_EQ(context.translations()->directory(), ":/assets/i18n");
  // The QML side and the C++ side hold the language separately and have to agree after the load.
  EXPECT_EQ(context.i18n().language().toStdString(), context.translations()->language());
}

TEST(WindowContextTest, StoreGivesTheHttpEnvironmentTheDialogsAndTheEndpoint) {
  QTemporaryDir dir;
  Endpoint endpoint;
  endpoint.host = "127.0.0.1";
  endpoint.port = 15000;
  WindowContext context(endpoint);
  // Without an opened store there is no HTTP environment, so callers have to reckon with null
  // until storeOpened has run.
  EXPECT_EQ(context.httpEnvironment(), nullptr);
  context.storeOpened(std::make_shared<LocalStorage>(SpUtil::open(dir.filePath("s.json"))));
  const HttpEnvironmentPtr env = context.httpEnvironment();
  ASSERT_TRUE(env);
  EXPECT_EQ(env->host(), "127.0.0.1");
  // The endpoint's own port wins over the default passed in.
  EXPECT_EQ(env->endpoint.resolve(kLocalServerPort), 15000);
  ASSERT_TRUE(env->reporter);
  // A failed request reports through the environment, and the text has to end up in this same
  // window's dialogs.
  env->reporter->showFailedAlert("Internal Error");
  EXPECT_EQ(context.dialogs().alertText(), "Internal Error");
  // The customer display's theme from its colour text.
  EXPECT_EQ(context.posTheme("#6CBEBF").value<ThemeData>().colorScheme.secondary, QColor::fromRgba(0xFF6CBEBF));
}

}  // namespace
}  // namespace kelth
