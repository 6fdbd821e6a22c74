/*
 * Collects the tablet shell's services from the window's context and wraps payments, printing and
 * e-receipts as plain functions. The payment functions go through coroutines that hold the payment
 * service by a guarded pointer, and the start-up steps are borrowed from the staff shell's wiring.
 */
#include "app/tablet_shell_wiring.h"

#include <QCoreApplication>

#include "app/pos_shell_wiring.h"
#include "app/window_context.h"
#include "payments/notifier/payment_service.h"
#include "printing/print_service.h"
#include "services/print/send_e_receipt.h"
#include "services/order/order_option_services.h"

namespace kelth {

namespace {
// A free coroutine keeps its parameters in its own frame, so the pointer and the signature outlast
// the lambda that started it. A payment service that is gone counts as not completed.
QCoro::Task<bool> completeSignedCard(QPointer<PaymentService> payments, std::string signature) {
  if (!payments) co_return false;
  co_return co_await payments->completeCreditCardPayment(std::move(signature));
}

// Without the service the guest gets a default result. A missing tip is passed on as missing, not
// as zero.
QCoro::Task<PaymentProcessResult> chargeGuestCard(QPointer<PaymentService> payments, std::optional<double> tip) {
  if (!payments) co_return PaymentProcessResult{};
  co_return co_await payments->makeCreditCardPayment(tip);
}

// False when the payment service is gone, otherwise the service's own answer; the order id is
// taken by value so that it lasts through the wait.
QCoro::Task<bool> counterPayment(QPointer<PaymentService> payments, bool directSend, std::string orderId) {
  if (!payments) co_return false;
  co_return co_await payments->kioskMakeCashPayment(directSend, std::move(orderId));
}
}  // namespace

tablet::TabletShellDeps tabletShellDeps(WindowContext& c, TimerSource* timers) {
  tablet::TabletShellDeps d;
  d.storage = c.storage();
  d.env = c.httpEnvironment();
  d.i18n = &c.i18n();
  d.dialogs = &c.dialogs();
  d.holders = c.holders();
  d.orderService = c.orderServiceProvider();
  d.orderDetails = &c.orderDetailServiceProvider();
  d.currentOrder = c.currentOrder();
  d.store = c.storeData();
  // Without option services both fields keep their defaults.
  if (OrderOptionServices* options = c.orderOptionServices()) {
    d.variants = &options->variants;
    d.promotions = &options->promotions;
  }
  d.kitchen = c.kitchenServiceProvider();
  d.dataService = c.dataService();
  d.staffService = c.staffServiceProvider();
  d.events = c.eventManager();
  d.themeService = c.themeService();
  // With no payment service these three functions are left unset, not filled with ones that fail.
  if (PaymentService* payments = c.paymentServiceProvider()) {
    d.completeCardPayment = [payments = QPointer(payments)](std::string signature) {
      return completeSignedCard(payments, std::move(signature));
    };
    d.makeCardPayment = [payments = QPointer(payments)](std::optional<double> tip) {
      return chargeGuestCard(payments, tip);
    };
    d.kioskCashPayment = [payments = QPointer(payments)](bool directSend, std::string orderId) {
      return counterPayment(payments, directSend, std::move(orderId));
    };
  }
  d.surchargeDiscount = c.surchargeDiscountNotifierProvider();
  d.observer = &c.routingObserver();
  // The caller's timer source is passed on as it is, and ownership stays with the caller.
  d.timers = timers;
  // The same steps as the staff POS's start-up page; its end names the route.
  d.startUpSteps = posShellDeps(c, PosShellPlatform{}).startUpSteps;
  d.deviceSettings = c.deviceSettingServiceProvider();
  d.terminalSettings = c.posTerminalSettingsProvider();
  d.terminalService = c.terminalServiceProvider();
  d.exit = [](int code) { QCoreApplication::exit(code); };
  // Printing is offered only when the window has a print service; otherwise the function stays
  // unset.
  if (PrintService* print = c.printService()) {
    d.printOrder = [print](std::shared_ptr<const Order> order) { return print->printOrder(std::move(order)); };
  }
  SendEReceiptDeps receipts;
  receipts.storage = c.storage();
  // The sender is shared because the lambda may be copied: all copies use one sender, which lives
  // until the last of them is gone.
  d.sendEReceipt = [sender = std::make_shared<SendEReceipt>(std::move(receipts))](
                       std::string contact, std::string channel, std::string orderId) {
    return sender->send(std::move(contact), std::move(channel), std::move(orderId));
  };
  return d;
}

}  // namespace kelth
