#pragma once

// The split-check page's services from the window's context.

#include "ui/pos/split_check/split_check_page_controller.h"

namespace kelth {

class WindowContext;

// The window's current order, split requests, names, dialog host and print
// flag; the shell adds its navigator.
SplitCheckDeps splitCheckDeps(WindowContext& context);

}  // namespace kelth
