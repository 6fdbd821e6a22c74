// The order-taking page's start against the stand-in local server: a new
// order with its due time and note, an existing order locked, a failed
// create or lock leaving for the opener, the order events, and the page with
// its column slots on screen.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "records/customer/customer.h"
#include "records/wire/create_order_request.h"
#include "services/order/lock_service.h"
#include "tests/ui/pos/taking_order/taking_order_test_support.h"
#include "tests/ui/support/ui_test_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::TakingOrderBed;
using testing::runTask;

// Checks the mapping alone, with no server. Numbers become text (12 guests is sent as "12"), first
// and last name are joined with a space, and what the opener did not give stays unset instead of
// becoming an empty string.
TEST(TakingOrderRequest, CarriesTheOpenersFields) {
  TakingOrderParams params;
  params.orderType = "delivery";
  params.guests = 12;
  params.tableName = "";
  auto customer = std::make_shared<Customer>();
  customer->id = "77";
  customer->fName = "Ann";
  customer->lName = "Lee";
  params.customer = customer;
  params.customerPhone = "555-010-0000";
  params.deliveryFee = "4.5";
  CreateOrderRequest request = createOrderRequestFor(params);
  EXPECT_EQ(request.orderType, "delivery");
  EXPECT_EQ(request.guests, "12");
  EXPECT_EQ(request.customerId, "77");
  EXPECT_EQ(request.customerName, "Ann Lee");
  EXPECT_EQ(request.customerAddress, std::nullopt);  // no addresses
  EXPECT_EQ(request.deliveryFee, "4.5");
  EXPECT_EQ(request.terminal, std::nullopt);

  auto address = std::make_shared<CustomerAddress>();
  address->street = "1 Main St";
  // The params hold the same customer object, so adding an address here is enough for the next
  // request to carry it.
  customer->addresses = std::vector<std::shared_ptr<CustomerAddress>>{address};
  EXPECT_EQ(createOrderRequestFor(params).customerAddress, "1 Main St");
  // Params left at their defaults still ask for one guest.
  EXPECT_EQ(createOrderRequestFor({}).guests, "1");
}

TEST(TakingOrderController, NewOrderGetsItsDueTimeAndNoteButNoEmptyNote) {
  TakingOrderBed t;
  TakingOrderParams params;
  params.orderType = "pickup";
  params.dueTime = DateTime::parseIso("2026-12-15T18:30:00Z").value();
  {
    // The block ends this page before the second one is made on the same services.
    TakingOrderController page(t.deps(), params);
    params.note = "";
    EXPECT_TRUE(runTask(page.start()));
    EXPECT_FALSE(page.starting());
    EXPECT_EQ(t.paths("POST", "/api/order").size(), 1u);
    const auto due = t.bench.bed().server.requestsTo("POST", "/v2/order/due-time");
    ASSERT_EQ(due.size(), 1u);
    // No preparation time was given, and the request states it as 0 instead of leaving the field
    // out.
    EXPECT_NE(due[0].body.find("\"prepMinutes\":0"), std::string::npos) << due[0].body;
    EXPECT_TRUE(t.paths("POST", "/api/order/note").empty());
    EXPECT_FALSE(t.ctx.currentOrder()->value()->id.empty());
    // A second start sends nothing more.
    EXPECT_TRUE(runTask(page.start()));
    EXPECT_EQ(t.paths("POST", "/api/order").size(), 1u);
  }
  params.note = "ring twice";
  params.dueTime.reset();
  TakingOrderController second(t.deps(), params);
  EXPECT_TRUE(runTask(second.start()));
  // The server's record was not cleared in between, so a count of 1 means that the first page sent
  // no note and this one sent exactly one.
  EXPECT_EQ(t.paths("POST", "/api/order/note").size(), 1u);
  EXPECT_EQ(second.note(), "ring twice");
}

// The order is made through the service and then unlocked, so the page meets an order it has to
// lock itself. The requests of this preparation are cleared, otherwise its own create would be
// counted against the page.
TEST(TakingOrderController, AnExistingOrderIsLockedNeverCreated) {
  TakingOrderBed t;
  const auto created = runTask(t.ctx.orderServiceProvider()->createOrder(CreateOrderRequest{}));
  runTask(LockService(t.ctx.httpEnvironment()).unlockOrder());
  t.bench.bed().server.clearRequests();
  TakingOrderParams params;
  params.order = created;
  params.orderType = "stay";  // not used with an order
  TakingOrderController page(t.deps(), params);
  EXPECT_TRUE(runTask(page.start()));
  EXPECT_TRUE(t.paths("POST", "/api/order").empty());
  EXPECT_EQ(t.paths("GET", "/api/order/lock/" + created->id).size(), 1u);
}

// In both cases start returns false and leave is signalled once. No unlock may follow, because the
// page never got hold of an order. After the failed create the note is not sent either, as there
// is no order to attach it to.
TEST(TakingOrderController, AFailedCreateOrLockLeavesWithoutAnUnlock) {
  TakingOrderBed t;
  t.bench.bed().server.replyWith("POST", "/api/order", StandinReply::text("no table", 500));
  TakingOrderParams params;
  params.orderType = "stay";
  params.note = "x";
  TakingOrderController page(t.deps(), params);
  // Attached before start because the signal is sent while start runs.
  QSignalSpy leave(&page, &TakingOrderController::leave);
  EXPECT_FALSE(runTask(page.start()));
  EXPECT_EQ(leave.count(), 1);
  EXPECT_FALSE(page.starting());
  EXPECT_TRUE(t.paths("POST", "/api/order/note").empty());
  EXPECT_TRUE(t.paths("GET", "/api/order/unlock").empty());

  auto existing = std::make_shared<Order>();
  existing->id = "missing";
  t.bench.bed().server.replyWith("GET", "/api/order/lock/missing", StandinReply::text("locked elsewhere", 500));
  TakingOrderParams lockParams;
  lockParams.order = existing;
  TakingOrderController locked(t.deps(), lockParams);
  QSignalSpy leaveLocked(&locked, &TakingOrderController::leave);
  EXPECT_FALSE(runTask(locked.start()));
  EXPECT_EQ(leaveLocked.count(), 1);
  EXPECT_TRUE(t.paths("GET", "/api/order/unlock").empty());
}

// Of the three events tried, "paid" and "void" must cause no request and "open" must fetch the
// order again.
TEST(TakingOrderController, OnlyTheOpenEventReloadsAndReturnHomeIsSignalled) {
  TakingOrderBed t;
  TakingOrderController page(t.deps(), {});
  ASSERT_TRUE(runTask(page.start()));
  t.bench.bed().server.clearRequests();
  page.onUpdateOrder("paid");
  page.onUpdateOrder("void");
  // Gives a wrong reload time to show up before its absence is checked.
  QTest::qWait(50);
  EXPECT_TRUE(t.paths("GET", "/api/order").empty());
  page.onUpdateOrder("open");
  EXPECT_TRUE(testing::waitUntil([&] { return t.paths("GET", "/api/order").size() == 1; }));
  QSignalSpy home(&page, &TakingOrderController::returnHome);
  page.onReturnHome();
  EXPECT_EQ(home.count(), 1);
}

// Two conditions are tested one at a time: one seat hides the panel, a second seat shows it, and
// the "handpos" mode hides it again although both seats remain.
TEST(TakingOrderController, SeatPanelOnlyInPosModeWithASecondSeat) {
  TakingOrderBed t;
  TakingOrderController page(t.deps(), {});
  auto order = std::make_shared<Order>();
  order->seatList = {std::make_shared<OrderSeat>()};
  t.ctx.currentOrder()->set(order);
  EXPECT_FALSE(page.seatPanelVisible());
  // A copy is changed and set as a new value, so the holder has a change to announce; editing the
  // order it already holds would announce nothing.
  auto two = std::make_shared<Order>(*order);
  two->seatList.push_back(std::make_shared<OrderSeat>());
  two->seatList.back()->seat = 1;
  QSignalSpy changed(&page, &TakingOrderController::orderChanged);
  t.ctx.currentOrder()->set(two);
  // At least one signal is enough: the exact number is not part of the rule.
  EXPECT_GE(changed.count(), 1);
  EXPECT_TRUE(page.seatPanelVisible());
  t.ctx.storage()->setPosMode("handpos");
  EXPECT_FALSE(page.seatPanelVisible());
}

// The other two flags leave the generation alone. Setting the line-removed flag twice raises it by
// one, since the second call changes nothing.
TEST(TakingOrderController, TheFirstRemovalFlagRebuildsTheMenuSide) {
  TakingOrderBed t;
  TakingOrderController page(t.deps(), {});
  const int before = page.menuGeneration();
  page.setDeleteSecond(true);
  page.setDeleteFirst(true);
  EXPECT_EQ(page.menuGeneration(), before);
  page.setLineRemoved(true);
  page.setLineRemoved(true);
  EXPECT_EQ(page.menuGeneration(), before + 1);
}

TEST(TakingOrderPage, ShowsTheColumnSlotsAndTheTotals) {
  TakingOrderBed t;
  TakingOrderController page(t.deps(), {});
  ASSERT_TRUE(runTask(page.start()));
  // Draws the page at the staff POS size and at 1024x768. The check is that an image comes out;
  // the pictures are saved for a person to look at, for example as TakingOrderPage_slots_1024x768.
  for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
    const QImage shot = t.bench.shoot(testing::takingOrderQml("TakingOrderPage"), size,
                                      {{"controller", QVariant::fromValue(&page)}});
    ASSERT_FALSE(shot.isNull());
    t.bench.save(shot, QString("TakingOrderPage_slots_%1x%2").arg(size.width()).arg(size.height()));
  }
}

}  // namespace
}  // namespace kelth
