// The header operations of the held order, the order lists' and split
// pages' requests, line replacement and the delayed send, against the
// stand-in local server.

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>

#include "records/customer/customer.h"
#include "records/order/simple_order.h"
#include "records/wire/delay_send_req.h"
#include "records/wire/order_detail_req_body.h"
#include "services/order/order_detail_service.h"
#include "services/order/order_list_services.h"
#include "services/order/order_service.h"
#include "services/order/order_test_bed.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::OrderServiceBed;
using testing::runTask;

// Each row runs its operation twice on its own bed: first against the default reply, which must
// replace the held order, then against a 400, which must throw RequestError and leave the stored
// order in place. A new operation needs just a new row, as long as its line field names the exact
// method, path and query.
TEST(OrderHeader, EachOperationSendsItsRequestAndStoresTheReply) {
  struct Case {
    std::string name;
    std::function<QCoro::Task<>(OrderService&)> run;
    std::string line;  // "METHOD path?query"
    // Nullopt skips the body check; it does not claim that the body is empty.
    std::optional<Json> body;
    // True where the operation also sends the order to the customer display in pos mode. The false
    // rows are checked too, against an empty list of display calls.
    bool pushes;
    // Null where the row has no field of the stored order to look at.
    std::function<void(const Order&)> check;
  };
  // Turns a task that yields a value into one that yields none, so that it fits the run field. The
  // task is taken by value and so lives in the coroutine's own frame across the await, and the
  // lambda captures nothing that a suspended coroutine could outlive.
  const auto discard = [](auto task) -> QCoro::Task<> { (void)co_await std::move(task); };
  const std::vector<Case> cases = {
      {"order type", [](OrderService& o) { return o.setOrderType("to go"); }, "POST /v2/order/order-type",
       Json{{"orderType", "to go"}, {"tableName", nullptr}}, true,
       [](const Order& held) { EXPECT_EQ(held.orderType, "to go"); }},
      {"tip", [&](OrderService& o) { return discard(o.setTip(3.5)); }, "POST /api/order/tips?tips=3.5", std::nullopt,
       false, [](const Order& held) { EXPECT_EQ(held.tipsAmount, 3.5); }},
      {"tax exempt", [&](OrderService& o) { return discard(o.taxExempt("tx-1")); },
       "POST /api/order/tax-exempt?tax_id=tx-1", std::nullopt, true,
       [](const Order& held) { EXPECT_TRUE(held.isTaxExempt); }},
      {"note", [](OrderService& o) { return o.setOrderNote("by the window"); },
       "POST /api/order/note?note=by%20the%20window", std::nullopt, true,
       [](const Order& held) { EXPECT_EQ(held.note, "by the window"); }},
      {"guests", [](OrderService& o) { return o.setGuestNumber(4); }, "POST /api/order/guests?guests=4",
       std::nullopt, false, [](const Order& held) { EXPECT_EQ(held.numOfGuest, 4); }},
      {"by seat", [](OrderService& o) { return o.setSeats(); }, "POST /v2/order/order-by-seat", std::nullopt, false,
       nullptr},
      {"customer",
       [](OrderService& o) {
         // Phone and address stay unset here, and the expected query then carries them as bare
         // keys without an equals sign. The two name fields are joined with one space, sent as
         // %20, and the joined text is what the order keeps.
         Customer c;
         c.id = "c-9";
         c.fName = "Ada";
         c.lName = "Ng";
         return o.updateCustomer(c);
       },
       "POST /api/order/customer?customer_id=c-9&name=Ada%20Ng&phone&address", std::nullopt, false,
       [](const Order& held) { EXPECT_EQ(held.customerName, "Ada Ng"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OrderServiceBed t("pos");
    OrderService orders(t.deps());
    const auto opened = t.openOrder("stay", 1);
    runTask(c.run(orders));
    // Opening the order adds nothing to these lines, so the whole list must be the one request of
    // the operation. The assertion is fatal because the body check below indexes the first
    // request.
    ASSERT_EQ(t.requestLines(), std::vector<std::string>{c.line});
    if (c.body) EXPECT_EQ(t.bed.server.drivenRequests()[0].json(), *c.body);
    // This compares pointers: the reply is stored as a new object and the opened one is not edited
    // in place. The equal id on the next line shows that it is still the same order.
    EXPECT_NE(t.order.value(), opened);
    EXPECT_EQ(t.order.value()->id, opened->id);
    if (c.check) c.check(*t.order.value());
    EXPECT_EQ(t.displayMethods(), c.pushes ? std::vector<std::string>{"order"} : std::vector<std::string>{});

    // A refusal whose body is a JSON object is no order: the held one stays.
    const auto stored = t.order.value();
    // Splits the row's line into method and path for the canned refusal. For "POST
    // /api/order/tips?tips=3.5" the space is at 4 and the question mark at 20, so 15 characters
    // from index 5 give "/api/order/tips". Without a query, find returns npos, the count becomes
    // huge and substr stops at the end of the text.
    const auto space = c.line.find(' ');
    const std::string path = c.line.substr(space + 1, c.line.find('?') - space - 1);
    t.bed.server.replyOnce(c.line.substr(0, space), path, StandinReply::json({{"message", "Order is paid"}}, 400));
    EXPECT_THROW(runTask(c.run(orders)), RequestError);
    EXPECT_EQ(t.order.value(), stored);
  }
}

TEST(OrderHeader, DueTimeIsCutToTheMinuteAndOnlyAnOrderReplyIsStored) {
  OrderServiceBed t("pos");
  OrderService orders(t.deps());
  t.openOrder("stay", 1);
  // The seconds and milliseconds sit close to the next minute on purpose: 13:45:59.900 must become
  // 13:45, which tells cutting from rounding, since rounding would give 13:46.
  const DateTime due = DateTime::fromFields(2024, 5, 6, 13, 45, 59, 900);
  runTask(orders.setDueTime(due, 20));
  const Json body = t.bed.server.drivenRequests()[0].json();
  EXPECT_EQ(body["dueTime"], DateTime::fromFields(2024, 5, 6, 13, 45).toIso());
  EXPECT_EQ(body["prepMinutes"], 20);
  EXPECT_EQ(t.order.value()->timeDue, DateTime::fromFields(2024, 5, 6, 13, 45));

  const auto held = t.order.value();
  // Three replies that hold no order: an empty success, a text failure and a JSON refusal. Unlike
  // the operations in the table above, setDueTime must finish without throwing for each of them,
  // as an exception out of runTask would fail the test.
  for (const auto& reply : {StandinReply::empty(204), StandinReply::text("down", 500),
                            StandinReply::json({{"message", "Order is paid"}}, 400)}) {
    t.bed.server.replyOnce("POST", "/v2/order/due-time", reply);
    runTask(orders.setDueTime(due, 20));
    EXPECT_EQ(t.order.value(), held);
  }

  // The lists' variant keeps the seconds and stores nothing.
  t.bed.server.clearRequests();
  // This service is built from the environment alone and is given no order holder. The requests
  // are cleared first because four earlier calls went to the same path, and at(0) would otherwise
  // find the first of those with its shortened time.
  EXPECT_TRUE(runTask(OrderService2(t.bed.env()).updateDueTime(due, 5)));
  EXPECT_EQ(t.bed.server.requestsTo("POST", "/v2/order/due-time").at(0).json()["dueTime"], due.toIso());
  EXPECT_EQ(t.order.value(), held);
}

TEST(OrderHeader, AddSeatMakesTheNextSeatCurrentBeforeTheReply) {
  OrderServiceBed t("pos");
  OrderService orders(t.deps());
  t.openOrder("stay", 1);
  runTask(orders.setGuestNumber(2));  // seats 0, 1 and 2
  ASSERT_EQ(t.order.value()->seatList.size(), 3u);
  // Drops the guest request of the setup, so the list compared below holds just the one that
  // addSeat causes.
  t.bed.server.clearRequests();
  orders.addSeat();
  // Checked before the event loop has run again, so the number cannot come from the reply: the
  // highest seat is 2 and the next one is 3.
  EXPECT_EQ(t.holders.seatNumber.value(), 3);
  // addSeat hands back no task to await, so the test keeps the event loop turning until the reply
  // is stored, for at most ten seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return t.order.value()->numOfGuest == 3; }, 10000));
  EXPECT_EQ(t.requestLines(), std::vector<std::string>{"POST /api/order/guests?guests=3"});
  // Seat 0 exists beside the numbered guests, so three guests give four seats. The size is
  // asserted first because the next line indexes the last of them.
  ASSERT_EQ(t.order.value()->seatList.size(), 4u);
  EXPECT_EQ(t.order.value()->seatList[3]->seat, 3);
}

TEST(OrderHeader, TrackingNumberIsKeptOnTheOrderAsHeldWhenSaved) {
  OrderServiceBed t("kiosk");
  OrderService orders(t.deps());
  t.openOrder("to go", 1);
  // The task is held back unfinished so that the order can be swapped underneath it. The service
  // has to read the holder again once its request is answered; writing back an order read at the
  // start would lose the note set below.
  auto pending = orders.trackingNumber("42");
  // A reply that lands while the number is on its way stays.
  auto newer = std::make_shared<Order>(*t.order.value());
  // The change is made on a copy that is then set, as a stored reply would do it, and not on the
  // object already held.
  newer->note = "arrived meanwhile";
  t.order.set(newer);
  runTask(std::move(pending));
  EXPECT_EQ(t.bed.server.drivenRequests()[0].json(), (Json{{"trackingNumber", "42"}}));
  EXPECT_EQ(t.order.value()->trackingNumber, "42");
  EXPECT_EQ(t.order.value()->note, "arrived meanwhile");

  const auto held = t.order.value();
  // An empty reply confirms nothing, so the number 43 is not copied onto the order and the holder
  // keeps the very same object, still with 42.
  t.bed.server.replyOnce("POST", "/v2/order/tracking", StandinReply::empty(204));
  runTask(orders.trackingNumber("43"));
  EXPECT_EQ(t.order.value(), held);
}

TEST(OrderHeader, ReorderNamesTheStaffOrTheEmptyTextAndStoresOnlyAnOrder) {
  OrderServiceBed t("pos");
  OrderService orders(t.deps());
  const auto old = t.openOrder("stay", 2);
  const CustomResponse made = runTask(orders.reorderByOrderId(old->id));
  EXPECT_EQ(made.code, 200);
  // With nobody signed in the staff key is still sent, with an empty value, and the call is not
  // refused as combining orders is.
  EXPECT_EQ(t.requestLines(), std::vector<std::string>{"GET /api/order/reorder/" + old->id + "?staff="});
  // A reorder is a new order with its own id that takes over both lines of the old one and becomes
  // the held order.
  EXPECT_NE(t.order.value()->id, old->id);
  EXPECT_EQ(t.linesOf(*t.order.value()).size(), 2u);

  t.signIn("amy");
  t.bed.server.clearRequests();
  const auto held = t.order.value();
  t.bed.server.replyOnce("GET", "/api/order/reorder/" + old->id, StandinReply::empty(204));
  // A reply without an order is reported through the returned code, 500 even though the server
  // answered 204, and not by an exception.
  EXPECT_EQ(runTask(orders.reorderByOrderId(old->id)).code, 500);
  EXPECT_EQ(t.bed.server.drivenRequests()[0].queryValue("staff"), "amy");
  EXPECT_EQ(t.order.value(), held);
}

TEST(OrderHeader, StaffAndCombineAnswerAFlagAndNameWhoAuthorised) {
  OrderServiceBed t("pos");
  OrderService orders(t.deps());
  // Opening the second order replaces the first in the holder, so the combine works on the held
  // order and on one that only the server still has.
  const auto other = t.openOrder("stay", 1);
  const auto opened = t.openOrder("stay", 1);
  // The check for a signed-in member comes before any sending, which the empty request list on the
  // next line confirms.
  EXPECT_THROW(runTask(orders.combineOrder({opened->id, other->id})), StaffRequiredError);
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());

  t.signIn("amy");
  EXPECT_TRUE(runTask(orders.assignStaff("leo")));
  EXPECT_TRUE(runTask(orders.combineOrder({opened->id, other->id})));
  Staff manager;
  // The optional second argument fills authorizedBy alone. Without it the signed-in name goes into
  // both fields, as the second request shows.
  manager.nickName = "mgr";
  EXPECT_TRUE(runTask(orders.combineOrder({opened->id}, manager)));
  EXPECT_EQ(t.requestLines(), (std::vector<std::string>{"POST /api/order/staff?staff=leo", "POST /v2/order/combine",
                                                        "POST /v2/order/combine"}));
  EXPECT_EQ(t.bed.server.drivenRequests()[1].json(),
            (Json{{"orderIds", {opened->id, other->id}}, {"combinedBy", "amy"}, {"authorizedBy", "amy"}}));
  EXPECT_EQ(t.bed.server.drivenRequests()[2].json()["authorizedBy"], "mgr");
  // Still the same pointer: these calls answer a flag and store no order, even after a combine
  // that names the held one.
  EXPECT_EQ(t.order.value(), opened);
}

TEST(OrderHeader, RowsListsAndTheSequenceNumber) {
  OrderServiceBed t("pos");
  OrderService orders(t.deps());
  const auto opened = t.openOrder("stay", 1);
  // Made on the day the lists ask for, for the customer the search names.
  Json& stored = t.bed.server.store().table("orders")[opened->id];
  stored["created"] = "2024-05-06T12:00:00.000";
  stored["customerName"] = "Ada Lane";
  EXPECT_EQ(runTask(orders.getSimpleOrder(opened->id)).id, opened->id);
  // The window starts at 06:00 and ends one millisecond before 06:00 of the next day. Both ends
  // are later checked as sent with a space between date and time and with milliseconds, where
  // getOrdersByDate passes on its plain dates.
  const DateTime from = DateTime::fromFields(2024, 5, 6, 6, 0);
  const DateTime to = DateTime::fromFields(2024, 5, 7, 5, 59, 59, 999);
  const auto rows = runTask(orders.getSimpleOrders(from, to));
  ASSERT_EQ(rows.size(), 1u);
  const auto full = runTask(orders.getOrdersByDate("2024-05-06", "2024-05-07", "Ada"));
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(t.order.value(), opened);  // the reads store nothing
  const auto numbered = runTask(orders.getSeqNumber());
  // The returned order and the held one are the same object, so this call stores its reply, unlike
  // the three reads before it.
  EXPECT_EQ(t.order.value(), numbered);
  EXPECT_EQ(numbered->sequenceNumber, 1);

  // The recorded requests stand in the order of the calls above, one per call, so the indexes
  // below depend on that order.
  const auto& requests = t.bed.server.requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].path, "/v2/order/simple/" + opened->id);
  EXPECT_EQ(requests[1].queryValue("start"), "2024-05-06 06:00:00.000");
  EXPECT_EQ(requests[1].queryValue("end"), "2024-05-07 05:59:59.999");
  EXPECT_EQ(requests[1].queryValue("search"), "");
  EXPECT_EQ(requests[2].query, "start=2024-05-06&end=2024-05-07&search=Ada");
  EXPECT_EQ(requests[3].path, "/v2/order/sequence-number");
}

TEST(OrderLists, FetchLockAndVoidByIdLeaveTheHeldOrderAlone) {
  OrderServiceBed t("pos");
  const OrderService2 lists(t.bed.env());
  const auto first = t.openOrder("stay", 1);
  const auto second = t.openOrder("stay", 1);
  t.bed.server.clearRequests();
  // A missing id and an empty one take the same road: the request names no order and the server
  // answers with the one opened last.
  for (const std::optional<std::string>& id : {std::optional<std::string>(), std::optional<std::string>("")})
    EXPECT_EQ(runTask(lists.getOrder(id))->id, second->id);
  EXPECT_EQ(runTask(lists.getOrder(first->id))->id, first->id);
  // Subscribing fetches the order and locks it on the server in one GET. Unsubscribing later sends
  // no id, so the server itself has to know which order is locked.
  EXPECT_EQ(runTask(lists.subscribeToOrder(first->id))->id, first->id);
  EXPECT_EQ(t.lockedOrder(), first->id);
  // The arguments run id, voiding member, reason, authoriser, while the query puts the authoriser
  // before the reason. The print flag is not an argument; the service adds it as true.
  EXPECT_TRUE(runTask(lists.voidOrder(first->id, "amy", "walked out", "mgr")));
  EXPECT_TRUE(runTask(lists.unsubscribeFromOrder()));
  EXPECT_EQ(t.lockedOrder(), "");
  EXPECT_EQ(t.requestLines(),
            (std::vector<std::string>{"GET /api/order", "GET /api/order", "GET /api/order/" + first->id,
                                      "GET /api/order/lock/" + first->id,
                                      "POST /api/order/void?order_id=" + first->id +
                                          "&void_by=amy&authorized_by=mgr&void_reason=walked%20out&print=true",
                                      "GET /api/order/unlock"}));
  EXPECT_EQ(t.order.value(), second);
}

TEST(OrderLists, SplitsSendTheirBodiesAndAnswerTrueForAnyReply) {
  struct Case {
    std::string name;
    std::function<QCoro::Task<bool>(const SplitOrderService&, const std::vector<std::string>& lines)> run;
    std::string path;
    // A function and not a fixed text, since the item split names line ids that exist only once
    // the row's order is open.
    std::function<std::string(const std::vector<std::string>& lines)> body;
    // How many orders the group must hold after the split: 3 for a count of three, 2 for two item
    // groups or two amounts, and 1 for the seat split of this order.
    std::size_t checks;
  };
  const std::vector<Case> cases = {
      {"evenly", [](const SplitOrderService& s, const auto&) { return s.evenlySplit(3); }, "/v2/order/split/evenly",
       [](const auto&) { return std::string(R"({"splitCount":3})"); }, 3},
      {"seat", [](const SplitOrderService& s, const auto&) { return s.seatSplit(); }, "/v2/order/split/seat",
       [](const auto&) { return std::string(); }, 1},
      {"item",
       [](const SplitOrderService& s, const auto& lines) { return s.itemSplit({{lines[0], lines[1]}, {lines[2]}}); },
       "/v2/order/split/item",
       [](const auto& lines) { return Json{{"splits", {{lines[0], lines[1]}, {lines[2]}}}}.dump(); }, 2},
      {"custom", [](const SplitOrderService& s, const auto&) { return s.custom({10.5, 4.25}); },
       "/v2/order/split/custom", [](const auto&) { return std::string("[10.5,4.25]"); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OrderServiceBed t("pos");
    const SplitOrderService splits(t.bed.env());
    const auto opened = t.openOrder("stay", 3);
    const auto lines = t.linesOf(*opened);
    EXPECT_TRUE(runTask(c.run(splits, lines)));
    ASSERT_EQ(t.bed.server.drivenRequests().size(), 1u);
    EXPECT_EQ(t.bed.server.drivenRequests()[0].method, "POST");
    EXPECT_EQ(t.bed.server.drivenRequests()[0].path, c.path);
    // The raw text is compared, not parsed JSON, so the seat split's body must be truly empty and
    // the custom split's a bare array.
    EXPECT_EQ(t.bed.server.drivenRequests()[0].body, c.body(lines));
    EXPECT_EQ(t.order.value(), opened);
    // The split's own answer is just a flag and the held order stays as opened, so the resulting
    // orders have to be read back by the opened order's id.
    const auto group = runTask(splits.getSplitOrders(opened->id));
    EXPECT_EQ(group.size(), c.checks);
  }

  OrderServiceBed t("pos");
  const SplitOrderService splits(t.bed.env());
  t.openOrder("stay", 2);
  // Neither an empty success nor plain text describes a split, yet both count as done, because
  // success is judged by the status and not by the body.
  for (const auto& reply : {StandinReply::empty(204), StandinReply::text("ok")}) {
    t.bed.server.replyOnce("POST", "/v2/order/split/evenly", reply);
    EXPECT_TRUE(runTask(splits.evenlySplit(2)));
  }
  // A refusal is no split, whatever its body holds.
  for (const auto& reply : {StandinReply::text("down", 500), StandinReply::json({{"message", "Paid order"}}, 400)}) {
    t.bed.server.replyOnce("POST", "/v2/order/split/evenly", reply);
    EXPECT_THROW(runTask(splits.evenlySplit(2)), RequestError);
  }
}

TEST(OrderLines, ReplacedLineAndDelayedSendStoreTheReplyAsIs) {
  OrderServiceBed t("tablet_order");
  const auto opened = t.openOrder("stay", 2);
  const auto lines = t.linesOf(*opened);
  // Selects the line objects of the order as opened. The last checks rely on this: the stored
  // replies bring new line objects, and these two services must not re-point the selection to
  // them.
  t.holders.selectedOrderDetails.set(opened->seatList[0]->detailsList);

  const OrderDetailService details(t.bed.env(), &t.order);
  OrderDetailReqBody body;
  body.quantity = 3;
  body.note = "well done";
  runTask(details.replaceOrderDetail(lines[1], body));
  EXPECT_EQ(t.requestLines(), std::vector<std::string>{"PUT /v2/details/" + lines[1]});
  EXPECT_EQ(t.bed.server.drivenRequests()[0].json(), toJson(body));
  EXPECT_EQ(t.order.value()->seatList[0]->detailsList[1]->quantity, 3);

  const DelaySendService delays(t.bed.env(), &t.order);
  t.bed.server.clearRequests();
  // An empty list is still sent, as "[]", and not skipped.
  runTask(delays.delaySend({}));
  EXPECT_EQ(t.bed.server.drivenRequests()[0].body, "[]");
  const auto afterEmpty = t.order.value();
  EXPECT_NE(afterEmpty, opened);

  // The first entry leaves its second field unset and the other its first, so both must survive
  // the conversion to JSON. The text "hold" of the second entry is what its line shows as send
  // status afterwards.
  const std::vector<DelaySendReq> entries = {{10, std::nullopt, lines[1], 3, "Soup", true},
                                             {std::nullopt, "hold", lines[0], 1, "Steak", true}};
  t.bed.server.clearRequests();
  runTask(delays.delaySend(entries));
  EXPECT_EQ(t.bed.server.drivenRequests()[0].json(), toJson(entries));
  EXPECT_EQ(t.order.value()->seatList[0]->detailsList[0]->sendStatus, "hold");
  EXPECT_EQ(t.holders.selectedOrderDetails.value(), opened->seatList[0]->detailsList);
  EXPECT_TRUE(t.displayMethods().empty());
}

}  // namespace
}  // namespace kelth
