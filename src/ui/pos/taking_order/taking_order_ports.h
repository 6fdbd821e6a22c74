#pragma once

// Moved to the shared controls.
#include "ui/controls/options/taking_order_ports.h"
