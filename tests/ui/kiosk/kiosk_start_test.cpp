// The kiosk's start screen against the stand-in local server: the load with
// the self-order sign-in, the display area's choice, the start roads with
// their requests, the footer's languages, the settings access (code, back-off,
// staff right) and the settings dialog with its Printers tab.

#include <gtest/gtest.h>

#include <QVariant>

#include "core/settings/settings_access_code.h"
#include "records/catalog/data.h"
#include "services/holders/holders.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "standin/standin_reply.h"
#include "support/log_capture.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_settings_controller.h"
#include "tests/ui/kiosk/kiosk_test_support.h"
#include "ui/kiosk/start_order_controller.h"

namespace kelth::kiosk_start_tests {
namespace {

using standin::StandinReply;
using testing::KioskBed;
using std::chrono::milliseconds;

// The tests tell which dialog is open by comparing the top dialog's body with these two addresses;
// an empty top dialog means none is open.
const QString kAccessBody = "qrc:/Kelth/Kiosk/KioskAccessCodeDialog.qml";
const QString kSettingsBody = "qrc:/Kelth/Kiosk/SettingPage.qml";
// Kept as text because the leading zero is part of the code.
constexpr const char* kCode = "0427";

struct KioskStartTest : ::testing::Test {
  // The clock is set before any shell exists, and it reads `now` afresh on each call, so a test
  // moves time by adding to `now`. `now` counts milliseconds and `fromMicros` takes microseconds,
  // hence the factor of 1000.
  KioskStartTest() { k.deps.clock = [this] { return DateTime::fromMicros(now * 1000, false); }; }

  Json& data() { return k.bed.server.store().table("data"); }
  Json& selfOrder() { return data()["selfOrderSetting"]; }
  // The shell on the start screen, its load ended.
  StartOrderController* start() {
    // The first call builds the shell. Later calls replace the whole stack, which makes a new page
    // with a load of its own. A controller from an earlier call must not be used afterwards; take
    // the returned one.
    if (!k.shell) k.start();
    else k.nav().replaceAll("/start-order");
    k.settle();
    StartOrderController* page = k.nav().top<StartOrderController>();
    EXPECT_NE(page, nullptr);
    // The checks here are EXPECT and not ASSERT because a fatal assertion can only return from a
    // void function. If the page is missing, the caller gets null.
    if (page) EXPECT_TRUE(k.settleUntil([&] { return !page->loading(); }));
    return page;
  }
  StaffService& staff() { return *k.context->staffServiceProvider(); }
  // A text for the signed-out state lets the tests compare plain strings without touching a null
  // staff member.
  std::string signedIn() { return staff().staff() ? staff().staff()->nickName : std::string("(nobody)"); }
  // The code goes into the storage's own file under the name "kiosk". Tests that skip this call
  // get the staff passcode dialog from the gear instead.
  void installCode(const char* code = kCode) {
    ASSERT_TRUE(SettingsAccessCode::install(k.bed.storage->store().filePath(), "kiosk", code));
  }
  // The gear, then `entry` into the access code dialog (none: a tap beside it).
  void enterCode(StartOrderController* page, std::optional<QString> entry) {
    // The gear must accept the tap and bring up the access code dialog. Without an installed code
    // the next assertion on the dialog's body ends the helper, though not the test that called it.
    ASSERT_TRUE(page->settingOnClicked());
    k.settle();
    ASSERT_EQ(k.topDialog(), kAccessBody);
    if (entry) k.dialogs().answer(k.dialogs().topId(), *entry);
    else k.dialogs().barrierTapped(k.dialogs().topId());
    // Waits for the access dialog to leave the top rather than for an empty stack: after the right
    // code the settings dialog takes its place, after a wrong one nothing does.
    ASSERT_TRUE(k.settleUntil([&] { return k.topDialog() != kAccessBody; }));
    k.settle();
  }
  void closeSettings() {
    ASSERT_EQ(k.topDialog(), kSettingsBody);
    k.dialogs().answer(k.dialogs().topId(), QVariant());
    ASSERT_TRUE(k.settleUntil([&] { return k.topDialog().isEmpty(); }));
  }
  // The staff passcode dialog of the window with `pin` typed and entered.
  void enterPin(const char* pin) {
    // The passcode dialog is recognised by its kind, not by a body address. The digits go in one
    // key at a time and count only once enter is pressed.
    ASSERT_EQ(k.dialogs().topKind(), DialogService::Kind::Passcode);
    for (const char* c = pin; *c; ++c) k.dialogs().passcodeKey(QString(QChar(*c)));
    k.dialogs().passcodeEnter();
    k.settle();
  }
  std::size_t dataLoads() { return k.requestCount("GET", "/api/data"); }

  KioskBed k;
  // Declared after `k` but set before the constructor's body runs, so the clock lambda finds a
  // value from its first call.
  std::int64_t now = 1'800'000'000'000;
};

TEST_F(KioskStartTest, TheLoadSignsInTheSelfOrderMemberAndNobodyWithoutOne) {
  StartOrderController* page = start();
  EXPECT_EQ(dataLoads(), 1u);
  EXPECT_EQ(signedIn(), "Self order");
  // A name that differs in case only is no match: the load signs the member out.
  for (Json& s : data()["staffs"]) {
    if (s["nickName"] == "Self order") s["nickName"] = "Self Order";
  }
  page = start();
  EXPECT_EQ(dataLoads(), 2u);
  EXPECT_EQ(signedIn(), "(nobody)");
  // Orders are then created without a staff name.
  selfOrder()["showStayToGo"] = false;
  page = start();
  ASSERT_TRUE(page->startClick());
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/menu"; }));
  // `value_or` lets a missing staff parameter and an empty one both pass; only a name would fail.
  EXPECT_EQ(k.bed.server.requestsTo("POST", "/api/order").at(0).queryValue("staff").value_or(""), "");
}

TEST_F(KioskStartTest, AFailedLoadKeepsTheStoreDataAndTheMemberHeldBefore) {
  k.loadStore();
  // Mia is signed in by hand, so a load that wrongly went through would show up as "Self order" in
  // the check below.
  staff().setStaff(k.context->storeData()->cachedData()->staffs.at(0));
  // Set after `loadStore()` and before `start()`: the first load fills the cache, and only the
  // page's own load fails.
  k.bed.server.replyWith("GET", "/api/data", StandinReply::text("down", 500));
  StartOrderController* page = start();
  EXPECT_EQ(signedIn(), "Mia");
  EXPECT_EQ(page->pictures().size(), 2);
  // The start still works from the data held.
  ASSERT_TRUE(page->startClick());
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/stay-togo"; }));
}

TEST_F(KioskStartTest, WithoutAnyStoreDataTheLogoIsEmptyAndTheStartAsksForTheNetwork) {
  // No `loadStore()` comes before this, so the failed load leaves the page with no cached data to
  // fall back on.
  k.bed.server.replyWith("GET", "/api/data", StandinReply::text("down", 500));
  StartOrderController* page = start();
  EXPECT_TRUE(page->pictures().isEmpty());
  EXPECT_EQ(page->logoUrl(), "");
  ASSERT_TRUE(page->startClick());
  k.settle();
  EXPECT_EQ(k.dialogs().toastText(), StartOrderController::kCheckNetwork);
  EXPECT_EQ(k.dialogs().toastPosition(), DialogService::Position::Center);
  EXPECT_EQ(k.nav().currentRoute(), "/start-order");
}

TEST_F(KioskStartTest, TheStartRoadsFollowTheKioskSettings) {
  // The first row has both flags on and shows that the stay-or-to-go choice comes before rewards.
  // Only the direct road to the menu creates an order on the start screen itself, so the other
  // rows expect none.
  struct Case {
    const char* name;
    std::optional<bool> stayToGo;
    std::optional<bool> rewards;
    const char* route;
    std::size_t orders;
  } cases[] = {
      {"stay or to go first, rewards or not", true, true, "/stay-togo", 0},
      {"rewards alone", false, true, "/member-join", 0},
      {"neither", false, false, "/menu", 1},
      {"flags absent count as off", std::nullopt, std::nullopt, "/menu", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The request list would otherwise carry over from the row before, and the order count below
    // is meant for one row.
    k.bed.server.clearRequests();
    // An unset optional becomes a JSON null, which the kiosk has to treat as off.
    const auto flag = [](std::optional<bool> v) { return v ? Json(*v) : Json(); };
    selfOrder()["showStayToGo"] = flag(c.stayToGo);
    selfOrder()["enableRewards"] = flag(c.rewards);
    StartOrderController* page = start();
    ASSERT_TRUE(page->startClick());
    // Waiting for the guard as well as the route makes sure the start has fully ended before the
    // requests are counted and the next row replaces the page.
    ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == c.route && !page->guard()->busy(); }));
    const auto created = k.bed.server.requestsTo("POST", "/api/order");
    ASSERT_EQ(created.size(), c.orders);
    if (c.orders) {
      EXPECT_EQ(created[0].queryValue("order_type"), "to go");
      EXPECT_EQ(created[0].queryValue("guests"), "1");
      EXPECT_EQ(created[0].queryValue("delivery_fee"), "0");
      EXPECT_EQ(created[0].queryValue("staff"), "Self order");
      EXPECT_TRUE(k.settleUntil([&] { return k.logged("start page new order"); }));
    }
    if (std::string(c.route) == "/member-join") {
      const KioskScreen screen = k.nav().topArgument().value<KioskScreen>();
      EXPECT_EQ(screen.name, "MemberJoinCreate");
      EXPECT_EQ(screen.properties.value("orderType"), "to go");
    }
  }
}

TEST_F(KioskStartTest, AFailedOrderCreationStaysOnTheStartScreen) {
  selfOrder()["showStayToGo"] = false;
  StartOrderController* page = start();
  // Installed after the page has loaded, so only the order fails.
  k.bed.server.replyWith("POST", "/api/order", StandinReply::text("no orders today", 500));
  ASSERT_TRUE(page->startClick());
  ASSERT_TRUE(k.settleUntil([&] { return !page->guard()->busy(); }));
  EXPECT_EQ(k.nav().currentRoute(), "/start-order");
  // The client's one report.
  EXPECT_EQ(k.dialogs().alertCount() + (k.dialogs().toastVisible() ? 1 : 0), 1);
}

TEST_F(KioskStartTest, TheDisplayShowsTypeOnePicturesElseTheLogoWithForwardSlashes) {
  StartOrderController* page = start();
  EXPECT_EQ(page->pictures(), (QStringList{"qrc:/assets/kiosk/start_1.png", "qrc:/assets/kiosk/start_2.png"}));
  EXPECT_EQ(page->logoUrl(), "qrc:/assets/kiosk/logo.png");  // stored as qrc:\assets\kiosk\logo.png

  Json& images = data()["images"];
  for (Json& i : images) {
    // Escaped twice for C++: the stored value is \\host\logos\harbor lantern.png. Each backslash
    // turns into a slash, the leading pair too, and the space stays as it is.
    if (i["id"] == 590) i["imageUrl"] = "\\\\host\\logos\\harbor lantern.png";
  }
  Json& pictures = selfOrder()["kioskADImagesList"];
  Json kept = Json::array();
  for (const Json& p : pictures) {
    // Only type 2 pictures are kept, which leaves the display with none of type one and makes it
    // fall back to the logo.
    if (p["type"] == 2) kept.push_back(p);
  }
  pictures = kept;
  page = start();
  EXPECT_TRUE(page->pictures().isEmpty());
  EXPECT_EQ(page->logoUrl(), "//host/logos/harbor lantern.png");

  data()["company"]["imageID"] = 9999;  // no such image
  page = start();
  EXPECT_EQ(page->logoUrl(), "");
}

TEST_F(KioskStartTest, TheFooterFollowsTheMenuLanguageAndSwitchesBoth) {
  StartOrderController* page = start();
  StartOrderFooterController* footer = page->footer();
  Holders& holders = *k.context->holders();
  EXPECT_EQ(footer->selectedTab(), 0);
  // The holder is changed directly, without a tap on the footer, and the same footer object must
  // follow. Language code 1 belongs to tab 0 and code 2 to tab 1.
  holders.languageCode.setLanguageCode(2);
  EXPECT_EQ(footer->selectedTab(), 1);
  EXPECT_EQ(footer->secondLabel(), "简体");  // the sample's zh-Hans
  footer->chooseEnglish();
  EXPECT_EQ(k.context->i18n().language(), "en_US");
  EXPECT_EQ(holders.languageCode.value(), 1);
  EXPECT_EQ(footer->promptSize(), StartOrderFooterController::kPromptSize);

  // A null second language falls back to zh-Hant. The prompt size depends on the language chosen:
  // 77 for both Chinese forms, 45 for Spanish.
  struct Case {
    Json second;
    const char* label;
    const char* language;
    int prompt;
  } cases[] = {
      {Json(), "繁體", "zh-Hant", 77},
      {Json("es-MX"), "Español", "es-MX", 45},
      {Json("zh-Hans"), "简体", "zh-Hans", 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    data()["posDisplaySetting"]["secondLanguage"] = c.second;
    footer = start()->footer();
    EXPECT_EQ(footer->secondLabel(), QString::fromUtf8(c.label));
    footer->chooseSecond();
    EXPECT_EQ(k.context->i18n().language(), c.language);
    EXPECT_EQ(holders.languageCode.value(), 2);
    EXPECT_EQ(footer->selectedTab(), 1);
    EXPECT_EQ(footer->promptSize(), c.prompt);
    // Back to English, so that the next row's switch to the second language is a real change.
    footer->chooseEnglish();
  }
}

TEST_F(KioskStartTest, TheInstalledCodeOpensTheSettingsAndNothingElseDoes) {
  // Created before the code is installed, so that it covers every developer log line of the test.
  testing::LogCapture developerLog;
  installCode();
  StartOrderController* page = start();
  enterCode(page, QString("0428"));  // one wrong digit
  EXPECT_TRUE(k.topDialog().isEmpty());
  EXPECT_EQ(k.dialogs().toastText(), "Wrong code");  // said, not closed silently
  EXPECT_EQ(k.dialogs().toastPosition(), DialogService::Position::Center);
  enterCode(page, std::nullopt);  // a tap beside it
  EXPECT_TRUE(k.topDialog().isEmpty());
  enterCode(page, QString(kCode));
  EXPECT_EQ(k.topDialog(), kSettingsBody);
  closeSettings();
  EXPECT_EQ(k.nav().currentRoute(), "/start-order");
  // One remote line for the failed try, none for the dismissal; never the digits.
  ASSERT_TRUE(k.settleUntil([&] { return k.logged("kiosk settings access refused: wrong code (1 in a row)"); }));
  // The remote lines and the developer's lines are separate logs, so both are searched, for the
  // wrong entry as well as the right code.
  for (const std::string& line : k.logLines()) {
    EXPECT_EQ(line.find("0428"), std::string::npos) << line;
    EXPECT_EQ(line.find(kCode), std::string::npos) << line;
  }
  for (const std::string& line : testing::LogCapture::lines()) {
    EXPECT_EQ(line.find("0428"), std::string::npos) << line;
    EXPECT_EQ(line.find(kCode), std::string::npos) << line;
  }
}

TEST_F(KioskStartTest, ABackOffRefusesEvenTheRightCodeUntilTheWaitHasPassed) {
  installCode();
  StartOrderController* page = start();
  // Three wrong codes in a row start the wait. The right code entered next is turned away with the
  // same toast as any other entry would be during it.
  for (const char* wrong : {"1111", "2222", "3333"}) enterCode(page, QString(wrong));
  enterCode(page, QString(kCode));
  EXPECT_TRUE(k.topDialog().isEmpty());
  EXPECT_EQ(k.dialogs().toastText(), "Too many wrong codes. Try again later.");
  ASSERT_TRUE(k.settleUntil([&] { return k.logged("kiosk settings access refused: wrong codes, waiting"); }));
  // Moves the test's clock by exactly the first wait, with no real sleeping. The code must work at
  // that very moment, which also shows that the refused right code did not lengthen the wait.
  now += std::chrono::milliseconds(SettingsAccessCode::kFirstWait).count();
  enterCode(page, QString(kCode));
  EXPECT_EQ(k.topDialog(), kSettingsBody);
}

TEST_F(KioskStartTest, WithoutACodeOnlyAMemberWithTheTerminalSettingsRightOpensThem) {
  StartOrderController* page = start();
  // Leo lacks the right: the no-permission alert, no settings.
  ASSERT_TRUE(page->settingOnClicked());
  k.settle();
  // With no code installed, the gear asks for a staff passcode, so this test uses `enterPin` and
  // not `enterCode`.
  enterPin("2222");
  ASSERT_TRUE(k.settleUntil([&] { return !page->guard()->busy(); }));
  EXPECT_TRUE(k.dialogs().toastVisible());
  EXPECT_TRUE(k.topDialog().isEmpty());
  // Mia holds it; the kiosk keeps its self-order member signed in.
  ASSERT_TRUE(page->settingOnClicked());
  k.settle();
  enterPin("1111");
  ASSERT_TRUE(k.settleUntil([&] { return k.topDialog() == kSettingsBody; }));
  // The passcode only proves the right to open the settings; it must not replace the signed-in
  // member, whose name goes on new orders.
  EXPECT_EQ(signedIn(), "Self order");
  for (const std::string& line : k.logLines()) EXPECT_EQ(line.find("1111"), std::string::npos) << line;
}

TEST_F(KioskStartTest, TheSettingsTabsAndTitle) {
  k.loadStore();
  k.make();
  struct Case {
    const char* brand;
    QStringList tabs;
  } cases[] = {
      {"sunmi", {"Terminal", "Payment", "About"}},
      {"", {"Terminal", "Printers", "Payment", "About"}},
      {"Sunmi", {"Terminal", "Printers", "Payment", "About"}},
  };
  // The controller is built anew after each brand is stored. The match is exact in case: "sunmi"
  // drops the Printers tab, "Sunmi" keeps it.
  for (const Case& c : cases) {
    k.bed.storage->setDeviceBrand(c.brand);
    KioskSettingsController settings(*k.shell);
    EXPECT_EQ(settings.tabs(), c.tabs) << c.brand;
    EXPECT_EQ(settings.title(), "System Settings (Harbor Lantern Downtown)");
    EXPECT_EQ(settings.selectedTab(), 0);
  }
}

TEST_F(KioskStartTest, ThePrintersTabStoresTheFirstSelfOrderPrinterOnceAndEveryChoiceAtOnce) {
  k.loadStore();
  k.make();
  LocalStorage& storage = *k.bed.storage;
  {
    KioskSettingsController settings(*k.shell);
    EXPECT_EQ(settings.printerView(), nullptr);  // made with its page
    settings.selectTab(3);                       // the slide passes the Printers page
    PrinterViewController* printers = settings.printerView();
    ASSERT_NE(printers, nullptr);
    EXPECT_EQ(printers->printerLabels(), (QStringList{"Kiosk Front Counter", "Kiosk Side Counter"}));
    // Nothing was stored before, so opening the page stores the first self-order printer without
    // any choice being made.
    EXPECT_EQ(storage.printerId(), "p-kiosk-front");
    EXPECT_EQ(storage.printerName(), "Kiosk Front Counter");
    EXPECT_EQ(printers->printerIndex(), 0);
    printers->choosePrinter(1);
    EXPECT_EQ(storage.printerId(), "p-kiosk-side");
    EXPECT_EQ(storage.printerName(), "Kiosk Side Counter");
    printers->chooseSize(1);
    EXPECT_EQ(storage.receiptPaperSize(), "58mm");
    // An empty paper size must not wipe the choice: the holder still reads 58mm afterwards.
    printers->choosePaperSize("");
    EXPECT_EQ(k.context->holders()->receiptSize.value(), "58mm");
  }
  // Reopened: the second stays chosen, nothing is stored over it.
  KioskSettingsController again(*k.shell);
  // Tab 1 is the Printers page itself; going there makes the printer view, which now reads its
  // choices back from storage.
  again.selectTab(1);
  ASSERT_NE(again.printerView(), nullptr);
  EXPECT_EQ(again.printerView()->printerIndex(), 1);
  EXPECT_EQ(again.printerView()->sizeIndex(), 1);
  EXPECT_EQ(storage.printerId(), "p-kiosk-side");
}

TEST_F(KioskStartTest, AStoredPrinterStaysChosenAndNoSelfOrderPrinterStoresNothing) {
  k.bed.storage->setPrinterId("p-gone");
  k.loadStore();
  k.make();
  {
    PrinterViewController printers(k.bed.storage, k.context->storeData(), k.context->holders());
    printers.loadPrinter();
    EXPECT_EQ(printers.printers().size(), 2u);
    // The stored id matches neither of the two printers, so no row is selected (-1). The id is
    // kept all the same, because the first printer is stored only when no id is there.
    EXPECT_EQ(printers.printerIndex(), -1);
    EXPECT_EQ(printers.selectedPrinter(), "p-gone");
    EXPECT_EQ(k.bed.storage->printerId(), "p-gone");
  }
  k.bed.storage->setPrinterId("");
  // Without the flag no printer counts as a self-order one. The second `loadStore()` is needed for
  // the cached data to see the change.
  for (Json& p : data()["printers"]) p.erase("selfOrderPrinter");
  k.loadStore();
  PrinterViewController printers(k.bed.storage, k.context->storeData(), k.context->holders());
  printers.loadPrinter();
  EXPECT_TRUE(printers.printers().empty());
  EXPECT_EQ(k.bed.storage->printerId(), "");
  EXPECT_EQ(k.bed.storage->printerName(), "");
}

TEST_F(KioskStartTest, TheHeaderIconReturnsToAFreshlyLoadedStartScreen) {
  installCode();
  StartOrderController* page = start();
  enterCode(page, QString(kCode));
  ASSERT_EQ(k.topDialog(), kSettingsBody);
  const std::size_t loads = dataLoads();
  // A QPointer turns null when the old page is destroyed. A raw pointer could equal the new page's
  // if that were allocated at the same address, and the wait below would then never end.
  const QPointer<StartOrderController> old(page);
  // The dialog's controller, as the page's icon reaches it.
  auto* settings = qvariant_cast<KioskSettingsController*>(
      k.dialogs().dialogs().back().toMap().value("properties").toMap().value("controller"));
  ASSERT_NE(settings, nullptr);
  // Leaves the first tab, so that going home is tried from another page of the dialog.
  settings->selectTab(2);
  settings->goHome();
  // Three things must hold together: the dialog is closed, a different start page is on top, and
  // its load has ended. Only then is the load count final.
  const bool fresh = k.settleUntil([&] {
    auto* fresh = k.nav().top<StartOrderController>();
    return k.topDialog().isEmpty() && fresh && fresh != old.data() && !fresh->loading();
  });
  ASSERT_TRUE(fresh);
  EXPECT_EQ(dataLoads(), loads + 1);
  // A single entry shows that the start screen replaced the stack and was not pushed on top of the
  // old one.
  EXPECT_EQ(k.nav().names(), std::vector<std::string>{"/start-order"});
}

}  // namespace
}  // namespace kelth::kiosk_start_tests
