#pragma once

// The orders overview: the order rows of a period as last fetched, and the
// filtered, searched and sorted view of them that the page watches. Filters,
// range and rows stay between visits of the page.

#include <QCoroTask>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "records/order/orders_overview_dto.h"
#include "services/holders/holder.h"
#include "services/tables/table_services.h"

namespace kelth {

struct OverviewFilters {
  std::string status = "all";
  std::string type = "all";
  std::string search;
  bool descending = true;
  bool dropCombinedSplits = false;
};

// Order numbers with their digit runs compared as numbers ("9" < "10").
bool naturalLess(const std::string& a, const std::string& b);

// The rows the filters keep, searched and sorted (descending: newest first);
// what a filter tap costs.
std::vector<SimpleOrder> overviewRows(const std::vector<SimpleOrder>& all, const OverviewFilters& filters);

class AllOrderProvider : public ValueHolder<OrdersOverviewDTO> {
 public:
  using Clock = std::function<DateTime()>;
  // `clock` gives the present local time (none: the machine's).
  AllOrderProvider(HttpEnvironmentPtr env, Clock clock = {}, QObject* parent = nullptr);
  ~AllOrderProvider() override;

  // Filters "all", no search, range "now"; the sort direction stays.
  QCoro::Task<> reset();
  // Fetches the current range: from its start or the last close-out, to its
  // end or 24 hours from now. A failed fetch publishes nothing.
  QCoro::Task<> loadOrders();
  // "today", "yesterday", "last7"; any other key (none: "now") is the default range.
  QCoro::Task<> loadOrdersByDateRange(std::optional<std::string> key);
  // A custom range; it ends at the midnight that begins `end`'s day.
  QCoro::Task<> loadOrdersByDate(DateTime start, DateTime end);
  // Refetches one row in place and publishes; a fetch that brings no row
  // keeps the old one. An id not listed changes nothing.
  QCoro::Task<> reloadOrder(std::string orderId);

  void searchOrders(std::string text);
  void setOrderStatusFilter(std::string status);
  void setOrderTypeFilter(std::string type);
  void toggleSortOrder();
  void applyFilters();

  const std::vector<SimpleOrder>& allOrders() const { return m_all; }

 private:
  DateTime now() const;

  HttpEnvironmentPtr m_env;
  Clock m_clock;
  ReportService m_reports;
  std::vector<SimpleOrder> m_all;
  std::string m_status = "all";
  std::string m_type = "all";
  std::string m_search;
  std::string m_rangeKey = "now";
  std::optional<DateTime> m_start;
  std::optional<DateTime> m_end;
  bool m_descending = true;
};

}  // namespace kelth
