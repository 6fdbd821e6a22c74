// The kiosk shell: its route table and navigator, Home, the idle handling on
// virtual time against the stand-in local server, the banners and carousel,
// the stay-or-to-go page, the new-order button and the keyed dialog slot.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTouchEvent>
#include <QWindow>

#include "core/detached_task.h"
#include "records/catalog/data.h"
#include "records/settings/self_order_setting.h"
#include "services/holders/holders.h"
#include "services/store/store_data.h"
#include "standin/standin_reply.h"
#include "ui/kiosk/kiosk_banners.h"
#include "ui/kiosk/kiosk_carousel.h"
#include "ui/kiosk/kiosk_pages.h"
#include "ui/kiosk/kiosk_routes.h"
#include "tests/ui/kiosk/kiosk_test_support.h"
#include "ui/controls/touch_watcher.h"

namespace kelth::kiosk_shell_tests {
namespace {

using standin::StandinReply;
using std::chrono::milliseconds;
using testing::KioskBed;

// Both waits come from the shell, so a changed wait moves most of the tests with it. The tests
// that spell out their sums expect 60 seconds of silence, then 10 for the question.
constexpr auto kIdle = KioskIdle::kIdle;
constexpr auto kQuestion = KioskIdle::kQuestion;
// An open dialog is recognised by the address of its body, so these must match what the shell
// opens.
const QString kQuestionBody = "qrc:/Kelth/Kiosk/KioskIdleQuestion.qml";
const QString kConfirmBody = "qrc:/Kelth/Kiosk/KioskConfirmDialog.qml";

// Tells three states apart: not ended, ended with a value, and ended without one because the route
// or dialog was left another way.
struct RouteOutcome {
  bool ended = false;
  std::optional<QVariant> value;
};

// Waits for the task and keeps its result. The outcome is shared because the coroutine runs
// detached and may still hold it when the test has moved on. `ended` is set last, so whoever sees
// it can read the value.
QCoro::Task<> recordOutcome(QCoro::Task<std::optional<QVariant>> task, std::shared_ptr<RouteOutcome> out) {
  out->value = co_await std::move(task);
  out->ended = true;
}

// An answer that is ready at once, for a dependency that has to return a task.
QCoro::Task<bool> answeredWith(bool value) { co_return value; }

// A shell settled on the start screen with the sample store loaded.
struct KioskShellTest : ::testing::Test {
  void SetUp() override {
    k.loadStore();
    k.start();
    ASSERT_EQ(k.nav().names(), std::vector<std::string>{"/start-order"});
  }
  // A guest's open order on `route`, in the second languages.
  std::string guestOn(const char* route) {
    const std::string id = k.createOrder();
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_FALSE(id.empty());
    k.nav().push(route);
    // Both the text language and the language code leave English here; otherwise the check for a
    // start in English would pass without a reset.
    k.context->i18n().load("zh-Hant");
    k.context->holders()->languageCode.setLanguageCode(2);
    return id;
  }
  // Silence until the question asks, then 10 seconds more; the clean-up's end.
  void walkAway() {
    // Stands for the guest's last touch, from which the silence is counted.
    k.idle().initializeTimer();
    k.settle(kIdle);
    ASSERT_EQ(k.topDialog(), kQuestionBody);
    k.settle(kQuestion);
    // The route and the clean-up are waited for together, since being on the start screen does not
    // by itself prove that the clean-up is done.
    ASSERT_TRUE(k.settleUntil([&] { return !k.idle().cleaningUp() && k.nav().currentRoute() == "/start-order"; }));
  }
  // The state the next guest must find: one route on the stack, both language choices back, no
  // dialog left and no timer running.
  void expectStartInEnglish() {
    EXPECT_EQ(k.nav().names(), std::vector<std::string>{"/start-order"});
    EXPECT_EQ(k.context->i18n().language(), "en_US");
    EXPECT_EQ(k.context->holders()->languageCode.value(), 1);
    EXPECT_FALSE(k.dialogs().keyedOpen());
    EXPECT_FALSE(k.idle().questionOpen());
    EXPECT_FALSE(k.idle().timerRunning());
  }
  // What the window showed of failures: alerts and the toast.
  int failuresShown() { return k.dialogs().alertCount() + (k.dialogs().toastVisible() ? 1 : 0); }
  std::vector<standin::RecordedRequest> voids() { return k.bed.server.requestsTo("POST", "/api/order/void"); }

  KioskBed k;
};

TEST(KioskRouteTable, NamesResolveExactlyAndTheRestGoHome) {
  // The test reads only names and argument rules and builds no page, so the table can do without a
  // shell.
  const PageRouteTable table = kioskRouteTable(nullptr);
  const std::vector<const char*> names = {"/",          "/start-up",        "/start-order", "/stay-togo",
                                          "/member-join", "/menu",          "/modifications", "/combo-option",
                                          "/vieworder", "/tracking-number", "/payment",     "/tip-input",
                                          "/creditcard", "/qrcodePay",      "/signature",   "/receipt",
                                          "/textOrEmail", "/order-complete", "/cash-complete"};
  // The equal count and the lookup of each name together prove that the table has no further
  // route.
  EXPECT_EQ(table.routes().size(), names.size());
  for (const char* name : names) EXPECT_EQ(table.find(name).name, name) << name;
  // Names match letter for letter: another case or a trailing slash is unknown. An unknown name
  // resolves to Home instead of failing.
  for (const char* unknown : {"/main", "/Menu", "", "/menu/"}) EXPECT_EQ(table.find(unknown).name, "/") << unknown;
  // The screens built by their pusher, and only those, take one.
  for (const PageRoute& r : table.routes()) {
    // These five pages are built by the screen that opens them and cannot be shown without it, so
    // their argument is both typed and required.
    const bool built = r.name == "/member-join" || r.name == "/modifications" || r.name == "/combo-option" ||
                       r.name == "/tip-input" || r.name == "/textOrEmail";
    EXPECT_EQ(r.argument == argumentOf<KioskScreen>(), built) << r.name;
    EXPECT_EQ(r.argumentRequired, built) << r.name;
  }
}

TEST_F(KioskShellTest, ARouteThatShowsItsArgumentIsRefusedWithoutOne) {
  EXPECT_FALSE(k.nav().push("/member-join"));
  // An argument of the wrong type is refused like a missing one, so a page is never opened on data
  // it cannot read.
  EXPECT_FALSE(k.nav().push("/tip-input", QVariant("creditCard")));
  ASSERT_TRUE(k.nav().push("/tip-input", QVariant::fromValue(kioskPlaceholderScreen("TipInputPage", "/tip-input"))));
  auto* holder = qobject_cast<KioskScreenHolder*>(k.nav().topController());
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name(), "TipInputPage");
  EXPECT_EQ(holder->properties().value("title").toString(), "/tip-input");
}

TEST_F(KioskShellTest, APushForItsResultGetsTheValueItClosesWithAndNoneWhenLeftOtherwise) {
  auto cancelled = std::make_shared<RouteOutcome>();
  startDetached(recordOutcome(k.nav().pushForResult("/combo-option", QVariant::fromValue(kioskPlaceholderScreen("ComboItemOptionPage", "/combo-option"))), cancelled), "combo option");
  ASSERT_EQ(k.nav().currentRoute(), "/combo-option");
  k.nav().popWithResult(QVariant("cancel"));
  ASSERT_TRUE(k.settleUntil([&] { return cancelled->ended; }));
  EXPECT_EQ(cancelled->value, QVariant("cancel"));

  auto left = std::make_shared<RouteOutcome>();
  startDetached(recordOutcome(k.nav().pushForResult("/combo-option", QVariant::fromValue(kioskPlaceholderScreen("ComboItemOptionPage", "/combo-option"))), left), "combo option");
  // Going home removes the route without a result. The task must still end, with no value, or the
  // code waiting for it would hang for good.
  k.shell->goHome();
  ASSERT_TRUE(k.settleUntil([&] { return left->ended; }));
  EXPECT_FALSE(left->value.has_value());
}

TEST(KioskHome, GoesOnByTheStoredBranchAfterTheFrame) {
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
    KioskBed k(c.branch);
    if (c.branch && !c.withId) {
      // Replaces the stored branch with one that has a name but no id; the name alone does not
      // count as set up.
      Branch branch;
      branch.name = "Harbor Lantern Downtown";
      StoredRecords(*k.bed.storage).setBranch(branch);
    }
    k.make().start();
    // Home shows until the frame is drawn.
    EXPECT_EQ(k.nav().names(), std::vector<std::string>{"/"});
    auto* home = k.nav().top<KioskHomeController>();
    ASSERT_NE(home, nullptr);
    // One settle stands for the drawn frame; only then does Home lead on, and it takes itself off
    // the stack.
    k.settle();
    EXPECT_EQ(k.nav().names(), std::vector<std::string>{c.next});
    // A name outside the table is Home as well, and leads on the same way.
    k.nav().push("/nowhere");
    // An unknown name is not refused by push. It puts a new Home on top, which again replaces the
    // whole stack.
    EXPECT_NE(k.nav().top<KioskHomeController>(), nullptr);
    k.settle();
    EXPECT_EQ(k.nav().names(), std::vector<std::string>{c.next});
  }
}

TEST_F(KioskShellTest, AKioskNeverTouchedNeverAsks) {
  guestOn("/menu");
  // The timer is started by a touch and not by a route or an order, so ten minutes without one
  // pass unnoticed.
  k.settle(milliseconds(10 * 60 * 1000));
  EXPECT_EQ(k.dialogs().alertCount(), 0);
  EXPECT_FALSE(k.idle().timerRunning());
  EXPECT_EQ(k.nav().currentRoute(), "/menu");
}

TEST_F(KioskShellTest, OnTheExemptRoutesTheTimerOnlyStopsUntilTheNextTouch) {
  for (const char* route : {"/start-order", "/creditcard"}) {
    SCOPED_TRACE(route);
    k.nav().replaceAll(route);
    k.idle().initializeTimer();
    // Covers the silence and the question's ten seconds together, so a question or a clean-up
    // would have shown by now.
    k.settle(kIdle + kQuestion);
    // The card page's own warning (no terminal here) may show; the question never does.
    for (const QVariant& dialog : k.dialogs().dialogs())
      EXPECT_FALSE(dialog.toMap()["url"].toString().endsWith("KioskIdleQuestion.qml"));
    while (k.dialogs().keyedOpen() && k.dialogs().closeKeyed(true)) k.settle();
    EXPECT_FALSE(k.idle().timerRunning());
    EXPECT_EQ(k.nav().currentRoute(), route);
    // The route is exempt at the moment the time runs out, not at the touch: the timer does start
    // here again.
    k.idle().initializeTimer();
    EXPECT_TRUE(k.idle().timerRunning());
  }
  // The clean-up logs the route it found the guest on, so the absence of that word shows that it
  // did not run.
  for (const std::string& line : k.logLines()) EXPECT_EQ(line.find("inactivity"), std::string::npos) << line;
}

// "Are you still there?" counts its seconds down on the question itself.
TEST_F(KioskShellTest, TheQuestionCountsItsSecondsDown) {
  guestOn("/menu");
  k.idle().initializeTimer();
  k.settle(kIdle);
  ASSERT_EQ(k.topDialog(), kQuestionBody);
  const QVariantMap properties = k.dialogs().dialogs().back().toMap()["properties"].toMap();
  // The question is given the idle object itself and not a number, so its countdown can follow
  // secondsLeft as it changes.
  EXPECT_EQ(properties["idle"].value<QObject*>(), &k.idle());
  EXPECT_EQ(k.idle().secondsLeft(), 10);
  k.settle(milliseconds(1000));
  EXPECT_EQ(k.idle().secondsLeft(), 9);
  k.settle(milliseconds(8000));
  EXPECT_EQ(k.idle().secondsLeft(), 1);
  k.dialogs().answer(k.dialogs().topId(), true);
  k.settle(milliseconds(2000));
  EXPECT_EQ(k.idle().secondsLeft(), 1);  // answered: the count stops
  // The answer started a new silence and two seconds of it are used up, so 58 remain until the
  // next question.
  k.settle(kIdle - milliseconds(2000));
  ASSERT_EQ(k.topDialog(), kQuestionBody);
  EXPECT_EQ(k.idle().secondsLeft(), 10);  // asked again: from the top
}

TEST_F(KioskShellTest, OnTheMenuYesKeepsTheOrderAndSilenceVoidsItAndReturnsToTheStart) {
  const std::string id = guestOn("/menu");
  k.idle().initializeTimer();
  // Every touch restarts the 60 seconds.
  k.settle(milliseconds(59000));
  // The touch comes at 59 seconds. The next question is due 60 seconds after it, so 59.999 are
  // still quiet and one millisecond more brings it.
  k.idle().initializeTimer();
  k.settle(milliseconds(59999));
  EXPECT_EQ(k.dialogs().alertCount(), 0);
  k.settle(milliseconds(1));
  ASSERT_EQ(k.topDialog(), kQuestionBody);
  k.dialogs().answer(k.dialogs().topId(), true);
  k.settle();
  EXPECT_EQ(k.dialogs().alertCount(), 0);
  EXPECT_TRUE(k.idle().timerRunning());
  // The 10 seconds of the answered question no longer count.
  k.settle(kQuestion);
  // The ten seconds were let pass after the yes; had the question's own timer gone on, the order
  // would be voided by now.
  EXPECT_EQ(k.nav().currentRoute(), "/menu");
  EXPECT_TRUE(voids().empty());
  EXPECT_EQ(k.storedOrder(id)->value("orderStatus", ""), "open");

  // Ten of the new 60 seconds have gone by already, so 50 are left.
  k.settle(kIdle - kQuestion);
  ASSERT_EQ(k.topDialog(), kQuestionBody);
  k.settle(kQuestion);
  ASSERT_TRUE(k.settleUntil([&] { return !voids().empty() && k.requestCount("GET", "/api/order/unlock/" + id) == 1; }));
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/start-order"; }));
  expectStartInEnglish();
  EXPECT_TRUE(k.settleUntil([&] { return k.logged("inactivity at: /menu"); }));
  // Fetched again without a lock, then voided for the guest who left.
  EXPECT_EQ(k.requestCount("GET", "/api/order/" + id), 1u);
  EXPECT_EQ(k.requestCount("GET", "/api/order/lock/" + id), 0u);
  ASSERT_EQ(voids().size(), 1u);
  EXPECT_EQ(voids()[0].queryValue("order_id"), id);
  EXPECT_EQ(voids()[0].queryValue("void_reason"), "Customer left");
  EXPECT_TRUE(k.settleUntil([&] { return k.storedOrder(id)->value("orderStatus", "") == "void"; }));
}

// The QR page takes no payment: a guest who leaves it leaves an open order,
// voided as on the other payment pages.
TEST_F(KioskShellTest, TheQrPageFollowsTheIdleLikeTheOtherPaymentPages) {
  const std::string id = guestOn("/qrcodePay");
  walkAway();
  expectStartInEnglish();
  ASSERT_TRUE(k.settleUntil([&] { return voids().size() == 1u && k.requestCount("GET", "/api/order/unlock/" + id) == 1; }));
  EXPECT_EQ(voids()[0].queryValue("order_id"), id);
}

TEST_F(KioskShellTest, AnOrderPaidMeanwhileIsNotVoidedAndTheLogNamesIt) {
  const std::string id = guestOn("/payment");
  (*k.storedOrder(id))["orderStatus"] = "paid";
  walkAway();
  // The unlock goes out even though nothing is voided; otherwise the paid order would stay locked
  // on the server.
  ASSERT_TRUE(k.settleUntil([&] { return k.requestCount("GET", "/api/order/unlock/" + id) == 1; }));
  expectStartInEnglish();
  EXPECT_TRUE(voids().empty());
  EXPECT_TRUE(k.settleUntil([&] { return k.logged("Can not void not open order, oderId: " + id); }));
}

TEST_F(KioskShellTest, WhenTheRefetchFailsNothingIsVoidedButTheOrderIsUnlocked) {
  const std::string id = guestOn("/vieworder");
  // The state of the order cannot be learnt, so it must not be voided. The return and the unlock
  // do not depend on that answer and still happen.
  k.bed.server.replyWith("GET", "/api/order/" + id, StandinReply::text("down", 500));
  walkAway();
  ASSERT_TRUE(k.settleUntil([&] { return k.requestCount("GET", "/api/order/unlock/" + id) == 1; }));
  expectStartInEnglish();
  EXPECT_TRUE(voids().empty());
  EXPECT_EQ(k.storedOrder(id)->value("orderStatus", ""), "open");
  // The client's one report; the shell adds none.
  EXPECT_EQ(failuresShown(), 1);
}

TEST_F(KioskShellTest, TheEndOfTheRoadReturnsWithoutOrderWork) {
  // The kiosk holds an open order on each of these pages, yet the clean-up neither reads, voids
  // nor unlocks it; only the return and the log line are left. Each round has a new order id, so
  // the counts do not mix.
  for (const char* route : {"/receipt", "/cash-complete", "/stay-togo"}) {
    SCOPED_TRACE(route);
    const std::string id = guestOn(route);
    walkAway();
    expectStartInEnglish();
    EXPECT_TRUE(k.settleUntil([&] { return k.logged(std::string("inactivity at: ") + route); }));
    EXPECT_EQ(k.requestCount("GET", "/api/order/" + id), 0u);
    EXPECT_EQ(k.requestCount("GET", "/api/order/unlock/" + id), 0u);
    EXPECT_TRUE(voids().empty());
  }
}

TEST(KioskIdleSignature, TheCardPaymentIsCompletedWithAnEmptySignatureFirst) {
  // Uses a bed of its own and not the fixture, because the payment hook must be in the
  // dependencies before start() builds the shell.
  KioskBed k;
  k.loadStore();
  std::vector<std::string> signatures;
  std::vector<std::string> routesThen;
  k.deps.completeCardPayment = [&](std::string signature) {
    signatures.push_back(signature);
    // Notes where the kiosk stood when the payment was completed. It must still be the signature
    // page, so the payment comes before the return.
    routesThen.push_back(k.nav().currentRoute().value_or(""));
    return answeredWith(true);
  };
  k.start();
  const std::string id = k.createOrder();
  k.nav().push("/signature");
  k.idle().initializeTimer();
  k.settle(kIdle);
  k.settle(kQuestion);
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/start-order"; }));
  // Called exactly once, with an empty signature in place of the one the guest did not give. The
  // order is not voided after that.
  EXPECT_EQ(signatures, std::vector<std::string>{""});
  EXPECT_EQ(routesThen, std::vector<std::string>{"/signature"});
  EXPECT_TRUE(k.bed.server.requestsTo("POST", "/api/order/void").empty());
}

TEST_F(KioskShellTest, AnOpenConfirmationIsClosedAsRefusedBeforeTheQuestion) {
  const std::string id = guestOn("/payment");
  NewOrderController button;
  button.setShell(k.shell.get());
  // Opens a confirmation in the keyed slot and waits for the answer, so the button stays busy
  // until the dialog closes.
  ASSERT_TRUE(button.newOrderClick());
  k.settle();
  ASSERT_EQ(k.topDialog(), kConfirmBody);
  EXPECT_EQ(k.dialogs().dialogs().back().toMap()["properties"].toMap()["question"], "kiosk.menu.deleteWholeOrder");
  k.idle().initializeTimer();
  k.settle(kIdle);
  // One dialog and not two: the confirmation was closed to make room for the question.
  EXPECT_EQ(k.dialogs().alertCount(), 1);
  EXPECT_EQ(k.topDialog(), kQuestionBody);
  EXPECT_FALSE(k.dialogs().keyedOpen());
  k.settle();
  // Refused: nothing of the new-order road ran.
  EXPECT_FALSE(button.guard()->busy());
  EXPECT_EQ(k.nav().currentRoute(), "/payment");
  k.dialogs().answer(k.dialogs().topId(), true);
  k.settle();
  EXPECT_EQ(k.nav().currentRoute(), "/payment");
  EXPECT_TRUE(voids().empty());
  // This line is logged on the road after a yes, so its absence proves that the road was not
  // taken.
  EXPECT_FALSE(k.logged("start new order click"));
}

TEST_F(KioskShellTest, TheRouteNameFollowsTheTopRouteWhenOneIsClosed) {
  // Back from the card page to the tip page: the tip page asks, then voids.
  const std::string id = guestOn("/payment");
  k.nav().push("/tip-input", QVariant::fromValue(kioskPlaceholderScreen("TipInputPage", "/tip-input")));
  k.nav().push("/creditcard");
  k.nav().pop();
  // The idle handling keeps a route name of its own, which must follow a pop too. If it still said
  // /creditcard, an exempt page, the tip page would never ask.
  EXPECT_EQ(k.idle().currentRoute(), "/tip-input");
  walkAway();
  EXPECT_TRUE(k.settleUntil([&] { return voids().size() == 1; }));
  EXPECT_TRUE(k.settleUntil([&] { return k.logged("inactivity at: /tip-input"); }));
  EXPECT_EQ(voids()[0].queryValue("order_id"), id);

  k.nav().push("/menu");
  k.nav().push("/modifications", QVariant::fromValue(kioskPlaceholderScreen("ModificationsPage", "/modifications")));
  k.nav().pop();
  EXPECT_EQ(k.idle().currentRoute(), "/menu");
}

TEST_F(KioskShellTest, TouchesWhileTheQuestionAsksDoNotStopItsTenSeconds) {
  const std::string id = guestOn("/menu");
  k.idle().initializeTimer();
  k.settle(kIdle);
  ASSERT_EQ(k.topDialog(), kQuestionBody);
  k.settle(milliseconds(5000));
  // A touch half way does not count as an answer. The other five seconds complete the ten, and the
  // order is voided as in silence.
  k.idle().initializeTimer();
  k.settle(milliseconds(5000));
  ASSERT_TRUE(k.settleUntil([&] { return voids().size() == 1 && !k.idle().cleaningUp(); }));
  expectStartInEnglish();
}

// Only pictures of type 2 are banners. They are numbered among themselves from 0, even places
// going to the top and odd ones to the bottom: a, s1, b puts a on top and b below, since s1 takes
// no place. The height is 300 as soon as there is one banner.
TEST(KioskBanners, TypeTwoPicturesSplitByTheirPlace) {
  auto picture = [](std::int64_t type, std::optional<std::string> url) {
    KioskADImage i;
    i.type = type;
    i.url = std::move(url);
    return i;
  };
  struct Case {
    const char* what;
    std::vector<KioskADImage> list;
    int height;
    std::vector<std::string> top;
    std::vector<std::string> bottom;
  };
  const std::vector<Case> cases = {
      {"none", {}, 0, {}, {}},
      {"type 1 only", {picture(1, "s1"), picture(1, "s2")}, 0, {}, {}},
      {"one", {picture(1, "s1"), picture(2, "a")}, 300, {"a"}, {}},
      {"two", {picture(2, "a"), picture(1, "s1"), picture(2, "b")}, 300, {"a"}, {"b"}},
      {"three", {picture(2, "a"), picture(2, "b"), picture(2, "c")}, 300, {"a", "c"}, {"b"}},
      {"one without its address", {picture(2, std::nullopt), picture(2, "b"), picture(2, "c")}, 300, {"", "c"}, {"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelfOrderSetting s;
    s.kioskADImagesList = c.list;
    const KioskBanners b = kioskBanners(&s);
    EXPECT_EQ(b.height, c.height);
    EXPECT_EQ(b.top, c.top);
    EXPECT_EQ(b.bottom, c.bottom);
  }
  // Settings that are missing altogether count as no banners.
  EXPECT_EQ(kioskBanners(nullptr).height, 0);
}

TEST_F(KioskShellTest, TheShellReadsTheSampleStoresBanners) {
  EXPECT_EQ(k.shell->bannerHeight(), 300);
  EXPECT_EQ(k.shell->topBannerImages(), (QStringList{"qrc:/assets/kiosk/banner_1.png", "qrc:/assets/kiosk/banner_3.png"}));
  // The three sample pictures are split by the same rule: the first and third on top, the second
  // below.
  EXPECT_EQ(k.shell->bottomBannerImages(), QStringList{"qrc:/assets/kiosk/banner_2.png"});
}

TEST(KioskCarouselTiming, TurnsEveryThreeSecondsOnlyWithMoreThanOnePicture) {
  testing::VirtualTimers timers;
  KioskCarousel carousel;
  carousel.setTimers(&timers);
  carousel.setCount(1);
  timers.advance(milliseconds(30000));
  EXPECT_EQ(carousel.currentIndex(), 0);
  EXPECT_FALSE(carousel.turning());
  // A single picture has nowhere to turn to, so no timer may be left running for it.
  EXPECT_EQ(timers.pending(), 0u);

  carousel.setCount(3);
  EXPECT_TRUE(carousel.turning());
  timers.advance(milliseconds(2999));
  EXPECT_EQ(carousel.currentIndex(), 0);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    // 2999 ms of the first interval have passed already, so the first step adds just 1 ms and the
    // later ones a full interval.
    timers.advance(KioskCarousel::kInterval - milliseconds(i == 0 ? 2999 : 0));
    seen.push_back(carousel.currentIndex());
  }
  // After the third picture the index wraps to 0 and goes on.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  // A new set of pictures starts at the first; none stands still.
  carousel.setCount(0);
  // The index stood at 1 and is put back, so it cannot point past the end of a shorter list.
  EXPECT_EQ(carousel.currentIndex(), 0);
  timers.advance(milliseconds(30000));
  EXPECT_EQ(carousel.currentIndex(), 0);
}

TEST_F(KioskShellTest, StayOrToGoCreatesTheOrderAndOpensTheMenu) {
  for (const char* type : {"stay", "to go"}) {
    SCOPED_TRACE(type);
    // Each round counts its own requests; without this the second type would find the first one's
    // order as well.
    k.bed.server.clearRequests();
    k.nav().replaceAll("/stay-togo");
    auto* page = k.nav().top<StayTogoController>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->orderTypeClick(type));
    // A second tap while it runs starts nothing.
    EXPECT_FALSE(page->orderTypeClick(type));
    ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/menu"; }));
    // The refused second tap left no trace: there is one order, and it carries the chosen type.
    const auto created = k.bed.server.requestsTo("POST", "/api/order");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].queryValue("order_type"), type);
    EXPECT_EQ(created[0].queryValue("guests"), "1");
    EXPECT_EQ(created[0].queryValue("delivery_fee"), "0");
    EXPECT_EQ(k.context->orderServiceProvider()->order()->orderType, type);
  }
}

TEST_F(KioskShellTest, WithRewardsTheTypeGoesToTheMemberScreenAndAnAbsentFlagCountsAsOff) {
  auto data = std::make_shared<Data>(*k.context->storeData()->cachedData());
  // The rewards flag is changed in a copy of the cached data, which is then published to the
  // shell.
  data->selfOrderSetting->enableRewards = true;
  k.context->storeData()->setCachedData(data);
  k.nav().replaceAll("/stay-togo");
  k.bed.server.clearRequests();
  ASSERT_TRUE(k.nav().top<StayTogoController>()->orderTypeClick("stay"));
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/member-join"; }));
  const KioskScreen screen = k.nav().topArgument().value<KioskScreen>();
  EXPECT_EQ(screen.name, "MemberJoinCreate");
  // The type travels with the member screen, because the order is not created until that screen is
  // done; hence no request yet.
  EXPECT_EQ(screen.properties.value("orderType"), "stay");
  EXPECT_TRUE(k.bed.server.requestsTo("POST", "/api/order").empty());

  auto absent = std::make_shared<Data>(*data);
  // Removes the flag instead of setting it to false: a store that does not have it goes straight
  // to the menu.
  absent->selfOrderSetting->enableRewards.reset();
  k.context->storeData()->setCachedData(absent);
  k.nav().replaceAll("/stay-togo");
  ASSERT_TRUE(k.nav().top<StayTogoController>()->orderTypeClick("to go"));
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/menu"; }));
  EXPECT_EQ(k.bed.server.requestsTo("POST", "/api/order").size(), 1u);
}

TEST_F(KioskShellTest, BackGoesToTheStartWithoutARequestAndAFailedCreationStays) {
  k.nav().replaceAll("/stay-togo");
  k.bed.server.clearRequests();
  // Back replaces the stack with the start screen alone and creates no order on the way.
  k.nav().top<StayTogoController>()->backClick();
  k.settle();
  EXPECT_EQ(k.nav().names(), std::vector<std::string>{"/start-order"});
  // No request of its own: only the start screen's store load.
  for (const auto& r : k.bed.server.drivenRequests()) EXPECT_EQ(r.method + " " + r.path, "GET /api/data");

  k.nav().replaceAll("/stay-togo");
  k.bed.server.replyWith("POST", "/api/order", StandinReply::text("down", 500));
  auto* page = k.nav().top<StayTogoController>();
  ASSERT_TRUE(page->orderTypeClick("stay"));
  // The guard is released after a failure, so the guest can tap again from the same page.
  ASSERT_TRUE(k.settleUntil([&] { return !page->guard()->busy(); }));
  EXPECT_EQ(k.nav().currentRoute(), "/stay-togo");
  // The failed request is reported once; the page adds no message of its own.
  EXPECT_EQ(failuresShown(), 1);
}

TEST_F(KioskShellTest, NewOrderNoKeepsEverythingAndYesVoidsAndStartsOverInEnglish) {
  const std::string id = guestOn("/payment");
  NewOrderController button;
  button.setShell(k.shell.get());
  ASSERT_TRUE(button.newOrderClick());
  k.settle();
  ASSERT_EQ(k.topDialog(), kConfirmBody);
  // While the confirmation waits for its answer the button refuses another click, so a second
  // dialog cannot open.
  EXPECT_FALSE(button.newOrderClick());
  k.dialogs().answer(k.dialogs().topId(), false);
  // A no leaves the page, the language and the order as they were, and it makes the button ready
  // for the next click.
  ASSERT_TRUE(k.settleUntil([&] { return !button.guard()->busy(); }));
  EXPECT_EQ(k.nav().currentRoute(), "/payment");
  EXPECT_EQ(k.context->i18n().language(), "zh-Hant");
  EXPECT_TRUE(voids().empty());

  ASSERT_TRUE(button.newOrderClick());
  k.settle();
  k.dialogs().answer(k.dialogs().topId(), true);
  // The kiosk returns to the start without waiting for the void, so the next guest can begin while
  // it is still under way.
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/start-order"; }));
  // The next guest's order, made before the void came back, is not touched.
  const std::string next = k.createOrder("stay");
  ASSERT_TRUE(k.settleUntil([&] { return !voids().empty() && k.logged("start new order click"); }));
  EXPECT_EQ(k.context->i18n().language(), "en_US");
  // Every language choice starts over: menu names and the second-language tab too.
  EXPECT_EQ(k.context->holders()->languageCode.value(), 1);
  ASSERT_EQ(voids().size(), 1u);
  // The void must carry the id taken at the click. Reading the current order later would hit the
  // next guest's.
  EXPECT_EQ(voids()[0].queryValue("order_id"), id);
  EXPECT_EQ(voids()[0].queryValue("void_reason"), "Customer left");
  EXPECT_EQ(k.storedOrder(next)->value("orderStatus", ""), "open");
  // The void's unlock names its own order: the next guest's stays locked.
  ASSERT_TRUE(k.settleUntil([&] { return k.requestCount("GET", "/api/order/unlock/" + id) == 1; }));
  bool nextLocked = false;
  // The server keeps the locked orders in this table. An unlock that fell back on the current
  // order would have removed the next guest's entry.
  for (const auto& held : k.bed.server.store().table("currentOrders")) nextLocked = nextLocked || held == next;
  EXPECT_TRUE(nextLocked);
}

TEST(KioskDialogSlot, AtMostOneKeyedDialogIsOpen) {
  DialogService dialogs(nullptr);
  BodyDialog d;
  d.body = "Kiosk/KioskConfirmDialog.qml";
  auto first = std::make_shared<RouteOutcome>();
  auto second = std::make_shared<RouteOutcome>();
  startDetached(recordOutcome(std::move(dialogs.openKeyed(d).value), first), "first");
  EXPECT_TRUE(dialogs.keyedOpen());
  // Opening a second keyed dialog closes the first with false, so the first caller gets a refusal
  // and does not wait for ever.
  startDetached(recordOutcome(std::move(dialogs.openKeyed(d).value), second), "second");
  ASSERT_TRUE(testing::waitUntil([&] { return first->ended; }));
  EXPECT_EQ(first->value, QVariant(false));
  EXPECT_EQ(dialogs.alertCount(), 1);
  EXPECT_TRUE(dialogs.closeKeyed(QVariant(true)));
  ASSERT_TRUE(testing::waitUntil([&] { return second->ended; }));
  EXPECT_EQ(second->value, QVariant(true));
  // The slot is empty by now, and the return value says that nothing was closed.
  EXPECT_FALSE(dialogs.closeKeyed(QVariant(false)));
  // One answered by its own buttons leaves the slot empty; an unkeyed one is no keyed one.
  OpenedDialog own = dialogs.openKeyed(d);
  // Answered through its id and not through the slot; the slot must notice this, or it would hold
  // on to a closed dialog.
  dialogs.answer(dialogs.topId(), true);
  EXPECT_FALSE(dialogs.keyedOpen());
  dialogs.open(d);
  EXPECT_FALSE(dialogs.keyedOpen());
  EXPECT_FALSE(dialogs.closeKeyed(QVariant(false)));
  // The dialog still open is the unkeyed one, which closeKeyed left alone.
  EXPECT_EQ(dialogs.alertCount(), 1);
}

TEST(KioskTouchWatch, CountsTouchesAndPressedMovesOfTheWindowAndTakesNone) {
  int touches = 0;
  TouchWatcher watcher([&] { ++touches; });
  QWindow window;
  QObject item;
  const QPointF at(10, 10);
  struct Case {
    const char* what;
    std::function<std::unique_ptr<QEvent>()> make;
    bool counts;
  };
  // A mouse move counts only while a button is held, which the second button argument tells: drag
  // has the left one there, hover none. Releases and touch ends do not count, as the touch was
  // counted from its start.
  const std::vector<Case> cases = {
      {"press", [&] { return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier); }, true},
      {"drag", [&] { return std::make_unique<QMouseEvent>(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier); }, true},
      {"hover", [&] { return std::make_unique<QMouseEvent>(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier); }, false},
      {"release", [&] { return std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier); }, false},
      {"touch begin", [] { return std::make_unique<QTouchEvent>(QEvent::TouchBegin); }, true},
      {"touch move", [] { return std::make_unique<QTouchEvent>(QEvent::TouchUpdate); }, true},
      {"touch end", [] { return std::make_unique<QTouchEvent>(QEvent::TouchEnd); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    touches = 0;
    auto event = c.make();
    // False lets the event go on to the window; true would swallow the guest's tap.
    EXPECT_FALSE(watcher.eventFilter(&window, event.get()));
    EXPECT_EQ(touches, c.counts ? 1 : 0);
    // The copies the window hands to its items are not counted again.
    EXPECT_FALSE(watcher.eventFilter(&item, event.get()));
    EXPECT_EQ(touches, c.counts ? 1 : 0);
  }
}

}  // namespace
}  // namespace kelth::kiosk_shell_tests
