#include <gtest/gtest.h>

#include "payments/payment_notifier_test_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::PaymentBed;
using testing::runTask;

// An order of 30.00 split evenly into three checks, the group's sequence
// numbers given out of the order the server lists them in.
struct SplitGroup : ::testing::Test {
  void SetUp() override {
    const std::string parent = t.openOrder(30);
    EXPECT_TRUE(runTask(t.splits.evenlySplit(3)));
    // The split checks are found by their group id, which is the id of the order that was split.
    for (const auto& [id, order] : t.server().store().table("orders").items())
      if (order.value("orderGroupID", Json()) == parent) listed.push_back(id);
    // A fatal check, because the lines below index three entries.
    ASSERT_EQ(listed.size(), 3u);
    // Listed first, paid last.
    const std::vector<std::int64_t> sequence = {3, 1, 2};
    const std::vector<double> subtotals = {10, 20, 30};
    for (std::size_t i = 0; i < listed.size(); ++i) {
      Json& stored = t.storedOrder(listed[i]);
      stored["sequenceNumber"] = sequence[i];
      stored["subtotalAmount"] = subtotals[i];
    }
    // Sequence 1, 2, 3 belongs to listed[1], listed[2], listed[0], so the subtotals in paying
    // order are 20, 30 and 10.
    bySequence = {listed[1], listed[2], listed[0]};
    t.setTips([](TipsSetting& tips) {
      tips.paymentAdjustmentType = 1;
      tips.cashDiscountValue = 10;
    });
    // Loading must follow the edits above, or the notifier would hold the old sequence numbers and
    // subtotals. Clearing the requests afterwards lets a test compare its own requests from an
    // empty list.
    runTask(t.notifier.loadOrder());
    t.server().clearRequests();
  }
  std::vector<std::string> groupIds() const {
    std::vector<std::string> ids;
    for (const auto& row : *t.notifier.value().orders) ids.push_back(row.id);
    return ids;
  }
  PaymentBed t;
  std::vector<std::string> listed;
  std::vector<std::string> bySequence;
};

TEST_F(SplitGroup, LoadsTheGroupInSequenceOrder) {
  EXPECT_EQ(groupIds(), bySequence);
  const auto loaded = t.notifier.value().order;
  const auto reloaded = runTask(t.notifier.reloadOrder());
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->orderGroupID, loaded->orderGroupID);
  EXPECT_EQ(groupIds(), bySequence);
}

TEST_F(SplitGroup, SwitchingTheInvoiceLocksThatOrderAndItsAdjustmentFollows) {
  // The index counts from zero in sequence order, so 1 picks the second check and 3, tried at the
  // end, is one past the last.
  runTask(t.notifier.invoiceOnChanged(1));
  const std::string second = bySequence[1];
  EXPECT_EQ(t.requestLines(), (std::vector<std::string>{"GET /api/order/" + second, "GET /api/order/lock/" + second}));
  EXPECT_EQ(t.notifier.value().order->id, second);
  EXPECT_EQ(t.order.value()->id, second);
  EXPECT_EQ(groupIds(), bySequence);
  EXPECT_DOUBLE_EQ(t.surcharge.value().discount, 3.0);  // 10 % of the second check's 30.00
  EXPECT_ANY_THROW(runTask(t.notifier.invoiceOnChanged(3)));
}

TEST_F(SplitGroup, PrintsOneInvoiceWithTheDrawerOnlyWhenThereIsChange) {
  for (const double change : {0.0, 0.01}) {
    // A copy is changed and handed back through setPayment, as the held order is shared and const.
    // One cent of change is enough to open the drawer; 0.0 leaves it shut.
    Order order = *t.notifier.value().order;
    order.changeAmount = change;
    t.notifier.setPayment(order);
    runTask(t.notifier.printInvoice());
    ASSERT_FALSE(t.printed.empty());
    EXPECT_EQ(t.printed.back().orderId, order.id);
    EXPECT_EQ(t.printed.back().cashDrawer, change > 0);
  }
}

TEST_F(SplitGroup, PrintsEveryInvoiceOneSecondApartInSequenceOrder) {
  // Keeps the pointer, so the later comparison shows that the notifier still holds the same object
  // and not just an equal order.
  const auto state = t.notifier.value().order;
  runTask(t.notifier.printAllInvoices());
  ASSERT_EQ(t.printed.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(t.printed[i].orderId, bySequence[i]);
    EXPECT_FALSE(t.printed[i].cashDrawer);
    // A pause comes before each print, the first included, so the prints see 1, 2 and 3 recorded
    // waits.
    EXPECT_EQ(t.printed[i].pausesBefore, i + 1);
  }
  EXPECT_EQ(t.cards.timers.delays, std::vector<std::chrono::milliseconds>(3, std::chrono::seconds(1)));
  EXPECT_EQ(t.notifier.value().order, state);
  // Printing moves the current order along the group and leaves it on the last check, while the
  // notifier's own order stays where it was.
  EXPECT_EQ(t.order.value()->id, bySequence[2]);
}

TEST_F(SplitGroup, UndoCombinesTheGroupWithOnePlainRequest) {
  runTask(t.notifier.undoSplit());
  const auto combines = t.server().requestsTo("POST", "/api/Order/combine");
  ASSERT_EQ(combines.size(), 1u);
  // The body is a bare JSON array of the order ids, in sequence order and not in the order the
  // server lists them.
  EXPECT_EQ(combines[0].json(), Json(bySequence));
  EXPECT_EQ(combines[0].headerCount("pos_id"), 1);
  EXPECT_EQ(combines[0].header("pos_id"), "till-7");
  EXPECT_EQ(t.cards.timers.delays, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(100)});
  // The first check in sequence survives the combine, has no group id any more and is the sole
  // entry in the group list.
  EXPECT_EQ(t.notifier.value().order->id, bySequence[0]);
  EXPECT_FALSE(t.notifier.value().order->orderGroupID);
  EXPECT_EQ(groupIds(), std::vector<std::string>{bySequence[0]});
}

TEST_F(SplitGroup, ARefusedUndoReachesTheCallerAsAFailureAndChangesNothing) {
  const auto state = t.notifier.value().order;
  // Two kinds of failure: an error status, and a success status whose body can't be read as an
  // order. Both must throw before the state is replaced.
  for (const auto& reply : {StandinReply::text("Cannot combine", 400), StandinReply::text("not an order", 200)}) {
    SCOPED_TRACE(reply.status);
    t.server().replyOnce("POST", "/api/Order/combine", reply);
    EXPECT_ANY_THROW(runTask(t.notifier.undoSplit()));
    EXPECT_EQ(t.notifier.value().order, state);
    EXPECT_EQ(groupIds(), bySequence);
  }
  // No interceptor: the caller shows it.
  EXPECT_EQ(t.http().reporter->reports(), 0u);
}

}  // namespace
}  // namespace kelth
