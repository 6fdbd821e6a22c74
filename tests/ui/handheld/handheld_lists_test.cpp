// The handheld's order list and daily summary: the close-out window both
// read, the list's filter, order and cards, the summary's rows and totals,
// and both pages against the stand-in on an injected clock.

#include <gtest/gtest.h>

#include "records/order/order.h"
#include "standin/standin_reply.h"
#include "support/scoped_zone.h"
#include "ui/handheld/business_day.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/orders_page_controller.h"
#include "ui/handheld/summary_page_controller.h"
#include "tests/ui/handheld/handheld_test_support.h"

namespace kelth::handheld_lists_tests {
namespace {

using testing::HandheldBed;
using namespace kelth::handheld;

// The start keeps the first 19 characters of the text as they stand, with no zone conversion. The
// end is built apart from it, always on the following date, with a space between date and time and
// with milliseconds.
TEST(HandheldCloseoutWindow, StartAndEndOfACloseoutText) {
  // The case ending in Z needs a fixed zone: 08:30 UTC on that date is 03:30 in Chicago, on
  // daylight time, so the end reads 03:30 on the 15th. Under the machine's own zone the expected
  // text would vary.
  testing::ScopedZone zone("America/Chicago");
  struct Case {
    const char* text;
    const char* start;
    const char* end;
  };
  // The last five characters count even when they are a zone offset: "-05:00" gives 05:00 on the
  // 15th, not 08:30.
  const Case cases[] = {
      // The date, then the last five characters as the time of day.
      {"2026-03-14T08:30:00.000-05:00", "2026-03-14T08:30:00", "2026-03-15 05:00:00.000"},
      {"2026-03-14 03:10:00 03:10", "2026-03-14 03:10:00", "2026-03-15 03:10:00.000"},
      // An ISO text whose end leaves no time: the close-out itself, a day later, in local time.
      {"2026-03-14T08:30:00.000Z", "2026-03-14T08:30:00", "2026-03-15 03:30:00.000"},
      {"2026-03-14T08:30:00.000", "2026-03-14T08:30:00", "2026-03-15 08:30:00.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CloseoutWindow w = closeoutWindowOf(c.text);
    EXPECT_EQ(w.start, c.start);
    EXPECT_EQ(w.end, c.end);
  }
  // Text that gives no window throws instead of returning an empty one. The first three are
  // shorter than the 19 characters of a start; the last is long enough but holds no date.
  for (const char* unreadable : {"", "2026-03-14", "2026-03-14T08:30", "not a date-time at all, no"})
    EXPECT_THROW(closeoutWindowOf(unreadable), CloseoutTextError) << unreadable;
}

TEST(HandheldCloseoutWindow, AskedAgainOnlyWithoutAStartOfToday) {
  // Five minutes past midnight shows that the calendar date decides, not the time elapsed: a start
  // at 23:59:59 is only about five minutes old, yet it belongs to yesterday and is asked again.
  const QDateTime now(QDate(2026, 3, 14), QTime(0, 5, 0));
  struct Case {
    const char* start;
    bool asked;
  };
  // Empty and unparseable starts count as having none. Both the T and the space form are read, and
  // the last row has the right day and month but the wrong year.
  const Case cases[] = {{"", true},
                        {"yesterday", true},
                        {"2026-03-13T23:59:59", true},
                        {"2026-03-14T00:00:00", false},
                        {"2026-03-14 08:30:00", false},
                        {"2025-03-14T08:30:00", true}};
  for (const Case& c : cases) EXPECT_EQ(closeoutNeeded(c.start, now), c.asked) << c.start;
}

// The sequence is optional so that a test can build an order without one.
std::shared_ptr<Order> order(const char* id, const char* type, const char* status, std::optional<std::int64_t> seq) {
  auto o = std::make_shared<Order>();
  o->id = id;
  o->orderType = type;
  o->orderStatus = status;
  o->sequenceNumber = seq;
  return o;
}

// The types "dinein" and "stay" both count as dine-in; "togo", "pickup", "delivery" and "bar" are
// dropped even with a higher sequence. What is left sorts as 7, 4, 3, and the order without a
// sequence comes last.
TEST(HandheldOrderList, OnlyDineInOrdersHighestSequenceFirstAndTabsByStatus) {
  const auto list = dineInOrders({order("a", "dinein", "open", 3), order("b", "togo", "open", 9),
                                  order("c", "stay", "paid", std::nullopt), order("d", "pickup", "paid", 8),
                                  order("e", "stay", "void", 7), order("f", "delivery", "open", 6),
                                  order("g", "bar", "paid", 5), order("h", "dinein", "paid", 4)});
  std::vector<std::string> ids;
  for (const auto& o : list) ids.push_back(o->id);
  EXPECT_EQ(ids, (std::vector<std::string>{"e", "h", "a", "c"}));
  // Tab 0 takes every status, 1 open, 2 paid and 3 void. The tabs only filter, so each keeps the
  // order of the list.
  const std::vector<std::vector<std::string>> byTab = {{"e", "h", "a", "c"}, {"a"}, {"h", "c"}, {"e"}};
  for (int tab = 0; tab < 4; ++tab) {
    std::vector<std::string> shown;
    for (const auto& o : list)
      if (inOrderTab(*o, tab)) shown.push_back(o->id);
    EXPECT_EQ(shown, byTab[std::size_t(tab)]) << tab;
  }
}

TEST(HandheldOrderList, ACardShowsTheGroupNumberTheJoinedTablesAndItsTime) {
  Order o;
  o.id = "o-1";
  o.orderType = "dinein";
  o.orderStatus = "open";
  o.orderNumber = "1042";
  o.serverName = "Leo";
  o.totalAmount = 23.5;
  o.created = DateTime::fromFields(2026, 3, 14, 19, 5);
  QVariantMap card = orderCard(o);
  EXPECT_EQ(card["type"], "Dinein");
  EXPECT_EQ(card["number"], "1042");
  // ICU may put a narrow no-break space before the day period.
  EXPECT_EQ(card["time"].toString().replace(QChar(0x202F), ' '), "7:05 PM");
  EXPECT_EQ(card["server"], "Leo");
  EXPECT_EQ(card["table"], "");
  EXPECT_FALSE(card["color"].toString().isEmpty());

  // With a group set, the parent's number and the place in the group replace the order's own
  // number, so 1042 gives way to "1040 - 2".
  o.orderGroupID = "g-7";
  o.orderGroupParent = "1040";
  o.orderGroupSequenceNumber = 2;
  o.tableName = "T5";
  // The leading space must not produce an empty table name: "T5" and " T6 T7" join as "T5+T6+T7",
  // with a single plus between names.
  o.combinedFromTables = " T6 T7";
  // A status without a known colour gives an empty colour text rather than a failure.
  o.orderStatus = "no such status";
  card = orderCard(o);
  EXPECT_EQ(card["number"], "1040 - 2");
  EXPECT_EQ(card["table"], "T5+T6+T7");
  EXPECT_EQ(card["color"], "");
}

// A null number or table leaves the field unset, which differs from an empty text: the unset
// number is shown as "0000".
SummaryOrder row(const char* number, const char* status, double paid, double tip, int combined = 0,
                 const char* table = nullptr) {
  SummaryOrder r;
  if (number) r.orderNumber = number;
  r.orderStatus = status;
  r.orderType = "dinein";
  r.paid = paid;
  r.tip = tip;
  r.total = paid;
  if (table) r.tableName = table;
  // The nested orders are default-built, since only how many there are matters here. Zero leaves
  // the field unset.
  if (combined) r.orders = std::vector<SummaryOrder>(std::size_t(combined));
  return r;
}

// A row weighs as many orders as it nests, or one if it nests none. Void rows add nothing to the
// paid amount but keep their tip; combined rows are the reverse, adding their paid amount but not
// their tip.
TEST(HandheldSummary, WeightsPaidAndTipsOfTheRowsInWholeCents) {
  const std::vector<SummaryOrder> reply = {
      row("1", "paid", 10.10, 1.10),   row("2", "void", 5.00, 0.50, 2), row("3", "combined", 7.00, 3.00, 3),
      row("4", "open", 0.20, 0.10),    row("5", "open", 0.10, 0.20, 1), row(nullptr, "paid", 0.10, 0.20),
  };
  struct Case {
    const char* status;
    std::int64_t all, open;
    double paid, tips;
  };
  // Unfiltered, paid is 10.10 + 7.00 + 0.20 + 0.10 + 0.10 = 17.50, without the void 5.00. Tips are
  // 1.10 + 0.50 + 0.10 + 0.20 + 0.20 = 2.10, without the combined 3.00.
  const Case cases[] = {
      {"", 1 + 2 + 3 + 1 + 1 + 1, 2, 17.50, 2.10},
      {"open", 2, 2, 0.30, 0.30},
      {"paid", 2, 0, 10.20, 1.30},
      {"void", 2, 0, 0.0, 0.50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const Summary s = summaryOf(summaryRows(reply, c.status));
    EXPECT_EQ(s.allOrderCount, c.all);
    EXPECT_EQ(s.openOrderCount, c.open);
    // The exact comparison holds only for sums made in cents: 0.20 + 0.10 added as doubles is
    // slightly more than 0.30.
    EXPECT_EQ(s.paidAmount, c.paid);
    EXPECT_EQ(s.tipsAmount, c.tips);
    // These four stay zero under every filter, even "void", where the row itself counts as two
    // orders.
    EXPECT_FALSE(s.closeOrderCount || s.voidOrderCount || s.orderTotals || s.unpaidAmount);
  }
  EXPECT_EQ(summaryRow(reply[2])["count"], " (3)");
  EXPECT_EQ(summaryRow(reply[0])["count"], "");
  EXPECT_EQ(summaryRow(reply[5])["number"], "0000");
  EXPECT_EQ(summaryRow(reply[0])["table"], "");
  EXPECT_EQ(summaryRow(row("9", "paid", 1, 0, 0, "T2"))["table"], "T2");
  EXPECT_TRUE(summaryRow(reply[0])["paid"].toBool());
  EXPECT_FALSE(summaryRow(reply[3])["paid"].toBool());
  EXPECT_EQ(summaryRow(reply[3])["status"], "Open");
}

// The pages against the stand-in, with its close-out text set by the test.
struct ListsBed {
  ListsBed() {
    t.make();
    // The lists open over the main menu, as the waiter reaches them.
    t.nav().push("/main");
    // This text gives a window from 04:00 on the 14th to 04:00 on the 15th, the values both page
    // tests expect in their requests.
    setCloseout("2026-03-14T04:00:00.000-04:00");
  }
  void setCloseout(const char* text) { t.bed.server.store().table("lastCloseoutTime") = text; }
  // Counts every such request since the bed was made, so tests compare it before and after a step.
  std::size_t asks(const char* path) { return t.bed.server.requestsTo("GET", path).size(); }
  Json stored(const char* id, const char* type, const char* status, int seq) {
    return {{"id", id},         {"orderType", type},     {"orderStatus", status},
            {"sequenceNumber", seq}, {"orderNumber", id}, {"serverName", "Leo"},
            {"totalAmount", 12.5}, {"created", "2026-03-14T18:00:00.000"}};
  }
  // Null when another kind of page is on top, which the last test uses to tell the two routes
  // apart.
  OrdersPageController* orders() { return t.nav().top<OrdersPageController>(); }
  SummaryPageController* summary() { return t.nav().top<SummaryPageController>(); }
  HandheldBed t;
};

// The bed is kept apart from the fixture so that a plain test can build a new one for each of its
// cases.
struct HandheldListsBed : ::testing::Test, ListsBed {};

TEST_F(HandheldListsBed, TheOrderListLoadsTheDayOnceAndRefreshesKeepingItsTab) {
  Json& table = t.bed.server.store().table("orders");
  table = Json::object();
  for (const Json& o : {stored("o-1", "dinein", "open", 1), stored("o-2", "stay", "paid", 2),
                        stored("o-3", "togo", "paid", 3), stored("o-4", "dinein", "void", 4)})
    table[o["id"].get<std::string>()] = o;
  ASSERT_TRUE(t.nav().push("/orders"));
  ASSERT_NE(orders(), nullptr);
  // Opening the page only starts the load; the cards can be read once the event loop has delivered
  // the replies.
  EXPECT_FALSE(orders()->loaded());
  ASSERT_TRUE(t.settleUntil([&] { return orders()->loaded(); }));
  // The to-go order o-3 is left out, and o-4 leads with the highest sequence.
  EXPECT_EQ(orders()->cards().size(), 3);
  EXPECT_EQ(orders()->cards()[0].toMap()["id"], "o-4");
  const auto request = t.bed.server.requestsTo("GET", "/api/order/date").back();
  EXPECT_EQ(request.queryValue("start"), "2026-03-14T04:00:00");
  EXPECT_EQ(request.queryValue("end"), "2026-03-15 04:00:00.000");
  EXPECT_EQ(request.queryValue("search"), "");

  // Changing the tab filters the orders already held, leaving o-2 alone, and sends no request.
  orders()->setTab(2);
  EXPECT_EQ(orders()->cards().size(), 1);
  EXPECT_EQ(asks("/api/order/date"), 1u);
  // Today's close-out is not asked again; a start of an earlier day is.
  testing::waitFor(orders()->load());
  EXPECT_EQ(orders()->tab(), 2);
  EXPECT_EQ(asks("/api/report/last-closeout-time"), 1u);
  EXPECT_EQ(asks("/api/order/date"), 2u);
  t.now = t.now.addDays(1);
  testing::waitFor(orders()->load());
  EXPECT_EQ(asks("/api/report/last-closeout-time"), 2u);
  testing::waitFor(orders()->load());
  EXPECT_EQ(asks("/api/report/last-closeout-time"), 3u);

  // An empty reply empties every tab; a tap opens the preview over the list.
  table = Json::object();
  testing::waitFor(orders()->load());
  for (int tab = 0; tab < 4; ++tab) {
    orders()->setTab(tab);
    EXPECT_TRUE(orders()->cards().isEmpty()) << tab;
  }
  // The list is empty by now, yet the preview opens: the id is passed on as given, and the name
  // stays empty.
  orders()->openOrder("o-2");
  EXPECT_EQ(t.nav().currentRoute(), "/order-preview");
  auto* holder = qobject_cast<HandheldPageHolder*>(t.nav().topController());
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->properties()["orderId"], "o-2");
  EXPECT_EQ(holder->properties()["name"], "");
}

TEST_F(HandheldListsBed, EachSummaryTabAsksAnewAndShowsOnlyItsRows) {
  ASSERT_TRUE(t.nav().push("/summary"));
  ASSERT_TRUE(t.settleUntil([&] { return summary()->loaded(); }));
  EXPECT_EQ(asks("/api/report/summary/orders"), 1u);
  const auto first = t.bed.server.requestsTo("GET", "/api/report/summary/orders").back();
  EXPECT_EQ(first.queryValue("start_time"), "2026-03-14T04:00:00");
  EXPECT_EQ(first.queryValue("end_time"), "2026-03-15 04:00:00.000");
  const char* statuses[] = {"", "open", "paid", "void"};
  // Tab 0 comes last so that it too is reached by a change of tab.
  for (int tab : {1, 2, 3, 0}) {
    SCOPED_TRACE(tab);
    const std::size_t before = asks("/api/report/summary/orders");
    summary()->setTab(tab);
    ASSERT_TRUE(t.settleUntil([&] { return asks("/api/report/summary/orders") == before + 1; }));
    // The wait above ends when the request has arrived; the reply still has to reach the page
    // before its rows are read.
    t.settle();
    for (const SummaryOrder& r : summary()->rows())
      if (*statuses[tab]) EXPECT_EQ(r.orderStatus.value_or(""), statuses[tab]);
    if (tab == 1) EXPECT_EQ(summary()->totalOrders(), summary()->openOrders());
  }
  // The first load and the four tab changes share one close-out, as its start is still of today.
  EXPECT_EQ(asks("/api/report/last-closeout-time"), 1u);
}

TEST(HandheldLists, ARefusedOrUnreadableLoadLeavesBothPagesUsable) {
  struct Case {
    const char* name;
    std::function<void(ListsBed&)> server;
    int toasts;
  };
  const std::vector<Case> cases = {
      {"a refused close-out",
       [](ListsBed& b) {
         b.t.bed.server.replyWith("GET", "/api/report/last-closeout-time", standin::StandinReply::empty(500));
       },
       0},
      {"a dropped list",
       [](ListsBed& b) {
         b.t.bed.server.dropRepliesTo("GET", "/api/order/date");
         b.t.bed.server.dropRepliesTo("GET", "/api/report/summary/orders");
       },
       0},
      {"a close-out text too short", [](ListsBed& b) { b.setCloseout("2026-03-14"); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case keeps one case's dropped replies or changed close-out text out of
    // the next.
    ListsBed b;
    c.server(b);
    for (const char* route : {"/orders", "/summary"}) {
      SCOPED_TRACE(route);
      // Clears what the previous route left on screen, so that the toast and alert checks below
      // concern this page alone.
      b.t.dialogs().dismiss();
      while (b.t.dialogs().alertCount() > 0) b.t.dialogs().acceptAlert();
      ASSERT_TRUE(b.t.nav().push(route));
      ASSERT_TRUE(b.t.settleUntil([&] {
        // A failed load must still end as loaded, or the page would wait forever.
        return std::string(route) == "/orders" ? b.orders()->loaded() : b.summary()->loaded();
      }));
      EXPECT_EQ(b.t.dialogs().toastVisible() ? 1 : 0, c.toasts);
      EXPECT_LE(b.t.dialogs().alertCount(), 1);
      EXPECT_FALSE(b.t.dialogs().busyVisible());
      // The page still answers: a refresh runs and its back road is there.
      if (b.orders()) {
        testing::waitFor(b.orders()->load());
        EXPECT_FALSE(b.orders()->loading());
      }
      EXPECT_TRUE(b.t.nav().canPop());
      // Back to the main menu, so that the second route opens from the same place as the first.
      b.t.nav().pop();
    }
  }
}

}  // namespace
}  // namespace kelth::handheld_lists_tests
