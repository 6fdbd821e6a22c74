/*
 * Hands the order column its services straight from the window's context, which must outlive it.
 * Pointers are passed on untested, so the column sees whatever the context returns at this moment.
 */
#include "app/order_column_wiring.h"

#include "app/window_context.h"
#include "services/staff/staff_service.h"

namespace kelth {

OrderColumnDeps orderColumnDeps(WindowContext& context) {
  OrderColumnDeps d;
  d.orders = context.orderServiceProvider();
  d.currentOrder = context.currentOrder();
  d.holders = context.holders();
  d.lookup = &context.orderLookup();
  d.store = context.storeData();
  d.storage = context.storage();
  d.terminalSettings = context.posTerminalSettingsProvider();
  d.alerts = context.dialogPort();
  d.dialogs = &context.bodyDialogs();
  // One staff service fills both gate and staff, so the two share its state.
  d.gate = context.staffServiceProvider();
  d.staff = context.staffServiceProvider();
  d.env = context.httpEnvironment();
  d.parties = &context.partyServiceProvider();
  d.kitchen = context.kitchenServiceProvider();
  d.delaySend = &context.delaySendServiceProvider();
  return d;
}

}  // namespace kelth
