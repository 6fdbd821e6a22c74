#pragma once

// The online-order page's services from the window's context.

#include "ui/pos/online_order/online_order_page.h"

namespace kelth {

class WindowContext;

// The window's queue, store, signed-in member, event channel, dialogs,
// printer and line lookup. The page's clock and its way to the payment page
// come from the shell.
OnlineOrderPageDeps onlineOrderPageDeps(WindowContext& context);

}  // namespace kelth
