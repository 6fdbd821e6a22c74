#include <gtest/gtest.h>

#include <QFile>

#include "payments/payment_notifier_test_support.h"
#include "records/org/branch.h"

namespace kelth {
namespace {

using standin::StandinReply;
using standin::TerminalMode;
using testing::PaymentBed;
using testing::runTask;
using testing::waitUntil;

// A staff POS with a signed-in member, the branch chosen and an order of
// 30.00 loaded for payment.
struct StaffSale : ::testing::Test {
  // The branch and the sign-in come first because their ids end up in the posted record. The
  // requests are cleared last, so that a test sees only the traffic of its own payments and can
  // compare the full list.
  void SetUp() override {
    Branch branch;
    branch.id = "branch-9";
    branch.companyID = "company-3";
    t.holders.branch.set(branch);
    t.signIn(42, "Robin");
    orderId = t.openOrder(30);
    runTask(t.notifier.loadOrder());
    t.server().clearRequests();
  }
  // Answers a null value when there is no such post, so a test fails on its expectations instead
  // of reading past the end of the list.
  Json posted(std::size_t i = 0) {
    const auto posts = t.server().requestsTo("POST", "/v2/payment/credit-card");
    return i < posts.size() ? posts[i].json() : Json();
  }
  // Lists what reached the terminal in order of arrival, including sales whose answer never came
  // back. The last entry is therefore the latest attempt.
  std::vector<std::string> references() const {
    std::vector<std::string> out;
    for (const auto& tx : t.cards.pax.transactions()) out.push_back(tx.reference);
    return out;
  }
  std::vector<std::string> alerts() const {
    std::vector<std::string> out;
    for (const auto& c : t.dialogs->calls)
      if (c.kind == "failedAlert") out.push_back(c.text);
    return out;
  }

  PaymentBed t;
  std::string orderId;
};

TEST(PaymentServiceCharge, TheTerminalGetsTheAmountWithoutTipAndTheGrossWithSurcharge) {
  struct Case {
    double amount;
    std::optional<double> tip;
    double tipsRemaining, surcharge;
    double gross, tipPart, sent;
  };
  // A given tip is added on top: 10.10 + 1.20 + 0.20 makes 11.50, of which 10.30 is sent as
  // amount. An open tip is already inside the amount: 50.00 + 1.50 makes 51.50, and splitting off
  // 5.00 leaves 46.50. The terminal gets amount and tip separately, so the two parts must add up
  // to the gross.
  const std::vector<Case> cases = {
      {50.00, std::nullopt, 5.00, 1.50, 51.50, 5.00, 46.50},  // the open tip is split off
      {50.00, 0.0, 5.00, 0.00, 50.00, 0.00, 50.00},           // a given tip of 0 keeps it whole
      {2.00, std::nullopt, 5.00, 0.00, 2.00, 2.00, 0.00},     // never more tip than the gross
      {10.10, 1.20, 0.00, 0.20, 11.50, 1.20, 10.30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    const auto charge = PaymentService::staffCharge(c.amount, c.tip, c.tipsRemaining, c.surcharge);
    EXPECT_DOUBLE_EQ(charge.gross, c.gross);
    EXPECT_DOUBLE_EQ(charge.tipPart, c.tipPart);
    EXPECT_DOUBLE_EQ(charge.amount(), c.sent);
  }
}

TEST_F(StaffSale, PaxSaleChargesOncePostsTheApprovalAndCompletesTheOrder) {
  EXPECT_TRUE(runTask(t.notifier.completePayment(3, std::nullopt, 45)));  // cut to the 30.00 due
  // ASSERT, because the next line takes the first element and would read out of range if nothing
  // had been charged.
  ASSERT_EQ(t.cards.pax.transactions().size(), 1u);
  const auto& sale = t.cards.pax.transactions()[0];
  EXPECT_EQ(sale.amountCents, 3000);
  EXPECT_EQ(sale.tipCents, 0);
  EXPECT_EQ(sale.reference.size(), 16u);
  // The list is complete and in order: the approval is posted before anything is read again, so
  // the order that comes back already contains the payment. The details are sent last.
  EXPECT_EQ(t.requestLines(), (std::vector<std::string>{"POST /v2/payment/credit-card", "GET /api/order",
                                                        "GET /v2/order/simple/" + orderId,
                                                        "POST /v2/details/send/new?has_local=false"}));
  Json body = posted();
  EXPECT_EQ(body["invoiceId"], orderId);
  EXPECT_EQ(body["companyID"], "company-3");
  EXPECT_EQ(body["branchID"], "branch-9");
  EXPECT_EQ(body["staffId"], 42);
  EXPECT_EQ(body["serverID"], 42);
  // The reference created for the sale goes out under two names, and the terminal's own
  // transaction number under two spellings of one key.
  EXPECT_EQ(body["ecrRefNum"], sale.reference);
  EXPECT_EQ(body["POSReferenceNumber"], sale.reference);
  EXPECT_EQ(body["RefNum"], sale.transactionNumber);
  EXPECT_EQ(body["refNum"], sale.transactionNumber);
  EXPECT_EQ(body["status"], "Approved");
  EXPECT_EQ(body["statusID"], 5);
  EXPECT_EQ(body["isBatchClosed"], false);
  EXPECT_DOUBLE_EQ(body["totalAmount"].get<double>(), 30);
  EXPECT_DOUBLE_EQ(body["saleAmount"].get<double>(), 30);
  EXPECT_EQ(body["creditTerminalType"], "pax");
  EXPECT_EQ(body["terminalIP"], "127.0.0.1");
  EXPECT_EQ(body["terminalPort"], "10009");
  EXPECT_EQ(body["posName"], "Till 1");
  EXPECT_DOUBLE_EQ(body["creditCardSurchargeCharge"].get<double>(), 0);
  // contains() has to be asked first, since a missing key read with brackets would be null as
  // well.
  EXPECT_TRUE(body.contains("ID") && body["ID"].is_null());
  EXPECT_EQ(t.notifier.value().order->orderStatus, "paid");
  EXPECT_EQ(t.payments.lastCardOrder()->id, orderId);
  EXPECT_TRUE(alerts().empty());
  // The posted record reaches the log only in its masked form.
  EXPECT_TRUE(t.cards.logged("info", "credit card transaction CreditCardTransaction("));
  for (const auto& line : t.cards.allLogLines(1)) EXPECT_EQ(line.find("KELTH TEST"), std::string::npos) << line;
}

TEST_F(StaffSale, ADoubleTapChargesOnce) {
  // The first task is kept without being awaited, so the second call arrives while it is under way
  // and is turned away with false. Only then is the first run to its end.
  auto first = t.notifier.completePayment(3, std::nullopt, 30);
  EXPECT_FALSE(runTask(t.notifier.completePayment(3, std::nullopt, 30)));
  EXPECT_TRUE(runTask(std::move(first)));
  EXPECT_EQ(t.cards.pax.transactions().size(), 1u);
  EXPECT_EQ(t.server().requestsTo("POST", "/v2/payment/credit-card").size(), 1u);
}

TEST_F(StaffSale, ADeclineIsShownRecordsNothingAndKeepsNoReference) {
  t.cards.pax.setMode(TerminalMode::Decline);
  EXPECT_FALSE(runTask(t.notifier.completePayment(3, std::nullopt, 30)));
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_FALSE(alerts()[0].empty());
  EXPECT_TRUE(t.server().requestsTo("POST", "/v2/payment/credit-card").empty());
  t.cards.pax.setMode(TerminalMode::Approve);
  // The decline moved no money, so this attempt is a new sale and must not reuse the reference of
  // the declined one.
  EXPECT_TRUE(runTask(t.notifier.completePayment(3, std::nullopt, 30)));
  // Same amount and tip: the frames differ only by their reference.
  const auto& frames = t.cards.pax.frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_NE(frames[0], frames[1]);
}

TEST_F(StaffSale, AnUnansweredSaleIsRetriedWithItsReferenceAndChargedOnce) {
  // In both modes the terminal has taken the sale but the till gets no answer, so the till cannot
  // know whether the card was charged. The amounts fit the order of 30.00: two payments of 12.50
  // leave 5.00, enough for the 1 and 2 tried at the end.
  for (const auto mode : {TerminalMode::CloseConnection, TerminalMode::TimeOut}) {
    SCOPED_TRACE(standin::terminalModeName(mode));
    PaymentBed& bed = t;
    bed.cards.pax.setMode(mode);
    const std::size_t before = bed.cards.pax.transactions().size();
    auto sale = bed.notifier.completePayment(3, std::nullopt, 12.5);
    if (mode == TerminalMode::TimeOut) {
      // The deadline may run out only after the terminal has the sale. Firing it earlier would
      // test a sale that never arrived, and the last reference would belong to an older one.
      ASSERT_TRUE(waitUntil([&] { return bed.cards.pax.transactions().size() > before; }, 30000));
      // Lets the deadline expire at once, so the test does not sit through the real waiting time.
      bed.deadlines.elapseLatest();
    }
    EXPECT_FALSE(runTask(std::move(sale)));
    EXPECT_EQ(alerts().back(), PaymentService::kTerminalSilent);
    const std::string first = references().back();

    bed.cards.pax.setMode(TerminalMode::Approve);
    EXPECT_TRUE(runTask(bed.notifier.completePayment(3, std::nullopt, 12.5)));
    EXPECT_EQ(references().back(), first);
    // The terminal has seen this reference twice and charged it once. That holds only because the
    // retry sends the same reference again.
    EXPECT_EQ(bed.cards.pax.chargesFor(first), 1);
    // Each round adds one post, so the first mode finds its own at index 0 and the second at index
    // 1.
    EXPECT_EQ(posted(mode == TerminalMode::TimeOut ? 1 : 0)["POSReferenceNumber"], first);
  }
  // A different amount is a new sale.
  t.cards.pax.setMode(TerminalMode::CloseConnection);
  EXPECT_FALSE(runTask(t.notifier.completePayment(3, std::nullopt, 1)));
  // The kept reference belongs to the sale it was made for. Sending it with an amount of 2 would
  // let the terminal answer with the earlier sale of 1.
  const std::string unanswered = references().back();
  t.cards.pax.setMode(TerminalMode::Approve);
  EXPECT_TRUE(runTask(t.notifier.completePayment(3, std::nullopt, 2)));
  EXPECT_NE(references().back(), unanswered);
}

TEST_F(StaffSale, ADuplicateAnswerCompletesThePayment) {
  t.cards.pax.setMode(TerminalMode::Duplicate);
  // A duplicate answer means that the terminal already holds this sale, so it counts as paid and
  // is recorded with the same status as an approval.
  EXPECT_TRUE(runTask(t.notifier.completePayment(3, std::nullopt, 30)));
  EXPECT_EQ(posted()["statusID"], 5);
  EXPECT_EQ(t.notifier.value().order->orderStatus, "paid");
}

TEST_F(StaffSale, AnApprovalTheServerDidNotRecordIsPostedNextTimeWithoutCharging) {
  // Only the next post fails. The card is charged by then, so this is the gap in which money has
  // moved and the server knows nothing of it.
  t.server().replyOnce("POST", "/v2/payment/credit-card", StandinReply::text("database is down", 500));
  EXPECT_FALSE(runTask(t.notifier.completePayment(3, std::nullopt, 30)));
  ASSERT_EQ(t.cards.pax.transactions().size(), 1u);
  const std::string reference = t.cards.pax.transactions()[0].reference;
  EXPECT_EQ(alerts().back(), PaymentService::kApprovedNotRecorded);
  // The approval is kept under the order's id, which is how the next attempt for this order finds
  // it.
  ASSERT_NE(t.payments.pendingApprovals().find(orderId), nullptr);
  EXPECT_EQ(t.payments.pendingApprovals().size(), 1u);
  EXPECT_TRUE(t.cards.logged("error", "card approval pending: order " + orderId + ", reference " + reference +
                                          ", amount 30.0, card "));
  for (const auto& line : t.cards.logLines("error")) EXPECT_EQ(line.find("KELTH TEST"), std::string::npos) << line;
  // Nothing of it is on disk.
  QFile settings(t.storage().store().filePath());
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_FALSE(settings.readAll().contains(QByteArray::fromStdString(reference)));

  EXPECT_TRUE(runTask(t.notifier.completePayment(3, std::nullopt, 30)));
  EXPECT_EQ(t.cards.pax.transactions().size(), 1u);
  ASSERT_EQ(t.server().requestsTo("POST", "/v2/payment/credit-card").size(), 2u);
  // The kept record is posted again unchanged, with the reference and transaction number of the
  // first charge.
  EXPECT_EQ(posted(1), posted(0));
  EXPECT_EQ(t.payments.pendingApprovals().size(), 0u);
  EXPECT_EQ(t.notifier.value().order->orderStatus, "paid");
}

TEST_F(StaffSale, TestModeAnswersAfterOneSecondWithoutATerminal) {
  t.storage().setCreditCardTestMode(true);
  t.holders.creditCardTerminalService.setType("pax");
  EXPECT_TRUE(runTask(t.notifier.completePayment(3, 2.0, 10)));
  EXPECT_TRUE(t.cards.pax.transactions().empty());
  EXPECT_EQ(t.cards.timers.delays, std::vector<std::chrono::milliseconds>{std::chrono::seconds(1)});
  Json body = posted();
  EXPECT_EQ(body["statusID"], 5);
  EXPECT_EQ(body["cardNum"], "1234");
  EXPECT_EQ(body["cardType"], "VISA");
  EXPECT_EQ(body["nameOnCard"], "Kelthpos");
  // The record's total includes the tip, 10 + 2, although no terminal was there to add them.
  EXPECT_DOUBLE_EQ(body["totalAmount"].get<double>(), 12);
  EXPECT_DOUBLE_EQ(body["tipAmount"].get<double>(), 2);
  EXPECT_EQ(body["terminalIP"], PaymentService::kTestTerminalIp);
  EXPECT_EQ(body["terminalPort"], "10009");
  EXPECT_EQ(body["RefNum"], t.order.value()->orderNumber);
}

TEST_F(StaffSale, WithoutATerminalTheStaffPosRecordsAnOfflinePayment) {
  // With no terminal set up, the outcome depends on the POS mode: the staff POS records the
  // payment without a card, while after the switch to handpos the same call fails.
  t.cards.storeTerminal("none");
  EXPECT_TRUE(runTask(t.notifier.completePayment(3, std::nullopt, 10)));
  EXPECT_TRUE(t.cards.pax.transactions().empty());
  Json body = posted();
  EXPECT_EQ(body["cardType"], "Offline Payment");
  EXPECT_DOUBLE_EQ(body["totalAmount"].get<double>(), 10);
  EXPECT_EQ(body["terminalIP"], "0.0.0.0");
  // Another mode gets the terminal layer's message.
  t.storage().setPosMode("handpos");
  EXPECT_FALSE(runTask(t.notifier.completePayment(3, std::nullopt, 10)));
  EXPECT_EQ(alerts().back(), PaymentTerminalApi::kNotSetUp);
}

TEST_F(StaffSale, DejavooRetryFindsTheFirstSaleByItsReference) {
  t.cards.storeTerminal("dejavoo");
  t.cards.dejavoo.setMode(TerminalMode::CloseConnection);
  EXPECT_FALSE(runTask(t.notifier.completePayment(3, std::nullopt, 30)));
  // Counted after the failed attempt, so the comparison at the end catches a charge made by the
  // retry and not the first sale itself.
  const std::size_t sales = t.cards.dejavoo.transactions().size();
  ASSERT_GE(sales, 1u);
  const std::string first = t.cards.dejavoo.transactions().back().reference;
  t.cards.dejavoo.setMode(TerminalMode::Approve);
  EXPECT_TRUE(runTask(t.notifier.completePayment(3, std::nullopt, 30)));
  // The status look-up found the first sale: nothing is charged again.
  EXPECT_EQ(posted()["POSReferenceNumber"], first);
  EXPECT_EQ(t.cards.dejavoo.transactions().size(), sales);
  EXPECT_EQ(posted()["creditTerminalType"], "dejavoo");
}

// The kiosk's road: the whole order on the terminal, the post after the signature.
struct GuestSale : ::testing::Test {
  // The mode is set before the order is opened. The amounts are written into the server's copy and
  // the local order is read from it, so both sides agree: 18.00 + 2.00 + 1.00 of gratuity make the
  // 21.00 to charge, with the tip of 3.00 kept apart.
  void SetUp() override {
    t.storage().setPosMode("kiosk");
    orderId = t.openOrder(20);
    Json& stored = t.storedOrder(orderId);
    stored["subtotalAmount"] = 18.0;
    stored["totalTaxAmount"] = 2.0;
    stored["gratutityAmount"] = 1.0;
    stored["tipsAmount"] = 3.0;
    t.order.set(fromJson<std::shared_ptr<Order>>(stored));
    t.server().clearRequests();
  }
  PaymentBed t;
  std::string orderId;
};

TEST_F(GuestSale, ChargesTheWholeOrderOnItsReferenceThenPostsSendsAndUnlocks) {
  const auto result = runTask(t.payments.makeCreditCardPayment());
  EXPECT_TRUE(result.isSuccess);
  ASSERT_EQ(t.cards.pax.transactions().size(), 1u);
  // The reference comes from the order and is not made anew, so another attempt on the same order
  // carries the same one.
  EXPECT_EQ(t.cards.pax.transactions()[0].reference, orderId.substr(0, 16));
  EXPECT_EQ(t.cards.pax.transactions()[0].amountCents, 2100);
  EXPECT_EQ(t.cards.pax.transactions()[0].tipCents, 300);
  // Charging alone sends nothing to the server. The approval is held until the signature is there.
  EXPECT_TRUE(t.requestLines().empty());

  t.storedOrder(orderId)["totalAmount"] = 24.0;  // the server adds the tip
  EXPECT_TRUE(runTask(t.payments.completeCreditCardPayment("c2lnbg==")));
  const auto posts = t.server().requestsTo("POST", "/v2/payment/credit-card");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].json()["signature"], "c2lnbg==");
  // Waits, because unlock requests may still arrive after the call has returned.
  EXPECT_TRUE(waitUntil([&] { return t.server().requestsTo("GET", "/api/order/unlock").size() >= 2; }));
  EXPECT_EQ(t.server().requestsTo("POST", "/api/details/send/all").size(), 1u);
  // The held answer is cleared once it has been posted, so it cannot be completed a second time.
  EXPECT_FALSE(t.payments.creditCardPaymentRes().value());
}

TEST_F(GuestSale, ADuplicateGoesOnToTheSignatureAndAFailureAnswersItsMessage) {
  t.cards.pax.setMode(TerminalMode::Duplicate);
  // On this road a duplicate counts as success but its record keeps status 0, unlike the 5 that
  // the staff road posts.
  EXPECT_TRUE(runTask(t.payments.makeCreditCardPayment(0.0)).isSuccess);
  EXPECT_EQ(t.payments.creditCardPaymentRes().value()->statusID, 0);
  t.cards.pax.setMode(TerminalMode::Decline);
  const auto declined = runTask(t.payments.makeCreditCardPayment(0.0));
  EXPECT_FALSE(declined.isSuccess);
  // The kiosk gets the reason in the result, so a failure without a text would leave it nothing to
  // show.
  EXPECT_TRUE(declined.message && !declined.message->empty());
}

TEST_F(GuestSale, TestModeWaitsFiveSecondsAndAnswersTheWholeOrder) {
  t.storage().setCreditCardTestMode(true);
  EXPECT_TRUE(runTask(t.payments.makeCreditCardPayment()).isSuccess);
  EXPECT_EQ(t.cards.timers.delays, std::vector<std::chrono::milliseconds>{std::chrono::seconds(5)});
  const auto answer = t.payments.creditCardPaymentRes().value();
  // The sale amount is 18 + 2, the total adds the gratuity of 1, and the tip of 3 stays outside
  // the total, just as on the real terminal.
  EXPECT_DOUBLE_EQ(*answer->saleAmount, 20);
  EXPECT_DOUBLE_EQ(*answer->totalAmount, 21);
  EXPECT_DOUBLE_EQ(*answer->tipAmount, 3);
  EXPECT_EQ(answer->ecrRefNum, orderId.substr(0, 16));
  EXPECT_EQ(answer->terminalPort, "10009");
  EXPECT_TRUE(t.cards.pax.transactions().empty());
}

TEST_F(GuestSale, AnUnrecordedApprovalIsRecordedByTheNextAttemptWithoutCharging) {
  EXPECT_TRUE(runTask(t.payments.makeCreditCardPayment()).isSuccess);
  t.server().replyOnce("POST", "/v2/payment/credit-card", StandinReply::text("Server busy", 500));
  EXPECT_FALSE(runTask(t.payments.completeCreditCardPayment("")));
  EXPECT_EQ(t.payments.pendingApprovals().size(), 1u);
  // Succeeds without the terminal because the pending approval answers for the order. The kiosk
  // can go through its usual two steps again.
  EXPECT_TRUE(runTask(t.payments.makeCreditCardPayment()).isSuccess);
  runTask(t.payments.completeCreditCardPayment(""));
  // Both attempts together make one charge and two posts: the one answered with 500 and the one
  // that records the approval and empties the pending list.
  EXPECT_EQ(t.cards.pax.transactions().size(), 1u);
  EXPECT_EQ(t.server().requestsTo("POST", "/v2/payment/credit-card").size(), 2u);
  EXPECT_EQ(t.payments.pendingApprovals().size(), 0u);
}

}  // namespace
}  // namespace kelth
