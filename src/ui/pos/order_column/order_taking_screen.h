#pragma once

// The order-taking screen: the page's controller with the order column as
// its child (`TakingOrderController::column()`, which OrderTakingScreen.qml
// puts into the page's slots). The column asks its numbers and notes through
// the page's own dialogs, and its removal callbacks set the page's flags.

#include <memory>

#include "ui/pos/order_column/action_panel_controller.h"
#include "ui/pos/order_column/order_column_deps.h"
#include "ui/pos/taking_order/taking_order_controller.h"

namespace kelth {

class PagePopups;

// What the screen takes from its window.
struct OrderTakingServices {
  TakingOrderDeps page;
  OrderColumnDeps column;
  LineActions lines;
};

std::unique_ptr<TakingOrderController> makeOrderTakingScreen(OrderTakingServices services, TakingOrderParams params);

// The column's number and note questions on the page's dialogs: the number
// popup answers a typed number (none when closed without one), the open-item
// dialog edits the note, its title key also its label.
// None while the host is gone.
AskNumber askNumberOn(PagePopups* dialogs);
AskNote askNoteOn(PagePopups* dialogs);

}  // namespace kelth
