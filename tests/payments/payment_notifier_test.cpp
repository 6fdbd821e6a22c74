#include <gtest/gtest.h>

#include "core/http/request_error.h"
#include "payments/notifier/other_tender_road.h"
#include "payments/notifier/tender_types.h"
#include "payments/payment_notifier_test_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::PaymentBed;
using testing::runTask;

TEST(PaymentNotifier, QuickCashAmountsFollowTheAmountDueInCents) {
  struct Case {
    double due;
    std::vector<std::int64_t> amounts;
  };
  // The lists match rounding the due amount up to a multiple of 1, 5, 10, 20, 50 and 100 and
  // dropping duplicates. For 47.20 that gives 48, 50, 50, 60, 50, 100, hence 48, 50, 60, 100. None
  // of the lists is longer than five, so 1.50 stops at 50.
  const std::vector<Case> cases = {
      {100.00, {100}},
      {0.00, {0}},
      {99.01, {100}},
      {47.20, {48, 50, 60, 100}},
      {12.30, {13, 15, 20, 50, 100}},
      {20.00, {20, 50, 100}},
      {1.50, {2, 5, 10, 20, 50}},
      {250.50, {251, 255, 260, 300}},
      // The binary difference is just above 7.
      {10.21 - 3.21, {7, 10, 20, 50, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.due);
    EXPECT_EQ(quickCashAmounts(c.due), c.amounts);
  }
}

TEST(PaymentNotifier, AmountDueIsTheDepositStillOwedOnAnOpenOrderElseTheBalance) {
  PaymentBed t;
  Order order;
  // While the status is open, 50 of deposit less 20 paid leaves 30 due. The second half sets the
  // order type to open and the status to unpaid, which shows that the status decides and the type
  // doesn't.
  order.depositAmount = 50;
  order.paidAmount = 20;
  order.balanceAmount = 75;
  order.orderStatus = "open";
  t.notifier.setPayment(order);
  EXPECT_DOUBLE_EQ(t.notifier.getAmountDue(), 30);
  order.orderStatus = "unpaid";
  order.orderType = "open";
  t.notifier.setPayment(order);
  EXPECT_DOUBLE_EQ(t.notifier.getAmountDue(), 75);
}

TEST(PaymentNotifier, TenderNamesAndIds) {
  EXPECT_STREQ(tenderNameKey(1), "paymentName.cash");
  EXPECT_STREQ(tenderNameKey(8), "paymentName.3rdParty");
  EXPECT_STREQ(tenderNameKey(12), "paymentName.ebt");
  // Ids outside 1 to 12 fall back to the cash name, but tenderTypeFromId gives no type for 13. The
  // name is for display and can't be used to decide how to take money.
  EXPECT_STREQ(tenderNameKey(0), "paymentName.cash");
  EXPECT_STREQ(tenderNameKey(13), "paymentName.cash");
  EXPECT_EQ(tenderTypeFromId(10), TenderTypeId::houseAccount);
  EXPECT_FALSE(tenderTypeFromId(13));
}

TEST(PaymentNotifier, CashTendersUntilPaidThenSendsTheNewLinesKeepingTheLock) {
  PaymentBed t;
  const std::string id = t.openOrder(30);
  const auto loaded = runTask(t.notifier.loadOrder());
  EXPECT_EQ(loaded->id, id);
  // Loading takes two requests: the terminal's current order, then the simple view by id, which
  // fills the list of orders even when there is no group.
  EXPECT_EQ(t.requestLines(), (std::vector<std::string>{"GET /api/order", "GET /v2/order/simple/" + id}));
  ASSERT_TRUE(t.notifier.value().orders);
  ASSERT_EQ(t.notifier.value().orders->size(), 1u);
  EXPECT_EQ((*t.notifier.value().orders)[0].id, id);
  EXPECT_EQ(t.notifier.getTenderSelection(), (std::vector<std::int64_t>{30, 40, 50, 100}));

  t.server().clearRequests();
  // The amount is rounded to cents before it is sent, so 10.004 goes out as 10.0 and leaves 20
  // due.
  EXPECT_TRUE(runTask(t.notifier.completePayment(1, std::nullopt, 10.004)));
  EXPECT_EQ(t.requestLines(), (std::vector<std::string>{"POST /v2/payment/cash?paid_amount=10.0", "GET /api/order"}));
  EXPECT_DOUBLE_EQ(t.notifier.getAmountDue(), 20);
  // Both holders share one object after a tender, so other parts of the window see the same order
  // as the payment state.
  EXPECT_EQ(t.order.value(), t.notifier.value().order);

  t.server().clearRequests();
  // 25 on the 20 still due pays the order and leaves 5 as change. Only this tender, which
  // completes the payment, is followed by the kitchen send.
  EXPECT_TRUE(runTask(t.notifier.completePayment(1, std::nullopt, 25)));
  EXPECT_EQ(t.requestLines(), (std::vector<std::string>{"POST /v2/payment/cash?paid_amount=25.0", "GET /api/order",
                                                        "GET /v2/order/simple/" + id,
                                                        "POST /v2/details/send/new?has_local=false"}));
  EXPECT_EQ(t.notifier.value().order->orderStatus, "paid");
  EXPECT_DOUBLE_EQ(t.notifier.value().order->changeAmount, 5);
  // Still this terminal's order: leaving it is the page's step.
  EXPECT_EQ(t.server().store().table("currentOrders")["till-7"], id);

  // Paid: no tender is sent; the kitchen service finds nothing new, which
  // (its rule) releases the order.
  t.server().clearRequests();
  EXPECT_FALSE(runTask(t.notifier.completePayment(1, std::nullopt, 5)));
  EXPECT_FALSE(runTask(t.notifier.completePayment(3, std::nullopt, 5)));
  EXPECT_EQ(t.requestLines(), (std::vector<std::string>{"GET /api/order/unlock", "GET /api/order/unlock"}));
  EXPECT_EQ(t.http().reporter->reports(), 0u);
}

TEST(PaymentNotifier, RefusedCashTenderIsReportedOnceAndChangesNothing) {
  // The first reply fails by its status, the second by an empty body that can't be read as an
  // order. Both throw, but just the error status is reported.
  for (const auto& reply : {StandinReply::text("Order is closed", 400), StandinReply::text("", 200)}) {
    SCOPED_TRACE(reply.status);
    PaymentBed t;
    t.openOrder(30);
    runTask(t.notifier.loadOrder());
    // Pointers are kept, so the comparisons below prove that neither holder was given a new order.
    const auto before = t.notifier.value().order;
    const auto held = t.order.value();
    t.server().replyOnce("POST", "/v2/payment/cash", reply);
    t.server().clearRequests();
    EXPECT_ANY_THROW(runTask(t.notifier.completePayment(1, std::nullopt, 10)));
    // Nothing follows the refused tender: no read of the order and no kitchen send.
    EXPECT_EQ(t.requestLines(), std::vector<std::string>{"POST /v2/payment/cash?paid_amount=10.0"});
    EXPECT_EQ(t.notifier.value().order, before);
    EXPECT_EQ(t.order.value(), held);
    EXPECT_EQ(t.http().reporter->reports(), reply.status == 400 ? 1u : 0u);
    EXPECT_FALSE(t.notifier.tenderRunning());
  }
}

TEST(PaymentNotifier, ASecondTapWhileATenderRunsIsRefused) {
  PaymentBed t;
  t.openOrder(30);
  runTask(t.notifier.loadOrder());
  t.server().clearRequests();
  // The task starts running when it is called and stops at its first wait, so the tender is
  // already under way before runTask drives it. The second tap must then answer false at once,
  // without throwing or queuing a request.
  auto first = t.notifier.completePayment(1, std::nullopt, 10);
  EXPECT_TRUE(t.notifier.tenderRunning());
  EXPECT_FALSE(runTask(t.notifier.completePayment(1, std::nullopt, 10)));
  EXPECT_TRUE(runTask(std::move(first)));
  EXPECT_EQ(t.server().requestsTo("POST", "/v2/payment/cash").size(), 1u);
  // The running mark has to be cleared at the end, or later tenders would be refused too.
  EXPECT_FALSE(t.notifier.tenderRunning());
}

// A cash tender whose reply is lost is never sent again: the order is read
// back. Recorded, it ends as recorded (20 on 50 leaves 30); not recorded, the
// failure goes on with the order as the server holds it; when the read-back is
// lost too, the next tap only reads the order. One alert per failure.
TEST(PaymentNotifier, ACashTenderWhoseReplyIsLostIsReadBackNeverResent) {
  enum class Lost { AfterRecording, BeforeRecording, WithItsReadBack };
  for (const Lost lost : {Lost::AfterRecording, Lost::BeforeRecording, Lost::WithItsReadBack}) {
    SCOPED_TRACE(int(lost));
    PaymentBed t;
    const std::string id = t.openOrder(50);
    runTask(t.notifier.loadOrder());
    t.server().clearRequests();
    // A scripted reply stands for a server that never acted on the tender.
    if (lost == Lost::BeforeRecording) t.server().replyOnce("POST", "/v2/payment/cash", StandinReply::text("", 500));
    t.server().dropRepliesTo("POST", "/v2/payment/cash");
    // The read-back asks for the order by its id, a different path from the plain current-order
    // request that the next tap uses.
    if (lost == Lost::WithItsReadBack) t.server().dropRepliesTo("GET", "/api/order/" + id);

    bool done = false;
    bool failed = false;
    try {
      done = runTask(t.notifier.completePayment(1, std::nullopt, 20));
    } catch (const RequestError& e) {
      failed = true;
      // An unknown outcome tells the caller that the money may have been taken; the reported mark
      // tells it that the alert was already raised.
      EXPECT_TRUE(e.outcomeUnknown());
      EXPECT_TRUE(e.reported());
    }
    EXPECT_EQ(failed, lost != Lost::AfterRecording);
    EXPECT_EQ(done, lost == Lost::AfterRecording);
    EXPECT_EQ(t.requestLines(),
              (std::vector<std::string>{"POST /v2/payment/cash?paid_amount=20.0", "GET /api/order/" + id}));
    // With the read-back lost, the server holds one payment while the notifier still shows 50 due.
    // That gap is why the next tap has to read before it may tender.
    EXPECT_EQ(t.storedOrder(id)["paymentList"].size(), lost == Lost::BeforeRecording ? 0u : 1u);
    EXPECT_DOUBLE_EQ(t.notifier.getAmountDue(), lost == Lost::AfterRecording ? 30 : 50);
    // One report even when two requests failed, the tender and its read-back.
    EXPECT_EQ(t.http().reporter->reports(), 1u);
    EXPECT_FALSE(t.notifier.tenderRunning());

    // The next tap: after a lost read-back it reads the order and shows it,
    // taking nothing; otherwise it is a tender of its own.
    t.server().clearScripts();
    t.server().clearRequests();
    const bool next = runTask(t.notifier.completePayment(1, std::nullopt, 20));
    if (lost == Lost::WithItsReadBack) {
      EXPECT_FALSE(next);
      EXPECT_EQ(t.requestLines(), std::vector<std::string>{"GET /api/order"});
      EXPECT_DOUBLE_EQ(t.notifier.getAmountDue(), 30);
      // The tap before this one took nothing and brought the due amount to 30; this one is a real
      // tender and leaves 10.
      EXPECT_TRUE(runTask(t.notifier.completePayment(1, std::nullopt, 20)));
    } else {
      EXPECT_TRUE(next);
    }
    EXPECT_EQ(t.server().requestsTo("POST", "/v2/payment/cash").size(), 1u);  // since the clear
    // Recorded first tenders end at 50 - 20 - 20 = 10. The one never recorded ends at 50 - 20 =
    // 30, because only the second tap counted.
    EXPECT_DOUBLE_EQ(t.notifier.getAmountDue(), lost == Lost::BeforeRecording ? 30 : 10);
    EXPECT_EQ(t.http().reporter->reports(), 1u);
  }
}

// Stands in for the handler of tenders other than cash and card. It notes what it is given and
// returns `answer`, where true means the tender was recorded and makes the notifier reload the
// order.
struct RecordingRoad : OtherTenderRoad {
  QCoro::Task<bool> pay(TenderTypeId type, OtherTender tender) override {
    calls.push_back({type, tender.amount, tender.ebtType});
    orders.push_back(tender.order);
    co_return answer;
  }
  struct Call {
    TenderTypeId type;
    double amount;
    std::optional<std::string> ebtType;
  };
  std::vector<Call> calls;
  std::vector<std::shared_ptr<const Order>> orders;
  bool answer = true;
};

TEST(PaymentNotifier, OtherTendersGoToTheirRoadWhichRecordsNothingByDefault) {
  PaymentBed t;
  t.openOrder(30);
  runTask(t.notifier.loadOrder());
  t.server().clearRequests();
  // Ids with a type but no road answer false. So do 0 and 13, which have no type: they must not be
  // taken as cash, although their display name is the cash one.
  for (int id : {2, 4, 5, 6, 7, 8, 9, 10, 11}) EXPECT_FALSE(runTask(t.notifier.completePayment(id, std::nullopt, 5)));
  EXPECT_FALSE(runTask(t.notifier.completePayment(0, std::nullopt, 5)));
  EXPECT_FALSE(runTask(t.notifier.completePayment(13, std::nullopt, 5)));
  EXPECT_TRUE(t.requestLines().empty());

  RecordingRoad road;
  // The road is passed by address, so it has to stay alive while tenders go through it.
  t.notifier.setOtherTenderRoad(&road);
  EXPECT_TRUE(runTask(t.notifier.completePayment(5, std::nullopt, 7.456)));
  EXPECT_TRUE(runTask(t.notifier.completePayment(12, std::nullopt, 3, "food")));
  ASSERT_EQ(road.calls.size(), 2u);
  EXPECT_EQ(road.calls[0].type, TenderTypeId::giftCard);
  // The amount reaches the road already rounded to cents, 7.456 as 7.46.
  EXPECT_DOUBLE_EQ(road.calls[0].amount, 7.46);
  EXPECT_EQ(road.calls[1].type, TenderTypeId::ebt);
  EXPECT_EQ(road.calls[1].ebtType, "food");
  EXPECT_EQ(road.orders[0]->id, t.notifier.value().order->id);
  // Each recorded tender reloads the order.
  EXPECT_EQ(t.server().requestsTo("GET", "/api/order").size(), 2u);

  // EBT needs its type; nothing reaches the road without it.
  EXPECT_ANY_THROW(runTask(t.notifier.completePayment(12, std::nullopt, 3)));
  EXPECT_EQ(road.calls.size(), 2u);
  // A road that answers false recorded nothing, so the order isn't reloaded and no request is
  // sent.
  road.answer = false;
  t.server().clearRequests();
  EXPECT_FALSE(runTask(t.notifier.completePayment(9, std::nullopt, 3)));
  EXPECT_TRUE(t.requestLines().empty());
}

TEST(PaymentNotifier, ReloadOfAPaidOrderWithoutGroupHoldsThatOrderAlone) {
  PaymentBed t;
  const std::string id = t.openOrder(30);
  runTask(t.notifier.loadOrder());
  // Changed on the server alone; the notifier learns of it through the reload.
  t.storedOrder(id)["orderStatus"] = "paid";
  const auto reloaded = runTask(t.notifier.reloadOrder());
  ASSERT_TRUE(reloaded);
  ASSERT_EQ(t.notifier.value().orders->size(), 1u);
  EXPECT_EQ((*t.notifier.value().orders)[0].orderStatus, "paid");
  // A failed fetch answers none and keeps the state.
  const auto state = t.notifier.value().order;
  t.server().replyOnce("GET", "/api/order", StandinReply::text("boom", 500));
  // Unlike a failed tender, a failed reload doesn't throw: it returns an empty result, which the
  // caller has to test.
  EXPECT_FALSE(runTask(t.notifier.reloadOrder()));
  EXPECT_EQ(t.notifier.value().order, state);
}

}  // namespace
}  // namespace kelth

namespace kelth {
namespace {

// Follows the kiosk's pay-at-the-counter path: hold the order or send it to the kitchen, read and
// lock it by id, print, then unlock. A refused first step ends the run there, with no print and no
// unlock.
TEST(PaymentService, KioskCashHoldsOrSendsThenPrintsAndUnlocksOnlyWhenThatWorked) {
  struct Case {
    bool directSend;
    bool refused;
    std::vector<std::string> requests;
  };
  const std::vector<Case> cases = {
      {false, false, {"GET /api/order/hold", "GET /api/order/{id}", "GET /api/order/lock/{id}", "GET /api/order/unlock"}},
      {true, false,
       {"POST /api/details/send/all?include_packer=false", "GET /api/order/unlock", "GET /api/order/{id}",
        "GET /api/order/lock/{id}", "GET /api/order/unlock"}},
      {false, true, {"GET /api/order/hold"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.directSend) + std::to_string(c.refused));
    testing::PaymentBed t;
    t.storage().setPosMode("kiosk");
    const std::string id = t.openOrder(12);
    if (c.refused) t.server().replyOnce("GET", "/api/order/hold", standin::StandinReply::text("no", 400));
    const bool done = testing::runTask(t.payments.kioskMakeCashPayment(c.directSend, id));
    EXPECT_EQ(done, !c.refused);
    std::vector<std::string> expected;
    for (auto line : c.requests) {
      // Puts the real id in place of the marker, since the id is known only once the order has
      // been opened.
      if (const auto at = line.find("{id}"); at != std::string::npos) line.replace(at, 4, id);
      expected.push_back(line);
    }
    EXPECT_EQ(t.requestLines(), expected);
    EXPECT_EQ(t.printed.size(), c.refused ? 0u : 1u);
    // Checked for the refused case as well: the log line is written whether or not the payment
    // succeeds.
    EXPECT_TRUE(t.cards.logged("info", "kioskMakeCashPayment - orderId " + id + ", directSend - " +
                                           (c.directSend ? "true" : "false")));
  }
}

// A failed local-server request inside the counter payment answers false, so
// the guest's page takes its failure road; one after the print does not.
TEST(PaymentService, KioskCashAnswersFalseWhenALocalRequestFails) {
  struct Case {
    const char* name;
    std::string method;
    std::string path;  // "{id}": the order's
    bool done;
    std::size_t printed;
  };
  // Failures before the print answer false and print nothing. The unlock comes after the print, so
  // its failure still counts as done with one print. The order is held and not sent directly, so
  // unlock is requested just once, at the end.
  const std::vector<Case> cases = {
      {"hold", "GET", "/api/order/hold", false, 0},
      {"reload", "GET", "/api/order/{id}", false, 0},
      {"unlock", "GET", "/api/order/unlock", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::PaymentBed t;
    t.storage().setPosMode("kiosk");
    const std::string id = t.openOrder(12);
    std::string path = c.path;
    if (const auto at = path.find("{id}"); at != std::string::npos) path.replace(at, 4, id);
    t.server().replyWith(c.method, path, standin::StandinReply::text("down", 500));
    EXPECT_EQ(testing::runTask(t.payments.kioskMakeCashPayment(false, id)), c.done);
    EXPECT_EQ(t.printed.size(), c.printed);
  }
}

}  // namespace
}  // namespace kelth
