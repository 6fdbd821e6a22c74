#pragma once

// The membership card order's services from the window's context.

#include "ui/pos/card_order/membership_card_order.h"

namespace kelth {

class WindowContext;

// The window's card-order services, staff, holders, settings store,
// translations, dialog host and alerts; the cloud host, clock and ways out
// are left to the route.
MembershipCardOrderDeps membershipCardOrderDeps(WindowContext& context);

}  // namespace kelth
