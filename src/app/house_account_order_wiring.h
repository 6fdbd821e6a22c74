#pragma once

// The house-account card order's services from the window's context.

#include "ui/pos/card_order/house_account_order_page.h"

namespace kelth {

class WindowContext;

// The window's card orders, signed-in member's nick name, translations and
// dialog host; the cloud, clock and ways out are the route's.
HouseAccountOrderDeps houseAccountOrderDeps(WindowContext& context);

}  // namespace kelth
