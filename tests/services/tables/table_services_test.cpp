// The party, floor, notification, report, online-order and merge roads
// against the stand-in local server, the online-order queue, and where the
// staff POS goes after an order.

#include <gtest/gtest.h>

#include "core/navigation/routing_observer.h"
#include "records/catalog/data.h"
#include "records/order/party.h"
#include "records/wire/summary_order.h"
#include "services/order/order_test_bed.h"
#include "services/tables/after_order_navigation.h"
#include "services/tables/online_order_holder.h"
#include "services/tables/table_services.h"
#include "services/terminal/pos_terminal_settings.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::OrderTestBed;
using testing::runTask;
using testing::waitUntil;

// The id is fixed because the party look-up puts it in its path, as in /v2/order/party/o-1. The
// type and table decide which routes and pages the tests expect.
std::shared_ptr<Order> heldOrder(const std::string& type, std::optional<std::string> table = std::nullopt) {
  auto order = std::make_shared<Order>();
  order->id = "o-1";
  order->orderType = type;
  order->tableName = std::move(table);
  return order;
}

// The services take the route from the type of the held order: "bar" adds /bar after /v2/party,
// and "dinein" adds nothing.
TEST(PartyService, BarOrdersTakeTheBarRoutes) {
  for (const std::string type : {"bar", "dinein"}) {
    SCOPED_TRACE(type);
    // A fresh bed for each type keeps the request list, and the indexes used on it below, starting
    // at zero.
    OrderTestBed t;
    t.order.set(heldOrder(type, "T1"));
    const PartyService parties(t.bed.env(), &t.order);
    const std::string bar = type == "bar" ? "/bar" : "";
    // Creating a table breaks the pattern: dine-in posts to /v2/party/table, while bar posts to
    // /v2/party/bar with nothing after it. The empty path in this list queues that bar reply.
    for (const std::string path : {"/combine", bar.empty() ? "/table" : "", "/clear"})
      t.bed.server.replyOnce("POST", "/v2/party" + bar + path, StandinReply::empty(200));
    runTask(parties.getParties());
    runTask(parties.combineParty("p-1", {"p-2"}));
    runTask(parties.createPartyTable("p-1", "T9"));
    // The party id is given, so no look-up goes out first; the list below shows the clear right
    // after the table request.
    runTask(parties.clearTable("p-1"));
    EXPECT_EQ(t.requestLines(),
              (std::vector<std::string>{"GET /v2/party" + bar, "POST /v2/party" + bar + "/combine",
                                        "POST /v2/party" + (bar.empty() ? std::string("/table") : bar),
                                        "POST /v2/party" + bar + "/clear?party_id=p-1"}));
    // Index 0 is the GET from getParties, so the combine body sits at 1 and the table body at 2.
    EXPECT_EQ(t.bed.server.drivenRequests()[1].json(), (Json{{"mainParty", "p-1"}, {"combiningParties", {"p-2"}}}));
    EXPECT_EQ(t.bed.server.drivenRequests()[2].json(), (Json{{"partyId", "p-1"}, {"tableName", "T9"}}));
  }
}

TEST(PartyService, ClearTableSkipsOrdersOffTheFloorAndFindsTheParty) {
  OrderTestBed t;
  const PartyService parties(t.bed.env(), &t.order);
  // A "to go" order holds no table, so clearing succeeds at once without asking the server.
  t.order.set(heldOrder("to go"));
  EXPECT_TRUE(runTask(parties.clearTable()));
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());

  t.order.set(heldOrder("dinein", "T1"));
  t.bed.server.replyOnce("GET", "/v2/order/party/o-1", StandinReply::json({{"id", "p-7"}}));
  t.bed.server.replyOnce("POST", "/v2/party/clear", StandinReply::empty(200));
  // An empty party id counts as none given: the party is looked up by the order's id o-1, and the
  // p-7 it answers goes into the clear request.
  EXPECT_TRUE(runTask(parties.clearTable("")));
  EXPECT_EQ(t.requestLines(), (std::vector<std::string>{"GET /v2/order/party/o-1", "POST /v2/party/clear?party_id=p-7"}));

  // A refused look-up names no party, so no clear goes out.
  t.bed.server.clearRequests();
  t.bed.server.replyOnce("GET", "/v2/order/party/o-1", StandinReply::json({{"message", "No party"}}, 404));
  EXPECT_THROW(runTask(parties.clearTable("")), RequestError);
  EXPECT_TRUE(t.bed.server.requestsTo("POST", "/v2/party/clear").empty());
  // The error report is posted apart from the failed call, so it may arrive after the throw and
  // has to be waited for.
  ASSERT_TRUE(waitUntil([&] { return !t.bed.server.requestsTo("POST", "/api/log/error").empty(); }));

  // Drops the refused look-up, so that the list below holds just the two requests by table name.
  t.bed.server.clearRequests();
  // The slash and question mark in "T/1?" are escaped as %2F and %3F; left bare they would split
  // the path and start a query.
  t.bed.server.replyOnce("GET", "/v2/party/table/T%2F1%3F", StandinReply::json(Json::array()));
  runTask(parties.getPartiesByTableName("T/1?"));
  // Here the argument picks the bar route, although the held order is still dine-in.
  runTask(parties.getPartiesByTableName("B2", "bar"));
  EXPECT_EQ(t.requestLines(), (std::vector<std::string>{"GET /v2/party/table/T%2F1%3F", "GET /v2/party/bar/B2"}));
}

// The two types differ in more than a suffix: dine-in reads under /api/floor and bar under
// /v2/floor/bar. Each of the four requests must go out exactly once.
TEST(FloorPlanService, DiningRoomOrBarByType) {
  OrderTestBed t;
  const FloorPlanService floors(t.bed.env());
  for (const std::string type : {"dinein", "bar"}) {
    runTask(floors.getFloorPlanTables(type));
    // A failed answer would otherwise end the test before the routes are checked.
    try {
      runTask(floors.getFloorPlanById("s-1", type));
    } catch (const std::exception&) {
      // the sample floor need not hold that id; the route is what counts
    }
  }
  EXPECT_EQ(t.bed.server.requestsTo("GET", "/api/floor/tables").size(), 1u);
  EXPECT_EQ(t.bed.server.requestsTo("GET", "/api/floor/s-1").size(), 1u);
  EXPECT_EQ(t.bed.server.requestsTo("GET", "/v2/floor/bar/tables").size(), 1u);
  EXPECT_EQ(t.bed.server.requestsTo("GET", "/v2/floor/bar/s-1").size(), 1u);
}

// Three outcomes are traced: an answer that gives an id, a 202 that gives a text and no id, and a
// 500 that throws. The last two each show one toast.
TEST(NotificationService, CallForServiceGoesStraightToTheServerWithoutTheTerminalHeader) {
  OrderTestBed t;
  const NotificationService notifications(t.bed.env());
  // With no POS chosen the request still goes out, with posIDs as an empty array.
  t.bed.storage->setNotifierPOSs({});
  const std::string id = runTask(notifications.sendNotificationToPOS("Water please", "7"));
  EXPECT_FALSE(id.empty());
  ASSERT_EQ(t.bed.server.drivenRequests().size(), 1u);
  const auto sent = t.bed.server.drivenRequests()[0];
  EXPECT_EQ(sent.method + " " + sent.path, "POST /v2/Notification");
  EXPECT_EQ(sent.headerCount("pos_id"), 0);
  // The table "7" becomes the title "Table 7". orderID is sent as an explicit null, since the call
  // names no order.
  EXPECT_EQ(sent.json(), (Json{{"title", "Table 7"},
                               {"description", "Water please"},
                               {"orderID", nullptr},
                               {"playSound", true},
                               {"posIDs", Json::array()}}));

  t.bed.storage->setNotifierPOSs({"till-1", "till-2"});
  t.bed.server.replyOnce("POST", "/v2/Notification", StandinReply::text("queued", 202));
  // A 202 does not throw; the caller gets an empty id and the body "queued" is shown as a toast.
  EXPECT_EQ(runTask(notifications.sendNotificationToPOS("Bill", "7")), "");
  EXPECT_EQ(t.bed.server.drivenRequests()[1].json()["posIDs"], (Json{"till-1", "till-2"}));
  ASSERT_EQ(t.bed.reporter->toasts.size(), 1u);
  EXPECT_EQ(t.bed.reporter->toasts[0].text, "queued");

  t.bed.server.replyOnce("POST", "/v2/Notification", StandinReply::text("down", 500));
  EXPECT_THROW(runTask(notifications.sendNotificationToPOS("Bill", "7")), RequestError);
  EXPECT_EQ(t.bed.reporter->toasts.size(), 2u);  // its own toast; no interceptor report
  EXPECT_TRUE(t.bed.reporter->alerts.empty());
  // A failure here skips the shared error reporting, so neither an alert nor a log entry follows.
  // The caller has to handle the throw.
  EXPECT_TRUE(t.bed.server.requestsTo("POST", "/api/log/error").empty());
}

TEST(ReportService, SummaryArgumentsSwapAndCloseOutTimeIsCut) {
  OrderTestBed t;
  const ReportService reports(t.bed.env());
  // The later time is passed first on purpose; the request must still carry the earlier one as
  // start_time.
  runTask(reports.getSummaryOrders("2024-05-07 06:00:00", "2024-05-06 06:00:00"));
  EXPECT_EQ(t.bed.server.drivenRequests()[0].queryValue("start_time"), "2024-05-06 06:00:00");
  EXPECT_EQ(t.bed.server.drivenRequests()[0].queryValue("end_time"), "2024-05-07 06:00:00");
  // The first answer is cut after its seconds, leaving 19 characters. The empty text and the bare
  // date are shorter than that and must come back unchanged, not fail.
  const std::pair<std::string, std::string> cases[] = {
      {"2024-05-06T23:15:02.1234567", "2024-05-06T23:15:02"}, {"", ""}, {"2024-05-06", "2024-05-06"}};
  for (const auto& [answer, want] : cases) {
    t.bed.server.replyOnce("GET", "/api/report/last-closeout-time", StandinReply::json(answer));
    EXPECT_EQ(runTask(reports.getLastCloseoutTime()), want);
  }
}

// The calls name no order: the paths and bodies below are all that is sent.
TEST(ExternalOrderService, StatusChangesSendTheirBodies) {
  OrderTestBed t;
  const ExternalOrderService online(t.bed.env());
  for (const char* status : {"inprogress", "scheduled", "catering", "rejected", "ready", "completed"})
    t.bed.server.replyOnce("PATCH", std::string("/v2/external-order/status/") + status, StandinReply::empty(200));
  EXPECT_TRUE(runTask(online.markInprogress("amy", 15)));
  EXPECT_TRUE(runTask(online.markScheduled("amy", 30)));
  EXPECT_TRUE(runTask(online.markCatering("amy")));
  // An explanation that is not given still appears in the body, as null.
  EXPECT_TRUE(runTask(online.markRejected("amy", "closed", std::nullopt)));
  EXPECT_TRUE(runTask(online.markReady()));
  EXPECT_TRUE(runTask(online.markCompleted()));
  const auto& r = t.bed.server.requests();
  // Counts all requests, so an extra one would fail here. It must be an ASSERT because the loop
  // below indexes r up to 5.
  ASSERT_EQ(r.size(), 6u);
  const std::vector<std::pair<std::string, std::string>> want = {
      {"/v2/external-order/status/inprogress", R"({"staff":"amy","duration":15})"},
      {"/v2/external-order/status/scheduled", R"({"staff":"amy","duration":30})"},
      {"/v2/external-order/status/catering", R"({"staff":"amy"})"},
      {"/v2/external-order/status/rejected", R"({"staff":"amy","reason":"closed","explanation":null})"},
      {"/v2/external-order/status/ready", ""},
      {"/v2/external-order/status/completed", ""}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(r[i].method, "PATCH");
    EXPECT_EQ(r[i].path, want[i].first);
    // Bodies are compared as raw text, so the order of the keys counts too: staff comes before
    // duration.
    EXPECT_EQ(r[i].body, want[i].second) << want[i].first;
  }
}

// The order e-1 moves from the new list to the ready list between two fetches, then two kinds of
// failure must leave it there.
TEST(OnlineOrderHolder, FetchReplacesTheQueueWholeAndAFailureKeepsIt) {
  OrderTestBed t;
  OnlineOrderHolder queue(ExternalOrderService(t.bed.env()));
  EXPECT_EQ(queue.value(), OnlineOrders{});
  t.bed.server.replyOnce("GET", "/v2/external-order",
                         StandinReply::json({{"newOrders", Json::array({{{"id", "e-1"}}})}}));
  runTask(queue.fetchOrders());
  ASSERT_EQ(queue.value().newOrders.size(), 1u);
  // This answer leaves out newOrders. The missing list must end up empty, or e-1 would be in both
  // queues.
  t.bed.server.replyOnce("GET", "/v2/external-order",
                         StandinReply::json({{"readyOrders", Json::array({{{"id", "e-1"}}})}}));
  runTask(queue.fetchOrders());
  EXPECT_TRUE(queue.value().newOrders.empty());
  ASSERT_EQ(queue.value().readyOrders.size(), 1u);
  // A copy, so the comparison after each failure is with the queue as it stood before.
  const OnlineOrders kept = queue.value();
  // A server failure with plain text and a refusal with a JSON message both throw RequestError,
  // and neither may clear or half fill the queue.
  for (const auto& reply : {StandinReply::text("down", 500), StandinReply::json({{"message", "No branch"}}, 400)}) {
    t.bed.server.replyOnce("GET", "/v2/external-order", reply);
    EXPECT_THROW(runTask(queue.fetchOrders()), RequestError);
    EXPECT_EQ(queue.value(), kept);
  }
}

// A merge needs store data and groupSameProduct switched on. Failing either, mergeItems gives null
// and sends nothing, so callers must expect null as a normal result.
TEST(MergeItemService, MergesOnlyWhenTheStoreGroupsLikeProducts) {
  OrderTestBed t;
  t.openOrder("stay", 1);
  const MergeItemService merge(t.bed.env(), t.store);
  EXPECT_EQ(runTask(merge.mergeItems()), nullptr);  // no store data
  auto data = std::make_shared<Data>();
  data->posDisplaySetting = PosDisplaySetting{};
  t.store->setCachedData(data);
  EXPECT_EQ(runTask(merge.mergeItems()), nullptr);  // not grouped
  // Checked after both skipped calls, so it covers the missing data and the setting being off.
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());
  // Copies the data before changing it, because the store still shares the first object; editing
  // that one would change the cached data without a setCachedData call.
  data = std::make_shared<Data>(*data);
  data->posDisplaySetting->groupSameProduct = true;
  t.store->setCachedData(data);
  // Both replies carry the open order itself, since the services read an order from the answer and
  // return it.
  t.bed.server.replyOnce("POST", "/v2/order/merge-items", StandinReply::json(toJson(*t.order.value())));
  t.bed.server.replyOnce("POST", "/v2/order/unmerge-items", StandinReply::json(toJson(*t.order.value())));
  EXPECT_NE(runTask(merge.mergeItems()), nullptr);
  EXPECT_NE(runTask(merge.unmergeItems()), nullptr);
  EXPECT_EQ(t.requestLines(), (std::vector<std::string>{"POST /v2/order/merge-items", "POST /v2/order/unmerge-items"}));
}

// Writes down each move as text and carries none out. The observer is not told of them, so a
// change in its record afterwards comes from jumpToAfterOrder itself.
struct RecordingNavigator : AfterOrderNavigator {
  void pop() override { moves.push_back("pop"); }
  // The page is kept beside the text, so that its arguments can be compared as well as its route.
  void replaceWith(const AfterOrderPage& page) override {
    moves.push_back("replace " + page.route);
    pages.push_back(page);
  }
  void pushAlone(const std::string& route) override { moves.push_back("alone " + route); }
  std::vector<std::string> moves;
  std::vector<AfterOrderPage> pages;
};

// The observer needs a keyboard to be built; closing it has no effect here.
struct NoKeyboard : TouchKeyboard {
  void close() override {}
};

TEST(AfterOrderNavigation, EachRowOfTheDecision) {
  // One row of the decision: the destination setting, the order and the routes on the stack go in,
  // the expected moves and the observer's record come out.
  struct Case {
    std::string destination;
    std::string orderType;
    std::optional<std::string> table;
    std::vector<std::string> stack;  // routes pushed, the last on top
    std::vector<std::string> moves;
    // Set just for the rows that replace the page; the others check the moves alone.
    std::optional<AfterOrderPage> page;
    std::vector<std::string> stackAfter;  // the observer's record afterwards
  };
  const std::vector<std::string> fromDineIn = {"/main", "/dine-in", "/taking-order"};
  const std::vector<std::string> fromMain = {"/main", "/taking-order", "/payment"};
  // With "New Order", an order with table T1 reached from /dine-in needs one pop. Without a table
  // the type picks the page: bar goes to /dine-in, stay and sale to /taking-order, delivery to
  // /customer-info, and an unknown type stays put. "Previous Page" pops twice when /taking-order
  // lies under /payment, and once when /orders does. A replace also trims the observer's record:
  // the delivery row drops /taking-order and /payment and leaves /main.
  const std::vector<Case> cases = {
      {"New Order", "stay", "T1", fromDineIn, {"pop"}, std::nullopt, fromDineIn},
      {"New Order", "bar", std::nullopt, {"/main", "/orders", "/payment"}, {"replace /dine-in"},
       AfterOrderPage{"/dine-in", "bar", "", std::nullopt, 1}, {"/main", "/orders"}},
      {"New Order", "stay", std::nullopt, fromMain, {"replace /taking-order"},
       AfterOrderPage{"/taking-order", "", "stay", std::nullopt, 1}, {"/main", "/taking-order"}},
      {"New Order", "sale", std::nullopt, fromMain, {"replace /taking-order"},
       AfterOrderPage{"/taking-order", "", "sale", std::nullopt, 1}, {"/main", "/taking-order"}},
      {"New Order", "delivery", std::nullopt, fromMain, {"replace /customer-info"},
       AfterOrderPage{"/customer-info", "", "delivery", std::nullopt, 1}, {"/main"}},
      {"New Order", "platform x", std::nullopt, fromMain, {}, std::nullopt, fromMain},
      {"Home", "stay", std::nullopt, fromMain, {"alone /main"}, std::nullopt, fromMain},
      {"Previous Page", "stay", std::nullopt, fromMain, {"pop", "pop"}, std::nullopt, fromMain},
      {"Previous Page", "stay", std::nullopt, {"/main", "/orders", "/payment"}, {"pop"}, std::nullopt,
       {"/main", "/orders", "/payment"}},
      {"Somewhere", "stay", std::nullopt, fromMain, {}, std::nullopt, fromMain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination + " / " + c.orderType);
    OrderTestBed t;
    // The relay and terminal service can be null because the test edits one section in the holder
    // and does not save it.
    PosTerminalSettings settings(t.bed.env(), nullptr, nullptr);
    // A copy of the section, so the other values in it stay as they were when it is set back.
    auto other = settings.value().generalSetting.other;
    other.destinationAfterOrder = c.destination;
    settings.setGeneralSettingOther(other);
    t.order.set(heldOrder(c.orderType, c.table));
    NoKeyboard keyboard;
    RoutingObserver observer(keyboard);
    // Null for the first push, which has no route beneath it; after that each route is pushed on
    // top of the one before.
    RoutePtr below;
    for (const auto& name : c.stack) {
      auto route = makeRoute(name);
      observer.didPush(route, below);
      below = route;
    }
    RecordingNavigator navigator;
    RoutingSubscribe(&settings, &t.order, &observer).jumpToAfterOrder(navigator);
    EXPECT_EQ(navigator.moves, c.moves);
    if (c.page) {
      ASSERT_EQ(navigator.pages.size(), 1u);
      EXPECT_EQ(navigator.pages[0], *c.page);
    }
    std::vector<std::string> names;
    for (const auto& route : observer.routeStack()) names.push_back(route->name.value_or(""));
    // The cases are const, and the root still has to be put in front, so the expected list is
    // copied.
    auto want = c.stackAfter;
    want.insert(want.begin(), "/");  // the observer's root
    EXPECT_EQ(names, want);
  }
}

}  // namespace
}  // namespace kelth
