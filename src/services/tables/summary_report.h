#pragma once

// The sales summary of the business day (everything since the last close-
// out): the rows and payouts fetched from the local server, the five filters
// and optional time slots applied to the rows, and the ten figures of what
// is left, published as one value the summary page watches.

#include <QCoroTask>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "records/org/time_range.h"
#include "records/wire/payout.h"
#include "records/wire/summary.h"
#include "records/wire/summary_order.h"
#include "services/holders/holder.h"
#include "services/tables/table_services.h"

namespace kelth {

struct SummaryData {
  std::optional<Summary> summary;
  std::optional<std::vector<SummaryOrder>> orders;  // the filtered rows
  std::optional<std::vector<Payout>> payouts;
  bool operator==(const SummaryData&) const = default;
};

class SummaryOrderStatusFilter : public ValueHolder<std::string> {
 public:
  explicit SummaryOrderStatusFilter(QObject* parent = nullptr) : ValueHolder([] { return std::string("all"); }, parent) {}
  void resetOrderStatusFilter() { set("all"); }
};

// A list filter: empty puts no restriction on its dimension.
class SummaryListFilter : public ValueHolder<std::vector<std::string>> {
 public:
  using ValueHolder::ValueHolder;
  void reset() { set({}); }
};

struct SummaryFilters {
  SummaryOrderStatusFilter status;
  SummaryListFilter payment;
  SummaryListFilter orderType;
  SummaryListFilter server;
  SummaryListFilter terminal;
  void resetAll() {
    status.resetOrderStatusFilter();
    payment.reset();
    orderType.reset();
    server.reset();
    terminal.reset();
  }
};

class SummaryReport : public ValueHolder<SummaryData> {
 public:
  using Clock = std::function<DateTime()>;
  // `clock` gives the present local time (none: the machine's).
  SummaryReport(HttpEnvironmentPtr env, const SummaryFilters* filters, Clock clock = {}, QObject* parent = nullptr);

  // Rows and payouts together; completes (false) when both have ended.
  QCoro::Task<bool> loadReport();
  QCoro::Task<bool> loadSummaryOrders();
  QCoro::Task<> loadPayouts();
  // Start: the close-out time to the second; end: 24 hours from now.
  QCoro::Task<> getLastCloseoutTime();
  void filterReport(std::optional<std::vector<TimeRange>> timeRanges = std::nullopt);
  void loadSummary();

  // Inside one of the chosen slots by time of day; every row when none is
  // chosen or a slot lacks an end.
  static bool isOrderInTimeRage(const SummaryOrder& row, const std::optional<std::vector<TimeRange>>& timeRanges);
  // The ten figures of these rows.
  static Summary summarise(const std::vector<SummaryOrder>& rows);
  // A combined or split row counts its sub-orders.
  static std::int64_t getOrderCount(const SummaryOrder& row);

  const std::string& rangeStart() const { return m_start; }
  const std::string& rangeEnd() const { return m_end; }

 private:
  DateTime now() const;

  HttpEnvironmentPtr m_env;
  const SummaryFilters* m_filters;
  Clock m_clock;
  ReportService m_reports;
  std::string m_start;
  std::string m_end;
  std::vector<SummaryOrder> m_all;
};

}  // namespace kelth
