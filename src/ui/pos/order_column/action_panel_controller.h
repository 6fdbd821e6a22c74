#pragma once

// The order action panel is shared (Kelth.Controls); the staff POS hands it
// its column's deps, which fill the panel's seams with the POS dialogs.

#include "ui/controls/order/action_panel_controller.h"
#include "ui/pos/order_column/order_column_deps.h"
