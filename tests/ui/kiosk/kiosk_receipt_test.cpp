// The kiosk's tip page, tracking-number page, receipt choice, receipt by
// text or e-mail and the completion pages: their controllers against the
// stand-in local server (the sample store) and the e-receipt stand-in, on
// virtual time.

#include <gtest/gtest.h>

#include "core/event/timer_source.h"
#include "payments/notifier/surcharge_discount.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/settings/self_order_setting.h"
#include "records/stored_records.h"
#include "services/order/current_order.h"
#include "services/print/send_e_receipt.h"
#include "services/store/store_data.h"
#include "standin/ereceipt_standin.h"
#include "standin/sample_store_data.h"
#include "standin/standin_reply.h"
#include "ui/controls/number_keys.h"
#include "ui/kiosk/kiosk_receipt_pages.h"
#include "ui/kiosk/kiosk_routes.h"
#include "tests/ui/kiosk/kiosk_test_support.h"
#include "ui/kiosk/start_order_controller.h"
#include "ui/kiosk/table_number_page.h"
#include "ui/kiosk/tip_input_page.h"

namespace kelth::kiosk_receipt_tests {
namespace {

using standin::StandinReply;
using std::chrono::milliseconds;
using testing::KioskBed;

// The pages take keys as QVariant through numberKey, so the tests build the same value here. The
// text is the digit itself, as in "7".
QVariantMap padDigit(const char* d) { return keyToVariant(VirtualNumberKey::digit(d)); }
QVariantMap padBackspace() { return keyToVariant(VirtualNumberKey::backspace()); }

// The defaulted comparison lets a test check the whole list of sent receipts in one EXPECT_EQ,
// which also catches an extra or missing send.
struct SentReceipt {
  std::string contact, channel, orderId;
  bool operator==(const SentReceipt&) const = default;
};

// Printing and sending are replaced by recorders, so a test reads what was asked for from printed
// and sent and decides itself, through outcomes, how a send ends.
struct KioskReceiptTest : ::testing::Test {
  // The order matters: the recorders go into deps before start(), then the store is loaded and the
  // start screen settles, and only then is the order made that the tests work on.
  void SetUp() override {
    k.deps.printOrder = [this](std::shared_ptr<const Order> order) { return print(order); };
    k.deps.sendEReceipt = [this](std::string contact, std::string channel, std::string orderId,
                                 std::function<void(bool)> outcome) {
      // The callback is kept, not called. The page therefore stays in its sending state until a
      // test calls outcomes[n] with true or false.
      outcomes.push_back(std::move(outcome));
      return send(contact, channel, orderId);
    };
    k.loadStore();
    k.start();
    // The start screen's own store load is over before a test changes the store.
    if (auto* start = k.nav().top<StartOrderController>()) ASSERT_TRUE(k.settleUntil([&] { return !start->loading(); }));
    // Kept apart from the order held by the terminal, so a test can still check which order was
    // printed or sent after the held one has been replaced.
    orderId = k.createOrder();
  }
  // A QCoro task runs at once up to its first suspension and there is none here, so the order is
  // already in printed when the call returns.
  QCoro::Task<> print(std::shared_ptr<const Order> order) {
    printed.push_back(order);
    co_return;
  }
  // Finishing this task says nothing about delivery; the result travels only through the stored
  // callback. Tests can therefore read sent straight after confirmClick, without settling.
  QCoro::Task<> send(std::string contact, std::string channel, std::string id) {
    sent.push_back({contact, channel, id});
    co_return;
  }
  // The store data with these changes, loaded again.
  void changeStore(const std::function<void(Json&)>& change) {
    // Each call starts again from the untouched sample, so changes do not add up: a second call
    // drops what the first one set. All the settings a test needs together belong in one call.
    Json data = standin::sampleStoreData();
    change(data);
    k.bed.server.store().table("data") = data;
    k.loadStore();
  }
  // The first placed item of the sample menu, added on the stand-in.
  void addLine() {
    // Needs the store data to be loaded. A failed ASSERT leaves only this helper, and the calling
    // test goes on without the item.
    const auto& items = k.context->storeData()->menuTables()->menuBookItems;
    ASSERT_FALSE(items.empty());
    testing::runTask(k.context->orderServiceProvider()->addItem(items.front()));
  }
  std::shared_ptr<const Order> order() { return k.context->currentOrder()->value(); }
  // The held order is shared and const, so it is copied, changed and set as a new value. Pointers
  // taken earlier, such as those in printed, keep their old contents. An order must be held when
  // this is called.
  void changeOrder(const std::function<void(Order&)>& change) {
    auto copy = std::make_shared<Order>(*order());
    change(*copy);
    k.context->currentOrder()->set(copy);
  }
  template <class C>
  C* screenController() {
    // Screens opened with arguments sit inside a KioskScreenHolder, so the top controller is the
    // holder and not the page. The result is null when the top is no holder or holds another type.
    auto* holder = qobject_cast<KioskScreenHolder*>(k.nav().topController());
    return holder ? qobject_cast<C*>(holder->screenController()) : nullptr;
  }
  // The method travels with the pushed screen and decides where confirm leads. Each call opens a
  // further tip page on top of the stack with its own, empty choice.
  TipInputPageController& openTip(const char* method = "creditCard") {
    k.nav().push("/tip-input", QVariant::fromValue(tipInputScreen(*k.shell, method)));
    auto* page = screenController<TipInputPageController>();
    EXPECT_TRUE(page);
    return *page;
  }
  // The tip is sent in the query, not in a body. A request without it becomes NaN, which equals
  // nothing, so the comparison in the test fails and std::stod does not throw.
  std::vector<double> tipRequests() {
    std::vector<double> out;
    for (const auto& r : k.bed.server.requestsTo("POST", "/api/order/tips"))
      out.push_back(std::stod(r.queryValue("tips").value_or("nan")));
    return out;
  }
  // Reads the flag in the tile data that is shown, not selection(), so a tile left marked after
  // the choice has moved on is noticed.
  std::vector<int> selectedTiles(const TipInputPageController& page) {
    std::vector<int> out;
    for (const QVariant& t : page.tiles())
      if (t.toMap()["selected"].toBool()) out.push_back(t.toMap()["index"].toInt());
    return out;
  }

  KioskBed k;
  std::string orderId;
  // Holds the very objects handed to the printer, one entry per print, so the size also shows that
  // nothing was printed twice.
  std::vector<std::shared_ptr<const Order>> printed;
  std::vector<SentReceipt> sent;
  // One callback per send, in the same order as sent: outcomes[1] ends the send recorded in
  // sent[1].
  std::vector<std::function<void(bool)>> outcomes;
};

// ---- The tip page ----

TEST_F(KioskReceiptTest, TheTipPageOpensWithNothingChosenAndStoresATipOfZero) {
  addLine();
  changeStore([](Json& d) { d["tipsSetting"].update({{"paymentAdjustmentType", 0}, {"ccSurchargeFlag", 1},
                                                     {"ccSurchargeValue", 1.5}}); });
  // Taken before the page opens, as the base to which the page is expected to add the surcharge.
  const double total = order()->totalAmount;
  ASSERT_GT(total, 0);
  TipInputPageController& page = openTip();
  EXPECT_EQ(page.paymentMethod(), "creditCard");
  // Nothing chosen counts as a typed amount of 0, which is not the same as kNoTip: the amounts are
  // equal, but only kNoTip marks the no-tip button.
  EXPECT_EQ(page.selection(), (TipInputPageController::Selection{std::nullopt, 0.0, TipInputPageController::kTyped}));
  EXPECT_EQ(page.entryText(), "$ 0.00");
  EXPECT_EQ(page.tipText(), "0.00");
  EXPECT_FALSE(page.noTipSelected());
  EXPECT_TRUE(selectedTiles(page).empty());
  // The sample's four percentages above its threshold of 0.
  ASSERT_EQ(page.tiles().size(), 4);
  EXPECT_EQ(page.tiles()[0].toMap()["percent"], "15%");
  EXPECT_TRUE(page.tiles()[0].toMap()["amount"].toString().startsWith("$"));
  // The adjustment was worked out at opening: the total carries the surcharge.
  EXPECT_GE(page.adjustmentRequests(), 1);
  // The expected surcharge is the configured 1.5 itself, so the page must show the order's total
  // plus 1.5 with no tip added yet.
  EXPECT_DOUBLE_EQ(k.context->surchargeDiscountNotifierProvider()->value().surcharge, 1.5);
  EXPECT_NEAR(page.total(), total + 1.5, 1e-9);
  // confirmClick only reports that the confirm was started. The request and the page change come
  // later, which is why the route is awaited.
  ASSERT_TRUE(page.confirmClick());
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/creditcard"; }));
  // Confirming without a choice still posts a tip, exactly one, with the value 0.
  EXPECT_EQ(tipRequests(), std::vector<double>{0.0});
}

// Back on the tip page after a card payment that failed: the order holds the
// tip chosen then, and the tip chosen now replaces it in the total.
TEST_F(KioskReceiptTest, ATipChosenAgainReplacesTheOneTheOrderHolds) {
  addLine();
  TipInputPageController& first = openTip();
  // The total without any tip, used below as the base for both the held and the new tip.
  const double before = first.total();
  k.nav().pop();
  // The tip goes in through the order service, as an earlier confirm would have left it, so the
  // held total now contains 5.26.
  testing::runTask(k.context->orderServiceProvider()->setTip(5.26));
  ASSERT_NEAR(order()->totalAmount, before + 5.26, 1e-9);
  TipInputPageController& page = openTip();
  // The page takes the held tip out of the total: (before + 5.26) - 5.26 + 0 gives before.
  // Otherwise the guest would see both tips added up.
  EXPECT_NEAR(page.total(), before, 1e-9);
  ASSERT_FALSE(page.tiles().isEmpty());
  // The tile's own index is passed back, as a tap on it would do, so the test does not assume that
  // index and position are equal.
  page.tipClick(page.tiles()[0].toMap()["index"].toInt());
  EXPECT_NEAR(page.total(), before + page.selection().amount, 1e-9);
}

TEST_F(KioskReceiptTest, TypedDigitsShowAtOnceAndTakeEffectThirtyMillisecondsLater) {
  addLine();
  TipInputPageController& page = openTip();
  const double total = page.total();
  const int before = page.adjustmentRequests();
  // Digits enter from the right as cents: 1 gives 0.01, then 0.12, then 1.23. All three arrive
  // before the wait ends, so they take effect as one amount.
  for (const char* d : {"1", "2", "3"}) page.numberKey(padDigit(d));
  EXPECT_EQ(page.entryText(), "$ 1.23");
  // One millisecond short of the wait: the field already shows 1.23 while the selection, and with
  // it the total, still stands at 0.
  k.settle(milliseconds(29));
  EXPECT_DOUBLE_EQ(page.selection().amount, 0.0);
  k.settle(milliseconds(1));
  EXPECT_EQ(page.selection(), (TipInputPageController::Selection{std::nullopt, 1.23, TipInputPageController::kTyped}));
  EXPECT_EQ(page.tipText(), "1.23");
  EXPECT_NEAR(page.total(), total + 1.23, 1e-9);
  // A new tip amount makes the page work out the payment adjustment again; the exact number of
  // requests is left open.
  EXPECT_GT(page.adjustmentRequests(), before);
  // Backspace drops the last cent digit, so 123 cents become 12, and waits 30 ms to take effect
  // just like a digit.
  page.numberKey(padBackspace());
  EXPECT_EQ(page.entryText(), "$ 0.12");
  k.settle(milliseconds(30));
  EXPECT_DOUBLE_EQ(page.selection().amount, 0.12);
  // Twelve cents become 1 and then 0, which brings the field to its lowest value for the check
  // that follows.
  page.backSpaceClick();
  page.backSpaceClick();
  EXPECT_EQ(page.entryText(), "$ 0.00");
  k.settle(milliseconds(30));
  // At $ 0.00 the key does nothing: no wait starts.
  const std::size_t waits = k.timers.pending();
  page.backSpaceClick();
  EXPECT_EQ(k.timers.pending(), waits);
  EXPECT_EQ(page.entryText(), "$ 0.00");
  // The entry stops at 999,999,999 cents.
  for (int i = 0; i < 11; ++i) page.numberClick("9");
  // The ninth 9 reaches the limit and the last two taps change nothing; the amount neither wraps
  // nor loses its leading digits.
  EXPECT_EQ(page.entryText(), "$ 9,999,999.99");
  // Typing works on the page alone. The server hears of a tip only on confirm.
  EXPECT_TRUE(tipRequests().empty());
}

TEST_F(KioskReceiptTest, ASuggestionOrNoTipAfterTypingClearsTheFieldAndStays) {
  addLine();
  TipInputPageController& page = openTip();
  // Copied before any tap, so the later comparisons use the amounts as they were first offered.
  const auto suggestions = page.suggestions();
  ASSERT_EQ(suggestions.size(), 4u);
  page.numberClick("5");
  k.settle(milliseconds(30));
  page.numberClick("0");  // its wait still runs when the tile is tapped
  // The tap must end the wait still running for the typed $ 0.50. If it survived, it would replace
  // the chosen tile 30 ms later, which is why the test then waits 100 ms before it looks at the
  // selection.
  page.tipClick(2);
  EXPECT_EQ(page.entryText(), "$ 0.00");
  k.settle(milliseconds(100));
  EXPECT_EQ(page.selection().index, 2);
  EXPECT_EQ(page.selection().percent, suggestions[2].percent);
  EXPECT_DOUBLE_EQ(page.selection().amount, suggestions[2].amount);
  EXPECT_EQ(selectedTiles(page), std::vector<int>{2});
  EXPECT_FALSE(page.noTipSelected());

  // Typing after a suggestion takes the mark off the tile once the wait is over, so no tile and
  // typed amount count together.
  page.numberClick("7");
  k.settle(milliseconds(30));
  EXPECT_TRUE(selectedTiles(page).empty());
  // The same rule as for a tile: the field is emptied and the choice is still "no tip" after the
  // typing wait would have ended.
  page.noTipClick();
  k.settle(milliseconds(100));
  EXPECT_EQ(page.entryText(), "$ 0.00");
  EXPECT_EQ(page.selection(), (TipInputPageController::Selection{std::nullopt, 0.0, TipInputPageController::kNoTip}));
  EXPECT_TRUE(page.noTipSelected());
  EXPECT_TRUE(selectedTiles(page).empty());

  page.tipClick(1);
  ASSERT_TRUE(page.confirmClick());
  EXPECT_FALSE(page.confirmClick());  // one at a time
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/creditcard"; }));
  ASSERT_EQ(tipRequests().size(), 1u);
  EXPECT_NEAR(tipRequests()[0], suggestions[1].amount, 1e-9);
  // The confirmed tip must also be on the order the terminal holds, since the payment page that
  // follows works with that order.
  EXPECT_NEAR(order()->tipsAmount, suggestions[1].amount, 1e-9);
}

TEST_F(KioskReceiptTest, AtOrBelowTheThresholdFourFixedAmountsWithoutPercent) {
  changeStore([](Json& d) {
    // The threshold is far above the one item's price, so the fixed amounts apply. The fourth
    // amount is not set here and is expected as $0.00, like the third with its explicit 0: such
    // tiles stay in place.
    d["tipsSetting"].update({{"tipsThreshold", 1000}, {"tip1Amt", 1}, {"tip2Amt", 2.5}, {"tip3Amt", 0}});
  });
  addLine();
  TipInputPageController& page = openTip();
  // Both texts are compared in one list, which also checks the order of the tiles. The empty first
  // text means that no percentage is shown.
  std::vector<std::pair<QString, QString>> tiles;
  for (const QVariant& t : page.tiles()) tiles.push_back({t.toMap()["percent"].toString(), t.toMap()["amount"].toString()});
  EXPECT_EQ(tiles, (std::vector<std::pair<QString, QString>>{{"", "$1.00"}, {"", "$2.50"}, {"", "$0.00"}, {"", "$0.00"}}));
}

TEST_F(KioskReceiptTest, TheKindDecidesWhereConfirmGoesAndARefusedTipStays) {
  addLine();
  TipInputPageController& qr = openTip("qrcode");
  // One typed digit is two cents, so 0.02 is the tip expected at the server and on the order.
  qr.numberClick("2");
  k.settle(milliseconds(30));
  ASSERT_TRUE(qr.confirmClick());
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/qrcodePay"; }));
  EXPECT_EQ(tipRequests(), std::vector<double>{0.02});
  EXPECT_NEAR(order()->tipsAmount, 0.02, 1e-9);

  TipInputPageController& other = openTip("cash");
  ASSERT_TRUE(other.confirmClick());
  // This method opens no further page, so there is no route to wait for; the end of the work is
  // read from the guard instead.
  ASSERT_TRUE(k.settleUntil([&] { return !other.guard()->busy(); }));
  // The tip is stored even though no page follows: one request from the first page and one from
  // this one.
  EXPECT_EQ(tipRequests().size(), 2u);
  EXPECT_EQ(k.nav().currentRoute(), "/tip-input");

  // A refused tip: the client's toast, and the guest stays to choose again.
  k.bed.server.replyWith("POST", "/api/order/tips", StandinReply::text("down", 500));
  TipInputPageController& card = openTip("creditCard");
  ASSERT_TRUE(card.confirmClick());
  ASSERT_TRUE(k.settleUntil([&] { return !card.guard()->busy(); }));
  EXPECT_EQ(k.nav().currentRoute(), "/tip-input");
  // The message may arrive after the guard is free, so it is awaited separately. A toast or an
  // alert will do, and the route is checked again afterwards because showing it must not move the
  // guest.
  EXPECT_TRUE(k.settleUntil([&] { return k.dialogs().toastVisible() || k.dialogs().alertCount() > 0; }))
      << k.dialogs().toastText().toStdString();
  EXPECT_EQ(k.nav().currentRoute(), "/tip-input");
}

TEST_F(KioskReceiptTest, WithoutATipsSettingTheTipPageHasNoTilesButStillTakesATip) {
  changeStore([](Json& d) { d.erase("tipsSetting"); });
  // No item was added, so this also covers a tip on an empty order.
  TipInputPageController& page = openTip();
  EXPECT_TRUE(page.tiles().isEmpty());
  page.numberClick("1");
  k.settle(milliseconds(30));
  EXPECT_DOUBLE_EQ(page.selection().amount, 0.01);
  ASSERT_TRUE(page.confirmClick());
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/creditcard"; }));
}

// ---- The tracking-number page ----

struct KioskTrackingTest : KioskReceiptTest {
  // This page is opened by its route without arguments, so its controller is the top one itself
  // and needs no look inside a holder.
  TableNumberPageController& openTracking() {
    k.nav().push("/tracking-number");
    auto* page = k.nav().top<TableNumberPageController>();
    EXPECT_TRUE(page);
    return *page;
  }
  std::vector<std::string> trackingNumbers() {
    std::vector<std::string> out;
    for (const auto& r : k.bed.server.requestsTo("POST", "/v2/order/tracking")) out.push_back(r.json()["trackingNumber"].get<std::string>());
    return out;
  }
};

TEST_F(KioskTrackingTest, FiveDigitsAtMostAndBackspace) {
  TableNumberPageController& page = openTracking();
  page.numberKey(padBackspace());
  EXPECT_EQ(page.number(), "");
  // Six digits are typed and the sixth, 3, is dropped. The 0 inside stays because the number is
  // kept as text.
  for (const char* d : {"4", "0", "7", "1", "9", "3"}) page.numberKey(padDigit(d));
  EXPECT_EQ(page.number(), "40719");
  // With five digits in, neither enter nor the double-zero key may change the number; enter does
  // not confirm here either.
  page.numberKey(keyToVariant(VirtualNumberKey::enter()));
  page.numberKey(keyToVariant(VirtualNumberKey::digit("00")));
  EXPECT_EQ(page.number(), "40719");
  page.numberKey(padBackspace());
  EXPECT_EQ(page.number(), "4071");
}

TEST_F(KioskTrackingTest, ConfirmStoresTheNumberThenTakesThePaymentRoad) {
  // One row per payment setup: what the store and the device allow, what the guest types, and the
  // page and counter request that must follow. The rows share one terminal, so each pass sets
  // everything it depends on.
  struct Case {
    const char* name;
    std::optional<bool> cash;
    // Kept in the device's own settings store, unlike the cash flag, which comes with the store
    // data.
    std::optional<bool> card;  // none: not in the settings store
    bool directSend;
    const char* number;
    std::string route;
    const char* counterRequest;  // the counter road's request, or none
  };
  // Cards are looked at first: with cards, cash decides between the payment choice and the tip
  // page. Without cards the order goes to the counter whatever the cash flag says, and directSend
  // picks sending over holding.
  const std::vector<Case> cases = {
      {"cash and cards: the choice", true, true, false, "12", "/payment", nullptr},
      {"cards only: the tip", false, true, false, "345", "/tip-input", nullptr},
      {"no card flag counts as cards", false, std::nullopt, false, "", "/tip-input", nullptr},
      {"cash without cards: held at the counter", true, false, false, "7", "/cash-complete", "/api/order/hold"},
      {"no cards, no cash: still the counter, sent", false, false, true, "", "/cash-complete", "/api/details/send/all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    changeStore([&](Json& d) {
      if (c.cash) d["selfOrderSetting"]["acceptCashPmt"] = *c.cash;
      else d["selfOrderSetting"].erase("acceptCashPmt");
      d["selfOrderSetting"]["directSendKitchen"] = c.directSend;
    });
    // changeStore does not touch this setting, so it would carry over from the row before. It is
    // written or removed on each pass.
    if (c.card) k.bed.storage->store().putBool("acceptCreditCardPayment", *c.card);
    else k.bed.storage->store().remove("acceptCreditCardPayment");
    // A fresh order for each row, because the previous row may already have held or sent its own.
    const std::string id = k.createOrder("stay");
    addLine();
    // Cleared after the order and item are made, so the counts below cover only what confirm
    // itself requests.
    k.bed.server.clearRequests();
    TableNumberPageController& page = openTracking();
    for (const char* d = c.number; *d; ++d) page.numberKey(padDigit(std::string(1, *d).c_str()));
    ASSERT_TRUE(page.confirmClick());
    ASSERT_TRUE(k.settleUntil([&] { return !page.guard()->busy(); }));
    EXPECT_EQ(k.nav().currentRoute(), c.route);
    // An empty number is allowed: confirm goes on but posts no tracking request.
    if (*c.number) EXPECT_EQ(trackingNumbers(), std::vector<std::string>{c.number});
    else EXPECT_TRUE(trackingNumbers().empty());
    // Both counter requests are counted in every row, so taking the wrong one, or both, fails as
    // well. Holding is a GET and sending is a POST.
    for (const char* counter : {"/api/order/hold", "/api/details/send/all"}) {
      const bool expected = c.counterRequest && std::string(c.counterRequest) == counter;
      EXPECT_EQ(k.requestCount(counter == std::string("/api/order/hold") ? "GET" : "POST", counter), expected ? 1u : 0u)
          << counter;
    }
    // The guest never chose a method on this road, so the tip page must be opened for cards by the
    // tracking page.
    if (c.route == "/tip-input") {
      auto* holder = qobject_cast<KioskScreenHolder*>(k.nav().topController());
      ASSERT_TRUE(holder);
      EXPECT_EQ(holder->name(), "TipInputPage");
      EXPECT_EQ(holder->properties()["paymentMethod"], "creditCard");
    }
    // The number is compared on the held order only where the guest still has to pay; the counter
    // rows rely on the request checked above.
    if (*c.number && c.route != "/cash-complete") EXPECT_EQ(order()->trackingNumber.value_or(""), c.number);
    EXPECT_FALSE(k.dialogs().keyedOpen());
    // Drops the pages this row opened, so the next row does not start on top of them.
    k.nav().replaceAll("/menu");
    k.settle();
  }
}

TEST_F(KioskTrackingTest, ARefusedCounterPaymentPrintsOnceAndSendsTheGuestToTheCounter) {
  changeStore([](Json& d) { d["selfOrderSetting"]["acceptCashPmt"] = true; });
  k.bed.storage->store().putBool("acceptCreditCardPayment", false);
  addLine();
  // Set on the held order so that the dialog can be shown to take its number from there.
  changeOrder([](Order& o) { o.sequenceNumber = 42; });
  k.bed.server.replyWith("GET", "/api/order/hold", StandinReply::text("down", 500));
  k.nav().push("/menu");
  TableNumberPageController& page = openTracking();
  ASSERT_TRUE(page.confirmClick());
  ASSERT_TRUE(k.settleUntil([&] { return k.dialogs().keyedOpen(); }));
  EXPECT_EQ(k.topDialog(), "qrc:/Kelth/Kiosk/CashPaymentFailedDialog.qml");
  EXPECT_EQ(k.dialogs().dialogs().back().toMap()["properties"].toMap()["sequenceNumber"], 42);
  // The receipt is printed by the time the dialog shows, so the guest already has the paper to
  // take to the counter.
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0]->id, orderId);
  // A tap outside the dialog must not close it: the guest has to acknowledge that the payment has
  // to be made at the counter.
  k.dialogs().barrierTapped(k.dialogs().topId());
  k.settle();
  EXPECT_TRUE(k.dialogs().keyedOpen());
  EXPECT_EQ(k.nav().currentRoute(), "/tracking-number");
  k.dialogs().closeKeyed(true);
  // Only closing the dialog ends the visit, and it clears the whole stack, not just the tracking
  // page. Printing is not repeated by it.
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().depth() == 1 && k.nav().currentRoute() == "/start-order"; }));
  EXPECT_EQ(printed.size(), 1u);
  // Neither unlocked nor voided here.
  EXPECT_EQ(k.requestCount("GET", "/api/order/unlock"), 0u);
  EXPECT_TRUE(k.bed.server.requestsTo("POST", "/api/order/void").empty());
}

// ---- The receipt choice ----

TEST(KioskReceiptKinds, TheOfferedFormsInButtonOrder) {
  // Builds a setting with just these entries. The kinds are returned by value, so the local
  // setting may go out of scope.
  const auto kinds = [](Json options) {
    SelfOrderSetting s;
    for (const Json& o : options) s.receiptOptions.push_back(o);
    return kioskReceiptKinds(&s);
  };
  // Code 0 stands for email, 1 for text and 2 for print. In the mixed list below, 2, 0, 1, 2 comes
  // out as text, email, print: the order is fixed and a repeated code gives one button.
  EXPECT_EQ(kinds(Json::array({{{"receiptOption", 0}}, {{"receiptOption", 2}}})), (QStringList{"email", "print"}));
  EXPECT_EQ(kinds(Json::array()), QStringList{});
  EXPECT_EQ(kinds(Json::array({{{"receiptOption", 2}}, {{"receiptOption", 0}}, {{"receiptOption", 1}}, {{"receiptOption", 2}}})),
            (QStringList{"text", "email", "print"}));
  // Entries that name no form offer nothing.
  EXPECT_EQ(kinds(Json::array({{{"receiptOption", 3}}, {{"receiptOption", "1"}}, 1, {{"other", 0}}})), QStringList{});
  // Without a self-order setting nothing is offered, and the null pointer is accepted.
  EXPECT_EQ(kioskReceiptKinds(nullptr), QStringList{});
}

TEST_F(KioskReceiptTest, TheReceiptChoiceShowsThePointsForAMemberAndLeadsOn) {
  k.nav().push("/receipt");
  auto* page = k.nav().top<ReceiptPageController>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->kinds(), (QStringList{"text", "email", "print"}));
  EXPECT_FALSE(page->member());
  // The page is already open, so the change to true shows that membership is read from the current
  // order on each call and not kept from opening.
  changeOrder([](Order& o) { o.customerID = "cu-1"; });
  EXPECT_TRUE(page->member());

  page->receiptSelectClick("text");
  ASSERT_EQ(k.nav().currentRoute(), "/textOrEmail");
  auto* text = screenController<TextOrEmailPageController>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->channel(), "text");
  EXPECT_TRUE(text->textView());
  // One choice per page.
  page->receiptSelectClick("print");
  EXPECT_TRUE(printed.empty());
  // Start screen, receipt page and text page: the ignored second choice has opened nothing.
  EXPECT_EQ(k.nav().depth(), 3);

  // A new receipt page is needed because the first one has used up its choice while the text page
  // lies over it.
  k.nav().push("/receipt");
  page = k.nav().top<ReceiptPageController>();
  page->receiptSelectClick("print");
  // The completion page is there at once, while the print is awaited separately: leaving the page
  // does not depend on the printer.
  EXPECT_EQ(k.nav().currentRoute(), "/order-complete");
  ASSERT_TRUE(k.settleUntil([&] { return printed.size() == 1; }));
  EXPECT_EQ(printed[0]->id, orderId);

  // No forms offered: no button, and a choice does nothing.
  changeStore([](Json& d) { d["selfOrderSetting"].erase("receiptOptions"); });
  k.nav().push("/receipt");
  page = k.nav().top<ReceiptPageController>();
  EXPECT_TRUE(page->kinds().isEmpty());
  page->receiptSelectClick("print");
  EXPECT_EQ(k.nav().currentRoute(), "/receipt");
  EXPECT_EQ(printed.size(), 1u);
}

// ---- The receipt by text or e-mail ----

struct KioskTextOrEmailTest : KioskReceiptTest {
  // Goes through the receipt page as a guest would, so that page lies beneath and the order's
  // contact is read at this moment. Changes to the order must be made before.
  TextOrEmailPageController& open(const char* channel) {
    k.nav().push("/receipt");
    k.nav().top<ReceiptPageController>()->receiptSelectClick(channel);
    auto* page = screenController<TextOrEmailPageController>();
    EXPECT_TRUE(page);
    return *page;
  }
  void type(TextOrEmailPageController& page, const char* digits) {
    for (const char* d = digits; *d; ++d) page.numberKey(padDigit(std::string(1, *d).c_str()));
  }
};

TEST_F(KioskTextOrEmailTest, ThePhoneOpensFormattedOnlyForTenDigitsAndTheEmailAsStored) {
  // The digits must number exactly ten: nine and eleven give an empty field, and so does
  // "555-123-45", which has ten characters but only eight digits.
  const std::vector<std::pair<std::string, QString>> phones = {
      {"5551234567", "555-123-4567"}, {"555123456", ""}, {"55512345678", ""}, {"555-123-45", ""}, {"", ""}};
  for (const auto& phone : phones) {
    const std::string stored = phone.first;
    const QString shown = phone.second;
    SCOPED_TRACE(stored);
    changeOrder([&](Order& o) {
      o.customerPhone = stored;
      o.customerEmail = "ana@example.com";
    });
    // The controllers are built directly on the shell, without navigation, because only the values
    // they take over at construction matter here.
    TextOrEmailPageController text(*k.shell, "text");
    EXPECT_EQ(text.phone(), shown);
    TextOrEmailPageController mail(*k.shell, "email");
    EXPECT_FALSE(mail.textView());
    EXPECT_EQ(mail.email()->text(), "ana@example.com");
  }
  changeOrder([](Order& o) {
    o.customerPhone.reset();
    o.customerEmail.reset();
  });
  EXPECT_EQ(TextOrEmailPageController(*k.shell, "text").phone(), "");
  // A channel that is not "text" is treated as the e-mail form, so an unknown one does not show
  // the number pad.
  EXPECT_EQ(TextOrEmailPageController(*k.shell, "other").email()->text(), "");
  EXPECT_FALSE(TextOrEmailPageController(*k.shell, "other").textView());
}

TEST_F(KioskTextOrEmailTest, ThePhoneMaskShapesEachDigitAndBackspaceOnlyDrops) {
  TextOrEmailPageController& page = open("text");
  type(page, "123");
  EXPECT_EQ(page.phone(), "123");
  // The dash comes with the digit that needs it: after three digits there is none, and the fourth
  // adds both the dash and itself.
  type(page, "4");
  EXPECT_EQ(page.phone(), "123-4");
  // Backspace removes one character and does not shape the rest again, so the dash is left behind
  // and takes a tap of its own.
  page.backSpaceClick();
  EXPECT_EQ(page.phone(), "123-");
  page.numberKey(padBackspace());
  EXPECT_EQ(page.phone(), "123");
  // Seven of these eight digits fill the number to ten; the last, 1, is dropped.
  type(page, "45678901");
  EXPECT_EQ(page.phone(), "123-456-7890");
  // Five taps remove 0, 9, 8, 7 and then the dash, leaving "123-456".
  page.backSpaceClick();
  page.backSpaceClick();
  page.backSpaceClick();
  page.backSpaceClick();
  page.backSpaceClick();
  EXPECT_EQ(page.phone(), "123-456");
  type(page, "9");
  EXPECT_EQ(page.phone(), "123-456-9");
  // Nine characters are left, so the last three taps meet an empty field and must do nothing.
  for (int i = 0; i < 12; ++i) page.backSpaceClick();
  EXPECT_EQ(page.phone(), "");
  type(page, "55512345678");
  EXPECT_EQ(page.phone(), "555-123-4567");
}

TEST_F(KioskTextOrEmailTest, ConfirmValidatesThenSendsAsShownAndOpensTheOrderComplete) {
  TextOrEmailPageController& page = open("text");
  page.confirmClick("text");
  EXPECT_EQ(page.error(), "kiosk.textEmail.enterYourNumber");
  // Nine digits: no longer empty, so the message changes from asking for a number to calling it
  // invalid, and still nothing is sent.
  type(page, "555123456");
  page.confirmClick("text");
  EXPECT_EQ(page.error(), "kiosk.textEmail.validateYourNumber");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(k.nav().currentRoute(), "/textOrEmail");
  type(page, "7");
  page.confirmClick("text");
  // A valid confirm clears the old message, and the number goes out with its dashes, just as the
  // guest sees it.
  EXPECT_EQ(page.error(), "");
  EXPECT_EQ(sent, (std::vector<SentReceipt>{{"555-123-4567", "text", orderId}}));
  // The page waits for the outcome and refuses a second confirm meanwhile.
  EXPECT_TRUE(page.sending());
  EXPECT_EQ(page.outcome(), "");
  page.confirmClick("text");
  EXPECT_EQ(sent.size(), 1u);
  ASSERT_EQ(outcomes.size(), 1u);
  // The test plays the sender's answer. The success text appears at once, but the page stays for
  // kSentShown so that the guest can read it.
  outcomes[0](true);
  EXPECT_EQ(page.outcome(), TextOrEmailPageController::kSent);
  EXPECT_EQ(k.nav().currentRoute(), "/textOrEmail");
  k.settle(TextOrEmailPageController::kSentShown);
  EXPECT_EQ(k.nav().currentRoute(), "/order-complete");
}

// A receipt that did not go out says so and may be sent again.
TEST_F(KioskTextOrEmailTest, AReceiptNotSentSaysSoAndConfirmSendsAgain) {
  TextOrEmailPageController& page = open("email");
  page.email()->setText("ana@example.com");
  page.confirmClick("email");
  ASSERT_EQ(outcomes.size(), 1u);
  outcomes[0](false);
  EXPECT_EQ(page.outcome(), TextOrEmailPageController::kNotSent);
  EXPECT_FALSE(page.sending());
  // Waits as long as a success would be shown, to prove that a failure starts no move to the
  // completion page.
  k.settle(TextOrEmailPageController::kSentShown);
  EXPECT_EQ(k.nav().currentRoute(), "/textOrEmail");
  page.confirmClick("email");
  ASSERT_EQ(outcomes.size(), 2u);
  // The second confirm clears the old failure text while the new send is running.
  EXPECT_EQ(page.outcome(), "");
  outcomes[1](true);
  k.settle(TextOrEmailPageController::kSentShown);
  EXPECT_EQ(k.nav().currentRoute(), "/order-complete");
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(KioskTextOrEmailTest, TheEmailIsValidatedOnConfirmOnly) {
  // Refused are a domain without an ending, a double @, a space inside, a dot right before the @,
  // a trailing space, which is not trimmed, and a letter outside ASCII.
  const std::vector<std::pair<QString, bool>> addresses = {
      {"ana@example.com", true},      {"ana.b-c+d@mail.example.co.uk", true}, {"a_1@x.io", true},
      {"ana@example", false},         {"ana@@example.com", false},            {"Ana B@example.com", false},
      {"ana.@example.com", false},    {"ana@example.com ", false},           {"ñu@example.com", false}};
  for (const auto& [address, valid] : addresses) EXPECT_EQ(TextOrEmailPageController::validEmail(address), valid) << address.toStdString();

  TextOrEmailPageController& page = open("email");
  page.confirmClick("email");
  EXPECT_EQ(page.error(), "kiosk.textEmail.enterYourEmail");
  page.email()->setText("ana@example");
  EXPECT_EQ(page.error(), "kiosk.textEmail.enterYourEmail");  // shown until the next confirm
  page.confirmClick("email");
  EXPECT_EQ(page.error(), "kiosk.textEmail.validateYourEmail");
  page.email()->setText("ana@example.com");
  page.confirmClick("email");
  EXPECT_EQ(sent, (std::vector<SentReceipt>{{"ana@example.com", "email", orderId}}));
}

TEST_F(KioskTextOrEmailTest, BackLeavesANewReceiptPageOverTheOneThatOpenedIt) {
  for (const char* channel : {"text", "email"}) {
    SCOPED_TRACE(channel);
    // Each channel starts from a single page, so the exact stack can be compared further down.
    k.nav().replaceAll("/menu");
    k.settle();
    open(channel);
    k.nav().pop();
    // A QPointer turns null when its object is destroyed, so the later check can tell whether the
    // first receipt page really stayed alive.
    QPointer<QObject> first = k.nav().topController();
    ASSERT_TRUE(qobject_cast<ReceiptPageController*>(first));
    // Once the text page is gone, the same receipt page takes a choice again; it refuses one only
    // while its earlier choice is open.
    qobject_cast<ReceiptPageController*>(first)->receiptSelectClick(channel);
    ASSERT_TRUE(screenController<TextOrEmailPageController>());
    screenController<TextOrEmailPageController>()->backClick();
    k.settle();
    // Back puts a new receipt page in the place of the text page and does not simply uncover the
    // old one, hence two in a row.
    EXPECT_EQ(k.nav().names(), (std::vector<std::string>{"/menu", "/receipt", "/receipt"}));
    ASSERT_TRUE(qobject_cast<ReceiptPageController*>(k.nav().topController()));
    EXPECT_NE(k.nav().topController(), first.data());
    k.nav().pop();
    k.settle();
    ASSERT_TRUE(first);
    EXPECT_EQ(k.nav().topController(), first.data());
  }
  // Opening, leaving and going back send nothing.
  EXPECT_TRUE(sent.empty());
}

TEST_F(KioskTextOrEmailTest, TheWindowsSenderPostsTheCodeAndTextsTheNumberAsShown) {
  // This test runs the real sender against a local service instead of the recorder, from the page
  // down to the requests.
  standin::EReceiptStandin services;
  ASSERT_NE(services.start(), 0);
  SendEReceiptDeps deps;
  deps.storage = k.bed.storage;
  deps.addresses = {services.baseUrl() + "/receipt", services.baseUrl(), "https://receipts.kelthpos.invalid",
                    services.baseUrl()};
  deps.testFlavour = false;
  // The bed owns the timers, so the shared pointer gets a deleter that does nothing; a normal one
  // would delete a member of the bed.
  deps.timers = std::shared_ptr<TimerSource>(&k.timers, [](TimerSource*) {});
  auto sender = std::make_shared<SendEReceipt>(deps);
  // The lambda holds the sender by shared pointer, which keeps it alive as long as deps, well past
  // the end of a single send.
  k.deps.sendEReceipt = [sender](std::string contact, std::string channel, std::string id,
                                 std::function<void(bool)> outcome) {
    return sender->send(std::move(contact), std::move(channel), std::move(id), std::move(outcome));
  };
  // The running shell was started with the recorder, so it is dropped and started again after deps
  // has changed. The current order outlives this, as the order id checked below shows.
  k.shell.reset();
  k.start();
  TextOrEmailPageController& page = open("text");
  type(page, "5551234567");
  page.confirmClick("text");
  EXPECT_EQ(k.nav().currentRoute(), "/textOrEmail");
  ASSERT_TRUE(k.settleUntil([&] { return services.codeRequests().size() == 1; }));
  EXPECT_EQ(services.codeRequests()[0]["orderID"], orderId);
  // The message goes 3 seconds after the code's answer arrived.
  ASSERT_TRUE(k.settleUntil([&] {
    // The wait begins only when the real answer has come in, a moment virtual time cannot foresee.
    // Time is therefore moved on by a whole delay at each poll until the message is out.
    k.timers.advance(milliseconds(SendEReceipt::kDelayMs));
    return services.textMessages().size() == 1;
  }));
  EXPECT_EQ(services.textMessages()[0]["toPhoneNumber"], "555-123-4567");
  ASSERT_TRUE(k.settleUntil([&] { return page.outcome() == TextOrEmailPageController::kSent; }));
  k.settle(TextOrEmailPageController::kSentShown);
  EXPECT_EQ(k.nav().currentRoute(), "/order-complete");
  // The contact never reaches the remote log.
  for (const std::string& line : k.logLines()) EXPECT_EQ(line.find("4567"), std::string::npos) << line;
}

// ---- The completion pages ----

TEST_F(KioskReceiptTest, OrderCompleteLeftAloneReturnsAfterFifteenSecondsWithTheLogLine) {
  changeOrder([](Order& o) { o.orderNumber = "A-17"; });
  // A page beneath, so the return is seen to clear the whole stack.
  k.nav().push("/menu");
  k.nav().push("/order-complete");
  auto* page = k.nav().top<OrderCompletePageController>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->orderNumber(), "A-17");
  k.context->i18n().load("es-MX");
  // One millisecond short of the 15 seconds, and the next step completes them, which pins the
  // limit exactly.
  k.settle(milliseconds(14999));
  EXPECT_EQ(k.nav().currentRoute(), "/order-complete");
  k.settle(milliseconds(1));
  ASSERT_TRUE(k.settleUntil([&] {
    return k.nav().names() == std::vector<std::string>{"/start-order"} && k.logged(OrderCompletePageController::kReturnLog);
  }));
  // The language belongs to "done" only.
  EXPECT_EQ(k.context->i18n().language(), "es-MX");
}

TEST_F(KioskReceiptTest, DoneReturnsAtOnceInEnglishAndTheTimerDiesWithThePage) {
  k.nav().push("/order-complete");
  auto* page = k.nav().top<OrderCompletePageController>();
  ASSERT_TRUE(page);
  k.context->i18n().load("zh-Hant");
  // Done is tapped with a third of the 15 seconds gone, so 10 seconds of the timer are left to
  // watch below.
  k.settle(milliseconds(5000));
  page->doneClick();
  EXPECT_EQ(k.context->i18n().language(), "en_US");
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().names() == std::vector<std::string>{"/start-order"}; }));
  // The guest's next visit is under way when the 15 seconds end.
  k.nav().push("/stay-togo");
  // 5 + 10 seconds reach the moment at which the timer would have fired. Were it still alive, it
  // would throw the next guest back to the start screen.
  k.settle(milliseconds(10000));
  EXPECT_EQ(k.nav().names(), (std::vector<std::string>{"/start-order", "/stay-togo"}));
  k.settle(milliseconds(100));
  EXPECT_FALSE(k.logged(OrderCompletePageController::kReturnLog));
}

TEST_F(KioskReceiptTest, CashCompleteShowsTheTotalLessTheCashDiscountAndUnlocksOnDone) {
  changeOrder([](Order& o) {
    o.totalAmount = 20.0;
    o.orderNumber = "B-5";
  });
  // The first value is the cash discount, 20.0 - 0.8 = 19.2; the second, the surcharge, is 0.
  k.context->surchargeDiscountNotifierProvider()->set({0.8, 0.0});
  k.nav().push("/cash-complete");
  auto* page = k.nav().top<CashOrderCompletePageController>();
  ASSERT_TRUE(page);
  EXPECT_DOUBLE_EQ(page->total(), 19.2);
  EXPECT_EQ(page->orderNumber(), "B-5");
  // The page stays open while discount and order change, so the total must follow both and not
  // keep the value from opening.
  k.context->surchargeDiscountNotifierProvider()->set({});
  EXPECT_DOUBLE_EQ(page->total(), 20.0);
  changeOrder([](Order& o) { o.totalAmount = 31.5; });
  EXPECT_DOUBLE_EQ(page->total(), 31.5);
  // Kept so that the order can be put back after the check without one, where the total is 0, and
  // for its id in the unlock request.
  const auto guest = order();
  k.context->currentOrder()->set(nullptr);
  EXPECT_DOUBLE_EQ(page->total(), 0.0);
  k.context->currentOrder()->set(guest);

  k.context->i18n().load("es-MX");
  // Twice the time after which the other completion page returns by itself.
  k.settle(milliseconds(30000));
  EXPECT_EQ(k.nav().currentRoute(), "/cash-complete");  // no timer of its own
  page->doneClick();
  // The second tap must do nothing: the count below still expects a single unlock request.
  page->doneClick();
  EXPECT_EQ(k.context->i18n().language(), "en_US");
  // This guest's order by its id, never whatever the terminal holds next.
  const std::string byId = "/api/order/unlock/" + guest->id;
  ASSERT_TRUE(k.settleUntil([&] {
    return k.nav().names() == std::vector<std::string>{"/start-order"} && k.requestCount("GET", byId) == 1;
  }));
  // Gives a second unlock, if one had been started, time to arrive before the final count.
  k.settle(milliseconds(100));
  EXPECT_EQ(k.requestCount("GET", byId), 1u);
  // Paths are counted exactly, so the request with the id does not count here; this shows that the
  // form without an id was not used.
  EXPECT_EQ(k.requestCount("GET", "/api/order/unlock"), 0u);
}

}  // namespace
}  // namespace kelth::kiosk_receipt_tests
