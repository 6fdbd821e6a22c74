/*
 * Fetches the order rows of a period and derives from them the list the page shows. Range methods
 * set the bounds and then call loadOrders, which replaces m_all; the filter, search and sort
 * setters just change a field and rebuild the view without a request. Both paths end in
 * applyFilters, which leaves m_all whole, so loosening a filter brings rows back. After each wait
 * the coroutines check that the provider still exists before they touch its members.
 */
#include "services/tables/all_order_provider.h"

#include <QPointer>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "api/api_service.h"
#include "api/order_api.h"
#include "core/format/string_extension.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/stored_records.h"

namespace kelth {

namespace {

std::string searchable(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 127 can be as plain char.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return StringExtension::toAlphaNumberic(lower);
}

DateTime midnightOf(const DateTime& t) { return t.toLocal().date(); }

}  // namespace

// env is copied into m_env and moved into m_reports. This works because m_env is declared before
// m_reports, and members are initialised in declaration order.
AllOrderProvider::AllOrderProvider(HttpEnvironmentPtr env, Clock clock, QObject* parent)
    : ValueHolder([] { return OrdersOverviewDTO{}; }, parent),
      m_env(env),
      m_clock(std::move(clock)),
      m_reports(std::move(env)) {}

AllOrderProvider::~AllOrderProvider() = default;

DateTime AllOrderProvider::now() const { return m_clock ? m_clock() : DateTime::nowLocal(); }

QCoro::Task<> AllOrderProvider::reset() {
  m_status = "all";
  m_type = "all";
  m_search.clear();
  m_rangeKey = "now";
  // With both bounds empty, loadOrders works out the default range afresh. The reset filters reach
  // the page once that fetch succeeds.
  m_start.reset();
  m_end.reset();
  co_await loadOrders();
}

QCoro::Task<> AllOrderProvider::loadOrders() {
  QPointer<AllOrderProvider> self(this);
  const ReportService reports = m_reports;
  const auto api = std::make_shared<const ApiService>(m_env);
  DateTime start;
  if (m_start) {
    start = *m_start;
  } else {
    const std::string closeOut = co_await reports.getLastCloseoutTime();
    if (!self) co_return;
    // A store never closed out (or an unreadable time) starts at the epoch.
    start = DateTime::parseIso(closeOut).value_or(DateTime::fromMicros(0, false));
  }
  // Without a chosen end it is recomputed on each load, so a later reload also covers orders made
  // since.
  const DateTime end = m_end ? *m_end : now().addSeconds(DateTime::kDaySeconds);
  auto rows = co_await api->order().getSimpleOrders(start, end);
  if (!self) co_return;
  // A fetch that throws never gets here, so the former rows stay.
  m_all = std::move(rows);
  applyFilters();
}

QCoro::Task<> AllOrderProvider::loadOrdersByDateRange(std::optional<std::string> key) {
  // An unknown key is stored and published as given, though it selects the default range.
  m_rangeKey = key.value_or("now");
  // Calendar days of local time: a day with a clock change has 23 or 25 hours.
  const DateTime midnight = midnightOf(now());
  if (m_rangeKey == "today") {
    m_start = midnight;
    m_end = midnight.addDays(1);
  } else if (m_rangeKey == "yesterday") {
    m_start = midnight.addDays(-1);
    m_end = midnight;
  } else if (m_rangeKey == "last7") {
    // Seven whole days without today: on 15 June this runs from 8 June 00:00 to 15 June 00:00.
    m_start = midnight.addDays(-7);
    m_end = midnight;
  } else {
    m_start.reset();
    m_end.reset();
  }
  co_await loadOrders();
}

QCoro::Task<> AllOrderProvider::loadOrdersByDate(DateTime start, DateTime end) {
  const DateTime local = end.toLocal();
  m_start = start;
  // Midnight that begins `end`'s day: the day after the last one chosen.
  m_end = DateTime::fromFields(local.year(), local.month(), local.day());
  m_rangeKey = "custom";
  co_await loadOrders();
}

QCoro::Task<> AllOrderProvider::reloadOrder(std::string orderId) {
  QPointer<AllOrderProvider> self(this);
  const auto it = std::find_if(m_all.begin(), m_all.end(), [&](const SimpleOrder& o) { return o.id == orderId; });
  if (it == m_all.end()) co_return;
  const auto api = std::make_shared<const ApiService>(m_env);
  std::optional<SimpleOrder> row;
  try {
    row = co_await api->order().getSimpleOrder(orderId);
  } catch (const std::exception&) {
    // No row came back (a refusal the interceptor showed, or no row in the
    // reply): the old one stays.
  }
  if (!self) co_return;
  if (row) {
    // The list may have been replaced meanwhile: find the row again.
    const auto at = std::find_if(m_all.begin(), m_all.end(), [&](const SimpleOrder& o) { return o.id == orderId; });
    // If a newer list no longer has the id, the fetched row is dropped rather than added.
    if (at != m_all.end()) *at = std::move(*row);
  }
  applyFilters();
}

void AllOrderProvider::searchOrders(std::string text) {
  m_search = std::move(text);
  applyFilters();
}

void AllOrderProvider::setOrderStatusFilter(std::string status) {
  m_status = std::move(status);
  applyFilters();
}

void AllOrderProvider::setOrderTypeFilter(std::string type) {
  m_type = std::move(type);
  applyFilters();
}

void AllOrderProvider::toggleSortOrder() {
  m_descending = !m_descending;
  applyFilters();
}

// Walks both strings together, comparing digit runs by value and other characters one by one. For
// "A9" and "A10" the letters match, then the run "9" is shorter than "10", so "A9" comes first.
bool naturalLess(const std::string& a, const std::string& b) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      std::size_t ei = i;
      std::size_t ej = j;
      while (ei < a.size() && digit(a[ei])) ++ei;
      while (ej < b.size() && digit(b[ej])) ++ej;
      // Leading zeros are skipped but the last digit is kept: "007" becomes "7" and "000" becomes
      // "0".
      std::size_t si = i;
      std::size_t sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      const std::string_view x(a.data() + si, ei - si);
      const std::string_view y(b.data() + sj, ej - sj);
      // Without leading zeros the longer run is the larger number, and runs of equal length
      // compare correctly as text. No conversion to an integer means no overflow on long runs.
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  // One string is used up: the one with less left comes first, so "12" precedes "12-1". "7" and
  // "007" count as equal.
  return a.size() - i < b.size() - j;
}

std::vector<SimpleOrder> overviewRows(const std::vector<SimpleOrder>& all, const OverviewFilters& f) {
  const std::string needle = searchable(f.search);
  std::vector<SimpleOrder> rows;
  for (const SimpleOrder& row : all) {
    // A row stays when phone, name or order number contains the needle. Both sides go through
    // searchable, so they compare in the same form, and an empty needle keeps every row.
    if (!needle.empty() && searchable(row.customerPhone).find(needle) == std::string::npos &&
        searchable(row.customerName).find(needle) == std::string::npos &&
        searchable(row.getAdjustedOrderNumber()).find(needle) == std::string::npos)
      continue;
    if (f.status != "all" && row.orderStatus != f.status) continue;
    // "online" is matched against the row's origin, not its order type, so it needs its own test
    // and is left out of the next one.
    if (f.type == "online" && row.origin != "Online Order") continue;
    if (f.type != "all" && f.type != "online" && row.orderType != f.type) continue;
    // A combined row without a parent, or with an empty one, is kept.
    if (f.dropCombinedSplits && row.orderStatus == "combined" && !row.orderGroupParent.value_or("").empty()) continue;
    rows.push_back(row);
  }
  // Newest first when descending: by creation, then by the order number with
  // its digits read as numbers (compared as text, "9" would come before "10").
  struct Key {
    DateTime created;
    std::string number;
    // Position in rows, by which the sorted keys find their row again. Sorting keys also computes
    // each order number once instead of at every comparison.
    std::size_t index;
  };
  std::vector<Key> keys;
  keys.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) keys.push_back({rows[i].created, rows[i].getAdjustedOrderNumber(), i});
  const auto before = [](const Key& a, const Key& b) {
    if (a.created < b.created) return true;
    if (b.created < a.created) return false;
    return naturalLess(a.number, b.number);
  };
  std::stable_sort(keys.begin(), keys.end(),
                   [&](const Key& a, const Key& b) { return f.descending ? before(b, a) : before(a, b); });
  std::vector<SimpleOrder> sorted;
  sorted.reserve(rows.size());
  for (const Key& k : keys) sorted.push_back(std::move(rows[k.index]));
  return sorted;
}

void AllOrderProvider::applyFilters() {
  OverviewFilters filters{m_status, m_type, m_search, m_descending, false};
  if (m_env && m_env->storage) {
    const auto stored = StoredRecords(*m_env->storage).posTerminalSetting();
    // Combined splits are dropped only when a stored setting says not to show them; with no
    // setting they stay.
    filters.dropCombinedSplits = stored && !stored->generalSetting.order.showCombinedSplits;
  }
  // Filters and rows are published as one value, so the page never sees a list beside choices that
  // do not belong to it.
  OrdersOverviewDTO view;
  view.typeFilter = m_type;
  view.statusFilter = m_status;
  view.searchText = m_search;
  view.dateRange = m_rangeKey;
  view.sortDescending = m_descending;
  view.orders = overviewRows(m_all, filters);
  set(std::move(view));
}

}  // namespace kelth
