#pragma once

// Moved to the shared controls.
#include "ui/controls/options/menu_item_model.h"
