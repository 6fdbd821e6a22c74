/*
 * Each call builds a fresh struct from the window's context for one of the two order pages; both
 * get the same order service on the customer display and the same relay.
 */
#include "app/orders_overview_wiring.h"

#include "app/dine_in_wiring.h"
#include "app/window_context.h"
#include "core/translations.h"
#include "services/tables/all_order_provider.h"

namespace kelth {

OrdersOverviewDeps ordersOverviewDeps(WindowContext& c) {
  OrdersOverviewDeps d;
  d.services = dineInServices(c);
  d.orders = &c.allOrderProviderProvider();
  d.events = c.eventManager();
  d.formats = &c.orderCardFormats();
  d.secondary = c.secondaryScreenServiceProvider();
  d.relay = &c.displayRelay();
  d.bodyDialogs = &c.bodyDialogs();
  return d;
}

OrderHistoryDeps orderHistoryDeps(WindowContext& c) {
  OrderHistoryDeps d;
  d.env = c.httpEnvironment();
  d.orders = c.orderServiceProvider();
  d.currentOrder = c.currentOrder();
  d.secondary = c.secondaryScreenServiceProvider();
  d.relay = &c.displayRelay();
  // Without holders the lookup is not asked for and the field keeps its default.
  if (c.holders()) d.lookup = &c.orderLookup();
  d.translator = c.translations();
  return d;
}

}  // namespace kelth
