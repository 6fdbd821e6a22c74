#pragma once

// The order column's dependencies from a window context: the order side,
// the store, the failure alerts and the rights gate of the window. The
// shell fills the rest (number and note dialogs, navigation, customers).

#include "ui/pos/order_column/order_column_deps.h"

namespace kelth {

class WindowContext;

OrderColumnDeps orderColumnDeps(WindowContext& context);

}  // namespace kelth
