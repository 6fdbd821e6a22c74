// The waiter's handheld shell: its route table and entry decision, the main
// menu's guarded roads, reload, sign-out and language, and the terminal
// settings page, against the stand-in local server on virtual time.

#include <gtest/gtest.h>

#include <algorithm>

#include "records/catalog/data.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "ui/controls/passcode_controller.h"
#include "ui/controls/start_up_controller.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/main_page_controller.h"
#include "ui/handheld/terminal_page_controller.h"
#include "tests/ui/handheld/handheld_test_support.h"

namespace kelth::handheld_shell_tests {
namespace {

using testing::HandheldBed;
using handheld::HandheldPage;
using handheld::MainPageController;
using handheld::TerminalPageController;

// The expected stack when a single route is left, for comparison with nav().names().
std::vector<std::string> one(const char* name) { return {name}; }

TEST(HandheldRouteTable, NamedAndGeneratedRoutesAndTheRestShowHome) {
  // The table is only read here and no page is built from it, so nullptr is enough.
  const PageRouteTable table = handheld::handheldRouteTable(nullptr);
  const std::vector<std::string> names = {"/",        "/passcode",    "/main",          "/orders",
                                          "/dine-in", "/terminal",    "/summary",       "/payment",
                                          "/takingOrder", "/order-preview", "/split-check", "/start-up",
                                          "/credit-card-payment"};
  // The equal size together with the lookup of every name shows that the table holds these routes
  // and no others. The lookup alone would not reveal an extra one.
  ASSERT_EQ(table.routes().size(), names.size());
  for (const std::string& name : names) EXPECT_EQ(table.find(name).name, name);
  // Names are matched exactly: another case, a trailing slash or an empty name all fall back to
  // "/".
  for (const char* unknown : {"/nowhere", "/Main", "", "/main/", "/start-order"})
    EXPECT_EQ(table.find(unknown).name, "/") << unknown;
  // The routes that are handed a finished page object and cannot be opened without one.
  const std::vector<std::string> objects = {"/takingOrder", "/order-preview", "/split-check", "/credit-card-payment"};
  for (const PageRoute& r : table.routes()) {
    const bool object = std::find(objects.begin(), objects.end(), r.name) != objects.end();
    EXPECT_EQ(r.argument == argumentOf<HandheldPage>(), object) << r.name;
    EXPECT_EQ(r.argumentRequired, object) << r.name;
    // Only the guest's tip page is pushed without a name.
    EXPECT_EQ(r.named, r.name != "/credit-card-payment") << r.name;
  }
}

// Where "/" leads, alone on the stack, and that no failure is shown for it.
TEST(HandheldEntry, EachStartEndsOnOnePageWithoutAlert) {
  // The branch flag goes to the bed's constructor, server prepares storage or replies before the
  // start, and lands is the single route that must remain.
  struct Case {
    const char* name;
    bool branch;
    std::function<void(HandheldBed&)> server;
    const char* lands;
  };
  const std::vector<Case> cases = {
      {"no stored branch", false, [](HandheldBed&) {}, "/start-up"},
      {"a branch without id", true,
       [](HandheldBed& t) {
         // The record exists but has no id, which must count the same as no stored branch.
         Branch b;
         b.name = "Nameless";
         StoredRecords(t.storage()).setBranch(b);
       },
       "/start-up"},
      {"a server answering 500", true,
       [](HandheldBed& t) { t.bed.server.replyWith("GET", "/api/data", standin::StandinReply::empty(500)); },
       "/start-up"},
      {"a server that drops the line", true, [](HandheldBed& t) { t.bed.server.dropRepliesTo("GET", "/api/data"); },
       "/start-up"},
      {"a working server", true, [](HandheldBed&) {}, "/passcode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case, so that replies, storage and the route stack of one do not reach
    // the next.
    HandheldBed t(c.branch);
    // Must run before start(), since the entry decision reads the stored branch and asks the
    // server from there on.
    c.server(t);
    t.make().start();
    // The spinner shows first; nothing replaces Home inside its own push.
    ASSERT_NE(t.nav().top<handheld::HomeController>(), nullptr);
    EXPECT_TRUE(t.nav().top<handheld::HomeController>()->loading());
    ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == c.lands; }));
    // Settles once more after the landing, so that a late alert or a second change of route would
    // still be seen by the checks below.
    t.settle();
    EXPECT_EQ(t.nav().names(), one(c.lands));
    EXPECT_EQ(t.failuresShown(), 0);
    EXPECT_FALSE(t.dialogs().busyVisible());
  }
}

TEST(HandheldEntry, UnknownNamesRunTheDecisionAgainAndPaymentIgnoresItsArgument) {
  HandheldBed t;
  t.start();
  ASSERT_EQ(t.nav().names(), one("/passcode"));
  // The push itself succeeds, because an unknown name resolves to the home route. The decision
  // then replaces the whole stack, so one "/passcode" remains rather than two.
  ASSERT_TRUE(t.nav().push("/nowhere"));
  EXPECT_NE(t.nav().top<handheld::HomeController>(), nullptr);
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().names() == one("/passcode"); }));

  // "/payment" builds its own page; what it is handed is dropped.
  ASSERT_TRUE(t.nav().push("/payment", QVariant::fromValue(handheld::placeholderPage("SomePage"))));
  EXPECT_EQ(t.nav().currentRoute(), "/payment");
  // The argument is checked on the stack entry itself: the placeholder must not be kept there.
  EXPECT_FALSE(t.nav().topArgument().isValid());
  // A generated route refuses anything but its page object.
  EXPECT_FALSE(t.nav().push("/order-preview"));
  EXPECT_FALSE(t.nav().push("/split-check", QVariant(7)));
  ASSERT_TRUE(t.nav().push("/order-preview", QVariant::fromValue(handheld::placeholderPage("OrderPreview"))));
  // qobject_cast gives null if another controller was built, which the next check catches before
  // holder is used.
  auto* holder = qobject_cast<handheld::HandheldPageHolder*>(t.nav().topController());
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name(), "OrderPreview");
}

TEST(HandheldEntry, APasscodeOfAMemberOpensTheMainMenuAlone) {
  HandheldBed t;
  t.start();
  auto* pad = t.nav().top<PasscodeController>();
  ASSERT_NE(pad, nullptr);
  for (const char* digit : {"9", "9", "9", "9"}) pad->press({{"keyType", "string"}, {"text", digit}});
  // Waits for the passcode to be checked, so the stack and the staff state are final afterwards.
  // An unknown code leaves both as they were.
  testing::waitFor(pad->enterAndWait());
  t.settle();
  EXPECT_EQ(t.nav().names(), one("/passcode"));
  EXPECT_FALSE(t.staff->signedIn());
  // Typed straight after the refused code on the same pad, so it works only if the earlier digits
  // are no longer there.
  for (const char* digit : {"2", "2", "2", "2"}) pad->press({{"keyType", "string"}, {"text", digit}});
  testing::waitFor(pad->enterAndWait());
  t.settle();
  EXPECT_EQ(t.nav().names(), one("/main"));
  EXPECT_EQ(t.staff->nickNameText(), "Leo");
}

// Starts on the passcode page with nobody signed in; the tests choose their member through
// onMain() or signIn().
struct HandheldMain : ::testing::Test {
  void SetUp() override {
    t.start();
    ASSERT_EQ(t.nav().names(), one("/passcode"));
  }
  // Dereferences without a check, so it may be called only while the main page is on top.
  MainPageController& page() { return *t.nav().top<MainPageController>(); }
  // Runs a menu control to its end and then settles, so that pushed pages and closed overlays show
  // in the checks. The ASSERT comes first because page() would otherwise dereference null; it
  // leaves only this helper.
  void run(const char* control) {
    ASSERT_NE(t.nav().top<MainPageController>(), nullptr);
    testing::waitFor(page().run(control));
    t.settle();
  }
  HandheldBed t;
};

// Ana (a trainee) holds no right; Mia (1111) holds them all.
TEST_F(HandheldMain, EachGuardAsksItsRightAndAColleagueAuthorisesWithoutSigningIn) {
  struct Case {
    const char* control;
    // No value plays a PIN dialog that is closed without an entry.
    std::optional<std::string> pin;  // scripted for the PIN dialog
    // How often the PIN dialog must appear; 0 marks a control that needs no right.
    std::size_t asks;
    const char* top;                  // the route on top afterwards
  };
  // Each guarded page is tried with a colleague's code and with none. "dineIn" is also tried with
  // the trainee's own code, which is valid but lacks the right, so the main menu stays. "orders"
  // opens unasked.
  const std::vector<Case> cases = {
      {"dineIn", "1111", 1, "/dine-in"},  {"dineIn", std::nullopt, 1, "/main"},
      {"dineIn", "3333", 1, "/main"},     {"orders", std::nullopt, 0, "/orders"},
      {"summary", "1111", 1, "/summary"}, {"summary", std::nullopt, 1, "/main"},
      {"terminal", "1111", 1, "/terminal"}, {"terminal", std::nullopt, 1, "/main"},
      {"reload", std::nullopt, 1, "/main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " " + c.pin.value_or("none"));
    // Puts the main page back on top with the trainee signed in, undoing whatever the previous
    // case opened.
    t.onMain("3333");
    t.scripted->calls.clear();
    // Assigned rather than appended, so an answer left unused by one case cannot serve the next.
    t.scripted->passcodes = {c.pin};
    run(c.control);
    EXPECT_EQ(t.passcodeAsks(), c.asks);
    EXPECT_EQ(t.nav().currentRoute(), c.top);
    // The colleague's code allows this one action only; the trainee stays the signed-in member.
    EXPECT_EQ(t.staff->nickNameText(), "Ana");
    EXPECT_FALSE(t.dialogs().busyVisible());
  }
  // With the right the member is not asked.
  t.onMain("1111");
  t.scripted->calls.clear();
  run("dineIn");
  // Holding the right skips the dialog altogether, and the page is pushed over the menu instead of
  // replacing it.
  EXPECT_EQ(t.passcodeAsks(), 0u);
  EXPECT_EQ(t.nav().names(), (std::vector<std::string>{"/main", "/dine-in"}));
}

TEST_F(HandheldMain, ReloadAndSignOutEndOnThePasscodePageAloneWhateverTheLoad) {
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "failing load" : "working load");
    // The working load comes first because the failing reply is set on the same server and is not
    // taken back.
    if (failing) t.bed.server.replyWith("GET", "/api/data", standin::StandinReply::empty(500));
    t.onMain("1111");
    // Counted after onMain(), so that the one load added below is the reload's own.
    const std::size_t loads = t.bed.server.requestsTo("GET", "/api/data").size();
    ASSERT_NE(t.nav().top<MainPageController>(), nullptr);
    // Not awaited yet, so that the overlay can be seen while the load is still running.
    auto road = page().run("reload");
    t.settle();
    // The overlay stays up over the load and goes with it.
    if (!road.isReady()) EXPECT_TRUE(t.dialogs().busyMasked());
    testing::waitFor(std::move(road));
    t.settle();
    EXPECT_EQ(t.bed.server.requestsTo("GET", "/api/data").size(), loads + 1);
    EXPECT_FALSE(t.dialogs().busyVisible());
    EXPECT_FALSE(t.staff->signedIn());
    EXPECT_EQ(t.nav().names(), one("/passcode"));
    // The data in memory stays in use.
    EXPECT_NE(t.context->storeData()->cachedData(), nullptr);
  }
  t.onMain("2222");
  run("signOut");
  EXPECT_FALSE(t.staff->signedIn());
  EXPECT_EQ(t.nav().names(), one("/passcode"));
}

TEST_F(HandheldMain, TheLanguageToggleGoesToTheSecondLanguageAndBack) {
  struct Case {
    const char* name;
    // Changes the display setting in the server's table. The table is shared by all cases, so
    // these changes add up from one case to the next.
    std::function<void(Json&)> data;
    const char* second;
  };
  const std::vector<Case> cases = {
      {"the store's second language", [](Json&) {}, "zh-Hans"},
      {"none configured", [](Json& d) { d["posDisplaySetting"]["secondLanguage"] = nullptr; }, "zh-Hant"},
      {"no display setting", [](Json& d) { d["posDisplaySetting"] = nullptr; }, "zh-Hant"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.data(t.bed.server.store().table("data"));
    // The changed table takes effect only once it is loaded, so this comes before the main page is
    // opened.
    t.loadStore();
    t.onMain("2222");
    run("language");
    EXPECT_EQ(t.context->i18n().language().toStdString(), c.second);
    // The code follows the toggle: 2 while the second language is shown, 1 for the first. Without
    // a configured second language "zh-Hant" is used.
    EXPECT_EQ(t.holders().languageCode.value(), 2);
    run("language");
    EXPECT_EQ(t.context->i18n().language(), "en_US");
    EXPECT_EQ(t.holders().languageCode.value(), 1);
  }
}

TEST_F(HandheldMain, TheLabelIsTheNicknameAndTheVersionIsReadAfterTheFirstFrame) {
  t.signIn("2222");
  // Done without settling, unlike onMain() and run(), because the version must be seen in its
  // state before the first frame.
  ASSERT_TRUE(t.nav().replaceAll("/main"));
  EXPECT_EQ(page().version(), "Unknown");
  EXPECT_EQ(page().nickName(), "Leo");
  t.settle();
  // The version has been read by now, while the app name keeps its "Unknown".
  EXPECT_EQ(page().version(), "4.2.0");
  EXPECT_EQ(page().appName(), "Unknown");
}

// The terminal page on a store whose printers the test sets.
struct HandheldTerminal : ::testing::Test {
  // Applies the store change, loads it, makes the shell and opens the page, in that order.
  // Anything a test sets in t.storage() or t.deps must be set before this call to be seen by the
  // new page.
  void open(const std::function<void(Json&)>& data = {}) {
    if (data) data(t.bed.server.store().table("data"));
    t.loadStore();
    t.make();
    ASSERT_TRUE(t.nav().replaceAll("/terminal"));
    ASSERT_NE(page(), nullptr);
  }
  // Looked up afresh on every call, because replaceAll() puts a new controller on the stack and a
  // kept pointer would go stale. It is null when another page is on top.
  TerminalPageController* page() { return t.nav().top<TerminalPageController>(); }
  HandheldBed t;
};

// The receipt is a Json value so that null can be passed; the key is then left out entirely rather
// than stored as null.
Json printer(const char* id, const char* name, Json receipt, bool local = false) {
  Json p = {{"id", id}, {"name", name}, {"printToLocal", local}};
  if (!receipt.is_null()) p["virtualReceiptID"] = receipt;
  return p;
}

TEST_F(HandheldTerminal, ListsEachServerOnceStoresTheChoiceAndAsksTheServerNothing) {
  t.storage().setServerIp("10.9.8.7");
  open();
  // Taken after the page has opened, so the requests of the set-up do not count.
  const std::size_t before = t.requests();
  EXPECT_TRUE(page()->started());
  testing::waitFor(page()->scan());
  const QString self = "127.0.0.1";
  // A count of exactly 1 shows both that the scan found the machine itself and that it was not
  // listed twice.
  EXPECT_EQ(page()->servers().count(self), 1);
  // The stored server was not found: no selection, and it stays in use.
  EXPECT_EQ(page()->serverIndex(), -1);
  EXPECT_EQ(t.storage().serverIp(), "10.9.8.7");
  // The choice is made by position in the list, so the index is looked up instead of assuming
  // where the scan put the entry.
  page()->chooseServer(int(page()->servers().indexOf(self)));
  EXPECT_EQ(t.storage().serverIp(), "127.0.0.1");
  EXPECT_EQ(page()->serverIndex(), page()->servers().indexOf(self));
  EXPECT_EQ(page()->branchName(), "Harbor Lantern Downtown");
  // Scans are not requests: the stand-in saw none from the page.
  EXPECT_EQ(t.requests(), before);
}

TEST_F(HandheldTerminal, NoAddressToScanLeavesTheListEmpty) {
  // Set before open(), whose make() builds the shell with these dependencies.
  t.deps.scanAddress = [] { return QString(); };
  open();
  testing::waitFor(page()->scan());
  EXPECT_TRUE(page()->servers().isEmpty());
  EXPECT_TRUE(page()->started());
}

TEST_F(HandheldTerminal, OnlyPrintersOfASalesReceiptSetAreOfferedAndThePrintModeShowsTheirRow) {
  // An id that matches none of the printers below, which gives the index -1 instead of a wrong
  // selection.
  t.storage().setPrinterId("p-gone");
  open([](Json& d) {
    d["virtualReceipts"] = Json::array({{{"id", "vr-sales"}, {"salesReceiptID", "sr-1"}},
                                        {{"id", "vr-kitchen"}, {"kitchenReceiptID", "kr-1"}},
                                        {{"id", "vr-empty"}, {"salesReceiptID", ""}}});
    // Only p-1 and p-6 lead to a receipt set with a filled salesReceiptID. The rest each fail in
    // their own way: p-2 has a kitchen set, p-3 no set at all, p-4 an id that does not exist and
    // p-5 an empty salesReceiptID.
    d["printers"] = Json::array({printer("p-1", "Front", "vr-sales"), printer("p-2", "Line", "vr-kitchen", true),
                                 printer("p-3", "Nowhere", nullptr, true), printer("p-4", "Ghost", "vr-missing"),
                                 printer("p-5", "Blank", "vr-empty"), printer("p-6", "Back", "vr-sales")});
  });
  EXPECT_EQ(page()->printerNames(), (QStringList{"Front", "Back"}));
  EXPECT_EQ(page()->printerIndex(), -1);
  // Local printers are counted over the whole list, not over those offered: p-2 and p-3 are local,
  // and neither is in the names above.
  EXPECT_EQ(page()->localPrinterCount(), 2);
  EXPECT_EQ(page()->printerType(), "localPrinter");
  EXPECT_FALSE(page()->showsPrinterName());

  page()->choosePrinterType(1);
  EXPECT_EQ(t.storage().printerType(), "ipPrinter");
  EXPECT_TRUE(page()->showsPrinterName());
  // The index refers to the offered names, so 1 means "Back", p-6, and not the second printer of
  // the store.
  page()->choosePrinter(1);
  EXPECT_EQ(t.storage().printerId(), "p-6");
  EXPECT_EQ(page()->printerIndex(), 1);
  page()->choosePrinterType(0);
  EXPECT_EQ(t.storage().printerType(), "localPrinter");
  EXPECT_FALSE(page()->showsPrinterName());
  // Going back to local printing hides the row but keeps the chosen printer for a later change of
  // mode.
  EXPECT_EQ(t.storage().printerId(), "p-6");

  // The empty print mode selects "IP Printer" without its row.
  t.storage().setPrinterType("");
  // Opened anew so that the page reads the empty mode from storage.
  ASSERT_TRUE(t.nav().replaceAll("/terminal"));
  EXPECT_EQ(page()->printerTypeIndex(), 1);
  EXPECT_FALSE(page()->showsPrinterName());
}

TEST_F(HandheldTerminal, TheDeviceSectionOnlyForPaxAndStaticIpChangesNothing) {
  // The brand is compared exactly: the right name in capitals is refused just like another brand
  // or none.
  for (const char* brand : {"sunmi", "", "PAX"}) {
    t.storage().setDeviceBrand(brand);
    open();
    EXPECT_FALSE(page()->paxDevice()) << brand;
  }
  t.storage().setDeviceBrand("pax");
  t.storage().setDeviceIP("127.0.0.9");
  t.deps.wifi = [] { return std::optional<WifiAddresses>(WifiAddresses{"127.0.0.20", "127.0.0.254"}); };
  open();
  EXPECT_TRUE(page()->paxDevice());
  // The page shows the stored device address, which differs here from the one that the Wi-Fi
  // reports.
  EXPECT_EQ(page()->deviceIp(), "127.0.0.9");
  // Reads all six settings at once, with a marker for a missing key, so that adding, changing or
  // removing any of them makes the comparison below fail.
  const auto settings = [&] {
    std::vector<std::string> out;
    for (const char* key : {LocalStorage::kServerIp, LocalStorage::kDeviceIP, LocalStorage::kDeviceBrand,
                            LocalStorage::kPrinterId, LocalStorage::kPrinterType, LocalStorage::kBranchId})
      out.push_back(t.storage().store().getString(key, "(none)"));
    return out;
  };
  const auto before = settings();
  // The Wi-Fi addresses are read for display, and no setting is written.
  page()->setStaticIp();
  EXPECT_EQ(page()->wifi(), (WifiAddresses{"127.0.0.20", "127.0.0.254"}));
  EXPECT_EQ(settings(), before);
}

TEST_F(HandheldTerminal, DeactivationClearsTheBindingAndEndsOnTheStartUpPageAlone) {
  t.storage().setPrinterId("p-1");
  t.storage().setPrinterType("ipPrinter");
  t.storage().setTerminalName("Patio 2");
  t.storage().setServerIp("127.0.0.1");
  open();
  // A tap beside the question changes nothing.
  auto road = page()->deactivateAndWait();
  t.settle();
  ASSERT_EQ(t.topDialog(), "qrc:/Kelth/Handheld/DeactivateDialog.qml");
  t.dialogs().barrierTapped(t.dialogs().topId());
  // Once the question is dismissed the coroutine ends by itself; route and branch must be as
  // before.
  testing::waitFor(std::move(road));
  EXPECT_EQ(t.nav().names(), one("/terminal"));
  EXPECT_EQ(t.storage().branchId(), "b-2001");

  const std::size_t before = t.requests();
  auto confirmed = page()->deactivateAndWait();
  t.settle();
  // Only this explicit yes clears the binding.
  t.dialogs().answer(t.dialogs().topId(), true);
  testing::waitFor(std::move(confirmed));
  // Company, branch, printer id and the stored branch record go. Server address, terminal name and
  // print mode stay, so the device keeps its own set-up when it is activated again.
  EXPECT_EQ(t.storage().companyId(), "");
  EXPECT_EQ(t.storage().branchId(), "");
  EXPECT_EQ(t.storage().printerId(), "");
  EXPECT_FALSE(StoredRecords(t.storage()).branch().has_value());
  EXPECT_EQ(t.storage().serverIp(), "127.0.0.1");
  EXPECT_EQ(t.storage().terminalName(), "Patio 2");
  EXPECT_EQ(t.storage().printerType(), "ipPrinter");
  EXPECT_TRUE(t.dialogs().dialogs().isEmpty());
  // The change of route may come after the coroutine has ended, so it is waited for. The server
  // must not have been asked at any point of the deactivation.
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().names() == one("/start-up"); }));
  EXPECT_EQ(t.requests(), before);
}

}  // namespace
}  // namespace kelth::handheld_shell_tests
