/*
 * Connects the online-order page to one window's context, with callbacks for the signed-in member
 * and for printing.
 */
#include "app/online_order_wiring.h"

#include "app/window_context.h"
#include "core/detached_task.h"
#include "printing/print_service.h"
#include "records/order/order.h"
#include "services/staff/staff_service.h"

namespace kelth {

OnlineOrderPageDeps onlineOrderPageDeps(WindowContext& c) {
  OnlineOrderPageDeps d;
  d.env = c.httpEnvironment();
  d.holder = &c.onlineOrderProvider();
  d.store = c.storeData();
  // Asked at each call, so the page sees later sign-ins and sign-outs.
  d.signedIn = [staff = QPointer(c.staffServiceProvider())]() -> std::optional<Staff> {
    return staff ? staff->staff() : std::nullopt;
  };
  d.events = c.eventManager();
  d.dialogs = c.dialogPort();
  d.bodyDialogs = &c.bodyDialogs();
  d.print = [print = c.printService()](std::shared_ptr<const Order> order) {
    // Printing runs detached, so the page does not wait for it; without a printer the order is
    // dropped silently.
    if (print) startDetached(print->printOrder(std::move(order)), "online order print");
  };
  d.translator = c.translations();
  if (c.holders()) d.lookup = &c.orderLookup();
  return d;
}

}  // namespace kelth
