#pragma once

// Moved to the shared controls.
#include "ui/controls/options/service_option_actions.h"
