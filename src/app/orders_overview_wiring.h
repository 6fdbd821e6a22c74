#pragma once

// The orders overview's and the customer order history's services from the
// window's context.

#include "ui/pos/order_history/order_history_page.h"
#include "ui/pos/orders_overview/orders_overview_page.h"

namespace kelth {

class WindowContext;

OrdersOverviewDeps ordersOverviewDeps(WindowContext& context);
OrderHistoryDeps orderHistoryDeps(WindowContext& context);

}  // namespace kelth
