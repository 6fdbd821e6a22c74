// The terminal settings holder against the stand-in local server (printer
// roles, rename) and a recording window bus (the display's copy).

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

#include "core/http_test_support.h"
#include "records/stored_records.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/store/terminal_service.h"
#include "services/terminal/pos_terminal_settings.h"
#include "support/recording_window_bus.h"
#include "support/wait_for.h"
#include "tests/api/back_office_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;
using testing::RecordingWindowBus;
using testing::waitUntil;

using ::kelth::testing::runTask;

// The holder keeps pointers to the relay and the terminal service, so it is declared last and
// destroyed first. The relay in turn points to the bus above it.
struct SettingsBed {
  HttpTestBed http;  // serverIp 127.0.0.1, terminal "Till 1", deviceId "till-7"
  RecordingWindowBus bus;
  CustomerFacingDisplayRelay relay{&bus};
  TerminalService terminal{http.env()};
  std::unique_ptr<PosTerminalSettings> settings;

  SettingsBed() {
    Branch branch;
    branch.id = "b-2001";
    branch.name = "Harbor Lantern";
    StoredRecords(*http.storage).setBranch(branch);
    // The relay needs a window to send to; the messages checked below carry this id.
    relay.setDisplayWindow(2);
  }
  // Builds the holder on first use, so a test can put its own text or address in storage
  // beforehand. settings is null until this has been called.
  PosTerminalSettings& holder() {
    if (!settings) settings = std::make_unique<PosTerminalSettings>(http.env(), &relay, &terminal);
    return *settings;
  }
  // The raw text under the key, for checks that nothing was rewritten; StoredRecords would give
  // the parsed record.
  std::string storedText() const { return http.storage->store().getString(LocalStorage::kPosTerminalSetting); }
  std::size_t renames() const { return http.server.requestsTo("PUT", "/v2/data/terminal").size(); }
  std::size_t mappings() const { return http.server.requestsTo("PUT", "/v2/printer/mapping").size(); }
};

PrinterPtr printer(const std::string& id) {
  auto p = std::make_shared<Printer>();
  p->id = id;
  return p;
}

// The defaults are not fixed: the branch name, terminal name and server address are taken from
// what the bed has in storage. Reading them once also writes them to the settings key.
TEST(PosTerminalSettings, FirstReadStoresTheDefaults) {
  SettingsBed bed;
  const PosTerminalSetting& value = bed.holder().value();
  EXPECT_EQ(value.generalSetting.general.branchName, "Harbor Lantern");
  EXPECT_EQ(value.generalSetting.general.terminalName, "Till 1");
  EXPECT_EQ(value.serverSetting.localServer, "127.0.0.1");
  EXPECT_EQ(value.generalSetting.other.destinationAfterOrder, "New Order");
  EXPECT_EQ(value.paymentSetting.terminalType, "none");
  EXPECT_EQ(bed.storedText(), toJsonText(value));
  EXPECT_TRUE(bed.bus.sent.empty());  // reading relays nothing
}

// The server address has its own key, which wins over the one in the stored record. Reading puts
// the current address into the value and leaves the stored text alone.
TEST(PosTerminalSettings, StoredRecordFollowsTheServerAddressWithoutBeingStored) {
  SettingsBed bed;
  const std::string before = toJsonText(bed.holder().value());
  bed.http.storage->setServerIp("127.0.0.9");
  EXPECT_EQ(bed.holder().getPosTerminalSetting().serverSetting.localServer, "127.0.0.9");
  EXPECT_EQ(bed.storedText(), before);
}

// A stored record that does not read in full keeps every part that reads;
// the parts missing or unreadable are the defaults', written back, unless
// the card terminal's part is one of them: that text stays as stored (never
// "none") and the holder says so until a save.
TEST(PosTerminalSettings, PartsThatReadAreKeptAndAnUnreadableCardTerminalIsNeverNone) {
  // These fragments are joined into the stored texts below, each a part that reads well, so a case
  // can spoil one part and show that the others survive.
  const std::string pax = R"("paymentSetting":{"terminalType":"pax","ipAddress":"127.0.0.44"})";
  const std::string device = R"("deviceSetting":{"callerId":"COM3"})";
  // The key in here is a marker: the log lines are searched for it further down.
  const std::string general =
      R"("generalSetting":{"general":{"branchName":"Harbor Lantern","terminalName":"Bar","googleAPIKey":"MAPKEY-SECRET"}})";
  struct Case {
    std::string name;
    std::string stored;
    bool cardUnread;     // the card terminal must not pass for none
    std::string terminalType;
    std::string callerId;
    std::string terminalName;
  };
  // In the wrong-kind case branchName is 7, so the whole general part falls back and the terminal
  // name is "Till 1", while COM3 and pax are kept. A missing payment part means no terminal, but a
  // damaged one also gives "none" and must raise the flag.
  const std::vector<Case> cases = {
      {"no general part", "{" + device + "," + pax + R"(,"googleAPIKey":"MAPKEY-SECRET"})", false, "pax", "COM3", "Till 1"},
      {"general part of the wrong kind",
       R"({"generalSetting":{"general":{"branchName":7,"googleAPIKey":"MAPKEY-SECRET"}},)" + device + "," + pax + "}",
       false, "pax", "COM3", "Till 1"},
      {"device part malformed", "{" + general + R"(,"deviceSetting":{"callerId":[1]},)" + pax + "}", false, "pax", "",
       "Bar"},
      {"no payment part (a whole record: no terminal)", "{" + general + "," + device + "}", false, "none", "COM3",
       "Bar"},
      {"no part at all", R"({"googleAPIKey":"MAPKEY-SECRET"})", false, "none", "", "Till 1"},
      {"printer part malformed", "{" + general + "," + pax + R"(,"printerSetting":{"salesPrinter":"x"}})", false, "pax",
       "", "Bar"},
      {"payment part malformed", "{" + general + "," + device + R"(,"paymentSetting":{"terminalType":5}})", true, "none",
       "COM3", "Bar"},
      {"payment part no object", "{" + general + R"(,"paymentSetting":"pax"})", true, "none", "", "Bar"},
      {"not JSON", R"({"generalSetting":)", true, "none", "", "Till 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsBed bed;
    bed.http.storage->setServerIp("127.0.0.5");
    // Written before holder() is first called, because the record is read when the holder is built
    // or asked.
    bed.http.storage->store().putString(LocalStorage::kPosTerminalSetting, c.stored);
    testing::LogCapture log;
    const PosTerminalSetting value = bed.holder().value();
    // None of the stored texts has a server part, so this address can only come from its own key.
    EXPECT_EQ(value.serverSetting.localServer, "127.0.0.5");
    EXPECT_EQ(value.generalSetting.general.branchName, "Harbor Lantern");
    EXPECT_EQ(value.generalSetting.general.terminalName, c.terminalName);
    EXPECT_EQ(value.paymentSetting.terminalType, c.terminalType);
    EXPECT_EQ(value.deviceSetting.callerId.value_or(""), c.callerId);
    EXPECT_EQ(bed.holder().cardTerminalUnreadable(), c.cardUnread);
    // Matches the start of the case's name, so renaming that case means changing this text as
    // well. It is the one case with nothing to repair, hence no write and no log line.
    const bool whole = c.name.rfind("no payment part", 0) == 0;
    if (c.cardUnread || whole) {
      // Writing back here would replace the damaged card terminal part with "none" and lose what
      // was stored.
      EXPECT_EQ(bed.storedText(), c.stored);  // kept as stored
    } else {
      // Written back: the direct readers of the key find the record.
      EXPECT_EQ(StoredRecords(*bed.http.storage).posTerminalSetting(), value);
    }
    std::vector<std::string> lines;
    for (const auto& line : testing::LogCapture::lines())
      if (line.rfind("kelth.settings:", 0) == 0) lines.push_back(line);
    // One line for each repaired or unreadable record, however many parts were at fault.
    ASSERT_EQ(lines.size(), whole ? 0u : 1u);
    if (whole) continue;
    EXPECT_EQ(lines[0].find("MAPKEY"), std::string::npos) << lines[0];
    // No brace may appear, which shows that the stored JSON is not quoted in the log.
    EXPECT_EQ(lines[0].find("{"), std::string::npos) << lines[0];
    if (c.cardUnread) {
      // A save makes it readable again.
      bed.holder().savePosTerminalSetting();
      // The save replaces the damaged text with the holder's value, and that reads in full.
      EXPECT_FALSE(bed.holder().cardTerminalUnreadable());
    }
  }
}

TEST(PosTerminalSettings, SaveIsStoredRelayedAndMapsThePrinterRoles) {
  SettingsBed bed;
  PosTerminalSetting setting = bed.holder().value();
  setting.printerSetting.salesPrinter = printer("p-sales");
  setting.printerSetting.reportPrinter = printer("p-report");
  // settings can be used directly here because holder() was called above.
  QSignalSpy changed(bed.settings.get(), &PosTerminalSettings::valueChanged);
  runTask(bed.holder().setPosTerminalSetting(setting));

  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(bed.storedText(), toJsonText(setting));
  ASSERT_EQ(bed.bus.sent.size(), 1u);
  EXPECT_EQ(bed.bus.sent[0].windowId, 2);
  EXPECT_EQ(bed.bus.sent[0].method, "update_settings");
  EXPECT_EQ(bed.bus.sent[0].argument, toJsonText(setting));
  // The save does not wait for the mapping request, so its arrival is polled for.
  ASSERT_TRUE(waitUntil([&] { return bed.mappings() == 1; }));
  // One entry for each role that has a printer, sales before report. Raw text is compared, so the
  // order of keys and entries counts.
  EXPECT_EQ(bed.http.server.requestsTo("PUT", "/v2/printer/mapping")[0].body,
            R"([{"printerID":"p-sales","description":"Sales printer"},)"
            R"({"printerID":"p-report","description":"Report printer"}])");
  EXPECT_EQ(bed.renames(), 0u);  // the name did not change
}

TEST(PosTerminalSettings, SaveWithoutPrintersSendsAnEmptyListAndAFailedMappingChangesNothing) {
  SettingsBed bed;
  testing::LogCapture log;
  // The mapping fails, but the settings are stored all the same; the failure is only logged and is
  // not reported through the bed's reporter.
  bed.http.server.replyWith("PUT", "/v2/printer/mapping", StandinReply::text("down", 500));
  PosTerminalSetting setting = bed.holder().value();
  setting.generalSetting.general.googleAPIKey = "k";
  runTask(bed.holder().setPosTerminalSetting(setting));
  ASSERT_TRUE(waitUntil([&] { return log.contains("printer mapping save failed"); }));
  // An empty list is sent instead of skipping the request when no role has a printer.
  EXPECT_EQ(bed.http.server.requestsTo("PUT", "/v2/printer/mapping").at(0).body, "[]");
  EXPECT_EQ(StoredRecords(*bed.http.storage).posTerminalSetting(), setting);
  EXPECT_EQ(bed.http.reporter->reports(), 0u);
}

TEST(PosTerminalSettings, RenamesOnlyOnAChangedName) {
  SettingsBed bed;
  PosTerminalSetting setting = bed.holder().value();
  setting.generalSetting.general.terminalName = "Bar 2";
  runTask(bed.holder().setPosTerminalSetting(setting));
  ASSERT_EQ(bed.renames(), 1u);
  // The server finds the terminal by its device id, so only terminalName changes.
  EXPECT_EQ(Json::parse(bed.http.server.requestsTo("PUT", "/v2/data/terminal")[0].body),
            (Json{{"computerName", "till-7"}, {"terminalName", "Bar 2"}}));
  EXPECT_EQ(bed.http.storage->terminalName(), "Till 1");  // the server's rename only

  // The name is compared with the last saved settings. Storage still says "Till 1", and comparing
  // with that would send the rename again.
  runTask(bed.holder().setPosTerminalSetting(setting));
  EXPECT_EQ(bed.renames(), 1u);
}

TEST(PosTerminalSettings, SaveMovesTheServerAddressAfterTheMapping) {
  SettingsBed bed;
  PosTerminalSetting setting = bed.holder().value();
  // An empty address counts as no change, so the one in storage stays.
  setting.serverSetting.localServer = "";
  runTask(bed.holder().setPosTerminalSetting(setting));
  EXPECT_EQ(bed.http.storage->serverIp(), "127.0.0.1");

  // The mapping still goes to the server in force before the save.
  setting.serverSetting.localServer = "127.0.0.2";
  runTask(bed.holder().setPosTerminalSetting(setting));
  EXPECT_EQ(bed.http.storage->serverIp(), "127.0.0.2");
  // One mapping for each save, and both arrive at the local server although the second save has
  // moved the address.
  ASSERT_TRUE(waitUntil([&] { return bed.mappings() == 2; }));
}

// Editing a section changes the holder's value and nothing else. A reset goes back to the stored
// record, and a plain save stores the value without telling the display or the server.
TEST(PosTerminalSettings, SectionEditsStayInTheHolderUntilSavedOrReset) {
  SettingsBed bed;
  // A copy, because the holder's own value changes with the edits below.
  const PosTerminalSetting stored = bed.holder().value();
  const std::string storedText = bed.storedText();

  auto menu = stored.generalSetting.menu;
  menu.showItemImages = false;
  bed.holder().setGeneralSettingMenu(menu);
  PosTerminalPaymentSetting payment;
  payment.terminalType = "pax";
  bed.holder().setPaymentSetting(payment);
  EXPECT_FALSE(bed.holder().value().generalSetting.menu.showItemImages);
  EXPECT_EQ(bed.holder().value().paymentSetting.terminalType, "pax");
  EXPECT_EQ(bed.holder().value().deviceSetting, stored.deviceSetting);
  EXPECT_EQ(bed.storedText(), storedText);
  EXPECT_TRUE(bed.bus.sent.empty());

  bed.holder().resetPosTerminalSetting();
  EXPECT_EQ(bed.holder().value(), stored);

  // The reset dropped the first payment edit, so it is made again before saving.
  bed.holder().setPaymentSetting(payment);
  bed.holder().savePosTerminalSetting();
  EXPECT_EQ(StoredRecords(*bed.http.storage).posTerminalSetting()->paymentSetting.terminalType, "pax");
  // savePosTerminalSetting only stores; relaying and mapping belong to setPosTerminalSetting.
  EXPECT_TRUE(bed.bus.sent.empty());
  // A mapping would go out in the background, so a short wait gives a stray one time to show up
  // before the count is taken.
  QTest::qWait(20);
  EXPECT_EQ(bed.mappings(), 0u);
}

}  // namespace
}  // namespace kelth
