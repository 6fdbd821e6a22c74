/*
 * Fills the house-account order's dependencies from the window's context, borrowing its services
 * but copying the staff name.
 */
#include "app/house_account_order_wiring.h"

#include "app/window_context.h"
#include "payments/card_order/card_order_services.h"
#include "services/staff/staff_service.h"

namespace kelth {

HouseAccountOrderDeps houseAccountOrderDeps(WindowContext& c) {
  HouseAccountOrderDeps d;
  d.env = c.httpEnvironment();
  d.cards = c.cardOrderServices() ? &c.cardOrderServices()->cardOrders : nullptr;
  const StaffService* staff = c.staffServiceProvider();
  // Read once here, so a later sign-in does not change it; empty when nobody is signed in.
  d.staffName = staff && staff->staff() ? staff->staff()->nickName : std::string();
  d.translator = c.translations();
  d.dialogs = windowHouseAccountOrderDialogs(&c.dialogs());
  return d;
}

}  // namespace kelth
