/*
 * Fills the membership card order's dependencies with handles borrowed from the window's context.
 * Alerts and error reports share one dialog port, and card orders stay null without their service.
 */
#include "app/membership_wiring.h"

#include "app/window_context.h"
#include "payments/card_order/card_order_services.h"

namespace kelth {

MembershipCardOrderDeps membershipCardOrderDeps(WindowContext& c) {
  MembershipCardOrderDeps d;
  d.env = c.httpEnvironment();
  d.cardOrders = c.cardOrderServices() ? &c.cardOrderServices()->cardOrders : nullptr;
  d.staff = c.staffServiceProvider();
  d.holders = c.holders();
  d.storage = c.storage();
  d.translator = c.translations();
  d.host = &c.bodyDialogs();
  d.alerts = c.dialogPort();
  d.reporter = c.dialogPort();
  return d;
}

}  // namespace kelth
