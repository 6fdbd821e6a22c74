#pragma once

// serviceLineActions lives with the shared action panel.

#include "ui/pos/order_column/action_panel_controller.h"
