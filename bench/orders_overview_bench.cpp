// A filter tap on the orders overview and the summary figures, each over a
// busy day of 2,000 rows; a frame is 16 ms.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "services/tables/all_order_provider.h"
#include "services/tables/summary_report.h"

namespace kelth {
namespace {

// Builds 2,000 rows before the timed loops, then times overviewRows with a narrow filter and with
// default filters, and SummaryReport::summarise on summary rows of its own. Row contents depend
// only on the index, so repeated runs see the same input.
constexpr int kRows = 2000;

// Type and status use the same remainder and are therefore tied: a to go row is paid, and a pickup
// row is combined and the only kind with a group parent.
std::vector<SimpleOrder> dayOfOrders() {
  const char* types[] = {"stay", "to go", "delivery", "pickup"};
  const char* statuses[] = {"open", "paid", "void", "combined"};
  std::vector<SimpleOrder> rows;
  for (int i = 0; i < kRows; ++i) {
    SimpleOrder o;
    o.id = "o-" + std::to_string(i);
    o.orderNumber = std::to_string(i + 1);
    o.orderType = types[i % 4];
    o.orderStatus = statuses[i % 4];
    o.customerName = "Guest Number " + std::to_string(i);
    o.customerPhone = "(555) " + std::to_string(100 + i % 900) + "-" + std::to_string(1000 + i);
    o.origin = i % 5 == 0 ? "Online Order" : "POS";
    if (i % 4 == 3) o.orderGroupParent = std::to_string(i);
    rows.push_back(o);
  }
  return rows;
}

void BM_OverviewSearchAndFilter(benchmark::State& state) {
  const auto rows = dayOfOrders();
  OverviewFilters filters;
  // Phones at indexes 20 to 29 start this way, and again 900 and 1,800 rows later. Of those 30
  // rows 9 are to go, such as index 21 with (555) 121-1021.
  filters.search = "(555) 12";
  filters.type = "to go";
  filters.dropCombinedSplits = true;
  for (auto _ : state) benchmark::DoNotOptimize(overviewRows(rows, filters));
}
BENCHMARK(BM_OverviewSearchAndFilter)->Unit(benchmark::kMillisecond);

void BM_OverviewSortAll(benchmark::State& state) {
  const auto rows = dayOfOrders();
  for (auto _ : state) benchmark::DoNotOptimize(overviewRows(rows, OverviewFilters{}));
}
BENCHMARK(BM_OverviewSortAll)->Unit(benchmark::kMillisecond);

void BM_SummaryFigures(benchmark::State& state) {
  std::vector<SummaryOrder> rows;
  const char* statuses[] = {"open", "paid", "void", "combined"};
  for (int i = 0; i < kRows; ++i) {
    SummaryOrder r;
    r.orderNumber = std::to_string(i + 1);
    r.orderStatus = statuses[i % 4];
    // The total is the 20.0 paid plus the 5.5 due; the tip is not part of it.
    r.total = 25.5;
    r.paid = 20.0;
    r.tip = 2.0;
    r.amountDue = 5.5;
    r.guestNum = 2;
    rows.push_back(r);
  }
  for (auto _ : state) benchmark::DoNotOptimize(SummaryReport::summarise(rows));
}
BENCHMARK(BM_SummaryFigures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelth
