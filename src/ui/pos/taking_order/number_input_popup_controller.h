#pragma once

// Moved to the shared controls.
#include "ui/controls/popups/number_input_popup_controller.h"
