// The terminal settings page's controller against the stand-in local server
// with the sample store: the reset and branch-name fill on opening, the
// save checks in their order, what Save stores and sends, the one-second
// pause of the inputs, the setters leaving the rest of the record as it was,
// the dropdowns' selections and hints, the printer lists, Cancel and Reload
// POS.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/theme/theme_service.h"
#include "payments/terminal/terminal_transport.h"
#include "records/stored_records.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "services/terminal/pos_terminal_settings.h"
#include "standin/standin_reply.h"
#include "ui/pos/terminal_settings/terminal_page_controller.h"
#include "ui/pos/terminal_settings/terminal_page_dialogs.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::ShellBed;

// Every call in order; the success alert's close is the test's to make.
class ScriptedTerminalDialogs : public TerminalPageDialogs {
 public:
  // The prefix puts the kind of alert and its text into one list, so a single comparison checks
  // which calls came, in what order and with what words.
  void showFailedAlert(const QString& text) override { calls.push_back("failed:" + text.toStdString()); }
  // The callback is kept and not run, which lets a test look at the state between the alert
  // showing and its closing.
  void showSuccessAlert(const QString& text, std::function<void()> closed) override {
    calls.push_back("success:" + text.toStdString());
    onClose = std::move(closed);
  }
  void showReloadPOS() override { calls.push_back("reloadPOS"); }
  void dismiss() override { calls.push_back("dismiss"); }
  // The callback is moved out and the slot emptied before the call. A callback that shows another
  // success alert can then store a new one without losing it, and closing twice runs nothing the
  // second time.
  void closeSuccess() {
    auto closed = std::move(onClose);
    onClose = nullptr;
    if (closed) closed();
  }
  std::vector<std::string> calls;
  std::function<void()> onClose;
};

// Every edit and clear of the terminal name passes this same label, so a later one meets the pause
// that an earlier one started.
const char* kTerminalNameLabel = "pos.terminalSettingPage.generalSetting.general.terminalName";

// The store is loaded before any test body runs. Tests then watch two copies of the settings:
// record() is the holder's live value, which edits change, and stored() is what the storage has,
// which a save changes. Most checks here come down to which of the two moved.
class TerminalSettingsPage : public ::testing::Test {
 protected:
  TerminalSettingsPage() { bed.loadStore(); }

  PosTerminalSettings& holder() { return *bed.context->posTerminalSettingsProvider(); }
  // This refers to the live value, so a test that compares before and after must copy it first.
  const PosTerminalSetting& record() { return holder().value(); }
  std::optional<PosTerminalSetting> stored() { return StoredRecords(*bed.bed.storage).posTerminalSetting(); }
  // The raw text shows whether anything at all was written, including fields that a test does not
  // name.
  std::string storedText() { return bed.bed.storage->store().getString(LocalStorage::kPosTerminalSetting); }
  void store(const PosTerminalSetting& s) { StoredRecords(*bed.bed.storage).setPosTerminalSetting(s); }

  // Real services from the bed, with the dialogs scripted and the two ways off the page counted
  // apart: goMain after a save or reload, leave after Cancel. Tests that need another store or
  // data service change the returned copy before building the page.
  TerminalPageDeps deps() {
    TerminalPageDeps d;
    d.settings = &holder();
    d.storage = bed.bed.storage;
    d.store = bed.context->storeData();
    d.dataService = bed.context->dataService();
    d.posTheme = bed.context->posThemeService();
    d.staff = &bed.staff();
    d.timers = &bed.timers;
    d.translator = bed.context->translations();
    d.dialogs = dialogs;
    d.goMain = [this] { ++wentMain; };
    d.leave = [this] { ++left; };
    return d;
  }
  // Opened, the holder reset, past the branch-name fill.
  TerminalPageController& open() {
    // A test may call this again to model a later opening: the new controller replaces the old one
    // and resets the holder from the storage.
    page = std::make_unique<TerminalPageController>(deps());
    page->open();
    // The wait covers the turn in which the holder is reset and the 100 ms after which an empty
    // branch name is filled, so neither disturbs the edits a test makes next.
    bed.settle(100ms);
    return *page;
  }
  // A record that passes every check.
  PosTerminalSetting valid() {
    // Starts from the holder's current record and overwrites only what the save checks read.
    // Whatever else the holder has at that moment, unsaved edits included, is carried into the
    // copy.
    PosTerminalSetting s = record();
    s.generalSetting.general.terminalName = "Till 1";
    // A default payment part has the terminal type "none", which needs neither an address nor a
    // serial number.
    s.paymentSetting = PosTerminalPaymentSetting{};
    s.serverSetting.localServer = "127.0.0.1";
    return s;
  }
  // The outcome of a save is looked at only after the pending turns have run, so callers can check
  // alerts and storage directly afterwards.
  void saveAndWait() {
    page->save();
    bed.settle();
  }
  // Counts since the server started. Loading the store has already made requests, so tests on
  // "/api/data" compare with a count taken earlier and not with a fixed number.
  std::size_t requests(const char* method, const char* path) { return bed.bed.server.requestsTo(method, path).size(); }

  ShellBed bed;
  std::shared_ptr<ScriptedTerminalDialogs> dialogs = std::make_shared<ScriptedTerminalDialogs>();
  // Declared after the bed and the dialogs, so it is destroyed before them; the controller has raw
  // pointers to the bed's timers and staff and to the holder.
  std::unique_ptr<TerminalPageController> page;
  int wentMain = 0;
  int left = 0;
};

TEST_F(TerminalSettingsPage, OpeningDropsUnsavedEditsInTheNextTurnAndOnlyThenShowsTheTabs) {
  store(valid());
  // Brings the holder in line with the storage first, so the automatic logout set next is the one
  // difference between them.
  holder().resetPosTerminalSetting();
  holder().setGeneralSettingHome(record().generalSetting.home.copyWith({.autoLogout = true}));
  page = std::make_unique<TerminalPageController>(deps());
  page->open();
  // open() only schedules the reset. Until the next turn the page is not ready and the unsaved
  // edit is still in the holder.
  EXPECT_FALSE(page->ready());
  EXPECT_TRUE(record().generalSetting.home.autoLogout);
  bed.settle();
  EXPECT_TRUE(page->ready());
  EXPECT_FALSE(record().generalSetting.home.autoLogout);
  EXPECT_EQ(page->tab(), 0);
  page->selectTab(4);
  EXPECT_EQ(page->tab(), 4);
  // The tabs end at 4. An index past the end is ignored and the current tab stays.
  page->selectTab(5);
  EXPECT_EQ(page->tab(), 4);
}

TEST_F(TerminalSettingsPage, AnEmptyBranchNameIsFilledFromTheStoredBranchAndStored100msLater) {
  PosTerminalSetting s = valid();
  s.generalSetting.general.branchName = "";
  // A second field in the same part as the branch name, there to show if the fill replaced the
  // whole part and not the one field.
  s.generalSetting.general.googleAPIKey = "map-key";
  store(s);
  page = std::make_unique<TerminalPageController>(deps());
  page->open();
  bed.settle();
  ASSERT_TRUE(page->ready());
  // 99 ms and then 1 ms stand on either side of the 100 ms limit: nothing may be filled after the
  // first wait, and everything must be after the second.
  bed.settle(99ms);
  EXPECT_EQ(stored()->generalSetting.general.branchName, "");
  EXPECT_EQ(page->values()["branchName"], "");
  bed.settle(1ms);
  EXPECT_EQ(record().generalSetting.general.branchName, "Harbor Lantern Downtown");
  EXPECT_EQ(page->values()["branchName"], "Harbor Lantern Downtown");
  // Stored without Save, the rest of the part kept, nothing shown.
  const auto after = stored();
  EXPECT_EQ(after->generalSetting.general.branchName, "Harbor Lantern Downtown");
  EXPECT_EQ(after->generalSetting.general.terminalName, "Till 1");
  EXPECT_EQ(after->generalSetting.general.googleAPIKey, "map-key");
  EXPECT_TRUE(dialogs->calls.empty());
  EXPECT_EQ(wentMain, 0);
}

TEST_F(TerminalSettingsPage, NoBranchOrOneWithoutANameFillsNothing) {
  PosTerminalSetting s = valid();
  s.generalSetting.general.branchName = "";
  store(s);
  // A branch that has an id but no name. The second half of the test has no stored branch at all,
  // and both must leave the field empty.
  Branch nameless;
  nameless.id = "b-2001";
  StoredRecords(*bed.bed.storage).setBranch(nameless);
  open();
  // Ten times the fill's delay, so a late fill would be seen as well.
  bed.settle(1s);
  EXPECT_EQ(record().generalSetting.general.branchName, "");
  StoredRecords(*bed.bed.storage).setBranch(std::nullopt);
  open();
  bed.settle(1s);
  EXPECT_EQ(stored()->generalSetting.general.branchName, "");
}

// One row of the save checks. In the optional fields std::nullopt is a value that is absent and ""
// one that was emptied; the rows use both, because the checks must refuse them alike.
struct TerminalCheckCase {
  const char* what;
  std::optional<std::string> name;
  const char* type;
  std::optional<std::string> ip;
  std::optional<std::string> serial;
  std::optional<std::string> server;
  const char* refusal;  // nullptr: saved
};

TEST_F(TerminalSettingsPage, SaveChecksTheNameThenTheCardTerminalThenTheLocalServer) {
  // The rows below point into this string through c_str(), so it has to live as long as they do
  // and must not change.
  const std::string missingName = bed.context->translations()->tr(TerminalPageController::kMissingTerminalName);
  // Proves that the key has a translation; without one the rows would compare against the bare
  // key.
  ASSERT_NE(missingName, TerminalPageController::kMissingTerminalName);
  // These three messages are expected exactly as the constants read, while the missing name is
  // expected in its translation.
  const char* ip = TerminalPageController::kMissingIp;
  const char* hsn = TerminalPageController::kMissingSerial;
  const char* server = TerminalPageController::kMissingLocalServer;
  // Several rows break more than one rule, which pins the order of the checks. The first has no
  // name, no address and an empty server, and the name is reported. The third has a name but no
  // address and no server, and the address is reported.
  const std::vector<TerminalCheckCase> cases = {
      {"empty name before all else", "", "pax", std::nullopt, std::nullopt, "", missingName.c_str()},
      {"no name", std::nullopt, "none", std::nullopt, std::nullopt, "127.0.0.1", missingName.c_str()},
      {"pax before the server", "T", "pax", "", std::nullopt, std::nullopt, ip},
      {"dejavoo", "T", "dejavoo", std::nullopt, "S1", "127.0.0.1", ip},
      {"cardconnect", "T", "cardconnect", "10.0.0.2", "", "127.0.0.1", hsn},
      {"adyen with neither: the address first", "T", "adyenTerminal", std::nullopt, std::nullopt, "127.0.0.1", ip},
      {"adyen with an address: the serial", "T", "adyenTerminal", "10.0.0.3", std::nullopt, "127.0.0.1", hsn},
      {"clover with neither", "T", "clover", "", "", "127.0.0.1", nullptr},
      {"none with neither", "T", "none", std::nullopt, std::nullopt, "127.0.0.1", nullptr},
      {"an unknown type", "T", "ingenico", std::nullopt, std::nullopt, "127.0.0.1", nullptr},
      {"empty local server", "T", "none", std::nullopt, std::nullopt, "", server},
      {"no local server", "T", "pax", "10.0.0.4", std::nullopt, std::nullopt, server},
  };
  // One page serves all rows, so it must still work after a refusal as well as after a success.
  open();
  for (const TerminalCheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    PosTerminalSetting s = valid();
    s.generalSetting.general.terminalName = c.name;
    s.paymentSetting.terminalType = c.type;
    s.paymentSetting.ipAddress = c.ip;
    s.paymentSetting.hardwareSerialNumber = c.serial;
    s.serverSetting.localServer = c.server;
    // A passing record goes into the storage before each row, which gives the refusals a known
    // text that must stay unchanged.
    store(valid());
    const std::string before = storedText();
    // The row's values go through the holder, part by part, as unsaved edits. Storing them
    // directly would hide whether the save wrote them.
    holder().setGeneralSettingGeneral(s.generalSetting.general);
    holder().setPaymentSetting(s.paymentSetting);
    holder().setServerSetting(s.serverSetting);
    dialogs->calls.clear();
    saveAndWait();
    if (c.refusal) {
      EXPECT_EQ(dialogs->calls, (std::vector<std::string>{std::string("failed:") + c.refusal}));
      EXPECT_EQ(storedText(), before);
      // The edits stay for correcting.
      EXPECT_EQ(record().paymentSetting, s.paymentSetting);
    } else {
      EXPECT_EQ(dialogs->calls, (std::vector<std::string>{"success:Settings Saved"}));
      EXPECT_EQ(stored()->paymentSetting, s.paymentSetting);
      // Runs the kept callback now, so no unanswered alert is left over for the next row.
      dialogs->closeSuccess();
    }
  }
}

TEST_F(TerminalSettingsPage, SaveStoresSendsTheMappingAndTheNameAndLeavesOnlyWhenTheAlertCloses) {
  // Four printers, each in a role; the stand-in sees them sales, report, packer, runner.
  PosTerminalSetting s = valid();
  // The name repeats the id, since only the id and the role matter to the mapping that is sent.
  auto printer = [](const char* id) {
    auto p = std::make_shared<Printer>();
    p->id = id;
    p->name = id;
    return p;
  };
  // The roles are given here as sales, runner, packer, report, while the mapping goes out as
  // sales, report, packer, runner. The differing order shows that each printer is paired with its
  // role and not with its position.
  s.printerSetting = {printer("p-sales"), printer("p-runner"), printer("p-packer"), printer("p-report")};
  store(s);
  open();
  page->textEdited("terminalName", kTerminalNameLabel, "Till 9");
  // A full second, so the typed name has reached the holder by the ordinary pause before Save is
  // pressed.
  bed.settle(1s);
  saveAndWait();
  ASSERT_EQ(dialogs->calls, (std::vector<std::string>{"success:Settings Saved"}));
  EXPECT_EQ(stored()->generalSetting.general.terminalName, "Till 9");
  // The mapping and the name may reach the server after the alert has shown, so the test waits for
  // each of them and then reads the last request.
  ASSERT_TRUE(bed.settleUntil([&] { return requests("PUT", "/v2/printer/mapping") == 1; }));
  const Json mapping = bed.bed.server.requestsTo("PUT", "/v2/printer/mapping").back().json();
  EXPECT_EQ(mapping, Json::parse(R"([{"printerID":"p-sales","description":"Sales printer"},
                                     {"printerID":"p-report","description":"Report printer"},
                                     {"printerID":"p-packer","description":"Packer printer"},
                                     {"printerID":"p-runner","description":"Runner printer"}])"));
  ASSERT_TRUE(bed.settleUntil([&] { return requests("PUT", "/v2/data/terminal") == 1; }));
  EXPECT_EQ(bed.bed.server.requestsTo("PUT", "/v2/data/terminal").back().json()["terminalName"], "Till 9");
  // The save also makes the record's local server the server address in the storage.
  EXPECT_EQ(bed.bed.storage->serverIp(), "127.0.0.1");
  // The alert is still open here. Only its close may take the page to main, which the last two
  // lines check.
  EXPECT_EQ(wentMain, 0);
  dialogs->closeSuccess();
  EXPECT_EQ(wentMain, 1);
}

TEST_F(TerminalSettingsPage, ANameTypedLessThanASecondBeforeSaveIsStored) {
  store(valid());
  open();
  page->textEdited("terminalName", kTerminalNameLabel, "Bar");
  // The second edit falls inside the first one's pause and starts the second over, so 999 ms after
  // it the holder still has the old name.
  bed.settle(400ms);
  page->textEdited("terminalName", kTerminalNameLabel, "Bar 2");
  bed.settle(999ms);
  EXPECT_EQ(record().generalSetting.general.terminalName, "Till 1");
  // Save takes the typed text along although its pause has 1 ms left; otherwise "Till 1" would be
  // stored.
  saveAndWait();
  EXPECT_EQ(stored()->generalSetting.general.terminalName, "Bar 2");
  // The pause that was waiting does not come back later.
  holder().setGeneralSettingGeneral(record().generalSetting.general.copyWith({.terminalName = "Later"}));
  bed.settle(2s);
  EXPECT_EQ(record().generalSetting.general.terminalName, "Later");
}

TEST_F(TerminalSettingsPage, InputsWaitASecondAfterTheLastKeyAndTheClearIconEmptiesAtOnce) {
  store(valid());
  open();
  page->textEdited("terminalName", kTerminalNameLabel, "A");
  // 600 ms and 999 ms make 1599 ms since the first key but only 999 ms since the last, and it is
  // the last that counts.
  bed.settle(600ms);
  page->textEdited("terminalName", kTerminalNameLabel, "AB");
  bed.settle(999ms);
  EXPECT_EQ(record().generalSetting.general.terminalName, "Till 1");
  bed.settle(1ms);
  EXPECT_EQ(record().generalSetting.general.terminalName, "AB");
  // Inputs wait apart, each under its own label.
  page->textEdited("ipAddress", "pos.terminalSettingPage.paymentSetting.ipAddress", "10.1.1.1");
  page->textEdited("localServer", "pos.terminalSettingPage.serverSetting.localServer", "127.0.0.2");
  bed.settle(1s);
  EXPECT_EQ(record().paymentSetting.ipAddress, "10.1.1.1");
  EXPECT_EQ(record().serverSetting.localServer, "127.0.0.2");
  // Cleared: "" at once (not none), and a pending edit of it is dropped.
  page->textEdited("terminalName", kTerminalNameLabel, "ABC");
  page->textCleared("terminalName", kTerminalNameLabel);
  EXPECT_EQ(record().generalSetting.general.terminalName, std::optional<std::string>(""));
  bed.settle(2s);
  EXPECT_EQ(record().generalSetting.general.terminalName, std::optional<std::string>(""));
  // The cleared name is an empty string and not an absent one, and the save refuses it like a
  // missing name.
  saveAndWait();
  EXPECT_EQ(dialogs->calls.back(), "failed:" + bed.context->translations()->tr(TerminalPageController::kMissingTerminalName));
}

TEST_F(TerminalSettingsPage, CancelStoresNothingAndTheHolderKeepsTheEditsUntilTheNextOpening) {
  store(valid());
  open();
  // Taken after the opening, because filling an empty branch name writes to the storage without a
  // save.
  const std::string before = storedText();
  page->toggle("autoLogout");
  // Index 1 is "pax"; the record starts from "none", index 0.
  page->choose("terminalType", 1);
  page->cancel();
  EXPECT_EQ(left, 1);
  EXPECT_EQ(storedText(), before);
  EXPECT_TRUE(record().generalSetting.home.autoLogout);
  EXPECT_EQ(record().paymentSetting.terminalType, "pax");
  // The holder still has the cancelled edits until this opening reads the stored record again.
  open();
  EXPECT_FALSE(record().generalSetting.home.autoLogout);
  EXPECT_EQ(record().paymentSetting.terminalType, "none");
}

TEST_F(TerminalSettingsPage, AStoredRecordWithoutTheGeneralSubPartsShowsAndSavesTheirDefaults) {
  // Written as raw text, since a record stored through the typed setter would carry the parts that
  // are meant to be absent here.
  bed.bed.storage->store().putString(
      LocalStorage::kPosTerminalSetting,
      R"({"generalSetting":{"general":{"branchName":"Harbor","terminalName":"Till 1"}},"serverSetting":{"localServer":"127.0.0.1"}})");
  open();
  const QVariantMap v = page->values();
  EXPECT_EQ(v["showCategoryIcons"], true);
  EXPECT_EQ(v["showItemImages"], true);
  EXPECT_EQ(v["showItemPrices"], true);
  EXPECT_EQ(v["showSendTime"], false);
  EXPECT_EQ(v["showCombinedSplits"], false);
  EXPECT_EQ(v["notificationSound"], true);
  EXPECT_EQ(v["notificationPlayCount"], 3);
  EXPECT_EQ(v["destinationAfterOrder"], "New Order");
  EXPECT_EQ(v["autoLogout"], false);
  // The play counts start at 1, so the default of 3 sits at index 2.
  EXPECT_EQ(page->dropdowns()["notificationPlayCount"].toMap()["index"], 2);
  EXPECT_EQ(page->dropdowns()["destinationAfterOrder"].toMap()["index"], 0);
  // The record was stored without these parts. Saving it untouched must write the defaults out, so
  // the stored text agrees with what the page showed.
  saveAndWait();
  const Json written = Json::parse(storedText());
  EXPECT_EQ(written["generalSetting"]["menu"],
            Json::parse(R"({"showCategoryIcons":true,"showItemImages":true,"showItemPrices":true})"));
  EXPECT_EQ(written["generalSetting"]["notification"], Json::parse(R"({"notificationSound":true,"notificationPlayCount":3})"));
  EXPECT_EQ(written["generalSetting"]["other"]["destinationAfterOrder"], "New Order");
  EXPECT_EQ(written["generalSetting"]["home"]["autoLogout"], false);
  EXPECT_EQ(written["paymentSetting"]["terminalType"], "none");
}

// Each change leaves every other field and part as it was: the record
// after the change equals the one before with only that field changed.
TEST_F(TerminalSettingsPage, EveryChangeReplacesOneFieldAndKeepsTheRestOfTheRecord) {
  PosTerminalSetting s = valid();
  s.generalSetting.general.googleAPIKey = "key-1";
  // Category icons off, item images on, item prices off. The steps below switch the first and the
  // last and must leave the images alone.
  s.generalSetting.menu = {false, true, false};
  s.generalSetting.notification.notificationPlayCount = 4;
  s.deviceSetting.callerId = "COM3";
  s.deviceSetting.lineDisplayCommandSet = "CD5220";
  // Type, address, serial number, then the signature, tip and second display flags as on, off, on.
  // The tip step turns its flag on, the display step turns its flag off, and the signature must
  // still be on at the end.
  s.paymentSetting = {"pax", "10.0.0.7", "HSN-1", true, false, true};
  // The page's steps touch neither printer list; they are filled so that a save that dropped them
  // would be noticed.
  s.localPrinterSetting.salesPrinters = {PosTerminalLocalPrinterSettingOption{"lp-1", "10.9.9.9", 80.0, 58.0}};
  s.sharedPrinterSetting = {PosTerminalLocalPrinterSettingOption{"sp-1", "10.9.9.8", std::nullopt, std::nullopt}};
  store(s);
  open();
  // act makes the change through the page, and expect makes the same change by hand on a copy of
  // the record.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::function<void(PosTerminalSetting&)> expect;
  };
  const std::vector<Step> steps = {
      {"item prices", [&] { page->toggle("showItemPrices"); },
       [](PosTerminalSetting& e) { e.generalSetting.menu.showItemPrices = true; }},
      {"category icons", [&] { page->toggle("showCategoryIcons"); },
       [](PosTerminalSetting& e) { e.generalSetting.menu.showCategoryIcons = true; }},
      {"play count 5", [&] { page->choose("notificationPlayCount", 4); },
       [](PosTerminalSetting& e) { e.generalSetting.notification.notificationPlayCount = 5; }},
      {"sound off keeps the count", [&] { page->toggle("notificationSound"); },
       [](PosTerminalSetting& e) { e.generalSetting.notification.notificationSound = false; }},
      {"terminal name keeps the key", [&] { page->setTerminalName("Till 2"); },
       [](PosTerminalSetting& e) { e.generalSetting.general.terminalName = "Till 2"; }},
      {"key keeps the name", [&] { page->setGoogleAPIKey("key-2"); },
       [](PosTerminalSetting& e) { e.generalSetting.general.googleAPIKey = "key-2"; }},
      {"destination", [&] { page->choose("destinationAfterOrder", 2); },
       [](PosTerminalSetting& e) { e.generalSetting.other.destinationAfterOrder = "Previous Page"; }},
      {"send time", [&] { page->toggle("showSendTime"); },
       [](PosTerminalSetting& e) { e.generalSetting.order.showSendTime = true; }},
      {"auto logout", [&] { page->toggle("autoLogout"); },
       [](PosTerminalSetting& e) { e.generalSetting.home.autoLogout = true; }},
      {"NONE is stored as text", [&] { page->choose("weightScale", 0); },
       [](PosTerminalSetting& e) { e.deviceSetting.weightScale = "NONE"; }},
      {"line display", [&] { page->choose("lineDisplay", 11); },
       [](PosTerminalSetting& e) { e.deviceSetting.lineDisplay = "USB"; }},
      {"command set", [&] { page->choose("lineDisplayCommandSet", 0); },
       [](PosTerminalSetting& e) { e.deviceSetting.lineDisplayCommandSet = "POS7300"; }},
      {"signature", [&] { page->toggle("secondDisplaySignature"); },
       [](PosTerminalSetting& e) { e.deviceSetting.secondDisplaySignature = true; }},
      {"dejavoo after pax keeps the address", [&] { page->choose("terminalType", 2); },
       [](PosTerminalSetting& e) { e.paymentSetting.terminalType = "dejavoo"; }},
      {"none keeps the address and flags", [&] { page->choose("terminalType", 0); },
       [](PosTerminalSetting& e) { e.paymentSetting.terminalType = "none"; }},
      {"adyen serial keeps the address", [&] { page->setHardwareSerialNumber("HSN-2"); },
       [](PosTerminalSetting& e) { e.paymentSetting.hardwareSerialNumber = "HSN-2"; }},
      {"adyen address keeps the serial", [&] { page->setIpAddress("10.0.0.8"); },
       [](PosTerminalSetting& e) { e.paymentSetting.ipAddress = "10.0.0.8"; }},
      {"tip", [&] { page->toggle("requestTip"); }, [](PosTerminalSetting& e) { e.paymentSetting.requestTip = true; }},
      {"clover display", [&] { page->toggle("clover2ndDisplay"); },
       [](PosTerminalSetting& e) { e.paymentSetting.clover2ndDisplay = false; }},
      {"local server", [&] { page->setLocalServer("127.0.0.1"); },
       [](PosTerminalSetting& e) { e.serverSetting.localServer = "127.0.0.1"; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The copy is taken before the step acts, and the expected field is set on the copy. Anything
    // else the page changes makes the two differ.
    PosTerminalSetting expected = record();
    step.expect(expected);
    step.act();
    // Comparing the JSON forms covers every field that is written, not just the one the step
    // names.
    EXPECT_EQ(toJson(record()), toJson(expected));
  }
  // The direct printers travel untouched to the store.
  saveAndWait();
  EXPECT_EQ(toJson(stored()->localPrinterSetting), toJson(s.localPrinterSetting));
  EXPECT_EQ(toJson(stored()->sharedPrinterSetting), toJson(s.sharedPrinterSetting));
  // The type ended as "none", yet the address typed after that is stored with it, so changing back
  // to another terminal finds it again.
  EXPECT_EQ(stored()->paymentSetting.ipAddress, "10.0.0.8");
  EXPECT_TRUE(stored()->paymentSetting.requestSignature);
}

TEST_F(TerminalSettingsPage, DropdownsShowTheirHintsAndNoSelectionForValuesOutsideTheirChoices) {
  PosTerminalSetting s = valid();
  // A default device part has no port chosen, which is what the hints are for.
  s.deviceSetting = PosTerminalDeviceSetting{};
  // Seven lies past the counts on offer, and "Kitchen" is not among the destinations. Both must
  // show as index -1, without an error and without being replaced.
  s.generalSetting.notification.notificationPlayCount = 7;
  s.generalSetting.other.destinationAfterOrder = "Kitchen";
  store(s);
  open();
  const QVariantMap d = page->dropdowns();
  for (const char* port : {"callerId", "secondDisplay", "weightScale", "lineDisplay"}) {
    SCOPED_TRACE(port);
    EXPECT_EQ(d[port].toMap()["index"], -1);
    EXPECT_EQ(d[port].toMap()["hint"], "Port");
    // Thirteen ports, indexes 0 to 12. Other checks here place "NONE" at 0, "USB" at 11 and "UDP"
    // at 12.
    EXPECT_EQ(d[port].toMap()["items"].toStringList().size(), 13);
  }
  EXPECT_EQ(d["lineDisplayCommandSet"].toMap()["hint"], "Command Set");
  EXPECT_EQ(d["lineDisplayCommandSet"].toMap()["index"], -1);
  EXPECT_EQ(page->values()["secondDisplaySignature"], false);
  EXPECT_EQ(d["notificationPlayCount"].toMap()["index"], -1);
  EXPECT_EQ(d["destinationAfterOrder"].toMap()["index"], -1);
  // The order matters to the other tests, which choose a terminal by its index: 1 is pax, 2
  // dejavoo, 5 adyen.
  EXPECT_EQ(d["terminalType"].toMap()["items"].toStringList(),
            (QStringList{"None", "Pax", "Dejavoo", "Clover", "CardConnect", "Adyen"}));
  // Kept until a choice is made.
  page->toggle("showItemPrices");
  EXPECT_EQ(record().generalSetting.other.destinationAfterOrder, "Kitchen");
  EXPECT_EQ(record().generalSetting.notification.notificationPlayCount, 7);
  page->choose("weightScale", 12);
  EXPECT_EQ(page->dropdowns()["weightScale"].toMap()["index"], 12);
  EXPECT_EQ(record().deviceSetting.weightScale, "UDP");
}

TEST_F(TerminalSettingsPage, EachCardTerminalShowsItsOwnSection) {
  store(valid());
  open();
  // Chooses the terminal type and returns the field names of the controls in the order the page
  // lists them.
  const auto section = [&](int type) {
    page->choose("terminalType", type);
    std::vector<std::string> fields;
    for (const QVariant& c : page->paymentControls()) fields.push_back(c.toMap()["field"].toString().toStdString());
    return fields;
  };
  using F = std::vector<std::string>;
  EXPECT_EQ(section(1), (F{"ipAddress", "requestSignature", "requestTip"}));
  EXPECT_EQ(section(2), (F{"ipAddress", "requestSignature", "requestTip"}));
  EXPECT_EQ(section(3), (F{"requestSignature", "requestTip", "clover2ndDisplay"}));
  // The fields match the save checks: CardConnect asks for the serial number alone, Clover for
  // neither, and Adyen for the address and then the serial number.
  EXPECT_EQ(section(4), (F{"hardwareSerialNumber", "requestSignature", "requestTip"}));
  EXPECT_EQ(page->paymentControls()[0].toMap()["label"], "Hardware Serial Number");
  EXPECT_EQ(page->paymentControls()[0].toMap()["hint"], "HSN");
  EXPECT_EQ(section(5), (F{"ipAddress", "hardwareSerialNumber", "requestTip"}));
  EXPECT_EQ(page->paymentControls()[1].toMap()["label"], "pos.terminalSettingPage.paymentSetting.hardwareSerialNumber");
  EXPECT_TRUE(section(0).empty());
  EXPECT_EQ(TerminalPageController::getPaymentTerminalSetting("ingenico"), "");
}

class TerminalSettingsPrinters : public TerminalSettingsPage {
 protected:
  // The base class has already loaded the sample store, so the server's tables are changed here
  // and the store is loaded a second time. Without that second load the page would list the sample
  // printers.
  TerminalSettingsPrinters() {
    Json& data = bed.bed.server.store().table("data");
    // The receipt type decides the role: 1 sales, 2 runner, 3 report, 5 packer. Two receipts have
    // type 1, so the sales list has to gather printers across both.
    data["virtualReceipts"] = Json::parse(R"([{"id":"vr-sales","receiptTypeID":1},{"id":"vr-runner","receiptTypeID":2},
        {"id":"vr-report","receiptTypeID":3},{"id":"vr-packer","receiptTypeID":5},{"id":"vr-sales-2","receiptTypeID":1}])");
    // A printer reaches its role through the type of its virtual receipt. Runner A and Runner B
    // differ in printToLocal, and p-7 names a receipt that does not exist, so it belongs in no
    // list.
    data["printers"] = Json::parse(R"([
        {"id":"p-1","name":"Front","virtualReceiptID":"vr-sales","printToLocal":false},
        {"id":"p-2","name":"Runner A","virtualReceiptID":"vr-runner","printToLocal":true},
        {"id":"p-3","name":"Runner B","virtualReceiptID":"vr-runner","printToLocal":false},
        {"id":"p-4","name":"Office","virtualReceiptID":"vr-report","printToLocal":false},
        {"id":"p-5","name":"Pack","virtualReceiptID":"vr-packer","printToLocal":false},
        {"id":"p-6","name":"Bar","virtualReceiptID":"vr-sales-2","printToLocal":true},
        {"id":"p-7","virtualReceiptID":"vr-unknown","printToLocal":true}])");
    bed.loadStore();
  }
  // Reads the names from the dropdown itself, so the tests see the list and the order that the
  // page offers.
  std::vector<std::string> names(const char* role) {
    std::vector<std::string> out;
    for (const QString& n : page->dropdowns()[role].toMap()["items"].toStringList()) out.push_back(n.toStdString());
    return out;
  }
};

TEST_F(TerminalSettingsPrinters, EachRoleListsThePrintersOfItsReceiptTypeAndRunnersOnlyWhenTheyPrintLocally) {
  store(valid());
  open();
  using N = std::vector<std::string>;
  // Front comes through vr-sales and Bar through vr-sales-2, both of type 1. Front does not print
  // locally and is listed all the same, because that condition holds for runners only.
  EXPECT_EQ(names("salesPrinter"), (N{"Front", "Bar"}));
  EXPECT_EQ(names("runnerPrinter"), (N{"Runner A"}));
  EXPECT_EQ(names("packerPrinter"), (N{"Pack"}));
  EXPECT_EQ(names("reportPrinter"), (N{"Office"}));
  // A choice stores the whole printer in its role only.
  page->choose("salesPrinter", 1);
  ASSERT_TRUE(record().printerSetting.salesPrinter);
  EXPECT_EQ(record().printerSetting.salesPrinter->id, "p-6");
  EXPECT_EQ(record().printerSetting.salesPrinter->virtualReceiptID, "vr-sales-2");
  EXPECT_TRUE(record().printerSetting.salesPrinter->printToLocal);
  // The other role must stay empty here, and the next choice must in turn leave the sales printer
  // as it is.
  EXPECT_FALSE(record().printerSetting.reportPrinter);
  EXPECT_EQ(page->dropdowns()["salesPrinter"].toMap()["index"], 1);
  page->choose("reportPrinter", 0);
  EXPECT_EQ(record().printerSetting.salesPrinter->id, "p-6");
  EXPECT_EQ(record().printerSetting.reportPrinter->id, "p-4");
  page->choose("reportPrinter", 5);  // past the list: nothing
  EXPECT_EQ(record().printerSetting.reportPrinter->id, "p-4");
}

TEST_F(TerminalSettingsPrinters, AStoredPrinterOutsideItsListShowsNoSelectionStaysAndIsSent) {
  PosTerminalSetting s = valid();
  // This id is in none of the store's printers, as after a printer was removed.
  auto gone = std::make_shared<Printer>();
  gone->id = "p-gone";
  auto otherType = std::make_shared<Printer>();
  otherType->id = "p-4";  // a report printer kept as runner
  s.printerSetting.salesPrinter = gone;
  s.printerSetting.runnerPrinter = otherType;
  store(s);
  open();
  // Neither printer is in its role's list, so nothing is selected; the record still has both,
  // which the mapping below proves.
  EXPECT_EQ(page->dropdowns()["salesPrinter"].toMap()["index"], -1);
  EXPECT_EQ(page->dropdowns()["runnerPrinter"].toMap()["index"], -1);
  saveAndWait();
  ASSERT_TRUE(bed.settleUntil([&] { return requests("PUT", "/v2/printer/mapping") == 1; }));
  // Roles without a printer are left out of the mapping, so two entries are sent and not four.
  EXPECT_EQ(bed.bed.server.requestsTo("PUT", "/v2/printer/mapping").back().json(),
            Json::parse(R"([{"printerID":"p-gone","description":"Sales printer"},
                            {"printerID":"p-4","description":"Runner printer"}])"));
  // Two printers of one id select neither.
  auto a = std::make_shared<Printer>();
  a->id = "x";
  auto b = std::make_shared<Printer>();
  b->id = "x";
  // The match is by id and must be the only one. A list with two printers of id "x" gives nullptr
  // even for one of its own entries.
  EXPECT_EQ(TerminalPageController::checkIsIncluded({a, b}, a), nullptr);
  // A different object with the same id gives the list's entry, a, and not the one passed in.
  EXPECT_EQ(TerminalPageController::checkIsIncluded({a}, b), a);
  EXPECT_EQ(TerminalPageController::checkIsIncluded({a}, nullptr), nullptr);
}

TEST_F(TerminalSettingsPage, WithoutStoreDataThePrinterListsAreEmpty) {
  TerminalPageDeps d = deps();
  // A store object that has loaded nothing, in place of the bed's filled one.
  d.store = std::make_shared<StoreData>();
  page = std::make_unique<TerminalPageController>(std::move(d));
  for (const char* role : {"salesPrinter", "runnerPrinter", "packerPrinter", "reportPrinter"}) {
    EXPECT_TRUE(page->dropdowns()[role].toMap()["items"].toStringList().isEmpty()) << role;
    EXPECT_EQ(page->dropdowns()[role].toMap()["index"], -1) << role;
  }
  // Index 0 is past the end of an empty list, so the choice must leave the role unset.
  page->choose("salesPrinter", 0);
  EXPECT_FALSE(record().printerSetting.salesPrinter);
}

TEST_F(TerminalSettingsPage, ReloadPosInvalidatesLoadsSignsOutAndEndsOnMainWithoutSaving) {
  store(valid());
  // Someone has to be signed in for the sign-out at the end to show.
  bed.signIn("1111");
  open();
  page->toggle("autoLogout");
  const std::string before = storedText();
  // Loading the store has already asked for the data, so the reload is measured as one more than
  // this count, even after two taps.
  const std::size_t loads = requests("GET", "/api/data");
  page->reloadPos();
  page->reloadPos();  // a second tap while it runs starts nothing
  ASSERT_TRUE(bed.settleUntil([&] { return wentMain == 1; }));
  EXPECT_EQ(requests("GET", "/api/data/invalidate"), 1u);
  EXPECT_EQ(requests("GET", "/api/data"), loads + 1);
  // The invalidation before the load.
  const auto& all = bed.bed.server.requests();
  std::ptrdiff_t invalidate = -1, load = -1;
  // Keeps the last position of each path. Earlier loads from the setup are passed over, so the
  // load compared is the reload's own. The count of one invalidation checked above rules out a
  // leftover -1.
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].path == "/api/data/invalidate") invalidate = std::ptrdiff_t(i);
    if (all[i].path == "/api/data") load = std::ptrdiff_t(i);
  }
  EXPECT_LT(invalidate, load);
  // The overlay opens and closes once, which also shows that the second tap did nothing.
  EXPECT_EQ(dialogs->calls, (std::vector<std::string>{"reloadPOS", "dismiss"}));
  EXPECT_FALSE(bed.staff().staff());
  EXPECT_EQ(storedText(), before);
  // The unsaved edit is still in the holder but not in the storage: a reload neither saves nor
  // resets the settings.
  EXPECT_TRUE(record().generalSetting.home.autoLogout);
  // Further time shows that the second tap was not queued to run afterwards.
  bed.settle(1s);
  EXPECT_EQ(wentMain, 1);
}

TEST_F(TerminalSettingsPage, ReloadPosTakesA204AsDoneAndStaysOnARefusal) {
  store(valid());
  bed.signIn("1111");
  open();
  // An answer with no content: the server dropped its data, the reload goes on.
  bed.bed.server.replyOnce("GET", "/api/data/invalidate", standin::StandinReply::empty(204));
  const std::size_t loads = requests("GET", "/api/data");
  page->reloadPos();
  ASSERT_TRUE(bed.settleUntil([&] { return wentMain == 1; }));
  EXPECT_EQ(requests("GET", "/api/data"), loads + 1);
  EXPECT_FALSE(bed.staff().staff());

  // A refusal: the overlay goes and the page stays signed in.
  bed.signIn("1111");
  dialogs->calls.clear();
  bed.bed.server.replyOnce("GET", "/api/data/invalidate", standin::StandinReply::text("Busy", 409));
  page->reloadPos();
  // The overlay may be dismissed just before the task itself ends, so the wait also asks that the
  // page is no longer busy.
  ASSERT_TRUE(bed.settleUntil([&] { return dialogs->calls.size() == 2 && !page->busy(); }));
  EXPECT_EQ(dialogs->calls, (std::vector<std::string>{"reloadPOS", "dismiss"}));
  // Still the single load from the first half: after a refused invalidation no data is fetched,
  // the staff stay signed in and wentMain keeps its earlier 1.
  EXPECT_EQ(requests("GET", "/api/data"), loads + 1);
  EXPECT_TRUE(bed.staff().staff());
  EXPECT_EQ(wentMain, 1);
}

TEST_F(TerminalSettingsPage, AFailedInvalidationClosesTheOverlayAndStaysOnThePage) {
  store(valid());
  bed.signIn("1111");
  // Its environment makes the invalidation fail, while the store data is the bed's own. The page
  // is built by hand below because open() would give it the bed's working service.
  DataService refused(bed.bed.refusedEnv(), bed.context->storeData());
  TerminalPageDeps d = deps();
  d.dataService = &refused;
  page = std::make_unique<TerminalPageController>(std::move(d));
  page->open();
  bed.settle(100ms);
  const std::size_t loads = requests("GET", "/api/data");
  page->reloadPos();
  ASSERT_TRUE(bed.settleUntil([&] { return dialogs->calls.size() == 2; }));
  EXPECT_EQ(dialogs->calls, (std::vector<std::string>{"reloadPOS", "dismiss"}));
  // The load comes after a successful invalidation only, so the count must not have moved.
  EXPECT_EQ(requests("GET", "/api/data"), loads);
  EXPECT_TRUE(bed.staff().staff());
  EXPECT_EQ(wentMain, 0);
  EXPECT_FALSE(page->busy());
}

TEST_F(TerminalSettingsPage, SavingAnotherCardTerminalAddressOrTypeForgetsThePinnedCertificate) {
  PosTerminalSetting s = valid();
  s.paymentSetting = {"pax", "10.0.0.7", std::nullopt, false, false, false};
  store(s);
  // Works on the same storage as the page, so pins set here are the ones a save may forget.
  TerminalPins pins(bed.bed.storage);
  pins.pin("10.0.0.7", "aa");
  // A pin for the address that the record will change to, so the test sees that both the old
  // address and the new one lose theirs.
  pins.pin("10.0.0.8", "bb");
  open();
  // Unchanged: both kept.
  saveAndWait();
  dialogs->closeSuccess();
  EXPECT_EQ(pins.pinFor("10.0.0.7"), "aa");
  open();
  page->setIpAddress("10.0.0.8");
  saveAndWait();
  EXPECT_FALSE(pins.pinFor("10.0.0.7"));
  EXPECT_FALSE(pins.pinFor("10.0.0.8"));
  // The last save removed this pin, so it is set again to give the change of type something to
  // forget.
  pins.pin("10.0.0.8", "cc");
  open();
  // From pax to dejavoo at the same address: the type alone is enough to drop the pin.
  page->choose("terminalType", 2);
  saveAndWait();
  EXPECT_FALSE(pins.pinFor("10.0.0.8"));
}

TEST_F(TerminalSettingsPage, TheMapKeyNeverShowsInTheRecordsTextForm) {
  PosTerminalSetting s = valid();
  s.generalSetting.general.googleAPIKey = "secret-map-key";
  // The key does stay in the stored record, as the branch name test shows. It is the text form
  // that must leave it out.
  EXPECT_EQ(toText(s).find("secret-map-key"), std::string::npos);
}

}  // namespace
}  // namespace kelth
