/*
 * Wires the kiosk shell to one window's context. Services are handed over as borrowed pointers,
 * while printing, receipts and payments become callbacks, so the shell calls them without holding
 * those services. The payment callbacks go through the small coroutines below, which check that
 * the payment service still exists before using it. Groups that depend on an absent service are
 * left at their defaults.
 */
#include "app/kiosk_shell_wiring.h"

#include <QCoreApplication>

#include "app/pos_shell_wiring.h"
#include "app/window_context.h"
#include "payments/notifier/payment_service.h"
#include "printing/print_service.h"
#include "records/order/order.h"
#include "services/order/order_option_services.h"
#include "services/print/send_e_receipt.h"

namespace kelth {

namespace {
// The QPointer is copied into the coroutine and tested when the body runs, so a service destroyed
// since wiring gives false, the same result as a failed payment.
QCoro::Task<bool> completeCardPayment(QPointer<PaymentService> payments, std::string signature) {
  if (!payments) co_return false;
  co_return co_await payments->completeCreditCardPayment(std::move(signature));
}

// With the service gone the caller gets a default-constructed result.
QCoro::Task<PaymentProcessResult> makeCardPayment(QPointer<PaymentService> payments) {
  if (!payments) co_return PaymentProcessResult{};
  co_return co_await payments->makeCreditCardPayment();
}

QCoro::Task<bool> kioskCashPayment(QPointer<PaymentService> payments, bool directSend, std::string orderId) {
  if (!payments) co_return false;
  co_return co_await payments->kioskMakeCashPayment(directSend, std::move(orderId));
}
}  // namespace

KioskShellDeps kioskShellDeps(WindowContext& c, TimerSource* timers) {
  KioskShellDeps d;
  d.storage = c.storage();
  d.env = c.httpEnvironment();
  d.store = c.storeData();
  d.i18n = &c.i18n();
  d.dialogs = &c.dialogs();
  d.holders = c.holders();
  d.currentOrder = c.currentOrder();
  d.orderService = c.orderServiceProvider();
  // The four pointers lead into one services object, so they are set together or not at all.
  if (OrderOptionServices* options = c.orderOptionServices()) {
    d.variants = &options->variants;
    d.modifiers = &options->modifiers;
    d.combos = &options->combos;
    d.promotions = &options->promotions;
  }
  d.surchargeDiscount = c.surchargeDiscountNotifierProvider();
  // Unlike the payment callbacks, this one holds a bare pointer and has no check at call time, so
  // the print service must outlive it.
  if (PrintService* print = c.printService()) {
    d.printOrder = [print](std::shared_ptr<const Order> order) { return print->printOrder(std::move(order)); };
  }
  SendEReceiptDeps receipts;
  receipts.storage = c.storage();
  // The sender is shared by copies of the callback, and the outcome function is moved on to it
  // with the texts.
  d.sendEReceipt = [sender = std::make_shared<SendEReceipt>(std::move(receipts))](
                       std::string contact, std::string channel, std::string orderId,
                       std::function<void(bool)> outcome) {
    return sender->send(std::move(contact), std::move(channel), std::move(orderId), std::move(outcome));
  };
  d.terminalSettings = c.posTerminalSettingsProvider();
  d.terminal = c.terminalServiceProvider();
  // Without a payment service all three callbacks stay at their defaults.
  if (PaymentService* payments = c.paymentServiceProvider()) {
    d.completeCardPayment = [payments = QPointer(payments)](std::string signature) {
      return completeCardPayment(payments, std::move(signature));
    };
    d.makeCardPayment = [payments = QPointer(payments)] { return makeCardPayment(payments); };
    d.kioskCashPayment = [payments = QPointer(payments)](bool directSend, std::string orderId) {
      return kioskCashPayment(payments, directSend, std::move(orderId));
    };
  }
  d.dataService = c.dataService();
  d.staffService = c.staffServiceProvider();
  d.observer = &c.routingObserver();
  d.timers = timers;
  d.exit = [](int code) { QCoreApplication::exit(code); };
  // The same steps as the staff POS's start-up page; its end names the route.
  d.startUpSteps = posShellDeps(c, PosShellPlatform{}).startUpSteps;
  return d;
}

}  // namespace kelth
