#pragma once

// Moved to the shared controls.
#include "ui/controls/options/combo_section_controller.h"
