// The device settings record over single settings keys, and its save.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>
#include <vector>

#include "core/http_test_support.h"
#include "records/stored_records.h"
#include "services/store/terminal_service.h"
#include "services/terminal/device_setting_service.h"
#include "support/wait_for.h"

namespace kelth {
namespace {

using testing::HttpTestBed;
using testing::waitUntil;

using ::kelth::testing::runTask;

// Each case writes keys into a fresh storage, builds the service over it and checks the record
// that results.
TEST(DeviceSettingService, BuildsTheRecordFromTheKeys) {
  struct Case {
    std::string name;
    std::function<void(LocalStorage&)> store;
    std::function<void(const DeviceSetting&)> check;
  };
  const std::vector<Case> cases = {
      {"nothing stored", [](LocalStorage& s) { s.setServerIp(""); },
       [](const DeviceSetting& d) {
         // An empty stored address gives the default one.
         EXPECT_EQ(d.localServerIp, LocalStorage::kDefaultServerIp);
         EXPECT_FALSE(d.isTesting);
         EXPECT_FALSE(d.enableLocalServer);
         EXPECT_FALSE(d.printer);
         EXPECT_EQ(d.creditCardTerminal.ccTerminalType, "");
         EXPECT_FALSE(d.creditCardTerminal.terminalIp);
         EXPECT_FALSE(d.creditCardTerminal.isIDTech);
         // With no card terminal stored the serial number is present but empty, while the terminal
         // address is absent.
         EXPECT_EQ(d.creditCardTerminal.hardwareSerialNumber, "");
         // Signatures are asked for unless something stored says otherwise.
         EXPECT_TRUE(d.creditCardTerminal.requestSignature);
         EXPECT_FALSE(d.creditCardTerminal.currency);
       }},
      {"pax with a printer", [](LocalStorage& s) {
         s.setCreditCardTestMode(true);
         s.setEnableLocalServer(true);
         s.setPrinterId("p-1");
         s.setPrinterName("Front");
         s.setHardwareSerialNumber("SN-4");
         // The terminal's address and type are stored together as one record, apart from the
         // serial number, which has its own key.
         StoredRecords(s).setCreditCardTerminal(CreditCardTerminal{"127.0.0.8", "pax"});
       },
       [](const DeviceSetting& d) {
         EXPECT_EQ(d.localServerIp, "127.0.0.1");
         EXPECT_TRUE(d.isTesting);
         EXPECT_TRUE(d.enableLocalServer);
         ASSERT_TRUE(d.printer);
         EXPECT_EQ(d.printer->printerId, "p-1");
         EXPECT_EQ(d.printer->printerName, "Front");
         EXPECT_EQ(d.creditCardTerminal.ccTerminalType, "pax");
         EXPECT_EQ(d.creditCardTerminal.terminalIp, "127.0.0.8");
         EXPECT_EQ(d.creditCardTerminal.hardwareSerialNumber, "SN-4");
       }},
      {"cardconnect reads the card reader", [](LocalStorage& s) {
         s.setHardwareSerialNumber("SN-4");
         s.setIdTech(Json{{"model", "vp3300"}});
         StoredRecords(s).setCreditCardTerminal(CreditCardTerminal{"127.0.0.8", "cardconnect"});
       },
       [](const DeviceSetting& d) {
         EXPECT_EQ(d.creditCardTerminal.ccTerminalType, "cardconnect");
         // The type "cardconnect" switches to the card reader: its stored details fill idTechInfo,
         // and the address and serial number are left out although both are stored.
         EXPECT_TRUE(d.creditCardTerminal.isIDTech);
         EXPECT_EQ(d.creditCardTerminal.idTechInfo, (Json{{"model", "vp3300"}}));
         EXPECT_FALSE(d.creditCardTerminal.terminalIp);
         EXPECT_FALSE(d.creditCardTerminal.hardwareSerialNumber);
         EXPECT_TRUE(d.creditCardTerminal.requestSignature);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpTestBed bed;
    c.store(*bed.storage);
    // Built after the keys are written, so that the record is read from them.
    DeviceSettingService service(bed.storage, nullptr);
    c.check(service.value());
  }
}

// The order of the save is checked from inside the callbacks, since looking at the storage
// afterwards could not show what came first.
TEST(DeviceSettingService, SaveWritesTheKeysThenTheCardTerminalThenRegistersAndRereads) {
  HttpTestBed bed;
  // A printer from before, which saving a setting without one must clear.
  bed.storage->setPrinterId("old");
  TerminalService terminal(bed.env());
  std::vector<std::string> steps;
  DeviceSettingService::Holders holders;
  // The type callback is the first to run, so the keys it finds stored were written before any
  // callback.
  holders.setCardTerminalType = [&](const std::string& type) {
    // Every key is stored by now.
    EXPECT_TRUE(bed.storage->creditCardTestMode());
    EXPECT_TRUE(bed.storage->enableLocalServer());
    EXPECT_EQ(bed.storage->printerId(), "");
    EXPECT_EQ(bed.storage->printerName(), "");
    EXPECT_EQ(bed.storage->hardwareSerialNumber(), "SN-9");
    steps.push_back("type " + type);
  };
  holders.setCardTerminalIp = [&](const std::string& ip) { steps.push_back("ip " + ip); };
  // The address is reloaded before the terminal registers, so the registration request must not
  // have arrived yet.
  holders.reloadServerIp = [&] {
    EXPECT_TRUE(bed.server.requestsTo("GET", "/api/data/terminal").empty());  // started, not waited for
    steps.push_back("server address");
  };
  DeviceSettingService service(bed.storage, &terminal, holders);
  // Attached once the service is built, so it counts the signals of the save alone.
  QSignalSpy changed(&service, &DeviceSettingService::valueChanged);

  DeviceSetting setting = service.value();
  setting.isTesting = true;
  setting.enableLocalServer = true;
  setting.printer.reset();
  setting.creditCardTerminal.ccTerminalType = "dejavoo";
  setting.creditCardTerminal.terminalIp = "127.0.0.8";
  setting.creditCardTerminal.hardwareSerialNumber = "SN-9";
  // The returned task is held, not yet run to its end. The new value, the signal and the three
  // callbacks have to be there already; only the registration is left for runTask.
  auto saving = service.setDeviceSetting(setting);
  EXPECT_EQ(service.value(), setting);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(steps, (std::vector<std::string>{"type dejavoo", "ip 127.0.0.8", "server address"}));

  runTask(std::move(saving));
  EXPECT_EQ(bed.server.requestsTo("GET", "/api/data/terminal").size(), 1u);
  // The name comes from the server's answer to the registration, not from the setting that was
  // saved.
  EXPECT_EQ(bed.storage->terminalName(), "POS 1");
  // A new service reads the storage again; the empty printer id written by the save means no
  // printer.
  EXPECT_FALSE(DeviceSettingService(bed.storage, nullptr).value().printer);  // the next build
}

// Without callbacks the save itself has to write the card terminal record, or the chosen type
// would be lost.
TEST(DeviceSettingService, WithoutTheCardTerminalHolderTheRecordIsStoredDirectly) {
  HttpTestBed bed;
  DeviceSettingService service(bed.storage, nullptr);
  DeviceSetting setting = service.value();
  setting.localServerIp = "";
  setting.creditCardTerminal.ccTerminalType = "pax";
  setting.creditCardTerminal.terminalIp.reset();
  runTask(service.setDeviceSetting(setting));
  // The absent terminal address is stored as an empty text, since the stored record has no way
  // here to leave it out.
  EXPECT_EQ(StoredRecords(*bed.storage).creditCardTerminal(), (CreditCardTerminal{"", "pax"}));
  EXPECT_EQ(bed.storage->serverIp(), "127.0.0.1");  // an empty address is not stored
}

}  // namespace
}  // namespace kelth
