#pragma once

// Moved to the shared controls.
#include "ui/controls/options/option_controllers.h"
