/*
 * Collects the order-taking screen's dependencies from the window's context. takingOrderDeps()
 * fills the page's part, and orderTakingServices() adds the column and line actions once the store
 * is open.
 */
#include "app/taking_order_wiring.h"

#include "app/order_column_wiring.h"
#include "app/window_context.h"
#include "core/translations.h"
#include "services/order/order_option_services.h"
#include "ui/pos/order_column/service_line_actions.h"
#include "ui/controls/options/service_option_actions.h"

namespace kelth {

TakingOrderDeps takingOrderDeps(WindowContext& c) {
  TakingOrderDeps d;
  d.orders = c.orderServiceProvider();
  d.currentOrder = c.currentOrder();
  d.holders = c.holders();
  d.env = c.httpEnvironment();
  d.events = c.eventManager();
  d.storage = c.storage();
  // orderLookup() dereferences a pointer that storeOpened() fills, so the holders, made in the
  // same call, are tested first.
  if (c.holders()) d.lookup = &c.orderLookup();
  d.translator = c.translations();
  d.i18n = &c.i18n();
  d.store = c.storeData();
  // Without option services the actions stay null.
  if (OrderOptionServices* options = c.orderOptionServices()) d.actions = std::make_shared<ServiceOptionActions>(*options);
  d.windowDialogs = c.dialogPort();
  d.bodyDialogs = &c.bodyDialogs();
  // The clock, the scale's serial port, the back-office host and the web
  // view are the shell's.
  return d;
}

OrderTakingServices orderTakingServices(WindowContext& c) {
  OrderTakingServices s;
  s.page = takingOrderDeps(c);
  if (!c.holders()) return s;  // before storeOpened(): nothing to work on
  s.column = orderColumnDeps(c);
  // The line actions need both services, as both are dereferenced here; otherwise they keep their
  // default.
  if (c.orderServiceProvider() && c.orderOptionServices())
    s.lines = serviceLineActions(*c.orderServiceProvider(), c.orderOptionServices()->discounts);
  return s;
}

}  // namespace kelth
