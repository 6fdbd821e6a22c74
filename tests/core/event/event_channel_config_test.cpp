#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include "core/event/event_channel_config.h"
#include "standin/event_packing.h"
#include "standin/event_standin.h"

namespace kelth {
namespace {

// Points the settings store (and so the key file beside it) at a fresh folder.
class InstallationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    savedSettings = qgetenv("KELTH_SETTINGS_FILE");
    savedKey = qgetenv("KELTH_EVENT_KEY");
    // Remembered apart from the value so that TearDown can tell a variable that was set from one
    // that wasn't, and unset it again in the second case.
    hadKey = qEnvironmentVariableIsSet("KELTH_EVENT_KEY");
    qputenv("KELTH_SETTINGS_FILE", dir.filePath("settings.json").toLocal8Bit());
    // A key set on the machine would otherwise take the place of the key file that the tests
    // write.
    qunsetenv("KELTH_EVENT_KEY");
  }
  void TearDown() override {
    qputenv("KELTH_SETTINGS_FILE", savedSettings);
    if (hadKey)
      qputenv("KELTH_EVENT_KEY", savedKey);
    else
      qunsetenv("KELTH_EVENT_KEY");
  }
  // The path depends on the settings variable, so this works on the temporary folder once SetUp
  // has redirected it.
  void writeKeyFile(const QByteArray& content) {
    QFile f(eventKeyFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }

  QTemporaryDir dir;
  QByteArray savedSettings, savedKey;
  bool hadKey = false;
};

TEST_F(InstallationTest, KeyComesFromTheEnvironmentElseTheFileBesideTheSettings) {
  const QByteArray fileKey(32, 'f');
  const QByteArray envKey(32, 'e');
  EXPECT_FALSE(eventKeyFromInstallation());
  EXPECT_EQ(QFileInfo(eventKeyFilePath()).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());

  // The trailing newline, as an editor leaves it, must not spoil the key.
  writeKeyFile(fileKey.toBase64() + "\n");
  EXPECT_EQ(eventKeyFromInstallation(), fileKey);

  qputenv("KELTH_EVENT_KEY", envKey.toBase64());
  EXPECT_EQ(eventKeyFromInstallation(), envKey);
  qputenv("KELTH_EVENT_KEY", "too-short");
  EXPECT_FALSE(eventKeyFromInstallation());  // a bad configured key is no key, not the file's

  qunsetenv("KELTH_EVENT_KEY");
  // 33 bytes also give 44 characters of base64, the same length as a proper 32-byte key, so the
  // decoded size has to be checked as well.
  writeKeyFile(QByteArray(33, 'x').toBase64());
  EXPECT_FALSE(eventKeyFromInstallation());
}

TEST_F(InstallationTest, ChannelReadsTheSettingsStoreAtEachAttempt) {
  auto store = SpUtil::open(dir.filePath("settings.json"));
  LocalStorage storage(store);
  const QByteArray key = standin::randomEventKey();
  standin::EventStandin server(key);
  const quint16 port = server.listen();
  ASSERT_NE(port, 0);

  // Built while the store is still empty. What comes back is a function that reads the store on
  // each call, so the values stored further down reach the same manager.
  auto inputs = eventInputsFromStorage(storage, std::string("127.0.0.1"), port);
  UdpEventManager manager(inputs, key);
  QCoro::waitFor(manager.startWebSocket());
  EXPECT_FALSE(manager.isConnectingOrOpen());  // no branch stored yet

  storage.setServerIp("192.0.2.1");  // replaced by the loopback override
  storage.setDeviceId("FRONT-1");
  storage.setCompanyId("C1");
  storage.setBranchId("B1");
  const EventChannelInputs in = inputs();
  EXPECT_EQ(in.host, "127.0.0.1");
  EXPECT_EQ(in.port, port);
  EXPECT_EQ(in.companyId, "C1");
  // Without the override the host comes from the store.
  EXPECT_EQ(eventInputsFromStorage(storage)().host, "192.0.2.1");

  QCoro::waitFor(manager.startWebSocket());
  ASSERT_TRUE(manager.isOpen());
  // The client may count itself open before the server has registered it, hence the wait before
  // the device list is read.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 1; }, 5000));
  EXPECT_EQ(server.connectedDevices(), QStringList{QStringLiteral("FRONT-1")});
}

}  // namespace
}  // namespace kelth
