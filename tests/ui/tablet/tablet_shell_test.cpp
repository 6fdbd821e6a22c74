// The table-side tablet shell: its route table and currentRoute, Home, the
// theme, the two event handlers through the stand-in's event socket, and
// the idle return on virtual time against the stand-in local server.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/detached_task.h"
#include "core/theme/hex_color.h"
#include "core/theme/theme_service.h"
#include "records/order/order_detail.h"
#include "records/stored_records.h"
#include "ui/tablet/tablet_routes.h"
#include "ui/tablet/tablet_theme.h"
#include "tests/ui/tablet/tablet_test_support.h"

namespace kelth::tablet_shell_tests {
namespace {

using std::chrono::milliseconds;
using testing::TabletBed;
using tablet::TabletIdle;
using tablet::TabletPage;
using tablet::TabletShell;

// Drives a tablet shell inside a TabletBed and checks where its navigator, dialogs and language
// end up. The bed is set up first (mode, event connection, dependencies), then started; after that
// a test pushes routes, sends socket events or arms the idle timer and reads the result. Waiting
// comes in two kinds: settle moves the virtual clock, while settleUntil also covers replies that
// cross the loopback in real time. Events and idle handling meet on one dialog host and one
// navigator, so several tests check that one leaves the other's dialog or page alone.
const QString kQuestion = "qrc:/Kelth/Tablet/IdleQuestion.qml";
const QString kNotice = "qrc:/Kelth/Tablet/ClosedOrderNotice.qml";

// Compared with nav().names(), this demands a stack of exactly one page, so a page left underneath
// fails the check just as a wrong page on top would.
std::vector<std::string> one(const char* name) { return {name}; }

// A shell settled on the start page, the working mode "selfOrder".
struct TabletShellTest : ::testing::Test {
  void SetUp() override {
    // The mode goes in before start() because the shell is to come up in it. A derived fixture
    // that needs more preparation, such as the event connection, has to do it before calling this
    // SetUp.
    t.setMode("selfOrder");
    t.start();
    ASSERT_EQ(t.nav().names(), one("/start-order"));
  }
  // A guest's open order on `route`, in the second language.
  std::string guestOn(const char* route) {
    const std::string id = t.createOrder();
    // EXPECT, not ASSERT: the fatal macros return without a value and so cannot be used in a
    // function that returns the id.
    EXPECT_FALSE(id.empty());
    t.nav().push(route);
    t.context->i18n().load("zh-Hant");
    // Two separate settings make up the guest's language: the translation loaded into i18n and the
    // menu language code. The idle return resets the first and keeps the second, so both must
    // start away from English for the tests to tell them apart.
    t.holders().languageCode.setLanguageCode(2);
    return id;
  }
  // The question asks after the idle period; silence for 10 seconds more.
  void walkAway(milliseconds period = TabletIdle::kIdle) {
    // Arms the timer as a touch would and then stays silent through both periods. It needs a route
    // and mode that ask the question; on "/payment" the caller would have to pass kPaymentIdle.
    // The ASSERTs leave only this helper, so the test goes on to its own checks even when one of
    // them fails.
    t.idle().initializeTimer();
    t.settle(period);
    ASSERT_EQ(t.topDialog(), kQuestion);
    t.settle(TabletIdle::kAnswer);
    // Reaching the start page is not enough: the cleanup talks to the server in real time, so the
    // helper also waits for cleaningUp() to drop. Unlocks and log lines may still arrive later,
    // which is why callers wait for those separately.
    ASSERT_TRUE(t.settleUntil([&] { return !t.idle().cleaningUp() && t.nav().currentRoute() == "/start-order"; }));
  }
  void expectStartInEnglish() {
    EXPECT_EQ(t.nav().names(), one("/start-order"));
    EXPECT_EQ(t.context->i18n().language(), "en_US");
    EXPECT_FALSE(t.idle().questionOpen());
    EXPECT_FALSE(t.idle().timerRunning());
    EXPECT_FALSE(t.openDialogs().contains(kQuestion));
    EXPECT_FALSE(t.openDialogs().contains(kNotice));
  }
  // What the window showed of failures: alerts and the toast.
  int failuresShown() { return t.dialogs().alertCount() + (t.dialogs().toastVisible() ? 1 : 0); }
  std::size_t voids() { return t.bed.server.requestsTo("POST", "/api/order/void").size(); }
  std::size_t unlocks() { return t.requestCount("GET", "/api/order/unlock"); }

  TabletBed t;
};

TEST(TabletRouteTable, NamesResolveExactlyInOrderAndTheRestShowHome) {
  const PageRouteTable table = tablet::tabletRouteTable(nullptr);
  const std::vector<const char*> names = {"/start-up",     "/start-order",   "/menu",         "/vieworder",
                                          "/payment",      "/creditcard",    "/signature",    "/receipt",
                                          "/receiptemail", "/receipttext",   "/stay-togo",    "/order-complete",
                                          "/modifications", "/variants",     "/member-join",  "/settings",
                                          "/tracking-number"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Positions are compared as well as names, so a route inserted in the middle of the table
    // fails here. The ASSERT stops the loop before routes()[i] could read past the end of a
    // shorter table.
    ASSERT_LT(i, table.routes().size());
    EXPECT_EQ(table.routes()[i].name, names[i]);
    EXPECT_EQ(table.find(names[i]).name, names[i]);
  }
  // Lookup is exact: a capital letter, a trailing slash or an empty name falls through to the "/"
  // route instead of matching a near neighbour.
  for (const char* unknown : {"/", "/main", "/Menu", "", "/menu/", "/cash-complete"})
    EXPECT_EQ(table.find(unknown).name, "/") << unknown;
  const std::vector<std::string> objects = {"/vieworder", "/signature", "/order-complete", "/modifications",
                                            "/variants", "/member-join", tablet::kPageObject};
  // Runs over the table itself, not over the list above, so a route added later is checked too. A
  // route that takes a TabletPage must be listed in objects, and must require its argument; one
  // that takes none must do neither.
  for (const PageRoute& r : table.routes()) {
    const bool object = std::find(objects.begin(), objects.end(), r.name) != objects.end();
    EXPECT_EQ(r.argument == argumentOf<TabletPage>(), object) << r.name;
    EXPECT_EQ(r.argumentRequired, object) << r.name;
    // kPageObject is the one unnamed route. That flag is what lets a page be shown through it
    // without moving the shell's currentRoute, as a later test checks.
    EXPECT_EQ(r.named, r.name != tablet::kPageObject) << r.name;
  }
}

TEST_F(TabletShellTest, UnknownNamesShowHomeWhichGoesOnToTheStartPage) {
  for (const char* name : {"/", "/nowhere"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(t.nav().push(name));
    EXPECT_EQ(t.nav().table().find(name).name, "/");
    // Checked before settling, while Home is still on top. After the settle a single
    // "/start-order" remains, so Home replaces the whole stack, including the start page that lay
    // under it, and does not push a second one.
    EXPECT_NE(t.nav().top<tablet::HomeController>(), nullptr);
    t.settle();
    EXPECT_EQ(t.nav().names(), one("/start-order"));
  }
}

TEST_F(TabletShellTest, ARouteOfAPageObjectShowsThatObjectAndRefusesAnythingElse) {
  // Three ways to miss the required TabletPage: no argument, a string that merely holds a page's
  // name, and a number. Each push must return false and leave both the stack and currentRoute as
  // they were.
  EXPECT_FALSE(t.nav().push("/vieworder"));
  EXPECT_FALSE(t.nav().push("/signature", QVariant("SignaturePage")));
  EXPECT_FALSE(t.nav().push("/order-complete", QVariant(7)));
  EXPECT_EQ(t.nav().names(), one("/start-order"));
  EXPECT_EQ(t.shell->currentRoute(), "/start-order");

  TabletPage cart = tablet::placeholderPage("ViewOrderPage", {{"tab", "cart"}});
  ASSERT_TRUE(t.nav().push("/vieworder", QVariant::fromValue(cart)));
  auto* holder = t.nav().top<tablet::TabletPageHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name(), "ViewOrderPage");
  EXPECT_EQ(holder->properties().value("tab").toString(), "cart");
  EXPECT_EQ(t.shell->currentRoute(), "/vieworder");
}

TEST_F(TabletShellTest, CurrentRouteMovesOnlyWhenTheTableBuildsANamedRoute) {
  // The member join page opened directly from the start page.
  ASSERT_TRUE(t.nav().push(tablet::kPageObject, QVariant::fromValue(tablet::placeholderPage("MemberJoinCreate"))));
  EXPECT_EQ(t.nav().depth(), 2);
  // The depth is 2, yet the shell still reports the page below, because the page came in through
  // the unnamed route.
  EXPECT_EQ(t.shell->currentRoute(), "/start-order");
  t.nav().pop();
  ASSERT_TRUE(t.nav().push("/menu"));
  ASSERT_TRUE(t.nav().push("/payment"));
  EXPECT_EQ(t.shell->currentRoute(), "/payment");
  // A pop leaves it where the last build put it.
  t.nav().pop();
  EXPECT_EQ(t.nav().currentRoute(), "/menu");
  // The navigator's currentRoute follows the top of the stack, here "/menu" after the pop. The
  // shell's own value is written when a named route is built, and a pop builds nothing, so it
  // still says "/payment". Code that needs the visible page must not swap one for the other.
  EXPECT_EQ(t.shell->currentRoute(), "/payment");
}

TEST(TabletHome, GoesOnByTheStoredBranchAfterTheFrame) {
  struct Case {
    const char* what;
    bool branch;
    bool withId;
    const char* next;
  };
  for (const Case& c : {Case{"a branch with its id", true, true, "/start-order"},
                        Case{"no branch", false, false, "/start-up"},
                        Case{"a branch without its id", true, false, "/start-up"}}) {
    SCOPED_TRACE(c.what);
    TabletBed t(c.branch);
    // Overwrites the bed's complete branch with one that has a name and no id. It has to happen
    // before make(), so that the shell built there finds the incomplete record. The row with no
    // branch at all skips this.
    if (c.branch && !c.withId) t.bed.storage->store().putString(LocalStorage::kBranch, R"({"name":"Harbor Lantern"})");
    t.make().start();
    // The spinner's frame first.
    EXPECT_EQ(t.nav().names(), one("/"));
    auto* home = t.nav().top<tablet::HomeController>();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->checking());
    t.settle();
    EXPECT_EQ(t.nav().names(), one(c.next));
  }
}

TEST(TabletTheme, FollowsTheSettingsTabletColour) {
  const ThemeData base = themeData();
  // Without a settings record the base theme comes back untouched, even though a usable colour is
  // passed as the second argument.
  EXPECT_EQ(tablet::tabletTheme(std::nullopt, argb(0xFF112233)), base);
  struct Case {
    std::optional<std::string> tablet;
    std::uint32_t primary;
    std::uint32_t light;
  };
  // The first two rows parse to the same colour but differ in their light shade: "#B82A23" gives
  // 0xFFFFD6D6 and "#b82a23" gives 0xFFD1EAEA. The special light shade thus hangs on the exact
  // text of the setting, not on the parsed colour, and normalising the case beforehand would
  // change the result.
  for (const Case& c : {Case{"#B82A23", 0xFFB82A23, 0xFFFFD6D6}, Case{"#b82a23", 0xFFB82A23, 0xFFD1EAEA},
                        Case{"#2255AA", 0xFF2255AA, 0xFFD1EAEA}, Case{std::nullopt, 0xFF43B0B1, 0xFFD1EAEA},
                        Case{"not a colour", 0xFF43B0B1, 0xFFD1EAEA}}) {
    SCOPED_TRACE(c.tablet.value_or("(none)"));
    ThemeSetting s;
    s.tablet = c.tablet;
    // The holder's colour: its fallback for an absent or unreadable text.
    const std::optional<QColor> read = c.tablet ? HexColor::fromHex(*c.tablet) : std::nullopt;
    const ThemeData d = tablet::tabletTheme(s, read.value_or(argb(0xFF43B0B1)));
    EXPECT_EQ(d.primaryColor, argb(c.primary));
    EXPECT_EQ(d.colorScheme.primary, argb(c.primary));
    EXPECT_EQ(d.colorScheme.secondary, argb(0xFFDF3632));
    EXPECT_EQ(d.primaryColorLight, argb(c.light));
    QColor shade200 = argb(c.primary);
    // The background is the primary colour at alpha 77 of 255, about 30 percent. It is derived
    // from whichever primary won, so the fallback rows check it against the fallback colour.
    shade200.setAlpha(77);
    EXPECT_EQ(d.colorScheme.background, shade200);
    EXPECT_EQ(d.fontFamily, base.fontFamily);
  }
}

TEST(TabletEvents, HandlersAreAddedOnlyInTheTabletModeAndRemovedOnClose) {
  for (const char* mode : {"tablet_order", "kiosk", "pos"}) {
    SCOPED_TRACE(mode);
    TabletBed t(true, mode);
    t.connectEvents();
    t.start();
    EXPECT_EQ(t.shell->handlersRegistered(), std::string(mode) == "tablet_order");
    const std::string id = t.createOrder();
    // Counted after createOrder, so that reads caused by creating the order are not taken for the
    // reload the event should bring.
    const std::size_t reads = t.requestCount("GET", "/api/order");
    // The event and the reload travel the loopback in real time, which the
    // virtual clock does not wait for.
    t.push("ORDER", "changed");
    // In the two other modes the condition never comes true and the wait runs to its limit,
    // returning false. The result is compared with the mode instead of being asserted, so that one
    // loop covers both outcomes.
    const bool reloaded = t.settleUntil([&] { return t.requestCount("GET", "/api/order") > reads; }, 500);
    EXPECT_EQ(reloaded, std::string(mode) == "tablet_order");
    // Closed: the handlers went with it.
    t.shell.reset();
    // Only the shell is destroyed; the bed with its server and event connection lives on. The
    // event is therefore still sent, and the unchanged count shows that no handler was left behind
    // to act on it.
    const std::size_t after = t.requestCount("GET", "/api/order");
    t.push("ORDER", "changed");
    EXPECT_FALSE(t.settleUntil([&] { return t.requestCount("GET", "/api/order") > after; }, 500));
  }
}

struct TabletEventTest : TabletShellTest {
  void SetUp() override {
    // Connected before the base SetUp starts the shell, in the same order as the test above, where
    // the handlers are registered by the time start() returns.
    t.connectEvents();
    TabletShellTest::SetUp();
  }
};

TEST_F(TabletEventTest, AnUpdateOrderEventReloadsTheOrderUnlessItSaysPaid) {
  t.createOrder();
  const std::size_t reads = t.requestCount("GET", "/api/order");
  t.push("ORDER", "paid");
  // The absence of a request gives no condition to wait for, so the loop settles twenty times in
  // short steps to give the event a chance to arrive. The "updated" event then shows that the same
  // channel does work.
  for (int i = 0; i < 20; ++i) t.settle(milliseconds(10));
  EXPECT_EQ(t.requestCount("GET", "/api/order"), reads);
  t.push("ORDER", "updated");
  ASSERT_TRUE(t.settleUntil([&] { return t.requestCount("GET", "/api/order") == reads + 1; }));
}

TEST_F(TabletEventTest, AReturnHomeForAnOpenOrderReplacesTheHeldOrderAndShowsNothing) {
  const std::string id = guestOn("/menu");
  t.push("REMOVED_FROM_ORDER");
  // The event alone does not decide anything: the shell first fetches the order by its id and goes
  // by the status it gets. Here that is "open", so the guest stays on the menu with no dialog and
  // no unlock.
  ASSERT_TRUE(t.settleUntil([&] { return t.requestCount("GET", "/api/order/" + id) >= 1; }));
  t.settle(milliseconds(100));
  EXPECT_TRUE(t.openDialogs().isEmpty());
  EXPECT_EQ(t.nav().currentRoute(), "/menu");
  EXPECT_EQ(unlocks(), 0u);
}

TEST_F(TabletEventTest, AReturnHomeForAPaidOrderCountsDownAndGoesHomeSixSecondsLater) {
  for (const char* status : {"paid", "void"}) {
    SCOPED_TRACE(status);
    const std::string id = guestOn("/menu");
    // Puts one line into the selection so that the empty list at the end proves it was cleared,
    // and did not simply start out empty.
    t.holders().selectedOrderDetails.set({std::make_shared<OrderDetail>()});
    (*t.storedOrder(id))["orderStatus"] = status;
    t.push("REMOVED_FROM_ORDER");
    ASSERT_TRUE(t.settleUntil([&] { return t.topDialog() == kNotice; }));
    EXPECT_EQ(t.shell->noticeSeconds(), 5);
    EXPECT_GE(unlocks(), 1u);
    // The clock runs 1 + 4 + 1 seconds. The notice shows 5 at once, 4 after the first second and 0
    // after the fifth, and it stays open at 0 for one more second before going home. The check at
    // 0 guards that last second.
    t.settle(milliseconds(1000));
    EXPECT_EQ(t.shell->noticeSeconds(), 4);
    t.settle(milliseconds(4000));
    EXPECT_EQ(t.shell->noticeSeconds(), 0);
    EXPECT_EQ(t.topDialog(), kNotice);
    t.settle(milliseconds(1000));
    ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/start-order"; }));
    EXPECT_TRUE(t.openDialogs().isEmpty());
    EXPECT_TRUE(t.holders().selectedOrderDetails.value().empty());
  }
}

TEST_F(TabletEventTest, TheNoticesButtonGoesHomeFirstAndItsTimerThenDoesNothing) {
  const std::string id = guestOn("/menu");
  (*t.storedOrder(id))["orderStatus"] = "paid";
  t.push("REMOVED_FROM_ORDER");
  ASSERT_TRUE(t.settleUntil([&] { return t.topDialog() == kNotice; }));
  t.settle(milliseconds(2000));
  t.dialogs().answer(t.dialogs().topId(), true);
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/start-order"; }));
  EXPECT_TRUE(t.openDialogs().isEmpty());
  // The guest starts again; the notice's timer must not send them home.
  t.nav().push("/menu");
  // Two seconds passed before the button and five pass here, seven in all, which is beyond the six
  // after which the notice would have gone home by itself.
  t.settle(milliseconds(5000));
  EXPECT_EQ(t.nav().currentRoute(), "/menu");
}

TEST_F(TabletEventTest, ANoticeOverTheQuestionClosesItselfAndLeavesTheQuestion) {
  const std::string id = guestOn("/menu");
  t.idle().initializeTimer();
  t.settle(TabletIdle::kIdle);
  ASSERT_EQ(t.topDialog(), kQuestion);
  (*t.storedOrder(id))["orderStatus"] = "paid";
  t.push("REMOVED_FROM_ORDER");
  ASSERT_TRUE(t.settleUntil([&] { return t.topDialog() == kNotice; }));
  // Answers by topId, so the reply goes to the notice and not to the question below. The question
  // must still be open for both the dialog host and the idle object; if the notice cleared the
  // whole host, the two would disagree.
  t.dialogs().answer(t.dialogs().topId(), true);
  ASSERT_TRUE(t.settleUntil([&] { return t.topDialog() == kQuestion; }));
  EXPECT_EQ(t.openDialogs(), QStringList{kQuestion});
  EXPECT_TRUE(t.idle().questionOpen());
}

TEST_F(TabletEventTest, AFailedFetchLeavesTheTabletWhereItIs) {
  const std::string id = guestOn("/menu");
  t.bed.server.replyWith("GET", "/api/order/" + id, standin::StandinReply::text("down", 500));
  t.push("REMOVED_FROM_ORDER");
  // The 500 comes back in real time; the alert follows it.
  ASSERT_TRUE(t.settleUntil([&] { return failuresShown() >= 1; }));
  // Seven seconds is longer than the notice's six-second countdown, so a return home started
  // without a visible notice would show up here. The idle timer was never armed and cannot
  // interfere.
  t.settle(milliseconds(7000));
  EXPECT_EQ(t.nav().currentRoute(), "/menu");
  EXPECT_EQ(failuresShown(), 1);
  EXPECT_FALSE(t.openDialogs().contains(kNotice));
}

TEST(TabletIdleModes, NoQuestionOutsideSelfOrder) {
  for (const char* mode : {"staffOrder", "useTableSide", "digitalMenu"}) {
    SCOPED_TRACE(mode);
    TabletBed t;
    t.setMode(mode);
    t.start();
    t.nav().push("/menu");
    // Arms the timer again in each round and waits three idle periods, so a question that came
    // late or only on a repeated touch would be caught. "/payment" is tried separately because it
    // uses its own longer period.
    for (int i = 0; i < 3; ++i) {
      t.idle().initializeTimer();
      t.settle(TabletIdle::kIdle * 3);
    }
    t.nav().push("/payment");
    t.idle().initializeTimer();
    t.settle(TabletIdle::kPaymentIdle);
    EXPECT_TRUE(t.openDialogs().isEmpty());
    EXPECT_EQ(t.nav().currentRoute(), "/payment");
  }
}

TEST_F(TabletShellTest, NoTimerBeforeTheFirstTouchAndTheStartPageStaysQuiet) {
  EXPECT_FALSE(t.idle().timerRunning());
  t.settle(TabletIdle::kIdle * 2);
  EXPECT_TRUE(t.openDialogs().isEmpty());
  t.idle().initializeTimer();
  // On the start page a touch does arm the timer with the normal period. It is the expiry that
  // does nothing there, so timerRunning() turns true and then false with no dialog in between.
  EXPECT_EQ(t.idle().period(), TabletIdle::kIdle);
  t.settle(TabletIdle::kIdle);
  EXPECT_TRUE(t.openDialogs().isEmpty());
  // A timer that did nothing is not armed again by itself.
  EXPECT_FALSE(t.idle().timerRunning());
}

TEST_F(TabletShellTest, TheModeIsReadWhenTheTimerIsArmed) {
  t.nav().push("/menu");
  t.idle().initializeTimer();
  // The switch comes after arming, and the question still appears although "staffOrder" by itself
  // never asks. A mode change takes effect at the next touch, not on a timer already running.
  t.setMode("staffOrder");
  t.settle(TabletIdle::kIdle);
  EXPECT_EQ(t.topDialog(), kQuestion);
}

TEST_F(TabletShellTest, AMenuTimerKeepsItsSixtySecondsOnThePaymentPageAndATouchThereArmsOneHundredTwenty) {
  t.nav().push("/menu");
  t.idle().initializeTimer();
  // Thirty seconds on the menu and thirty on the payment page add up to the menu's sixty: changing
  // the page neither restarts nor stretches a running timer.
  t.settle(milliseconds(30000));
  t.nav().push("/payment");
  t.settle(milliseconds(30000));
  EXPECT_EQ(t.topDialog(), kQuestion);
  t.dialogs().answer(t.dialogs().topId(), true);
  t.settle();
  ASSERT_FALSE(t.idle().questionOpen());
  // The yes re-armed on "/payment": 120 seconds.
  EXPECT_EQ(t.idle().period(), TabletIdle::kPaymentIdle);
  // The first of these two waits ends at 60 of the 120 seconds and must show nothing; the second
  // reaches 120 and brings the question back.
  t.settle(TabletIdle::kIdle);
  EXPECT_TRUE(t.openDialogs().isEmpty());
  t.settle(TabletIdle::kIdle);
  EXPECT_EQ(t.topDialog(), kQuestion);
}

TEST_F(TabletShellTest, AYesWithinTenSecondsLeavesEverythingAsItWas) {
  const std::string id = guestOn("/menu");
  t.idle().initializeTimer();
  t.settle(TabletIdle::kIdle);
  ASSERT_EQ(t.topDialog(), kQuestion);
  // A touch during the question re-arms the idle timer but leaves the answer timer.
  t.settle(milliseconds(4000));
  t.idle().initializeTimer();
  // The question is now 4 + 5 = 9 seconds old, one short of its limit. The yes is followed by two
  // more seconds, to 11, so an answer timer left running would fire inside the test and void the
  // order.
  t.settle(milliseconds(5000));
  ASSERT_TRUE(t.idle().questionOpen());
  t.dialogs().answer(t.dialogs().topId(), true);
  t.settle(milliseconds(2000));
  EXPECT_TRUE(t.openDialogs().isEmpty());
  EXPECT_TRUE(t.idle().timerRunning());
  EXPECT_EQ(t.nav().currentRoute(), "/menu");
  EXPECT_EQ(t.context->i18n().language(), "zh-Hant");
  EXPECT_EQ(t.storedOrder(id)->value("orderStatus", ""), "open");
  EXPECT_EQ(voids(), 0u);
}

TEST_F(TabletShellTest, NoAnswerOnTheMenuVoidsAnOpenOrderAndReturnsInEnglish) {
  const std::string id = guestOn("/menu");
  t.holders().selectedOrderDetails.set({std::make_shared<OrderDetail>()});
  walkAway();
  expectStartInEnglish();
  EXPECT_EQ(voids(), 1u);
  EXPECT_EQ(t.bed.server.requestsTo("POST", "/api/order/void").front().queryValue("void_reason"), "Customer left");
  // The unlock and the log line may reach the server after the start page is already showing, so
  // they are waited for, not read at once.
  EXPECT_TRUE(t.settleUntil([&] { return unlocks() >= 1 && t.logged("inactivity at: /menu"); }));
  EXPECT_TRUE(t.holders().selectedOrderDetails.value().empty());
  // Menu names stay in the language last chosen.
  EXPECT_EQ(t.holders().languageCode.value(), 2);
}

TEST_F(TabletShellTest, NoAnswerOnTheMenuLeavesAnOrderThatIsNoLongerOpen) {
  const std::string id = guestOn("/menu");
  (*t.storedOrder(id))["orderStatus"] = "paid";
  walkAway();
  expectStartInEnglish();
  EXPECT_EQ(voids(), 0u);
  // The order is looked up again before any void, and its status on the server decides. A paid
  // order is left alone and the refusal is logged, but the unlock is still sent so the order does
  // not stay locked to this tablet.
  EXPECT_TRUE(t.settleUntil([&] { return t.logged("Can not void not open order, oderId: " + id) && unlocks() >= 1; }));
}

TEST_F(TabletShellTest, NoAnswerBeforeAnyOrderStillSendsTheUnlock) {
  t.nav().push("/menu");
  walkAway();
  expectStartInEnglish();
  EXPECT_EQ(voids(), 0u);
  EXPECT_TRUE(t.settleUntil([&] { return unlocks() >= 1; }));
}

TEST_F(TabletShellTest, AFailedFetchStillUnlocksAndReturns) {
  const std::string id = guestOn("/menu");
  t.bed.server.replyWith("GET", "/api/order/" + id, standin::StandinReply::text("down", 500));
  walkAway();
  expectStartInEnglish();
  EXPECT_EQ(voids(), 0u);
  EXPECT_TRUE(t.settleUntil([&] { return unlocks() >= 1; }));
  // The failed fetch is shown to the guest once. It stops the void, since the status is unknown,
  // but neither the unlock nor the way home.
  EXPECT_EQ(failuresShown(), 1);
}

TEST_F(TabletShellTest, NoAnswerOnTheReceiptClearsTheLinesAndUnlocksWithoutAVoid) {
  for (const char* route : {"/receipt", "/receiptemail", "/receipttext"}) {
    SCOPED_TRACE(route);
    guestOn(route);
    t.holders().selectedOrderDetails.set({std::make_shared<OrderDetail>()});
    // The three routes share one bed, so the unlock count carries over from pass to pass.
    // Measuring from here allows the exact check of one unlock per route.
    const std::size_t before = unlocks();
    walkAway();
    expectStartInEnglish();
    EXPECT_EQ(voids(), 0u);
    EXPECT_TRUE(t.holders().selectedOrderDetails.value().empty());
    EXPECT_TRUE(t.settleUntil([&] { return unlocks() == before + 1; }));
  }
}

TEST(TabletIdleSignature, NoAnswerCompletesTheCardPaymentWithoutASignature) {
  TabletBed t;
  std::vector<std::string> completed;
  // Set before start() so that the shell is built with it, which is why this test makes its own
  // bed instead of using the fixture, whose SetUp has already started one. It records each call
  // and reports success.
  t.deps.completeCardPayment = [&](std::string signature) -> QCoro::Task<bool> {
    completed.push_back(signature);
    co_return true;
  };
  t.setMode("selfOrder");
  t.start();
  t.createOrder();
  t.nav().push("/signature", QVariant::fromValue(tablet::placeholderPage("SignaturePage")));
  t.context->i18n().load("es-MX");
  t.idle().initializeTimer();
  t.settle(TabletIdle::kIdle);
  ASSERT_EQ(t.topDialog(), kQuestion);
  t.settle(TabletIdle::kAnswer);
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/start-order"; }));
  // One element in the list means the payment was completed exactly once, although both the
  // question's timeout and the return home ran in between.
  EXPECT_EQ(completed, std::vector<std::string>{""});
  EXPECT_EQ(t.context->i18n().language(), "en_US");
  EXPECT_EQ(t.bed.server.requestsTo("POST", "/api/order/void").size(), 0u);
}

}  // namespace
}  // namespace kelth::tablet_shell_tests
