// The customer display's card payment on virtual time: messages from the
// staff POS over the window bus, the PAX (or Dejavoo) stand-in as the terminal, the
// stand-in local server recording, and the dialogs answered as a script.

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "app/window_bus.h"
#include "core/record.h"
#include "core/translations.h"
#include "payments/card_order/payment_terminal_service.h"
#include "payments/payment_terminal_test_support.h"
#include "payments/terminal/terminal_context.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "services/store/store_data.h"
#include "support/wait_for.h"
#include "tests/ui/support/pos_shell_support.h"
#include "ui/controls/dialog_service.h"
#include "ui/display/credit_card_page.h"
#include "ui/display/customer_card_flow.h"
#include "ui/display/customer_card_payments.h"
#include "ui/display/customer_display_controller.h"

namespace kelth::display {
namespace {

using std::chrono::milliseconds;
using standin::TerminalMode;
using testing::waitUntil;
using Flow = CustomerFacingDisplaySecondaryController;

// Thirteen digits on purpose, since referenceOf works from the first 13 digits of the clock value.
// The expected hexadecimal references in the first test are worked out from this number.
constexpr std::int64_t kNowMs = 1765990000123;
const char* kPosId = "till-7";  // the device id of the test bed's settings

// The total is deliberately not subtotal plus tax. Tips are worked out from 20 + 2 = 22 and the
// surcharge from the total of 50, so a mix-up of the two bases shows up in the expected amounts.
Order sampleOrder(double total = 50, const std::string& id = "o-77") {
  Order order;
  order.id = id;
  order.orderNumber = "A7";
  order.subtotalAmount = 20;
  order.totalTaxAmount = 2;
  order.totalAmount = total;
  return order;
}

// The subtotal of 20 lies above the threshold of 10, so the sample order gets percentage tips:
// 2.20, 3.30 and 4.40 of 22. Type 0 with flag 0 makes the surcharge a percentage, here 3 % of the
// total.
TipsSetting sampleTips() {
  TipsSetting t;
  t.tipsThreshold = 10;
  t.tip1Perc = 10;
  t.tip2Perc = 15;
  t.tip3Perc = 20;
  t.tip1Amt = 1;
  t.paymentAdjustmentType = 0;
  t.ccSurchargeFlag = 0;
  t.ccSurchargeValue = 3;
  return t;
}

struct FlowBed {
  explicit FlowBed(bool requestTip = true, bool requestSignature = false, const std::string& terminal = "pax") {
    terminals.storeTerminal(terminal, requestTip, requestSignature);
    auto data = std::make_shared<Data>();
    data->tipsSetting = sampleTips();
    store->setCachedData(data);
    seatOrder(sampleOrder());

    TerminalContext context = terminals.context();
    // Terminal deadlines run on the same virtual timers as the dialogs, so a timeout passes when a
    // test advances them rather than in real time.
    context.deadlines = &timers;
    terminalService = std::make_unique<PaymentTerminalService>(context);
    CustomerCardPaymentsDeps card = cardPaymentsDeps(terminals.http.env(), terminalService.get());
    // Read at each call, so a test that moves now changes the reference the next new charge gets.
    card.nowMs = [this] { return now; };
    payments = std::make_unique<CustomerCardPayments>(std::move(card));

    // Keeps only the names of messages that come from window 1, in order of arrival. Tests compare
    // the whole list, so an extra or repeated message to the POS fails them as well.
    QObject::connect(pos.get(), &WindowMessageBus::messageReceived, pos.get(),
                     [this](int from, const std::string& method, const std::optional<std::string>&) {
                       if (from == 1) toPos.push_back(method);
                     });
    CustomerDisplayDeps deps;
    deps.bus = display.get();
    deps.storage = terminals.http.storage;
    deps.store = store;
    deps.translator = std::make_shared<Translations>();
    deps.windowText = "DisplayWindow(id: 1)";
    deps.cardPayments = payments.get();
    deps.dialogs = &dialogs;
    deps.timers = &timers;
    deps.developerLog = [](const std::string&) {};
    controller = std::make_unique<CustomerDisplayController>(std::move(deps));
    controller->pageStarted();
    // After the page's listener, so a delivery counts once the page heard it.
    QObject::connect(display.get(), &WindowMessageBus::messageReceived, display.get(), [this] { ++delivered; });
  }
  standin::LocalServer& server() { return terminals.http.server; }
  // The order the stand-in holds locked on this terminal.
  void seatOrder(const Order& order) {
    // Both entries are needed: the order by its id, and that id as the current order of this till.
    // Seating another order moves the current entry, while seating the same id again overwrites
    // the stored order.
    server().store().table("orders")[order.id] = toJson(order);
    server().store().table("currentOrders")[kPosId] = order.id;
  }
  // Returns once the display has handled the message, so the caller can inspect flow() right away.
  // A failed assertion here leaves only this helper; the test that called it goes on.
  void send(const std::string& method, const std::optional<std::string>& argument) {
    const int before = delivered;
    testing::waitFor(pos->send(1, method, argument));
    ASSERT_TRUE(waitUntil([&] { return delivered > before; }));
  }
  void cardPayment(const Order& order) { send("credit_card_payment", toJsonText(order)); }
  // Null while no card page is shown, as after "reset" or "order". A pointer taken earlier must
  // not be used once such a message was sent.
  Flow* flow() const { return controller->cardFlow(); }

  // Snapshots of the open dialogs whose QML file name ends with the given name. It is a suffix
  // match, so pass the full name; a mere tail such as "Alert" would match several dialogs.
  std::vector<QVariantMap> open(const QString& name) const {
    std::vector<QVariantMap> out;
    for (const QVariant& d : dialogs.dialogs()) {
      const QVariantMap m = d.toMap();
      if (m.value("url").toString().endsWith(name + ".qml")) out.push_back(m);
    }
    return out;
  }
  // Until the charge (and its error alert, closed after 5 s) is over.
  bool chargeEnded() {
    // Each poll fires the timers already due, and moves virtual time on only while the error alert
    // is open, so no terminal deadline is skipped by accident. It is also true as soon as flow()
    // is null, even with a charge still running; tests that replace the page wait on posts() and
    // busy() instead.
    return waitUntil([&] {
      timers.advance(milliseconds(0));
      if (!open("SecondaryScreenCreditCardErrorAlert").empty()) timers.advance(CardErrorAlert::kShownFor);
      return flow() == nullptr || (!flow()->charging() && !payments->busy());
    }, 15000);
  }
  // Counts attempts, not successes: a post answered with 503 or 204 is in the list too.
  std::vector<standin::RecordedRequest> posts() const {
    return terminals.http.server.requestsTo("POST", "/v2/payment/credit-card");
  }
  // The reference of the starting time, not of now. After a test has moved the clock it still
  // names the first charge, which is how a retry is told from a new sale.
  std::string reference() const { return CustomerCardPayments::referenceOf(kNowMs); }

  // Order matters below: dialogs takes the address of timers, and the endpoints are opened from
  // hub. The controller holds raw pointers to payments, dialogs, timers and the display endpoint,
  // so it comes last and is destroyed first.
  testing::CardTerminalBed terminals;
  testing::VirtualTimers timers;
  DialogService dialogs{&timers};
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  std::unique_ptr<PaymentTerminalService> terminalService;
  std::unique_ptr<CustomerCardPayments> payments;
  WindowBusHub hub;
  std::unique_ptr<WindowBusEndpoint> pos = hub.open(0);
  std::unique_ptr<WindowBusEndpoint> display = hub.open(1);
  std::vector<std::string> toPos;
  int delivered = 0;
  std::int64_t now = kNowMs;
  std::unique_ptr<CustomerDisplayController> controller;
};

TEST(CustomerCardFlow, TheSurchargeTheReferenceAndTheErrorTextFollowTheirRules) {
  struct Surcharge {
    const char* what;
    std::int64_t type, flag;
    double value, total, expected;
  };
  // Adjustment types 1 and 2 give no surcharge whatever the value. For type 0 the flag decides: 0
  // takes the value as a percentage (50 * 3 / 100 = 1.5), 1 as a fixed amount that stays 1 for a
  // total of 7.25 too.
  for (const Surcharge c : {Surcharge{"cash discount", 1, 0, 3, 50, 0}, Surcharge{"type 2", 2, 1, 1, 50, 0},
                            Surcharge{"3 % of 50.00", 0, 0, 3, 50, 1.5}, Surcharge{"fixed 1", 0, 1, 1, 50, 1},
                            Surcharge{"fixed 1 of another total", 0, 1, 1, 7.25, 1}}) {
    SCOPED_TRACE(c.what);
    TipsSetting t;
    t.paymentAdjustmentType = c.type;
    t.ccSurchargeFlag = c.flag;
    t.ccSurchargeValue = c.value;
    EXPECT_DOUBLE_EQ(cardSurcharge(c.total, t), c.expected);
  }
  // Of "1765990000123" the last 12 digits, in hexadecimal; digits past the 13th do not count.
  EXPECT_EQ(CustomerCardPayments::referenceOf(kNowMs), "b2588fd5fb");
  // A 14-digit number with the same first 13 digits gives the same reference, while one
  // millisecond more in the next line changes the last hexadecimal digit from b to c.
  EXPECT_EQ(CustomerCardPayments::referenceOf(kNowMs * 10 + 9), "b2588fd5fb");
  EXPECT_EQ(CustomerCardPayments::referenceOf(kNowMs + 1), "b2588fd5fc");

  PaymentResult approvedBare;
  approvedBare.success = true;
  PaymentResult silent;
  PaymentResult declined = failedResult("DECLINE");
  // The fallback key depends on the missing text, not on success: an approved result without a
  // message gets it just like an empty one. A text from the terminal passes through unchanged.
  EXPECT_EQ(cardErrorMessage(approvedBare), Flow::kErrorKey);
  EXPECT_EQ(cardErrorMessage(silent), Flow::kErrorKey);
  EXPECT_EQ(cardErrorMessage(declined), "DECLINE");
}

TEST(CustomerCardFlow, TipSuggestionsArePercentagesAboveTheThresholdElseTheFourAmounts) {
  TipsSetting t;
  t.tipsThreshold = 20;
  t.tip1Perc = 10;
  t.tip2Perc = 0;
  t.tip3Perc = 15;
  t.tip4Perc = 20;
  t.tip1Amt = 1;
  t.tip2Amt = 0;
  t.tip3Amt = 2.5;
  t.tip4Amt = 3;
  // At the threshold: the fixed amounts, the zero among them.
  auto fixed = getTipSuggestions(20, 2, t);
  // A subtotal equal to the threshold is not above it. The fixed list keeps its zero entry, so
  // positions match the tip numbers, and its entries carry no percentage.
  ASSERT_EQ(fixed.size(), 4u);
  EXPECT_DOUBLE_EQ(fixed[1].amount, 0);
  EXPECT_FALSE(fixed[0].percentage.has_value());
  // Above it: tip 1, 3 and 4; 10 % of 20.00 and its tax is 2.20, of the subtotal alone 2.00.
  t.tipsThreshold = 19.99;
  auto afterTax = getTipSuggestions(20, 2, t);
  // In percentage mode the zero of tip 2 is dropped and later tips move up, so index 1 is tip 3
  // with 15 % and index 2 is tip 4 with 20 %.
  ASSERT_EQ(afterTax.size(), 3u);
  EXPECT_DOUBLE_EQ(afterTax[0].amount, 2.2);
  EXPECT_EQ(afterTax[1].percentage, 15);
  EXPECT_EQ(afterTax[2].percentage, 20);
  t.isTipBeforeTax = true;
  EXPECT_DOUBLE_EQ(getTipSuggestions(20, 2, t)[0].amount, 2.0);
  // Not rounded: 15 % of 10.33 stays 1.5495.
  t.tipsThreshold = 0;
  EXPECT_DOUBLE_EQ(getTipSuggestions(10.33, 0, t)[1].amount, 10.33 * 0.15);
}

TEST(CustomerCardFlow, TheTipStepTakesSuggestionsACustomEntryAndNoTipAndCancelTellsThePos) {
  FlowBed b;
  b.cardPayment(sampleOrder());
  Flow* flow = b.flow();
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->step(), "tips");
  EXPECT_EQ(flow->titleKey(), "Select Tip");
  EXPECT_DOUBLE_EQ(flow->surcharge(), 1.5);
  EXPECT_EQ(flow->totalText(), "$51.50");
  const QVariantList tiles = flow->tipTiles();
  ASSERT_EQ(tiles.size(), 3);
  EXPECT_EQ(tiles[0].toMap().value("percent"), "10%");
  EXPECT_EQ(tiles[0].toMap().value("amount"), "$2.20");

  flow->chooseTip(1);
  // 15 % of subtotal and tax, 22 * 0.15 = 3.30. The total shown is then 50 + 1.50 + 3.30 = 54.80;
  // the surcharge is not raised by the tip.
  EXPECT_DOUBLE_EQ(flow->tip(), 22 * 0.15);
  EXPECT_TRUE(flow->tipTiles()[1].toMap().value("selected").toBool());
  EXPECT_EQ(flow->customText(), "Custom");
  EXPECT_EQ(flow->totalText(), "$54.80");

  struct Entry {
    const char* what;
    QVariant answer;
    double tip;
    const char* custom;
    int selected;  // -1: none
  };
  // The rows run in order on one flow and build on each other: the second and third expect the
  // 7.00 of the first to survive an answer that holds no number. An entry of 4.40 equals 20 % of
  // 22, so it selects that tile and the label goes back to "Custom". A negative entry becomes 0.
  const std::vector<Entry> entries = {
      {"a custom amount", 7.0, 7.0, "$7.00", -1},
      {"closed without entry", QVariant(), 7.0, "$7.00", -1},
      {"not a number", QString("abc"), 7.0, "$7.00", -1},
      {"equal to a suggestion", 22 * 0.2, 22 * 0.2, "Custom", 2},
      {"negative", -3.0, 0.0, "Custom", -1},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.what);
    flow->customTap();
    const auto popups = b.open("NumberInputPopup");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].value("properties").toMap().value("controller").value<QObject*>()->property("title"), "Tips");
    b.dialogs.answer(popups[0].value("id").toInt(), e.answer);
    ASSERT_TRUE(waitUntil([&] { return b.open("NumberInputPopup").empty(); }));
    // One more pass of the event loop runs what closing the popup may have queued, before the tip
    // is read.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(flow->tip(), e.tip);
    EXPECT_EQ(flow->customText(), e.custom);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(flow->tipTiles()[i].toMap().value("selected").toBool(), i == e.selected);
  }
  // The last entry left the tip at 0, so a suggestion is chosen first to give noTip() something to
  // clear.
  flow->chooseTip(0);
  flow->noTip();
  EXPECT_DOUBLE_EQ(flow->tip(), 0);

  flow->cancel();
  // The message crosses the bus, so its arrival is waited for. Cancelling only informs the POS:
  // the page stays on the tip step until a message from there changes it.
  ASSERT_TRUE(waitUntil([&] { return b.toPos.size() == 1; }));
  EXPECT_EQ(b.toPos[0], "cancel");
  EXPECT_EQ(flow->step(), "tips");
  EXPECT_TRUE(b.terminals.pax.transactions().empty());
}

TEST(CustomerCardFlow, PayChargesOnceUnderTheInsertCardAlertAndRecordsTheBodyInOrder) {
  FlowBed b;
  b.cardPayment(sampleOrder());
  Flow* flow = b.flow();
  ASSERT_NE(flow, nullptr);
  flow->chooseTip(0);  // 2.20
  flow->pay();
  // The overlay came and went under the alert; a second Pay while it runs is refused.
  EXPECT_EQ(b.open("CreditCardPageSwipeAlert").size(), 1u);
  EXPECT_FALSE(b.dialogs.busyVisible());
  flow->pay();
  ASSERT_TRUE(b.chargeEnded());
  EXPECT_TRUE(b.open("CreditCardPageSwipeAlert").empty());
  ASSERT_EQ(b.terminals.pax.transactions().size(), 1u);
  const auto& sale = b.terminals.pax.transactions()[0];
  EXPECT_EQ(sale.reference, b.reference());
  // The surcharge is part of the amount (50.00 + 1.50), while the tip travels separately. Adding
  // the tip to the amount as well would charge it twice.
  EXPECT_EQ(sale.amountCents, 5150);
  EXPECT_EQ(sale.tipCents, 220);

  ASSERT_EQ(b.posts().size(), 1u);
  const Json body = b.posts()[0].json();
  // Collected in iteration order and compared as a list, so a renamed, missing, added or moved key
  // fails the test.
  std::vector<std::string> keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  const std::vector<std::string> expected = {
      "message", "transactionTime", "transactionType", "authCode", "ecrRefNum", "transactionNumber", "statusID",
      "totalAmount", "tipAmount", "taxAmount", "saleAmount", "signature", "additionalInfo", "cardNum", "cardType",
      "nameOnCard", "expDate", "ebtFoodBalance", "ebtCashBalance", "terminalIP", "terminalPort", "terminalType",
      "resultTxt", "resultCode", "isSuccess", "account", "count", "returnAmount", "voidAmount",
      "POSReferenceNumber", "refNum", "creditCardSurchargeCharge", "creditTerminalType"};
  EXPECT_EQ(keys, expected);
  // With signatures switched off the key is still sent, with null as its value.
  EXPECT_TRUE(body["signature"].is_null());
  EXPECT_EQ(body["POSReferenceNumber"], b.reference());
  EXPECT_EQ(body["refNum"], body["transactionNumber"]);
  EXPECT_EQ(body["creditCardSurchargeCharge"], 1.5);
  EXPECT_EQ(body["creditTerminalType"], "pax");
  EXPECT_EQ(flow->step(), "thankyou");
  EXPECT_EQ(flow->titleKey(), "customerDisplay.confirmation");
  // The approval is let go once the server has recorded it, and a successful payment sends the POS
  // no message of its own.
  EXPECT_FALSE(b.payments->held("o-77").has_value());
  EXPECT_TRUE(b.toPos.empty());
}

TEST(CustomerCardFlow, WithoutTipStepItChargesAtOnceAndAFurtherMessageChargesAgainAfterADecline) {
  // No tip step but a signature step: the charge starts with the message itself, without a call to
  // pay().
  FlowBed b(false, true);
  b.terminals.pax.setMode(TerminalMode::Decline);
  b.cardPayment(sampleOrder());
  Flow* flow = b.flow();
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->step(), "swipecard");
  EXPECT_EQ(flow->titleKey(), "secondaryScreen.creditCard");
  EXPECT_TRUE(b.open("CreditCardPageSwipeAlert").empty());
  ASSERT_TRUE(waitUntil([&] { return !b.open("SecondaryScreenCreditCardErrorAlert").empty(); }, 15000));
  EXPECT_EQ(b.open("SecondaryScreenCreditCardErrorAlert")[0].value("properties").toMap().value("message"), "DECLINE");
  // A failed charge tells the POS "cancel" by itself, without a tap by the guest. The page stays
  // on its step, ready for another message.
  ASSERT_TRUE(waitUntil([&] { return b.toPos == std::vector<std::string>{"cancel"}; }));
  ASSERT_TRUE(b.chargeEnded());
  EXPECT_EQ(flow->step(), "swipecard");
  EXPECT_EQ(b.terminals.pax.transactions().size(), 0u);

  // The POS hands the order again: same page, the new order, a new charge with tip 0.
  b.terminals.pax.setMode(TerminalMode::Approve);
  // Moves the clock so that the new charge gets a reference of its own. The order keeps its id,
  // o-77, and only its total and number change.
  b.now += 5000;
  Order again = sampleOrder(60);
  again.orderNumber = "A8";
  b.seatOrder(again);
  b.cardPayment(again);
  ASSERT_EQ(b.flow(), flow);
  EXPECT_EQ(flow->orderNumber(), "A8");
  ASSERT_TRUE(b.chargeEnded());
  ASSERT_EQ(b.terminals.pax.transactions().size(), 1u);
  // 3 % of 60.00 is 1.80, so 61.80 is charged. This differs from the 51.50 of the declined attempt
  // and proves that the new order's total was used.
  EXPECT_EQ(b.terminals.pax.transactions()[0].amountCents, 6180);
  EXPECT_EQ(b.terminals.pax.transactions()[0].tipCents, 0);
  EXPECT_EQ(flow->step(), "signature");
  EXPECT_EQ(flow->signatureTotalText(), "$61.80");

  // An empty pad: the toast, no record.
  flow->done();
  QCoreApplication::processEvents();
  EXPECT_EQ(b.dialogs.toastText(), "Please sign your name");
  EXPECT_TRUE(b.posts().empty());
  // Two points are enough for the pad to count as signed, after which done() posts the record that
  // the empty pad held back.
  flow->strokes()->beginStroke({10, 10});
  flow->strokes()->extendStroke({200, 120});
  flow->done();
  ASSERT_TRUE(waitUntil([&] { return flow->step() == "thankyou"; }, 10000));
  ASSERT_EQ(b.posts().size(), 1u);
  // The signature travels as base64 text of a PNG. Decoding it into an image checks the format,
  // not what was drawn.
  const QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(b.posts()[0].json()["signature"].get<std::string>()));
  EXPECT_FALSE(QImage::fromData(png, "PNG").isNull());
  EXPECT_FALSE(b.dialogs.busyVisible());

  // "thankyou" stays until a message leaves the page.
  b.send("reset", std::nullopt);
  EXPECT_EQ(b.flow(), nullptr);
}

TEST(CustomerCardFlow, ANoOrderReplyLeavesTheStepAndTheApprovalHeldForTheNextPay) {
  FlowBed b;
  // Applies to a single request and has to be set before the charge. A 204 is a success status
  // without a body, and the flow still treats it as not recorded.
  b.server().replyOnce("POST", "/v2/payment/credit-card", standin::StandinReply::empty(204));
  b.cardPayment(sampleOrder());
  Flow* flow = b.flow();
  flow->pay();
  ASSERT_TRUE(waitUntil([&] { return !b.open("SecondaryScreenCreditCardErrorAlert").empty(); }, 15000));
  EXPECT_EQ(b.open("SecondaryScreenCreditCardErrorAlert")[0].value("properties").toMap().value("message"),
            Flow::kNotRecordedKey);
  EXPECT_FALSE(b.dialogs.busyVisible());
  ASSERT_TRUE(b.chargeEnded());
  EXPECT_EQ(flow->step(), "tips");
  // The sale was approved but not recorded, so the approval is kept under the order id. The flow
  // must not move on to "thankyou" in this state.
  EXPECT_TRUE(b.payments->held("o-77").has_value());
  EXPECT_EQ(b.posts().size(), 1u);
}

TEST(CustomerCardFlow, AFailedRecordIsPostedAgainByPayWithoutASecondSaleAndLoggedOnce) {
  FlowBed b;
  b.server().replyOnce("POST", "/v2/payment/credit-card", standin::StandinReply::text("busy", 503));
  b.cardPayment(sampleOrder());
  Flow* flow = b.flow();
  flow->pay();
  ASSERT_TRUE(b.chargeEnded());
  EXPECT_EQ(flow->step(), "tips");
  ASSERT_TRUE(b.payments->held("o-77").has_value());
  // No staff alert on the guest's screen: only the card flow's own.
  EXPECT_EQ(b.terminals.http.reporter->reports(), 0u);

  // A minute later the clock would give another reference. The second post still has to carry the
  // first one, which shows that it repeats the held approval.
  b.now += 60000;
  flow->pay();
  ASSERT_TRUE(b.chargeEnded());
  EXPECT_EQ(flow->step(), "thankyou");
  EXPECT_EQ(b.posts().size(), 2u);
  EXPECT_EQ(b.posts()[1].json()["POSReferenceNumber"], b.reference());
  // Two posts but one sale: the second pay() skips the terminal and sends only the record, and the
  // server ends up with one transaction.
  EXPECT_EQ(b.terminals.pax.transactions().size(), 1u);
  EXPECT_EQ(b.terminals.pax.chargesFor(b.reference()), 1);
  EXPECT_TRUE(b.terminals.http.server.store().table("ccTransactions").size() == 1);

  const auto lines = b.terminals.logLines("error", 1);
  // One error line covers the failed record and the retry. It names the order, amount, reference
  // and last card digits, so the payment can be traced, and the final two checks list what must
  // stay out of the log.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("order o-77"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("$51.50"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(b.reference()), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("card 4242"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("KELTH TEST"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("1230"), std::string::npos) << lines[0];
}

TEST(CustomerCardFlow, AnApprovalThatReturnsAfterThePageWasReplacedIsStillRecorded) {
  FlowBed b(true, true);
  b.cardPayment(sampleOrder());
  b.flow()->pay();
  // Sent right after pay(), while the charge is running. It takes the page away, so what remains
  // has to be finished by the payments object, without a flow and without dialogs.
  b.send("order", toJsonText(sampleOrder()));
  EXPECT_EQ(b.flow(), nullptr);
  ASSERT_TRUE(waitUntil([&] { return b.posts().size() == 1 && !b.payments->busy(); }, 15000));
  // Signatures are switched on in this bed, but there is no page left to sign on, so the record
  // goes out with null rather than waiting.
  EXPECT_TRUE(b.posts()[0].json()["signature"].is_null());
  EXPECT_FALSE(b.payments->held("o-77").has_value());
  EXPECT_TRUE(b.dialogs.dialogs().isEmpty());

  // An approval left unsigned when the page goes is recorded without signature too.
  Order next = sampleOrder(30, "o-78");
  b.seatOrder(next);
  // A different time gives the second order its own reference, so the terminal takes it as a new
  // sale and ends with two.
  b.now += 1000;
  b.cardPayment(next);
  b.flow()->pay();
  ASSERT_TRUE(b.chargeEnded());
  ASSERT_EQ(b.flow()->step(), "signature");
  b.send("reset", std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return b.posts().size() == 2 && !b.payments->busy(); }, 15000));
  EXPECT_TRUE(b.posts()[1].json()["signature"].is_null());
  EXPECT_FALSE(b.payments->held("o-78").has_value());
  EXPECT_EQ(b.terminals.pax.transactions().size(), 2u);
}

TEST(CustomerCardFlow, AnUnansweredSaleIsAskedAgainUnderItsFirstReference) {
  FlowBed b;
  b.terminals.pax.setMode(TerminalMode::TimeOut);
  b.cardPayment(sampleOrder());
  Flow* flow = b.flow();
  flow->pay();
  // In this mode the terminal books the sale without answering. The test waits for the booking
  // before it moves the virtual clock, so that the deadline runs out on a sale that really exists.
  ASSERT_TRUE(waitUntil([&] { return b.terminals.pax.transactions().size() == 1; }, 15000));
  b.timers.advance(std::chrono::seconds(10));
  ASSERT_TRUE(waitUntil([&] { return !b.open("SecondaryScreenCreditCardErrorAlert").empty(); }, 15000));
  ASSERT_TRUE(b.chargeEnded());
  // Without an answer there is no approval to record, so nothing is posted even though the
  // terminal holds a sale.
  EXPECT_TRUE(b.posts().empty());

  // A later Pay in another millisecond asks with the first reference; the terminal finds its sale.
  b.terminals.pax.setMode(TerminalMode::Approve);
  // The clock has moved by 90 seconds, yet the unanswered sale keeps its first reference. A fresh
  // one here would make the terminal charge the card a second time.
  b.now += 90000;
  flow->pay();
  ASSERT_TRUE(b.chargeEnded());
  EXPECT_EQ(flow->step(), "thankyou");
  EXPECT_EQ(b.terminals.pax.chargesFor(b.reference()), 1);
  EXPECT_EQ(b.terminals.pax.transactions().size(), 1u);
  ASSERT_EQ(b.posts().size(), 1u);
  EXPECT_EQ(b.posts()[0].json()["POSReferenceNumber"], b.reference());
  // After an answer the clock gives the next reference.
  EXPECT_EQ(b.payments->nextReference("o-77", 5150), CustomerCardPayments::referenceOf(b.now));
}

TEST(CustomerCardFlow, OnTheDejavooTerminalTheTipChargeIsMadeOnceAndRecorded) {
  FlowBed b(true, false, "dejavoo");
  b.cardPayment(sampleOrder());
  Flow* flow = b.flow();
  ASSERT_NE(flow, nullptr);
  flow->chooseTip(0);  // 2.20
  flow->pay();
  // The second pay() comes while the first charge runs and must not lead to a second sale on this
  // terminal either.
  flow->pay();
  ASSERT_TRUE(b.chargeEnded());
  EXPECT_TRUE(b.terminals.pax.transactions().empty());
  ASSERT_EQ(b.terminals.dejavoo.transactions().size(), 1u);
  const auto& sale = b.terminals.dejavoo.transactions()[0];
  EXPECT_EQ(sale.reference, b.reference());
  EXPECT_EQ(sale.tip, "2.20");
  ASSERT_EQ(b.posts().size(), 1u);
  const Json body = b.posts()[0].json();
  EXPECT_EQ(body["POSReferenceNumber"], b.reference());
  EXPECT_EQ(body["creditCardSurchargeCharge"], 1.5);
  EXPECT_EQ(body["creditTerminalType"], "dejavoo");
  EXPECT_EQ(flow->step(), "thankyou");
  EXPECT_FALSE(b.payments->held("o-77").has_value());
}

TEST(CustomerCardFlow, WithoutStoreDataOrTerminalSettingsTheChargeFailsAndThePosIsTold) {
  FlowBed b;
  // Both are removed before the message is sent. Without store data there are no tip settings, so
  // the flow skips the tip step although the bed asked for one, and the surcharge is 0.
  b.store->setCachedData(nullptr);
  StoredRecords(*b.terminals.http.storage).setPosTerminalSetting(std::nullopt);
  b.cardPayment(sampleOrder());
  Flow* flow = b.flow();
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->step(), "swipecard");
  EXPECT_DOUBLE_EQ(flow->surcharge(), 0);
  ASSERT_TRUE(waitUntil([&] { return !b.open("SecondaryScreenCreditCardErrorAlert").empty(); }, 15000));
  // The alert has to show a specific reason here, not the general fallback text.
  EXPECT_NE(b.open("SecondaryScreenCreditCardErrorAlert")[0].value("properties").toMap().value("message"),
            Flow::kErrorKey);
  ASSERT_TRUE(waitUntil([&] { return b.toPos == std::vector<std::string>{"cancel"}; }));
  ASSERT_TRUE(b.chargeEnded());
  EXPECT_TRUE(b.terminals.pax.transactions().empty());
}

}  // namespace
}  // namespace kelth::display
