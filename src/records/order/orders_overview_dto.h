#pragma once

#include <string>
#include <vector>

#include "core/record.h"
#include "records/order/simple_order.h"

namespace kelth {

// The orders overview's filters and the order list they leave; the holder
// replaces the whole value on every change.
struct OrdersOverviewDTO {
  std::string typeFilter = "all";  // "all", "pickup", "delivery", "stay", "to go", "online" or an order type
  std::string statusFilter = "all";
  std::string searchText;
  std::string dateRange = "now";  // "now", "today", "yesterday", "last7", "custom"
  bool sortDescending = true;     // by adjusted order number, as text
  std::vector<SimpleOrder> orders;

  KELTH_RECORD(OrdersOverviewDTO, KF("typeFilter", typeFilter), KF("statusFilter", statusFilter),
               KF("searchText", searchText), KF("dateRange", dateRange),
               KF("sortDescending", sortDescending), KF("orders", orders))
};

}  // namespace kelth
