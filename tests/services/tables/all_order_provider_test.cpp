// The orders overview on a fixed clock against the stand-in local server:
// the fetched period of each range key, and the search, filters and sort.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "records/settings/pos_terminal_setting.h"
#include "records/stored_records.h"
#include "services/order/order_test_bed.h"
#include "services/tables/all_order_provider.h"
#include "support/scoped_zone.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::OrderTestBed;
using testing::runTask;

// Monday 13 May 2024, 10:00 local time.
const DateTime kNow = DateTime::fromFields(2024, 5, 13, 10, 0);

// All rows share one creation time, so their order depends on the order number alone unless a test
// changes "created". The customer name is built from the id, which gives the search something to
// find.
Json row(const std::string& id, const std::string& number, const std::string& status, const std::string& type,
         const std::string& phone = "", const std::string& origin = "POS") {
  return {{"id", id},          {"orderNumber", number},   {"orderStatus", status},
          {"orderType", type}, {"customerPhone", phone},  {"customerName", "Guest " + id},
          {"origin", origin},  {"created", kNow.toIso()}, {"createdTimeForDisplay", kNow.toIso()}};
}

struct OverviewBed : OrderTestBed {
  // The provider gets its clock as a function, so the fetched periods do not depend on the day the
  // test runs.
  AllOrderProvider overview{bed.env(), [] { return kNow; }};
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const auto& o : overview.value().orders) out.push_back(o.id);
    return out;
  }
  // Queues one answer for one fetch. A test that loads again has to serve again.
  void serve(const Json& rows) { bed.server.replyOnce("GET", "/api/order/date", StandinReply::json(rows)); }
};

// The end of a period is exclusive: "today" runs to the next midnight, and "last7" covers the
// seven full days before today, 6 to 12 May, without today itself. Without a key the period runs
// from the last closeout to one day after now and is stored as "now".
TEST(AllOrderProvider, EachRangeKeyFetchesItsPeriod) {
  struct Case {
    std::optional<std::string> key;
    std::string start, end, stored;
  };
  const Case cases[] = {
      {"today", "2024-05-13 00:00:00.000", "2024-05-14 00:00:00.000", "today"},
      {"yesterday", "2024-05-12 00:00:00.000", "2024-05-13 00:00:00.000", "yesterday"},
      {"last7", "2024-05-06 00:00:00.000", "2024-05-13 00:00:00.000", "last7"},
      {std::nullopt, "2024-05-12 23:00:05.000", "2024-05-14 10:00:00.000", "now"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    OverviewBed t;
    // Queued for all keys, though only the case without a key shows it in its start. The fraction
    // of a second is dropped: 23:00:05.1234567 is asked for as 23:00:05.000.
    t.bed.server.replyOnce("GET", "/api/report/last-closeout-time", StandinReply::json("2024-05-12T23:00:05.1234567"));
    runTask(t.overview.loadOrdersByDateRange(c.key));
    const auto fetched = t.bed.server.requestsTo("GET", "/api/order/date");
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0].queryValue("start"), c.start);
    EXPECT_EQ(fetched[0].queryValue("end"), c.end);
    EXPECT_EQ(fetched[0].queryValue("search"), "");
    EXPECT_EQ(t.overview.value().dateRange, c.stored);
  }

  OverviewBed t;
  // Both times are passed on as given, with no rounding to midnight and no added day, so the
  // caller must pass an end that already lies after the last day.
  runTask(t.overview.loadOrdersByDate(DateTime::fromFields(2024, 5, 1, 8, 30), DateTime::fromFields(2024, 5, 4)));
  const auto fetched = t.bed.server.requestsTo("GET", "/api/order/date");
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0].queryValue("start"), "2024-05-01 08:30:00.000");
  EXPECT_EQ(fetched[0].queryValue("end"), "2024-05-04 00:00:00.000");  // midnight after the last day
  EXPECT_EQ(t.overview.value().dateRange, "custom");
}

// The ranges are calendar days of local time, so a week or a day with a
// clock change still starts and ends at midnight.
TEST(AllOrderProvider, RangesAcrossAClockChangeAreCalendarDays) {
  // Set before the cases are built, since DateTime::fromFields makes local times.
  testing::ScopedZone zone("America/New_York");  // clocks forward 10 March, back 3 November 2024
  struct Case {
    DateTime now;
    std::string key, start, end;
  };
  // 10 March has 23 hours and 3 November 25. Going back 7 times 24 hours from midnight on 11 March
  // would give 23:00 on 3 March, and from midnight on 4 November 01:00 on 28 October, so the days
  // have to be counted by the calendar.
  const Case cases[] = {
      {DateTime::fromFields(2024, 3, 11, 10), "last7", "2024-03-04 00:00:00.000", "2024-03-11 00:00:00.000"},
      {DateTime::fromFields(2024, 3, 11, 10), "yesterday", "2024-03-10 00:00:00.000", "2024-03-11 00:00:00.000"},
      {DateTime::fromFields(2024, 3, 10, 10), "today", "2024-03-10 00:00:00.000", "2024-03-11 00:00:00.000"},
      {DateTime::fromFields(2024, 11, 4, 10), "last7", "2024-10-28 00:00:00.000", "2024-11-04 00:00:00.000"},
      {DateTime::fromFields(2024, 11, 4, 10), "yesterday", "2024-11-03 00:00:00.000", "2024-11-04 00:00:00.000"},
      {DateTime::fromFields(2024, 11, 3, 10), "today", "2024-11-03 00:00:00.000", "2024-11-04 00:00:00.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " on " + c.now.toString());
    OrderTestBed t;
    // OverviewBed is tied to kNow, so this test builds its own provider, with the case's time
    // captured by value.
    AllOrderProvider overview(t.bed.env(), [now = c.now] { return now; });
    runTask(overview.loadOrdersByDateRange(c.key));
    const auto fetched = t.bed.server.requestsTo("GET", "/api/order/date");
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0].queryValue("start"), c.start);
    EXPECT_EQ(fetched[0].queryValue("end"), c.end);
  }
}

TEST(AllOrderProvider, SearchFiltersAndSort) {
  OverviewBed t;
  t.serve(Json::array({row("a", "9", "open", "stay", "555-1234"), row("b", "10", "void", "delivery", "", "Online Order"),
                       row("c", "11", "paid", "to go", "(555) 999-0000"), row("d", "8", "void", "to go")}));
  runTask(t.overview.loadOrdersByDateRange("today"));
  EXPECT_EQ(t.ids(), (std::vector<std::string>{"c", "b", "a", "d"}));  // newest first: 11, 10, 9, 8

  struct Case {
    std::string search, status, type;
    std::vector<std::string> want;
  };
  // Brackets, spaces and dashes do not count in a phone search: "(555) 123-4" becomes 5551234 and
  // finds 555-1234, but not (555) 999-0000. Names match regardless of case. The type "online" goes
  // by the origin and not the order type, so it finds b, which is a delivery.
  const Case cases[] = {
      {"(555) 123-4", "all", "all", {"a"}},
      {"-- () --", "all", "all", {"c", "b", "a", "d"}},  // nothing left to search for
      {"GUEST C", "all", "all", {"c"}},
      {"", "void", "online", {"b"}},
      {"", "void", "to go", {"d"}},
      {"", "all", "to go", {"c", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.search + "/" + c.status + "/" + c.type);
    // The search and both filters stay set on the provider from one case to the next, so all three
    // are set in each round.
    t.overview.searchOrders(c.search);
    t.overview.setOrderStatusFilter(c.status);
    t.overview.setOrderTypeFilter(c.type);
    EXPECT_EQ(t.ids(), c.want);
  }

  t.overview.toggleSortOrder();
  // The last case's "to go" filter still applies, which leaves c (11) and d (8), now in ascending
  // order.
  EXPECT_EQ(t.ids(), (std::vector<std::string>{"d", "c"}));
  // reset() clears the filters and also fetches again, so it needs an answer of its own.
  t.serve(Json::array({row("a", "9", "open", "stay"), row("b", "10", "open", "stay")}));
  runTask(t.overview.reset());
  EXPECT_FALSE(t.overview.value().sortDescending);  // reset keeps the direction
  EXPECT_EQ(t.overview.value().typeFilter, "all");
  EXPECT_EQ(t.ids(), (std::vector<std::string>{"a", "b"}));
}

// Descending is newest first: by creation, then by the order number read as
// a number; ascending the other way round.
TEST(AllOrderProvider, NewestFirstByCreationThenByNumber) {
  OverviewBed t;
  Json late = row("late", "2", "open", "stay");
  // Ten minutes later than the others: it must come first in descending order although its number,
  // 2, is the lowest.
  late["created"] = kNow.addSeconds(600).toIso();
  t.serve(Json::array({row("n9", "9", "open", "stay"), late, row("n10", "10", "open", "stay"),
                       row("n100", "100", "open", "stay"), row("a2", "A-2", "open", "stay"),
                       row("a10", "A-10", "open", "stay")}));
  runTask(t.overview.loadOrdersByDateRange("today"));
  // Compared as plain text, "9" would come after "100" and "A-2" after "A-10". Runs of digits
  // compare as numbers instead, and numbers starting with a digit rank below those starting with a
  // letter.
  EXPECT_EQ(t.ids(), (std::vector<std::string>{"late", "a10", "a2", "n100", "n10", "n9"}));
  t.overview.toggleSortOrder();
  EXPECT_EQ(t.ids(), (std::vector<std::string>{"n9", "n10", "n100", "a2", "a10", "late"}));
  // Checked in both directions, as a comparison used for sorting must not call two values less
  // than each other. A number that is the beginning of another comes first: 7 before 7-1.
  for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{
           {"9", "10"}, {"09", "10"}, {"10", "A-1"}, {"A-2", "A-10"}, {"12-1", "12-2"}, {"7", "7-1"}})
    EXPECT_TRUE(naturalLess(a, b) && !naturalLess(b, a)) << a << " " << b;
  // Equal values are not less than each other, which std::sort requires of its comparison.
  EXPECT_FALSE(naturalLess("10", "10"));
}

TEST(AllOrderProvider, CombinedSplitsHideOnlyWhenTheStoredSettingSaysSo) {
  OverviewBed t;
  Json split = row("s", "12", "combined", "stay");
  split["orderGroupParent"] = "12";
  split["orderGroupSequenceNumber"] = 2;
  const Json rows = Json::array({row("a", "9", "open", "stay"), split});
  t.serve(rows);
  runTask(t.overview.loadOrdersByDateRange("today"));
  // Without a stored setting the split is shown, so hiding takes an explicit false.
  EXPECT_EQ(t.ids().size(), 2u);  // no stored setting

  PosTerminalSetting setting;
  setting.generalSetting.order.showCombinedSplits = false;
  StoredRecords(*t.bed.storage).setPosTerminalSetting(setting);
  // The setting is read from storage when the filters are applied: changing it needs no new fetch,
  // but it has no effect on the list before this call.
  t.overview.applyFilters();
  EXPECT_EQ(t.ids(), std::vector<std::string>{"a"});
  setting.generalSetting.order.showCombinedSplits = true;
  StoredRecords(*t.bed.storage).setPosTerminalSetting(setting);
  t.overview.applyFilters();
  EXPECT_EQ(t.ids().size(), 2u);
}

TEST(AllOrderProvider, ReloadReplacesOneRowAndIgnoresUnknownIds) {
  OverviewBed t;
  t.serve(Json::array({row("a", "9", "open", "stay"), row("b", "10", "open", "stay")}));
  runTask(t.overview.loadOrdersByDateRange("today"));
  // Drops the request of the load above, so the check below sees only what reloadOrder sends.
  t.bed.server.clearRequests();
  QSignalSpy published(&t.overview, &Holder::changed);
  // An id that is not in the loaded list ends the call at once, with neither a request nor a
  // signal.
  runTask(t.overview.reloadOrder("zz"));
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());
  EXPECT_EQ(published.count(), 0);

  t.bed.server.replyOnce("GET", "/v2/order/simple/b", StandinReply::json(row("b", "10", "paid", "stay")));
  runTask(t.overview.reloadOrder("b"));
  // allOrders() keeps the order the server sent, so b stays at index 1, while the published list
  // is sorted and has it at index 0.
  EXPECT_EQ(t.overview.allOrders()[1].orderStatus, "paid");
  EXPECT_EQ(t.overview.value().orders[0].orderStatus, "paid");  // "10" before "9", descending

  // A refetch that brings no row keeps the old one and still publishes what
  // the filters make of the list (here a filter set quietly beforehand).
  for (const auto& reply : {StandinReply::empty(204), StandinReply::json({{"message", "No such order"}}, 404)}) {
    SCOPED_TRACE(reply.body);
    t.overview.searchOrders("");
    t.overview.setOrderStatusFilter("all");
    const OrdersOverviewDTO shown = t.overview.value();
    // Empties the published value without a signal. Only if reloadOrder filters and publishes
    // again after the failed refetch can the value equal shown at the end.
    t.overview.replaceQuietly(OrdersOverviewDTO{});
    t.bed.server.replyOnce("GET", "/v2/order/simple/b", reply);
    runTask(t.overview.reloadOrder("b"));
    EXPECT_EQ(t.overview.allOrders()[1].orderStatus, "paid");
    EXPECT_EQ(t.overview.value(), shown);
  }
}

// The error of a failed load reaches the caller as an exception, and the overview keeps its
// earlier orders.
TEST(AllOrderProvider, AFailedLoadPublishesNothing) {
  OverviewBed t;
  t.serve(Json::array({row("a", "9", "open", "stay")}));
  runTask(t.overview.loadOrdersByDateRange("today"));
  const OrdersOverviewDTO before = t.overview.value();
  t.bed.server.replyOnce("GET", "/api/order/date", StandinReply::text("down", 500));
  // Asks for another period than the one shown, so a range stored before the answer arrives would
  // appear as a difference below.
  EXPECT_ANY_THROW(runTask(t.overview.loadOrdersByDateRange("yesterday")));
  EXPECT_EQ(t.overview.value(), before);
}

}  // namespace
}  // namespace kelth
