#pragma once

// The dine-in page's services from the window's context.

#include "ui/pos/dine_in/dine_in_page_controller.h"

namespace kelth {

class WindowContext;

DineInServices dineInServices(WindowContext& context);

}  // namespace kelth
