#pragma once

// Moved to the shared controls.
#include "ui/controls/order/order_rows.h"
