/*
 * Loads the rows and payouts of the period, filters the rows and adds up their figures.
 * loadSummaryOrders first sets the range, then fetches into m_all; filterReport derives the
 * visible rows from m_all, and loadSummary computes the figures from those visible rows. Rows and
 * payouts arrive independently, so each step copies the published value, changes its own part and
 * sets it again.
 */
#include "services/tables/summary_report.h"

#include <QPointer>

#include <algorithm>
#include <exception>

#include "api/api_service.h"
#include "api/payout_api.h"

namespace kelth {

namespace {

bool listed(const std::vector<std::string>& filter, const std::optional<std::string>& value) {
  // A row without a value passes an empty filter but fails any other.
  return filter.empty() || (value && std::find(filter.begin(), filter.end(), *value) != filter.end());
}

// Order numbers are whole numbers; one that is not sorts first.
std::int64_t numberOf(const SummaryOrder& row) {
  try {
    // stoll throws on text that does not begin with a number and on overflow; both end as 0, like
    // a missing number.
    return row.orderNumber ? std::stoll(*row.orderNumber) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// The filters are held by plain pointer and must outlive the report; null means no filtering by
// them.
SummaryReport::SummaryReport(HttpEnvironmentPtr env, const SummaryFilters* filters, Clock clock, QObject* parent)
    : ValueHolder([] { return SummaryData{}; }, parent),
      m_env(env),
      m_filters(filters),
      m_clock(std::move(clock)),
      m_reports(std::move(env)) {}

DateTime SummaryReport::now() const { return m_clock ? m_clock() : DateTime::nowLocal(); }

QCoro::Task<bool> SummaryReport::loadReport() {
  // Both start at once; each publishes what it has even when the other fails.
  auto rows = loadSummaryOrders();
  auto payouts = loadPayouts();
  std::exception_ptr failure;
  try {
    co_await std::move(rows);
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    co_await std::move(payouts);
  } catch (...) {
    // Payouts are awaited even after the rows failed, and the rows' exception wins if both fail.
    // No member is used after the waits, so no QPointer is needed.
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
  co_return false;
}

QCoro::Task<> SummaryReport::getLastCloseoutTime() {
  QPointer<SummaryReport> self(this);
  const ReportService reports = m_reports;
  const std::string start = co_await reports.getLastCloseoutTime();
  if (!self) co_return;
  // Both ends stay empty strings until the first successful call; a failed later call leaves the
  // former range.
  m_start = start;
  m_end = now().toLocal().addSeconds(DateTime::kDaySeconds).toString();
}

QCoro::Task<bool> SummaryReport::loadSummaryOrders() {
  QPointer<SummaryReport> self(this);
  const ReportService reports = m_reports;
  co_await getLastCloseoutTime();
  if (!self) co_return false;
  // The end goes first and the start second; both are strings, so the compiler would not notice a
  // swap.
  auto rows = co_await reports.getSummaryOrders(m_end, m_start);
  if (!self) co_return false;
  m_all = std::move(rows);
  // Time slots are not stored, so after a reload the rows of all times show until filterReport is
  // called with slots again.
  filterReport();
  co_return true;
}

QCoro::Task<> SummaryReport::loadPayouts() {
  QPointer<SummaryReport> self(this);
  const auto api = std::make_shared<const ApiService>(m_env);
  auto payouts = co_await api->payout().payouts(now().toLocal().toString());
  if (!self) co_return;
  std::stable_sort(payouts.begin(), payouts.end(), [](const Payout& a, const Payout& b) {
    // A payout without a time counts as 0 and so sorts ahead of those with present-day times.
    const auto at = [](const Payout& p) { return p.payoutTime ? p.payoutTime->microsSinceEpoch() : 0; };
    return at(a) < at(b);
  });
  // Taken after the wait, so rows and figures published meanwhile are kept.
  SummaryData data = value();
  data.payouts = std::move(payouts);
  set(std::move(data));
}

bool SummaryReport::isOrderInTimeRage(const SummaryOrder& row, const std::optional<std::vector<TimeRange>>& timeRanges) {
  if (!timeRanges) return true;
  return TimeRange::passes(*timeRanges, row.orderTime);
}

std::int64_t SummaryReport::getOrderCount(const SummaryOrder& row) {
  // Three sub-orders count as 3; one, none or a missing list counts as 1.
  return row.orders && row.orders->size() >= 2 ? std::int64_t(row.orders->size()) : 1;
}

// Filter values are read at the call, so a changed filter shows once this runs again. A row must
// pass every dimension.
void SummaryReport::filterReport(std::optional<std::vector<TimeRange>> timeRanges) {
  const std::string status = m_filters ? m_filters->status.value() : std::string("all");
  std::vector<SummaryOrder> kept;
  for (const SummaryOrder& row : m_all) {
    if (!isOrderInTimeRage(row, timeRanges)) continue;
    if (m_filters) {
      if (!listed(m_filters->terminal.value(), row.terminal)) continue;
      if (!listed(m_filters->server.value(), row.server)) continue;
      if (!listed(m_filters->orderType.value(), row.orderType)) continue;
      const auto& payments = m_filters->payment.value();
      if (!payments.empty()) {
        const auto& paidWith = row.payments.value_or(std::vector<std::string>{});
        // One match is enough: an order paid with cash and card passes a filter for card alone.
        const bool any = std::any_of(paidWith.begin(), paidWith.end(), [&](const std::string& p) {
          return std::find(payments.begin(), payments.end(), p) != payments.end();
        });
        if (!any) continue;
      }
    }
    if (status != "all" && row.orderStatus != status) continue;
    kept.push_back(row);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const SummaryOrder& a, const SummaryOrder& b) {
    return numberOf(a) < numberOf(b);
  });
  SummaryData data = value();
  data.orders = std::move(kept);
  set(std::move(data));
  // Must follow the set above, because loadSummary reads the published rows.
  loadSummary();
}

void SummaryReport::loadSummary() {
  SummaryData data = value();
  data.summary = summarise(value().orders.value_or(std::vector<SummaryOrder>{}));
  set(std::move(data));
}

Summary SummaryReport::summarise(const std::vector<SummaryOrder>& rows) {
  Summary s;
  // The figures are optionals and are dereferenced below, so they need a value first; no rows then
  // gives zeros instead of empty figures.
  s.allOrderCount = s.closeOrderCount = s.openOrderCount = s.voidOrderCount = s.numberOfGuests = 0;
  s.orderTotals = s.paidAmount = s.tipsAmount = s.unpaidAmount = s.voidAmount = 0.0;
  for (const SummaryOrder& row : rows) {
    const std::string status = row.orderStatus.value_or("");
    const std::int64_t count = getOrderCount(row);
    const double total = row.total.value_or(0);
    *s.allOrderCount += count;
    *s.numberOfGuests += row.guestNum.value_or(0);
    // The paid amount is capped at the order's total: 60 paid on a total of 52.50 adds 52.50.
    if (status == "paid") {
      *s.closeOrderCount += count;
      *s.paidAmount += std::min(row.paid.value_or(0), total);
    }
    if (status == "open") {
      *s.openOrderCount += count;
      *s.unpaidAmount += row.amountDue.value_or(0);
    }
    if (status == "void") {
      *s.voidOrderCount += count;
      *s.voidAmount += total;
    }
    // Void and combined rows stay out of totals and tips but were counted above. A paid 20, an
    // open 30 and a void 10, each a single order, give orderTotals 50, voidAmount 10 and
    // allOrderCount 3.
    if (status != "void" && status != "combined") {
      *s.orderTotals += total;
      *s.tipsAmount += row.tip.value_or(0);
    }
  }
  return s;
}

}  // namespace kelth
