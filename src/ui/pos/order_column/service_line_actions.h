#pragma once

// The action panel's batch, discount and comp roads on the window's order
// and discount services.

#include "ui/pos/order_column/action_panel_controller.h"

namespace kelth {

class DiscountService;
class OrderService;

// Both services belong to the window and outlive every page.
LineActions serviceLineActions(OrderService& orders, DiscountService& discounts);

}  // namespace kelth
