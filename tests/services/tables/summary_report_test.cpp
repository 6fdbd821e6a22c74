// The sales summary on a fixed clock against the stand-in local server: the
// period asked for, the filters and slots, and the ten figures.

#include <gtest/gtest.h>

#include "services/order/order_test_bed.h"
#include "services/tables/summary_report.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::OrderTestBed;
using testing::runTask;

// The report's clock, from which the expected dates follow: the period ends one day later, at
// 2024-05-14 15:00, and the payouts are asked for at this very moment. Moving it means changing
// both.
const DateTime kReportTime = DateTime::fromFields(2024, 5, 13, 15, 0);

// amountDue is derived, so a row with total 10 and paid 12 carries -2. Tip and guest count are the
// same on each row, so those sums in the tests tell how many rows were counted.
Json reportRow(int number, const std::string& status, double total, double paid, Json payments = Json::array(),
         const DateTime& at = DateTime::fromFields(2024, 5, 13, 12, 30)) {
  return {{"orderNumber", std::to_string(number)},
          {"orderStatus", status},
          {"total", total},
          {"paid", paid},
          {"tip", 1.0},
          {"amountDue", total - paid},
          {"guestNum", 2},
          {"payments", std::move(payments)},
          {"orderTime", at.toIso()},
          {"server", "amy"},
          {"terminal", "Till 1"},
          {"orderType", "stay"}};
}

// filters must stand before report, which is built with its address. A test edits filters and then
// calls filterReport to see the effect.
struct SummaryBed : OrderTestBed {
  SummaryFilters filters;
  SummaryReport report{bed.env(), &filters, [] { return kReportTime; }};
  // Missing rows and an empty list both come out empty here, so a test that must tell them apart
  // looks at orders itself.
  std::vector<std::string> numbers() const {
    std::vector<std::string> out;
    for (const auto& r : report.value().orders.value_or(std::vector<SummaryOrder>{}))
      out.push_back(r.orderNumber.value_or(""));
    return out;
  }
  // The replies are queued before loadReport runs, and each serves one request, so a second load
  // needs its own three.
  void load(const Json& rows) {
    bed.server.replyOnce("GET", "/api/report/last-closeout-time", StandinReply::json("2024-05-13T06:00:01.250"));
    bed.server.replyOnce("GET", "/api/report/summary/orders", StandinReply::json(rows));
    bed.server.replyOnce("GET", "/api/payout", StandinReply::json(Json::array()));
    runTask(report.loadReport());
  }
};

TEST(SummaryReport, AsksForTheBusinessDayAndFoldsTheFigures) {
  SummaryBed t;
  Json combined = reportRow(12, "combined", 30, 30);
  // The children add up to the parent's 30, so adding both levels would count the same money
  // twice.
  combined["orders"] = Json::array({reportRow(13, "paid", 10, 10), reportRow(14, "paid", 10, 10), reportRow(15, "paid", 10, 10)});
  t.load(Json::array({reportRow(10, "paid", 10, 12), reportRow(9, "open", 20, 5), reportRow(11, "void", 7, 0), combined}));

  const auto asked = t.bed.server.requestsTo("GET", "/api/report/summary/orders");
  ASSERT_EQ(asked.size(), 1u);
  // The close-out time 06:00:01.250 loses its fraction and becomes the start of the period.
  EXPECT_EQ(asked[0].queryValue("start_time"), "2024-05-13T06:00:01");
  EXPECT_EQ(asked[0].queryValue("end_time"), "2024-05-14 15:00:00.000");
  EXPECT_EQ(t.bed.server.requestsTo("GET", "/api/payout").at(0).queryValue("date"), "2024-05-13 15:00:00.000");

  // The rows were loaded as 10, 9, 11, 12; sorted as text, "10" would come before "9".
  EXPECT_EQ(t.numbers(), (std::vector<std::string>{"9", "10", "11", "12"}));  // as whole numbers
  Summary want;
  want.allOrderCount = 6;  // the combined row counts its three
  want.closeOrderCount = 1;
  want.openOrderCount = 1;
  want.voidOrderCount = 1;
  // Two guests on each of the four top-level rows.
  want.numberOfGuests = 8;
  want.orderTotals = 30.0;  // neither void nor combined
  want.paidAmount = 10.0;   // paid 12 on a total of 10
  want.tipsAmount = 2.0;
  // The open row alone: 20 less the 5 already paid.
  want.unpaidAmount = 15.0;
  want.voidAmount = 7.0;
  EXPECT_EQ(t.report.value().summary, want);
}

TEST(SummaryReport, FiltersAndSlotsNarrowTheRows) {
  SummaryBed t;
  t.load(Json::array({reportRow(1, "paid", 10, 10, {"credit", "cash"}), reportRow(2, "paid", 10, 10, {"credit"}),
                      reportRow(3, "open", 10, 0, {}, DateTime::fromFields(2024, 5, 13, 14, 30)),
                      reportRow(4, "open", 10, 0, {}, DateTime::fromFields(2024, 5, 12, 12, 30))}));
  // Row 1 was paid by credit and cash, so one matching payment is enough to keep a row.
  t.filters.payment.set({"cash"});
  t.report.filterReport();
  EXPECT_EQ(t.numbers(), std::vector<std::string>{"1"});
  t.filters.resetAll();

  TimeRange lunch;
  lunch.start = DateTime::fromFields(2000, 1, 1, 11, 0);
  lunch.end = DateTime::fromFields(2000, 1, 1, 14, 0);
  // The rows come back after the cash filter without a new load, so filtering starts from all
  // loaded rows. Row 3, at 14:30, is past the slot's end.
  t.report.filterReport(std::vector<TimeRange>{lunch});
  // By time of day, whatever the date: yesterday's 12:30 is inside too.
  EXPECT_EQ(t.numbers(), (std::vector<std::string>{"1", "2", "4"}));
  TimeRange open = lunch;
  // Without an end the slot no longer shuts out the 14:30 row.
  open.end.reset();
  t.report.filterReport(std::vector<TimeRange>{open});
  EXPECT_EQ(t.numbers().size(), 4u);

  t.filters.server.set({"leo"});
  t.report.filterReport();
  EXPECT_TRUE(t.numbers().empty());
  t.filters.resetAll();
  t.filters.status.set("payout");
  t.report.filterReport();
  EXPECT_TRUE(t.numbers().empty());
  // With no row left the summary is still there, holding zeros.
  EXPECT_EQ(t.report.value().summary->allOrderCount, 0);
  EXPECT_EQ(t.report.value().summary->orderTotals, 0.0);
}

TEST(SummaryReport, PayoutsOldestFirstAndEachLoadStandsAlone) {
  SummaryBed t;
  // The close-out request fails and the whole load throws, yet the payouts that did arrive are
  // kept.
  t.bed.server.replyOnce("GET", "/api/report/last-closeout-time", StandinReply::text("down", 500));
  t.bed.server.replyOnce("GET", "/api/payout",
                         StandinReply::json(Json::array({{{"id", "p2"}, {"payoutTime", "2024-05-13T12:00:00"}},
                                                         {{"id", "p1"}, {"payoutTime", "2024-05-13T09:00:00"}}})));
  EXPECT_ANY_THROW(runTask(t.report.loadReport()));
  ASSERT_TRUE(t.report.value().payouts);
  // p2, from 12:00, was sent first; p1, from 09:00, must move ahead of it.
  EXPECT_EQ(t.report.value().payouts->at(0).id, "p1");
  EXPECT_FALSE(t.report.value().orders);  // the rows never came
}

}  // namespace
}  // namespace kelth
