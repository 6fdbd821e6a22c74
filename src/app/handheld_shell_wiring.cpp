/*
 * Collects the handheld shell's dependencies from one window's context, nearly all borrowed, plus
 * a receipt sender made here. The start-up steps come from the staff POS wiring, and the terminal
 * scan settings are then copied out of them.
 */
#include "app/handheld_shell_wiring.h"

#include "app/pos_shell_wiring.h"
#include "app/window_context.h"
#include "services/print/send_e_receipt.h"

namespace kelth {

handheld::HandheldShellDeps handheldShellDeps(WindowContext& c, TimerSource* timers) {
  handheld::HandheldShellDeps d;
  d.storage = c.storage();
  d.env = c.httpEnvironment();
  d.orders = c.orderServiceProvider();
  d.kitchen = c.kitchenServiceProvider();
  d.payments = c.paymentNotifierProvider();
  d.orderReads = &c.orderService2();
  d.cardPayments = c.paymentServiceProvider();
  d.tenderInputs = c.tenderInputs();
  d.surchargeDiscount = c.surchargeDiscountNotifierProvider();
  SendEReceiptDeps receipts;
  receipts.storage = c.storage();
  // The sender is held by a shared pointer, so copies of the callback use the same one and it
  // lives as long as any of them.
  d.sendEReceipt = [sender = std::make_shared<SendEReceipt>(std::move(receipts))](
                       std::string contact, std::string channel, std::string orderId) {
    return sender->send(std::move(contact), std::move(channel), std::move(orderId));
  };
  d.currentOrder = c.currentOrder();
  d.optionServices = c.orderOptionServices();
  d.lookup = &c.orderLookup();
  d.bodyDialogs = &c.bodyDialogs();
  d.parties = &c.partyServiceProvider();
  d.partyId = &c.partyIdProvider();
  d.print = c.printService();
  d.i18n = &c.i18n();
  d.dialogs = &c.dialogs();
  d.dialogPort = c.dialogPort();
  d.translator = c.translations();
  d.staff = c.staffServiceProvider();
  d.data = c.dataService();
  d.store = c.storeData();
  d.holders = c.holders();
  d.observer = &c.routingObserver();
  d.timers = timers;
  // The whole set of POS shell dependencies is built with an empty platform just to take this one
  // callback.
  d.startUpSteps = posShellDeps(c, PosShellPlatform{}).startUpSteps;
  // The terminal page scans where the start-up page does.
  if (d.startUpSteps) {
    // The steps are asked for once, during wiring, so the three scan values are a snapshot.
    // Without the callback they keep their defaults.
    const StartUpController::Steps steps = d.startUpSteps();
    d.scanAddress = steps.scanAddress;
    d.scanPort = steps.scanPort;
    d.connectTimeoutMs = steps.connectTimeoutMs;
  }
  return d;
}

}  // namespace kelth
