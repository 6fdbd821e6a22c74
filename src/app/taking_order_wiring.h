#pragma once

// The order-taking page's services from the window's context.

#include "ui/pos/taking_order/taking_order_controller.h"

namespace kelth {

class WindowContext;

// After the context's storeOpened(); its event channel when it has one.
TakingOrderDeps takingOrderDeps(WindowContext& context);

}  // namespace kelth
