// The tablet's settings screen against the stand-in's sample store: the
// section switch guarded by the unsaved flag, back and exit, the general
// section's working copy by mode with its table choice, terminals and save,
// and the device section's copies, card test mode right, address check and
// save.

#include <gtest/gtest.h>

#include "core/settings/local_storage.h"
#include "records/catalog/data.h"
#include "records/stored_records.h"
#include "services/terminal/device_setting_service.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/tablet/settings_page.h"
#include "ui/tablet/tables_thumbnail_page.h"
#include "ui/tablet/tablet_routes.h"
#include "tests/ui/tablet/tablet_test_support.h"

namespace kelth::tablet_settings_tests {
namespace {

using testing::TabletBed;
using tablet::SettingsPageController;
using tablet::SettingsPageDeviceController;
using tablet::SettingsPageGeneralController;

// Dialogs are told apart by their QML source, so these must match exactly what topDialog()
// returns.
const QString kUnsaved = "qrc:/Kelth/Tablet/SettingsPageUnsavedAlert.qml";
const QString kExit = "qrc:/Kelth/Controls/ExitWarningView.qml";
const QString kPicker = "qrc:/Kelth/Tablet/TablePickerSheet.qml";

struct TabletSettings : ::testing::Test {
  TabletSettings() {
    // Records the exit code instead of ending the process, so a confirmed exit can be checked and
    // the test goes on. It is set in the constructor, before open() starts the shell.
    t.deps.exit = [this](int code) { exits.push_back(code); };
  }
  // The screen over the start page, as the gate opens it.
  SettingsPageController& open(bool memberRight = false) {
    // The shell has to be started and its store loaded before the page is built on it, since the
    // title and the sections read from there.
    t.startLoaded();
    t.nav().push(tablet::kPageObject, QVariant::fromValue(SettingsPageController::page(*t.shell, memberRight)));
    t.settle();
    // The navigator's top controller is only a holder around the page, so the settings controller
    // is reached in two casts.
    auto* holder = qobject_cast<tablet::TabletPageHolder*>(t.nav().topController());
    EXPECT_TRUE(holder);
    auto* page = holder ? qobject_cast<SettingsPageController*>(holder->pageController()) : nullptr;
    EXPECT_TRUE(page);
    // The section's first report.
    t.settle(std::chrono::milliseconds(150));
    return *page;
  }
  void answerTop(const QVariant& value) {
    // The answer goes to the topmost dialog only. In these tests false is cancel, true is confirm,
    // and an empty QVariant stands for leaving the dialog without a choice.
    t.dialogs().answer(t.dialogs().topId(), value);
    t.settle();
  }
  void enterPin(const char* pin) {
    // Keys sent while another kind of dialog is on top would prove nothing, so the passcode dialog
    // is required first.
    ASSERT_EQ(t.dialogs().topKind(), DialogService::Kind::Passcode);
    for (const char* c = pin; *c; ++c) t.dialogs().passcodeKey(QString(QChar(*c)));
    t.dialogs().passcodeEnter();
    t.settle();
  }
  // A section tells the page about unsaved edits with a short delay. After an edit hasUnsaved()
  // can be trusted only once this time has passed.
  void report() { t.settle(std::chrono::milliseconds(150)); }
  Json& data() { return t.bed.server.store().table("data"); }
  QObject* topDialogController() {
    // The last entry in the list is the top dialog; its controller is handed over in the dialog's
    // properties. With no dialog open the result is null.
    const QVariantList all = t.dialogs().dialogs();
    if (all.isEmpty()) return nullptr;
    return all.back().toMap().value("properties").toMap().value("controller").value<QObject*>();
  }
  // The chooser's first table of the first section, tapped.
  void chooseFirstTable() {
    ASSERT_EQ(t.topDialog(), kPicker);
    auto* plan = qobject_cast<tablet::TablesThumbnailController*>(topDialogController());
    ASSERT_TRUE(plan);
    plan->tapTable(0, 0);
    // Tapping a table is the whole choice: the picker closes by itself, with no confirm step to
    // answer.
    ASSERT_TRUE(t.settleUntil([&] { return t.topDialog().isEmpty(); }));
    t.settle();
  }
  void storeSetting(const std::function<void(TabletOrderSetting&)>& edit) {
    // The edit is made on a copy and set back whole, so fields the callback leaves alone keep
    // their values.
    TabletOrderSetting s = t.holders().tabletOrderMode.value();
    edit(s);
    t.holders().tabletOrderMode.set(s);
  }

  TabletBed t;
  // Exit codes in the order they were asked for; empty as long as no exit was confirmed.
  std::vector<int> exits;
};

TEST_F(TabletSettings, TheScreenOpensOnGeneralAndASwitchAsksOnlyWhileUnsaved) {
  SettingsPageController& page = open();
  EXPECT_EQ(page.title(), "Settings (Harbor Lantern Downtown)");
  EXPECT_EQ(page.labels(), QStringList({"General", "Device", "About"}));
  EXPECT_EQ(page.selectedLabel(), "General");
  ASSERT_TRUE(page.general());
  EXPECT_FALSE(page.hasUnsaved());
  EXPECT_TRUE(t.openDialogs().isEmpty());

  // Flag clear: at once, every way.
  for (const char* label : {"Device", "About", "General", "About", "Device"}) {
    ASSERT_TRUE(page.onLabelChange(label));
    report();
    EXPECT_EQ(page.selectedLabel(), label);
    EXPECT_FALSE(page.hasUnsaved()) << label;
    EXPECT_TRUE(t.openDialogs().isEmpty());
  }
  ASSERT_TRUE(page.onLabelChange("General"));
  report();

  // An edit: the alert; CANCEL keeps the section, its edit and the flag.
  SettingsPageGeneralController* general = page.general();
  // The edit alone does not arm the guard. The report after it has to reach the page before the
  // next switch is tried.
  general->setAcceptCreditCardPayment(true);
  report();
  ASSERT_TRUE(page.hasUnsaved());
  ASSERT_TRUE(page.onLabelChange("Device"));
  t.settle();
  ASSERT_EQ(t.topDialog(), kUnsaved);
  // While the alert waits for its answer a second switch is refused with false, and no second
  // alert is stacked on the first.
  EXPECT_FALSE(page.onLabelChange("About"));  // one alert at a time
  answerTop(false);
  EXPECT_EQ(page.selectedLabel(), "General");
  // The same pointer shows that the section was kept and not rebuilt, which is why its edit is
  // still there.
  EXPECT_EQ(page.general(), general);
  EXPECT_TRUE(general->acceptCreditCardPayment());
  EXPECT_TRUE(page.hasUnsaved());
  // A tap beside it: the same.
  ASSERT_TRUE(page.onLabelChange("About"));
  t.settle();
  answerTop(QVariant());
  EXPECT_EQ(page.selectedLabel(), "General");
  EXPECT_TRUE(page.hasUnsaved());
  // LEAVE THIS PAGE: the tapped section, the edit dropped, the flag clear.
  ASSERT_TRUE(page.onLabelChange("About"));
  t.settle();
  answerTop(true);
  EXPECT_EQ(page.selectedLabel(), "About");
  EXPECT_FALSE(page.hasUnsaved());
  // A section's controller exists only while that section is shown. The general pointer taken
  // earlier must not be used after this switch.
  EXPECT_FALSE(page.general());
  report();
  EXPECT_FALSE(page.hasUnsaved());
  // The edit lived only in the section's working copy, so leaving drops it without ever touching
  // the stored setting.
  EXPECT_FALSE(t.holders().tabletOrderMode.value().acceptCreditCardPayment);
  ASSERT_TRUE(page.onLabelChange("General"));
  EXPECT_TRUE(t.openDialogs().isEmpty());
  // Coming back builds a new working copy from the stored setting, so the dropped edit does not
  // return.
  EXPECT_FALSE(page.general()->acceptCreditCardPayment());
}

TEST_F(TabletSettings, BackAndExitNeverAskAndExitEndsWithZeroOnlyWhenConfirmed) {
  SettingsPageController& page = open();
  // An unsaved edit is made first, to show that neither exit nor back brings up the unsaved alert.
  page.general()->setLockTable(true);
  report();
  ASSERT_TRUE(page.hasUnsaved());
  // Cancel runs first and must leave the list of exits empty; then confirm adds exactly one 0.
  for (const bool answer : {false, true}) {
    ASSERT_TRUE(page.exitClick());
    t.settle();
    ASSERT_EQ(t.topDialog(), kExit);
    answerTop(answer);
    // The click is finished only when the guard is free again; the next round's exitClick() needs
    // that.
    ASSERT_TRUE(t.settleUntil([&] { return !page.guard()->busy(); }));
    EXPECT_EQ(exits, answer ? std::vector<int>{0} : std::vector<int>{});
  }
  // Back leaves at once in spite of the unsaved edit, and only the start page remains in the
  // stack.
  page.back();
  t.settle();
  EXPECT_EQ(t.nav().names(), std::vector<std::string>{"/start-order"});
  EXPECT_TRUE(t.openDialogs().isEmpty());
}

TEST_F(TabletSettings, WithoutAStoredBranchTheTitleIsSettings) {
  // A second bed without a stored branch is used, and the controller is built straight on its
  // shell, with no navigation. With no name to put in brackets the title is the plain word.
  TabletBed bare(false);
  bare.make();
  SettingsPageController page(*bare.shell);
  EXPECT_EQ(page.title(), "Settings");
  // The expected text is built from the same source as the page's, so a new version number does
  // not break the test.
  const std::string version(BuildInfo::version());
  EXPECT_EQ(page.versionText().toStdString(), "Version " + version);
}

TEST_F(TabletSettings, NothingStoredOpensInUserTogoModeAndSaves) {
  SettingsPageController& page = open();
  SettingsPageGeneralController& g = *page.general();
  // With nothing stored the working copy already has a mode, the first in the list. That mode
  // needs no table, so saving is possible at once.
  EXPECT_EQ(g.copy().mode, "selfOrder");
  EXPECT_EQ(g.modeIndex(), 0);
  EXPECT_FALSE(g.acceptCreditCardPayment());
  EXPECT_TRUE(g.saveEnabled());
  EXPECT_FALSE(page.hasUnsaved());
  g.setAcceptCreditCardPayment(true);
  report();
  ASSERT_TRUE(page.hasUnsaved());
  g.save();
  EXPECT_EQ(t.dialogs().toastText(), "Save setting successful");
  // The save clears the flag directly, with no report in between.
  EXPECT_FALSE(page.hasUnsaved());
  EXPECT_TRUE(t.holders().tabletOrderMode.value().acceptCreditCardPayment);
  // The holder alone would not survive a restart, so the written record is checked too.
  EXPECT_TRUE(t.bed.storage->store().getString("tabletOrderSetting", "").find("\"acceptCreditCardPayment\":true") !=
              std::string::npos);
  // A report that arrives after the save must not raise the flag again.
  report();
  EXPECT_FALSE(page.hasUnsaved());
  ASSERT_TRUE(page.onLabelChange("Device"));
  EXPECT_TRUE(t.openDialogs().isEmpty());
}

TEST_F(TabletSettings, AModeSwitchStartsAgainFromTheStoredSetting) {
  // The two values differ on purpose, so a copy taken again from the store can be told from one
  // that kept the edits.
  storeSetting([](TabletOrderSetting& s) {
    s.mode = "selfOrder";
    s.lockTable = true;
    s.acceptCreditCardPayment = false;
  });
  SettingsPageController& page = open();
  SettingsPageGeneralController& g = *page.general();
  g.setAcceptCreditCardPayment(true);
  // A mode switch builds the copy anew from the stored setting and changes only the mode. The card
  // payment set to true above falls back to the stored false, and the lock stays true.
  g.selectMode(2);  // "Staff Ordering Mode"
  EXPECT_EQ(g.copy().mode, "staffOrder");
  EXPECT_TRUE(g.lockTable());
  EXPECT_FALSE(g.acceptCreditCardPayment());
  g.setLockTable(false);
  // The same in the other direction: the lock turned off in staff mode is on again, as stored.
  g.selectMode(0);
  EXPECT_EQ(g.copy().mode, "selfOrder");
  EXPECT_TRUE(g.lockTable());
  EXPECT_FALSE(g.acceptCreditCardPayment());
  // Mode, lock and card payment now equal the stored setting, so there is nothing left to save
  // even though the user changed things on the way.
  report();
  EXPECT_FALSE(page.hasUnsaved());
  // Another mode is a change in itself.
  g.selectMode(3);
  report();
  EXPECT_TRUE(page.hasUnsaved());
  EXPECT_TRUE(g.saveEnabled());
  EXPECT_EQ(g.modeLabels().size(), 4);
}

TEST_F(TabletSettings, SaveStaysOffUntilTheModeHasItsTableAndTheTableOutlivesTheLock) {
  SettingsPageController& page = open();
  SettingsPageGeneralController& g = *page.general();
  // Dine-in mode cannot be saved without its table, while staff mode asks for one only when the
  // lock is on.
  g.selectMode(1);  // "User Dine-In Mode"
  EXPECT_FALSE(g.saveEnabled());
  ASSERT_TRUE(g.pickUserLockedTable());
  t.settle();
  chooseFirstTable();
  EXPECT_TRUE(g.saveEnabled());
  EXPECT_FALSE(g.userLockedTableName().isEmpty());

  g.selectMode(2);
  EXPECT_TRUE(g.saveEnabled());
  g.setLockTable(true);
  // The table picked for dine-in mode does not count here; staff mode keeps its locked table in a
  // field of its own.
  EXPECT_FALSE(g.saveEnabled());
  ASSERT_TRUE(g.pickLockedTable());
  t.settle();
  // The back control changes nothing.
  auto* plan = qobject_cast<tablet::TablesThumbnailController*>(topDialogController());
  ASSERT_TRUE(plan);
  // Closing the picker by its back control picks nothing, so the mode still lacks its table and
  // saving stays off.
  plan->back();
  ASSERT_TRUE(t.settleUntil([&] { return t.topDialog().isEmpty(); }));
  EXPECT_FALSE(g.saveEnabled());
  ASSERT_TRUE(g.pickLockedTable());
  t.settle();
  chooseFirstTable();
  EXPECT_TRUE(g.saveEnabled());
  const QString name = g.lockedTableName();
  // Turning the lock off lifts the need for a table but does not clear the one chosen, so locking
  // again later can reuse it.
  g.setLockTable(false);
  EXPECT_TRUE(g.saveEnabled());
  EXPECT_EQ(g.lockedTableName(), name);
  g.save();
  const TabletOrderSetting saved = t.holders().tabletOrderMode.value();
  // The saved setting holds both at once: no lock, and still the table's section with its name.
  EXPECT_FALSE(saved.lockTable);
  ASSERT_TRUE(saved.lockedTableSection);
  EXPECT_EQ(QString::fromStdString(saved.lockedTableSection->name.value_or("")), name);
  EXPECT_EQ(saved.mode, "staffOrder");
}

TEST_F(TabletSettings, ReChoosingTheStoredTableIsAnUnsavedChange) {
  SettingsPageController& page = open();
  SettingsPageGeneralController& g = *page.general();
  g.selectMode(1);
  ASSERT_TRUE(g.pickUserLockedTable());
  t.settle();
  chooseFirstTable();
  g.save();
  report();
  ASSERT_FALSE(page.hasUnsaved());
  // Keeps the stored table for the comparison below, where the second pick must have the same id.
  const FloorSectionTablePtr stored = t.holders().tabletOrderMode.value().userLockedTableSection;
  ASSERT_TRUE(g.pickUserLockedTable());
  t.settle();
  chooseFirstTable();
  EXPECT_EQ(g.copy().userLockedTableSection->id, stored->id);
  report();
  // The id is the same and the flag is raised all the same, so the change check does not go by the
  // table's id alone.
  EXPECT_TRUE(page.hasUnsaved());
}

TEST_F(TabletSettings, TheTerminalChoiceFollowsTheServersListAndItsChips) {
  t.bed.server.store().table("terminals") = Json::array({{{"computerName", "pc-a"}, {"terminalName", "Front"}},
                                                         {{"computerName", "pc-b"}, {"terminalName", "Bar"}},
                                                         {{"computerName", "pc-c"}, {"terminalName", "Patio"}}});
  storeSetting([](TabletOrderSetting& s) {
    s.mode = "useTableSide";
    // The order differs from the server's list and one id is not on it, to show both the sorting
    // and the dropping of unknown ids.
    s.servicePosIds = {"pc-c", "gone", "pc-a"};
  });
  SettingsPageController& page = open();
  SettingsPageGeneralController& g = *page.general();
  ASSERT_TRUE(t.settleUntil([&] { return g.terminalsReady(); }));
  EXPECT_EQ(g.terminalList()->labels(), QStringList({"Front", "Bar", "Patio"}));
  t.settle(std::chrono::milliseconds(250));
  // The stored pc-c, gone, pc-a become pc-a, pc-c: the unknown id is dropped and the rest follow
  // the server's order. The ticks stand at positions 0 and 2 of Front, Bar, Patio.
  EXPECT_EQ(g.copy().servicePosIds, (std::vector<std::string>{"pc-a", "pc-c"}));
  EXPECT_EQ(g.terminalList()->tickedIndexes(), (std::vector<int>{0, 2}));
  // Tidying the ids already makes the copy differ from the stored setting, so the page counts as
  // unsaved before the user touches anything.
  EXPECT_TRUE(page.hasUnsaved());
  EXPECT_EQ(t.requestCount("GET", "/v2/data/terminals"), 1u);

  // A chip's clear mark: the id goes, the terminal stays to be chosen again.
  g.terminalList()->untick(0);
  EXPECT_EQ(g.copy().servicePosIds, std::vector<std::string>{"pc-c"});
  EXPECT_EQ(g.terminalList()->labels().size(), 3);
  // Bar is ticked before Front, yet the ids come out as pc-a, pc-b, pc-c: the list's order
  // decides, not the order of the taps.
  g.terminalList()->toggle(1);
  g.terminalList()->toggle(0);
  EXPECT_EQ(g.copy().servicePosIds, (std::vector<std::string>{"pc-a", "pc-b", "pc-c"}));
  // Every showing of the panel asks again.
  g.selectMode(0);
  g.selectMode(1);
  ASSERT_TRUE(t.settleUntil([&] { return g.terminalsReady(); }));
  EXPECT_EQ(t.requestCount("GET", "/v2/data/terminals"), 2u);
}

TEST_F(TabletSettings, TheEmployeeListShowsOnlyAnIdExactlyOneMemberHas) {
  storeSetting([](TabletOrderSetting& s) {
    s.mode = "staffOrder";
    // No employee has this id, so the list must show no choice, index -1, instead of falling back
    // to the first name.
    s.staffId = 99;
  });
  SettingsPageController& page = open();
  SettingsPageGeneralController& g = *page.general();
  EXPECT_TRUE(g.staffReady());
  EXPECT_EQ(g.staffLabels().front(), "Mia");
  EXPECT_EQ(g.staffIndex(), -1);
  // The argument is a position in the list, not an id: position 1 is the employee with id 2.
  g.chooseStaff(1);
  EXPECT_EQ(g.copy().staffId, 2);
  EXPECT_EQ(g.staffIndex(), 1);
}

TEST_F(TabletSettings, TheDeviceSectionStartsFromTheStoredSettings) {
  SettingsPageController& page = open();
  ASSERT_TRUE(page.onLabelChange("Device"));
  SettingsPageDeviceController& d = *page.device();
  ASSERT_TRUE(t.settleUntil([&] { return d.typesReady(); }));
  EXPECT_EQ(d.localServerText(), QString::fromStdString(t.bed.storage->serverIp()));
  EXPECT_FALSE(d.isTesting());
  EXPECT_TRUE(d.enableLocalServer());
  // With no printer and no terminal type stored both lists are ready but show no choice, and the
  // address row stays hidden until a type is chosen.
  EXPECT_EQ(d.printerIndex(), -1);
  EXPECT_TRUE(d.printersReady());
  EXPECT_EQ(d.printerLabels(), QStringList({"Kiosk Front Counter", "Kiosk Side Counter"}));
  EXPECT_EQ(d.typeIndex(), -1);
  EXPECT_FALSE(d.showIp());
  EXPECT_EQ(d.typeLabels(), QStringList({"Pax", "Dejavoo", "Adyen Terminal"}));
  report();
  EXPECT_FALSE(page.hasUnsaved());

  // Each type and its address row.
  const std::vector<std::pair<int, bool>> rows = {{0, true}, {1, true}, {2, true}};
  for (const auto& [index, ip] : rows) {
    // The index follows the order of typeLabels(), and each of the three types brings up the
    // address row.
    d.chooseType(index);
    EXPECT_EQ(d.showIp(), ip) << index;
  }
  // A type alone is an unsaved change, asked about on a switch.
  report();
  EXPECT_TRUE(page.hasUnsaved());
  ASSERT_TRUE(page.onLabelChange("General"));
  t.settle();
  EXPECT_EQ(t.topDialog(), kUnsaved);
  // Cancelling keeps the device section, so d still refers to a living controller for the printer
  // choice below.
  answerTop(false);
  d.choosePrinter(1);
  EXPECT_EQ(d.deviceCopy().printer->printerName, "Kiosk Side Counter");
}

TEST_F(TabletSettings, AStalePrinterIsClearedAndAnUnknownTypeIsKept) {
  // This id is not among the server's printers, so the section cannot carry it over into its copy.
  t.bed.storage->setPrinterId("p-gone");
  t.bed.storage->setPrinterName("Old");
  PosTerminalSettings& settings = *t.context->posTerminalSettingsProvider();
  // Only the terminal type is replaced; copyWith keeps the other payment fields. The value is none
  // of the three types the section offers.
  settings.setPaymentSetting(settings.value().paymentSetting.copyWith({.terminalType = "clover"}));
  // The record has to be written before the screen opens and reads it.
  testing::waitFor(settings.setPosTerminalSetting(settings.value()));
  SettingsPageController& page = open();
  ASSERT_TRUE(page.onLabelChange("Device"));
  SettingsPageDeviceController& d = *page.device();
  EXPECT_FALSE(d.deviceCopy().printer);
  report();
  // Clearing the stale printer is itself a difference from the stored settings, so the flag is up
  // without any edit.
  EXPECT_TRUE(page.hasUnsaved());
  ASSERT_TRUE(t.settleUntil([&] { return d.typesReady(); }));
  // An unknown type shows as no choice, but the copy keeps its value, so the save further down
  // writes it back unchanged.
  EXPECT_EQ(d.typeIndex(), -1);
  EXPECT_FALSE(d.showIp());
  // The start's terminal look-up shows its own toast; it is over before the save's is read.
  ASSERT_TRUE(t.settleUntil([&] { return !t.bed.storage->terminalName().empty(); }));
  ASSERT_TRUE(d.save());
  t.settle();
  EXPECT_EQ(settings.value().paymentSetting.terminalType, "clover");
  // The save empties the stored printer id, so the stale one does not come back the next time.
  EXPECT_EQ(t.bed.storage->printerId(), "");
  EXPECT_EQ(t.dialogs().toastText(), "Save setting successful");
  report();
  EXPECT_FALSE(page.hasUnsaved());
}

TEST_F(TabletSettings, TheTestModeNeedsTheTerminalSettingsRight) {
  SettingsPageController& page = open(false);
  ASSERT_TRUE(page.onLabelChange("Device"));
  SettingsPageDeviceController& d = *page.device();
  // After the access code: a PIN without the right changes nothing.
  ASSERT_TRUE(d.setTesting(true));
  t.settle();
  enterPin("3333");
  ASSERT_TRUE(t.settleUntil([&] { return !d.guard()->busy(); }));
  EXPECT_FALSE(d.isTesting());
  // Leaving the dialog neither.
  ASSERT_TRUE(d.setTesting(true));
  t.settle();
  ASSERT_EQ(t.dialogs().topKind(), DialogService::Kind::Passcode);
  // An empty answer closes the passcode dialog without a PIN, and the mode stays off.
  answerTop(QVariant());
  ASSERT_TRUE(t.settleUntil([&] { return !d.guard()->busy(); }));
  EXPECT_FALSE(d.isTesting());
  // Mia holds it; the screen keeps it from then on.
  ASSERT_TRUE(d.setTesting(true));
  t.settle();
  // This PIN belongs to an employee with the right, so the same request now goes through.
  enterPin("1111");
  ASSERT_TRUE(t.settleUntil([&] { return !d.guard()->busy(); }));
  EXPECT_TRUE(d.isTesting());
  // Turning the mode off brings up no second passcode, as the empty dialog list below confirms.
  ASSERT_TRUE(d.setTesting(false));
  ASSERT_TRUE(t.settleUntil([&] { return !d.guard()->busy(); }));
  EXPECT_FALSE(d.isTesting());
  EXPECT_TRUE(t.openDialogs().isEmpty());
  // Through all of this only the section's copy changed. The stored test mode waits for a save,
  // which this test never makes.
  EXPECT_FALSE(t.bed.storage->creditCardTestMode());
}

TEST_F(TabletSettings, AMembersOpeningCoversTheTestModeAndTheSaveStoresIt) {
  // Opened with the member right, the screen already has what the passcode would have given, so
  // the mode changes with no dialog.
  SettingsPageController& page = open(true);
  ASSERT_TRUE(page.onLabelChange("Device"));
  SettingsPageDeviceController& d = *page.device();
  ASSERT_TRUE(d.setTesting(true));
  ASSERT_TRUE(t.settleUntil([&] { return !d.guard()->busy(); }));
  EXPECT_TRUE(d.isTesting());
  EXPECT_TRUE(t.openDialogs().isEmpty());
  // Checked before the save, to show that the switch alone stores nothing; afterwards both the
  // storage and the holder have it.
  EXPECT_FALSE(t.bed.storage->creditCardTestMode());
  ASSERT_TRUE(d.save());
  EXPECT_TRUE(t.bed.storage->creditCardTestMode());
  EXPECT_TRUE(t.holders().creditCardTestMode.value());
}

TEST_F(TabletSettings, AnAddressThatIsNoHostIsRefusedAndNothingIsStored) {
  SettingsPageController& page = open();
  ASSERT_TRUE(page.onLabelChange("Device"));
  SettingsPageDeviceController& d = *page.device();
  ASSERT_TRUE(t.settleUntil([&] { return d.typesReady(); }));
  const std::string before = t.bed.storage->serverIp();
  // The raw record is kept as text, so any change to any field would show in the comparison.
  const std::string record = t.bed.storage->store().getString("posTerminalSetting", "");
  // A valid edit made beside the bad addresses. It must not be stored either, because a refused
  // save writes nothing at all; the last check in the loop relies on it.
  d.setEnableLocalServer(false);
  struct Case {
    const char* server;
    const char* terminal;
    const char* key;
  };
  // The first four cases fail on the server address: a path, a query, a user part, and no text at
  // all. The fifth has a good server address, so it gets as far as the terminal's and fails there
  // with its own message.
  const std::vector<Case> cases = {{"127.0.0.5/evil", "", "tabletSettings.badLocalServerIp"},
                                   {"evil.example?x=", "", "tabletSettings.badLocalServerIp"},
                                   {"user@127.0.0.5", "", "tabletSettings.badLocalServerIp"},
                                   {"", "", "tabletSettings.badLocalServerIp"},
                                   {"127.0.0.5", "127.0.0.6/x", "tabletSettings.badTerminalIp"}};
  // A type with an address row is chosen, so that the terminal address takes part in the check.
  d.chooseType(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    d.editLocalServer(c.server);
    d.editTerminalIp(c.terminal);
    EXPECT_FALSE(d.save());
    t.settle();
    EXPECT_EQ(t.dialogs().topKind(), DialogService::Kind::Failed);
    EXPECT_EQ(t.dialogs().dialogs().back().toMap().value("message").toString(), t.context->i18n().text(c.key));
    // The alert has to be closed before the next round, or its topKind() check could be met by the
    // old one.
    t.dialogs().acceptAlert();
    EXPECT_EQ(t.bed.storage->serverIp(), before);
    EXPECT_EQ(t.bed.storage->store().getString("posTerminalSetting", ""), record);
    EXPECT_TRUE(t.bed.storage->enableLocalServer());
  }
}

TEST_F(TabletSettings, TheTypedServerAddressIsTheOneInUseAfterTheSave) {
  PosTerminalSettings& settings = *t.context->posTerminalSettingsProvider();
  // An older address is put in the record first, so the test can tell the typed one from one read
  // back out of the record.
  settings.setServerSetting(settings.value().serverSetting.copyWith({.localServer = "127.0.0.9"}));
  testing::waitFor(settings.setPosTerminalSetting(settings.value()));
  SettingsPageController& page = open();
  ASSERT_TRUE(page.onLabelChange("Device"));
  SettingsPageDeviceController& d = *page.device();
  ASSERT_TRUE(t.settleUntil([&] { return d.typesReady(); }));
  d.editLocalServer("127.0.0.7");
  // Typed text reaches the copy after a short delay; this wait lets it pass before the copy is
  // read.
  t.settle(std::chrono::milliseconds(350));
  EXPECT_EQ(d.deviceCopy().localServerIp, "127.0.0.7");
  d.chooseType(1);
  d.editTerminalIp("127.0.0.8");
  // Saved straight after the terminal address was typed, with no wait in between, and the address
  // still has to be in the stored settings.
  ASSERT_TRUE(d.save());
  t.settle();
  // The address is kept in two places, the storage's server address and the terminal settings
  // record, and after the save both must hold the typed one.
  EXPECT_EQ(t.bed.storage->serverIp(), "127.0.0.7");
  EXPECT_EQ(settings.value().serverSetting.localServer, "127.0.0.7");
  EXPECT_EQ(settings.value().paymentSetting.terminalType, "dejavoo");
  EXPECT_EQ(settings.value().paymentSetting.ipAddress, "127.0.0.8");
  EXPECT_NE(t.bed.storage->store().getString("posTerminalSetting", "").find("127.0.0.8"), std::string::npos);
  report();
  EXPECT_FALSE(page.hasUnsaved());
}

TEST(TabletSettingsHost, OnlyAnAddressOrAHostNamePasses) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"192.168.1.20", true},  {"10.0.0.1", true},     {"pos-server", true},   {"server.local", true},
      {"", false},             {"192.168.1", false},   {"300.1.1.1", false},   {"1.2.3.4:5000", false},
      {"host/path", false},    {"a?b", false},         {"me@host", false},     {"-bad", false},
      {"bad-.local", false},   {"two..dots", false},   {" 10.0.0.1", false},   {"::1", false},
      {"host#x", false},       {"10.0.0.1\\x", false},
  };
  for (const auto& [text, ok] : cases) EXPECT_EQ(tablet::isPlainHost(text), ok) << text;
}

}  // namespace
}  // namespace kelth::tablet_settings_tests
