#pragma once

// The order-taking screen's services from the window's context.

#include "ui/pos/order_column/order_taking_screen.h"

namespace kelth {

class WindowContext;

// After the context's storeOpened(); its event channel when it has one.
TakingOrderDeps takingOrderDeps(WindowContext& context);
// The page's, the column's (app/order_column_wiring.h) and the line actions
// on the window's order and discount services.
OrderTakingServices orderTakingServices(WindowContext& context);

}  // namespace kelth
