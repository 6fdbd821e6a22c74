// The tablet's payment page, tracking-number page and pay-at-counter notice
// against the stand-in with the sample store, on virtual time: the lines and
// amounts by the branch's adjustment, the greyed choices, the counter road
// (sent or held, the notice, the start page alone) and its failures, the
// keypad's rules and the confirm roads by settings; the notice's count.

#include <gtest/gtest.h>

#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/detached_task.h"
#include "payments/notifier/surcharge_discount.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/store/data_service.h"
#include "standin/standin_reply.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/number_keys.h"
#include "ui/tablet/cash_notice.h"
#include "ui/tablet/payment_page.h"
#include "ui/tablet/start_order_page.h"
#include "ui/tablet/tracking_number_page.h"
#include "tests/ui/tablet/tablet_test_support.h"

namespace kelth::tablet_payment_tests {
namespace {

using namespace std::chrono_literals;
using standin::StandinReply;
using tablet::Countdown;
using tablet::PaymentPageController;
using tablet::TrackingNumberPageController;
using testing::TabletBed;

// Drives the payment page, the tracking-number page and the cash notice through their controllers,
// without a window. A shared fixture starts the app and places an order; helpers then change the
// branch's settings on the server's table and read them back, or replace the current order. A test
// opens a route, clicks on the controller, moves virtual time past the 300 ms tap delay and checks
// the route stack, the dialogs, the log and the requests the server counted. Settings have to be
// in place before the page is opened. The countdown behind the notice is also tested alone, on
// timers of its own.
constexpr const char* kCash = "qrc:/Kelth/Tablet/Cash.qml";
// Compared letter for letter by failedAlerts, so a change to the page's wording has to be made
// here too. It is expected only when no other alert has told the guest about the failure.
constexpr const char* kCounterFailed = "The order could not be sent to the counter. Please try again or ask our staff.";

// Each test begins with a loaded app and one "stay" order. The ASSERT in SetUp matters because the
// helpers copy the current order: without one there would be nothing to copy, and googletest skips
// the test body when SetUp fails fatally.
struct TabletPaymentTest : ::testing::Test {
  void SetUp() override {
    t.startLoaded();
    orderId = t.createOrder("stay");
    ASSERT_FALSE(orderId.empty());
  }
  // The branch's tips and self-order settings (a null: left out), read again.
  void setStore(const Json& tips, const Json& selfOrder) {
    // A null erases the key, which is a different case from an empty object: "no self-order
    // settings" and "no flag" are tested separately.
    Json& d = t.bed.server.store().table("data");
    if (tips.is_null()) d.erase("tipsSetting");
    else d["tipsSetting"] = tips;
    if (selfOrder.is_null()) d.erase("selfOrderSetting");
    else d["selfOrderSetting"] = selfOrder;
    // The edit above touches only the server's table. The app sees it after this read, so a page
    // opened earlier than this would be judged by the old settings.
    ASSERT_TRUE(testing::runTask(t.context->dataService()->getDataFromPos()));
  }
  void setTotal(double total, std::string number = "A17") {
    // The order is copied, changed and set again as a whole, never edited in place, so whoever
    // holds the earlier pointer keeps an unchanged order and set() announces the new one.
    auto order = std::make_shared<Order>(*t.context->currentOrder()->value());
    order->totalAmount = total;
    order->subtotalAmount = total;
    order->balanceAmount = total;
    order->orderNumber = std::move(number);
    t.context->currentOrder()->set(order);
  }
  // Back on the start page once its load ended (a load still on its way
  // would bring the settings of before).
  void backToStart() {
    // popUntil answers false when the start page is not on the stack, and then the whole stack is
    // replaced by it. Both ways leave the start page on top for the wait below.
    if (!t.nav().popUntil("/start-order")) t.nav().replaceAll("/start-order");
    t.settle();
    ASSERT_TRUE(t.settleUntil([&] {
      auto* start = t.nav().top<tablet::StartOrderPageController>();
      return start && !start->loading();
    }));
  }
  // The payment page's tests switch cards in the tablet's storage, while the tracking page's tests
  // set acceptCreditCardPayment on the tabletOrderMode holder.
  void acceptCards(bool on) { t.bed.storage->setAcceptCreditCardPayment(on); }
  template <class C>
  C* open(const char* route) {
    // The result is null when the page on top has another controller than C, which is why callers
    // assert it before use.
    t.nav().push(route);
    return t.nav().top<C>();
  }
  // The counter road's two ends on the stand-in.
  std::size_t holds() { return t.requestCount("GET", "/api/order/hold"); }
  // Looks through all open dialogs for this exact message. alertCount() counts alerts whatever
  // they say, so the two together tell the page's own failure from one raised elsewhere.
  std::size_t failedAlerts(const QString& text) {
    std::size_t n = 0;
    for (const QVariant& d : t.dialogs().dialogs())
      if (d.toMap().value("message").toString() == text) ++n;
    return n;
  }

  TabletBed t;
  std::string orderId;
};

TEST_F(TabletPaymentTest, TheLinesAndAmountsFollowTheBranchAdjustment) {
  struct Case {
    const char* name;
    Json tips;
    bool line;
    QString adjustment, cash, card;
  };
  // All amounts start from a total of 20.00. A fixed surcharge of 1.50 gives 21.50 by card; a rate
  // of 3 gives 20.00 x 3% = 0.60, so 20.60; a cash discount of 0.80 lowers cash to 19.20 and
  // leaves the card at 20.00. Type 2 and missing settings give no line and empty amounts.
  const std::vector<Case> cases = {
      {"no tips setting", nullptr, false, "", "", ""},
      {"no adjustment", {{"paymentAdjustmentType", 2}}, false, "", "", ""},
      {"a fixed surcharge", {{"paymentAdjustmentType", 0}, {"ccSurchargeFlag", 1}, {"ccSurchargeValue", 1.5}}, true,
       "Credit Card Surcharge: $1.50", "$20.00", "$21.50"},
      {"a surcharge rate", {{"paymentAdjustmentType", 0}, {"ccSurchargeFlag", 0}, {"ccSurchargeValue", 3}}, true,
       "Credit Card Surcharge (3.0%): $0.60", "$20.00", "$20.60"},
      {"a cash discount", {{"paymentAdjustmentType", 1}, {"cashDiscountFlag", 1}, {"cashDiscountValue", 0.8}}, true,
       "Cash Discount: $0.80", "$19.20", "$20.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setStore(c.tips, {{"acceptCashPmt", true}});
    // The holder keeps the last computed amounts from page to page, as the next test shows.
    // Emptying it makes each case independent of the one before.
    t.context->surchargeDiscountNotifierProvider()->set({});
    setTotal(20.0);
    auto* page = open<PaymentPageController>("/payment");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->totalText(), "Total: $20.0");
    EXPECT_EQ(page->showAdjustment(), c.line);
    if (c.line) EXPECT_EQ(page->adjustmentText(), c.adjustment);
    EXPECT_EQ(page->cashAmount(), c.cash);
    EXPECT_EQ(page->cardAmount(), c.card);
    t.nav().pop();
  }
  // The total as its shortest decimal text.
  setStore({{"paymentAdjustmentType", 2}}, {{"acceptCashPmt", true}});
  setTotal(12.5);
  auto* page = open<PaymentPageController>("/payment");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->totalText(), "Total: $12.5");
  // The page is still open here: its total follows the current order without being opened again,
  // and a whole amount keeps one decimal.
  setTotal(12.0);
  EXPECT_EQ(page->totalText(), "Total: $12.0");
}

TEST_F(TabletPaymentTest, AnotherAdjustmentKindShowsAnEmptyLineAndKeepsTheLastAmounts) {
  setStore({{"paymentAdjustmentType", 0}, {"ccSurchargeFlag", 1}, {"ccSurchargeValue", 1.5}},
           {{"acceptCashPmt", true}});
  setTotal(20.0);
  // This first visit is needed to fill the holder: a 1.50 surcharge on 20.00 leaves 21.50 by card
  // and 20.00 in cash. The page itself is then dropped.
  ASSERT_TRUE(open<PaymentPageController>("/payment"));
  t.nav().pop();
  // Type 5 is none of the kinds 0, 1 and 2 used above. The line is still shown, with an empty name
  // before the colon and a zero amount, and the holder is left as it was.
  setStore({{"paymentAdjustmentType", 5}}, {{"acceptCashPmt", true}});
  auto* page = open<PaymentPageController>("/payment");
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->showAdjustment());
  EXPECT_EQ(page->adjustmentText(), ": $0.00");
  EXPECT_EQ(page->cardAmount(), "$21.50");  // the holder's last surcharge
  EXPECT_EQ(page->cashAmount(), "$20.00");
}

TEST_F(TabletPaymentTest, GreyedChoicesIgnoreTaps) {
  struct Case {
    const char* name;
    Json selfOrder;
    bool cards, cash, card;
  };
  // Cash needs acceptCashPmt to be present and true, so false, a missing flag and missing settings
  // all grey it. Cards depend on the tablet's own switch alone, whatever the branch says about
  // cash.
  const std::vector<Case> cases = {
      {"both", {{"acceptCashPmt", true}}, true, true, true},
      {"no cards on the tablet", {{"acceptCashPmt", true}}, false, true, false},
      {"no counter", {{"acceptCashPmt", false}}, true, false, true},
      {"no flag", Json::object(), true, false, true},
      {"no self-order settings", nullptr, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The round before may have ended on the card page. Going back first also lets the start page
    // finish its load before the new settings are written.
    backToStart();
    setStore({{"paymentAdjustmentType", 2}}, c.selfOrder);
    acceptCards(c.cards);
    auto* page = open<PaymentPageController>("/payment");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->acceptCash(), c.cash);
    EXPECT_EQ(page->acceptCard(), c.card);
    if (!c.cash) {
      EXPECT_FALSE(page->cashPaymentClick());
      // 400 ms is longer than the 300 ms tap delay, so a road that had been started by mistake
      // would show by now as a hold request or an overlay.
      t.settle(400ms);
      EXPECT_EQ(holds(), 0u);
      EXPECT_EQ(t.dialogs().slot(), DialogService::Slot::Empty);
    }
    // The click's answer and the route are checked with no time passing between: the card choice
    // moves at once, unlike the delayed cash choice.
    EXPECT_EQ(page->creditCardClick(), c.card);
    EXPECT_EQ(t.nav().currentRoute(), c.card ? "/creditcard" : "/payment");
  }
}

TEST_F(TabletPaymentTest, TheCounterRoadHoldsOrSendsOnceThenTheNoticeThenTheStartPageAlone) {
  for (const bool direct : {false, true}) {
    SCOPED_TRACE(direct ? "sent" : "held");
    // directSendKitchen picks the road: false holds the order with one GET to /api/order/hold,
    // true sends it and makes no hold request.
    setStore({{"paymentAdjustmentType", 2}}, {{"acceptCashPmt", true}, {"directSendKitchen", direct}});
    ASSERT_FALSE(t.createOrder("stay").empty());
    // Puts a page under the payment page, so that the final check for the start page alone proves
    // the stack was cleared and not just popped once.
    t.nav().push("/menu");
    auto* page = open<PaymentPageController>("/payment");
    ASSERT_TRUE(page);
    const std::size_t heldBefore = holds();
    // Two taps 200 ms apart start one road, 300 ms after the second.
    ASSERT_TRUE(page->cashPaymentClick());
    t.settle(200ms);
    // The second tap is accepted too but only restarts the wait. Nothing has happened 499 ms after
    // the first tap, and the road starts at 500 ms; a delay counted from the first tap would have
    // fired at 300 ms.
    ASSERT_TRUE(page->cashPaymentClick());
    t.settle(299ms);
    EXPECT_EQ(t.dialogs().slot(), DialogService::Slot::Empty);
    EXPECT_EQ(holds(), heldBefore);
    t.settle(1ms);
    ASSERT_TRUE(t.settleUntil([&] { return t.topDialog() == kCash; }));
    EXPECT_EQ(t.dialogs().slot(), DialogService::Slot::Empty);  // the overlay closed
    EXPECT_EQ(holds() - heldBefore, direct ? 0u : 1u);
    EXPECT_EQ(t.nav().currentRoute(), "/payment");
    // The notice's end: the start page alone.
    t.settle(16s);
    ASSERT_TRUE(t.settleUntil([&] { return t.nav().names() == std::vector<std::string>{"/start-order"}; }));
    EXPECT_FALSE(t.openDialogs().contains(kCash));
    // Counted again after the notice has closed, since ending it must not start the counter road a
    // second time.
    EXPECT_EQ(holds() - heldBefore, direct ? 0u : 1u);
  }
}

TEST_F(TabletPaymentTest, ARefusedCounterPaymentShowsOneFailureNoNoticeAndTheCartStays) {
  setStore({{"paymentAdjustmentType", 2}}, {{"acceptCashPmt", true}});
  // This answer stays for each later hold request. With directSendKitchen left out the order takes
  // the hold road, so the click does reach it.
  t.bed.server.replyWith("GET", "/api/order/hold", StandinReply::text("down", 500));
  auto* page = open<PaymentPageController>("/payment");
  ASSERT_TRUE(page);
  ASSERT_TRUE(page->cashPaymentClick());
  t.settle(300ms);
  // Both conditions are needed: the guard is busy while the road runs, and the alert proves that
  // it ended in the refusal and was not merely idle.
  ASSERT_TRUE(t.settleUntil([&] { return !page->guard()->busy() && t.dialogs().alertCount() > 0; }));
  EXPECT_EQ(t.dialogs().slot(), DialogService::Slot::Empty);
  EXPECT_FALSE(t.openDialogs().contains(kCash));
  EXPECT_EQ(t.dialogs().alertCount(), 1);  // the client's report alone
  // The failed request has already been reported, so the page adds nothing of its own; otherwise
  // the guest would have to close two alerts for one failure.
  EXPECT_EQ(failedAlerts(kCounterFailed), 0u);
  EXPECT_EQ(t.nav().currentRoute(), "/payment");
}

TEST_F(TabletPaymentTest, AFalseAnswerNobodyReportedShowsTheCounterFailure) {
  setStore({{"paymentAdjustmentType", 2}}, {{"acceptCashPmt", true}});
  // SetUp has already built a shell with the usual dependencies. It is dropped before the
  // replacement is set, and start() then builds a new one that uses it.
  t.shell.reset();
  // Answers false without making any request, so no alert has been raised when the page gets the
  // answer. That is the one case where it shows its own message.
  t.deps.kioskCashPayment = [](bool, std::string) -> QCoro::Task<bool> { co_return false; };
  t.start();
  auto* page = open<PaymentPageController>("/payment");
  ASSERT_TRUE(page);
  ASSERT_TRUE(page->cashPaymentClick());
  t.settle(300ms);
  ASSERT_TRUE(t.settleUntil([&] { return !page->guard()->busy(); }));
  EXPECT_EQ(failedAlerts(kCounterFailed), 1u);
  EXPECT_FALSE(t.openDialogs().contains(kCash));
  EXPECT_EQ(t.nav().currentRoute(), "/payment");
}

TEST_F(TabletPaymentTest, CancelGoesBackToTheCartWithItsLogLineAndTheSystemBackIsRefused) {
  t.nav().push("/menu");
  auto* page = open<PaymentPageController>("/payment");
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->back());
  page->cancelClick();
  EXPECT_EQ(t.nav().currentRoute(), "/menu");
  // The log line is waited for because it may be written after the route has already changed.
  ASSERT_TRUE(t.settleUntil([&] { return t.logged(PaymentPageController::kCancelLog); }));
}

// ---- the tracking-number page ---------------------------------------------

TEST(TrackingKeypad, RowsAndTheRulesOfTyping) {
  const KeyLayout rows = tablet::trackingKeyRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (KeyRow{VirtualNumberKey::digit("1"), VirtualNumberKey::digit("2"), VirtualNumberKey::digit("3")}));
  EXPECT_EQ(rows[2], (KeyRow{VirtualNumberKey::digit("7"), VirtualNumberKey::digit("8"), VirtualNumberKey::digit("9")}));
  // The blank key fills the left place of the last row, which keeps 0 under the 8 and backspace
  // under the 9.
  EXPECT_EQ(rows[3], (KeyRow{VirtualNumberKey::blank(), VirtualNumberKey::digit("0"), VirtualNumberKey::backspace()}));

  struct Case {
    const char* name;
    QString start;
    std::vector<VirtualNumberKey> keys;
    QString end;
  };
  auto digits = [](const char* s) {
    std::vector<VirtualNumberKey> k;
    for (; *s; ++s) k.push_back(VirtualNumberKey::digit(std::string(1, *s)));
    return k;
  };
  std::vector<VirtualNumberKey> twoThenBack = digits("12");
  twoThenBack.push_back(VirtualNumberKey::backspace());
  std::vector<VirtualNumberKey> longer = digits("9");
  longer.push_back(VirtualNumberKey::backspace());
  longer.push_back(VirtualNumberKey::backspace());
  // The limit of five stops adding but does not cut. From "123456" the 6 is dropped; the stored
  // "12345678" refuses the 9 and loses one character per backspace, ending at "123456", which is
  // still over five.
  const std::vector<Case> cases = {
      {"six digits leave five", "", digits("123456"), "12345"},
      {"backspace on empty", "", {VirtualNumberKey::backspace()}, ""},
      {"backspace after two", "", twoThenBack, "1"},
      {"the blank key", "12", {VirtualNumberKey::blank()}, "12"},
      {"a longer stored number only shrinks", "12345678", longer, "123456"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString text = c.start;
    for (const VirtualNumberKey& k : c.keys) tablet::typeTrackingKey(text, k);
    EXPECT_EQ(text, c.end);
  }
}

TEST_F(TabletPaymentTest, TheTrackingPageShowsTheStoredNumberAndConfirmsByTheSettings) {
  struct Case {
    const char* name;
    Json selfOrder;
    bool cards;
    const char* route;  // nullptr: the counter road
  };
  // With both ways to pay the guest is asked on the payment page. With cards alone the card page
  // opens directly, and with cash alone the counter road starts from this page without asking.
  const std::vector<Case> cases = {
      {"cash and cards", {{"acceptCashPmt", true}}, true, "/payment"},
      {"no cash", {{"acceptCashPmt", false}}, true, "/creditcard"},
      {"no self-order settings", nullptr, true, "/creditcard"},
      {"cash only", {{"acceptCashPmt", true}}, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backToStart();
    setStore({{"paymentAdjustmentType", 2}}, c.selfOrder);
    TabletOrderSetting s = t.holders().tabletOrderMode.value();
    s.acceptCreditCardPayment = c.cards;
    t.holders().tabletOrderMode.set(s);
    t.nav().push("/menu");
    auto* page = open<TrackingNumberPageController>("/tracking-number");
    ASSERT_TRUE(page);
    QPointer<TrackingNumberPageController> held(page);
    for (const char* d : {"4", "2"}) page->press(VirtualNumberKey::digit(d));
    // Taken in each round because the four cases share one server count; the check below wants
    // exactly one tracking request per confirm.
    const std::size_t before = t.requestCount("POST", "/v2/order/tracking");
    ASSERT_TRUE(page->confirmClick());
    if (c.route) {
      ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == c.route; }));
    } else {
      ASSERT_TRUE(t.settleUntil([&] { return t.topDialog() == kCash; }));
      EXPECT_TRUE(t.logged(TrackingNumberPageController::kCashLog));
      t.settle(16s);
      ASSERT_TRUE(t.settleUntil([&] { return t.nav().depth() == 1 && t.nav().currentRoute() == "/start-order"; }));
    }
    EXPECT_EQ(t.requestCount("POST", "/v2/order/tracking") - before, 1u);
    EXPECT_EQ(t.context->currentOrder()->value()->trackingNumber, "42");
    // Opened again for the same order: the number it carries.
    t.nav().push("/tracking-number");
    ASSERT_TRUE(t.nav().top<TrackingNumberPageController>());
    EXPECT_EQ(t.nav().top<TrackingNumberPageController>()->number(), "42");
    // Reset for the next case.
    auto clean = std::make_shared<Order>(*t.context->currentOrder()->value());
    clean->trackingNumber.reset();
    t.context->currentOrder()->set(clean);
  }
}

TEST_F(TabletPaymentTest, AnEmptyConfirmSendsNoTrackingRequestAndAStoredLongNumberShowsWhole) {
  setStore({{"paymentAdjustmentType", 2}}, {{"acceptCashPmt", true}});
  TabletOrderSetting s = t.holders().tabletOrderMode.value();
  s.acceptCreditCardPayment = true;
  t.holders().tabletOrderMode.set(s);
  auto* page = open<TrackingNumberPageController>("/tracking-number");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->number(), "");
  ASSERT_TRUE(page->confirmClick());
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/payment"; }));
  // An empty number is not an error: confirm skips the tracking request and goes straight on to
  // the payment choice.
  EXPECT_EQ(t.requestCount("POST", "/v2/order/tracking"), 0u);

  auto order = std::make_shared<Order>(*t.context->currentOrder()->value());
  // Fourteen characters, of which the field shows the first eleven. A digit is refused because the
  // text is already over the keypad's five, while backspace still works and leaves ten.
  order->trackingNumber = "ABCDEFGHIJKLMN";
  t.context->currentOrder()->set(order);
  auto* again = open<TrackingNumberPageController>("/tracking-number");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->number(), "ABCDEFGHIJK");  // the field's 11
  again->press(VirtualNumberKey::digit("1"));
  EXPECT_EQ(again->number(), "ABCDEFGHIJK");
  again->key(KeyPads::backspaceKey());
  EXPECT_EQ(again->number(), "ABCDEFGHIJ");
}

TEST_F(TabletPaymentTest, ARefusedTrackingOrCounterAnswerLeavesTheTrackingPageOpen) {
  setStore({{"paymentAdjustmentType", 2}}, {{"acceptCashPmt", true}});
  TabletOrderSetting s = t.holders().tabletOrderMode.value();
  s.acceptCreditCardPayment = false;
  t.holders().tabletOrderMode.set(s);
  auto* page = open<TrackingNumberPageController>("/tracking-number");
  ASSERT_TRUE(page);
  page->press(VirtualNumberKey::digit("7"));

  // Only the next tracking request is refused. The second confirm further down passes this step
  // and reaches the hold.
  t.bed.server.replyOnce("POST", "/v2/order/tracking", StandinReply::text("no", 400));
  ASSERT_TRUE(page->confirmClick());
  ASSERT_TRUE(t.settleUntil([&] { return !page->guard()->busy(); }));
  EXPECT_EQ(t.nav().currentRoute(), "/tracking-number");
  // The number goes on the order only after the server has accepted it, and the counter road
  // starts only after that, so this refusal leaves no hold request behind.
  EXPECT_FALSE(t.context->currentOrder()->value()->trackingNumber.has_value());
  EXPECT_EQ(holds(), 0u);
  EXPECT_EQ(t.dialogs().alertCount(), 1);
  // Closed here so that the single alert counted at the end is the one from the failed hold.
  t.dialogs().acceptAlert();

  t.bed.server.replyWith("GET", "/api/order/hold", StandinReply::text("down", 500));
  ASSERT_TRUE(page->confirmClick());
  ASSERT_TRUE(t.settleUntil([&] { return !page->guard()->busy(); }));
  EXPECT_EQ(holds(), 1u);
  EXPECT_EQ(t.dialogs().slot(), DialogService::Slot::Empty);
  EXPECT_FALSE(t.openDialogs().contains(kCash));
  EXPECT_EQ(t.dialogs().alertCount(), 1);
  EXPECT_EQ(t.nav().currentRoute(), "/tracking-number");
}

// ---- the count -------------------------------------------------------------

struct CountdownTest : ::testing::Test {
  // The order of these three members matters: the debouncer is built on the timers and the count
  // on both, so each must exist before the next and outlive it.
  testing::VirtualTimers timers;
  Debouncer debouncer{timers};
  Countdown count{timers, debouncer, nullptr};
  int finished = 0;
  void SetUp() override {
    QObject::connect(&count, &Countdown::finished, [this] { ++finished; });
    count.start();
  }
  void advance(std::chrono::milliseconds by) { testing::settleOn(timers, by); }
};

TEST_F(CountdownTest, WithoutATapItEndsOnceAtTheSixteenthTick) {
  EXPECT_EQ(count.label(), "OK (15 s)");
  advance(1s);
  EXPECT_EQ(count.label(), "OK (14 s)");
  // 15 s have passed and the label reads 0, yet the count has not ended: the end comes with the
  // sixteenth tick at 16 s, which the next steps close in on to the millisecond.
  advance(14s);
  EXPECT_EQ(count.label(), "OK (0 s)");
  EXPECT_EQ(finished, 0);
  advance(999ms);
  EXPECT_EQ(finished, 0);
  advance(1ms);
  EXPECT_EQ(finished, 1);
  advance(10s);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(count.running());
}

// The taps fall at 0, 100 and 200 ms, so the action is due at 500 ms; at 499 ms nothing has
// happened.
TEST_F(CountdownTest, QuickTapsActOnce300msAfterTheLastAndStopTheCount) {
  count.tap();
  advance(100ms);
  count.tap();
  advance(100ms);
  count.tap();
  advance(299ms);
  EXPECT_EQ(finished, 0);
  advance(1ms);
  EXPECT_EQ(finished, 1);
  const int seconds = count.seconds();
  advance(20s);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(count.seconds(), seconds);
}

TEST_F(CountdownTest, ATapInTheLast300msStillActsOnceAndAStoppedCountNever) {
  // The tap falls at 15.8 s and would act at 16.1 s, but the count ends first at 16.0 s. Whichever
  // comes first finishes, and the other adds nothing.
  advance(15s + 800ms);
  count.tap();
  advance(200ms);  // the count's end
  EXPECT_EQ(finished, 1);
  advance(200ms);  // the tap's
  EXPECT_EQ(finished, 1);

  Countdown stopped{timers, debouncer, nullptr};
  int ended = 0;
  QObject::connect(&stopped, &Countdown::finished, [&] { ++ended; });
  stopped.start();
  stopped.tap();
  // Stopping drops the waiting tap as well as the count; 30 s is well past both.
  stopped.stop();
  advance(30s);
  EXPECT_EQ(ended, 0);
}

TEST_F(TabletPaymentTest, TheNoticeShowsTheOrderNumberOnlyWhenThereIsOne) {
  for (const char* number : {"A17", ""}) {
    SCOPED_TRACE(number);
    setTotal(10.0, number);
    BodyDialogScope scope(&t.dialogs());
    // Stays empty until the coroutine returns, which tells "still open" from an answer of false.
    // It is shared because the detached task and the test both hold it.
    auto shown = std::make_shared<std::optional<bool>>();
    // What the task needs is passed as parameters, not captured: captures live in the lambda
    // object, which is gone after this statement, while parameters are kept in the coroutine's
    // frame. The scope goes in by reference, so it has to outlive the task; the wait for the
    // answer below sees to that.
    startDetached([](QPointer<tablet::TabletShell> shell, BodyDialogScope& s,
                     std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
      *out = co_await tablet::showCashNotice(shell, s);
    }(t.shell.get(), scope, shown), "test notice");
    ASSERT_TRUE(t.settleUntil([&] { return t.topDialog() == kCash; }));
    // The notice's controller is reached the way the dialog's page gets it, through the "notice"
    // entry in the properties of the last dialog opened.
    auto* notice = qobject_cast<tablet::CashNotice*>(
        t.dialogs().dialogs().back().toMap()["properties"].toMap()["notice"].value<QObject*>());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->orderNumber(), number);
    // A tap beside it does nothing; its button ends it.
    t.dialogs().barrierTapped(t.dialogs().topId());
    t.settle();
    EXPECT_EQ(t.topDialog(), kCash);
    notice->countdown()->tap();
    t.settle(300ms);
    ASSERT_TRUE(t.settleUntil([&] { return shown->has_value(); }));
    EXPECT_TRUE(**shown);
    EXPECT_FALSE(t.openDialogs().contains(kCash));
  }
}

}  // namespace
}  // namespace kelth::tablet_payment_tests
