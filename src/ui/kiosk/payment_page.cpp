/*
 * Runs the kiosk's payment choice. open() draws the page from the current order, the store data
 * and the surcharge holder; a timer then asks for the adjustment, which makes the tiles ready. A
 * card tap pushes the tip input. A counter tap clears a tip left on the order, runs the shell's
 * cash payment and ends on the completion page or in the refusal dialog. redraw() copies the
 * order, choice and amounts into the members that the taps and money texts read.
 */
#include "ui/kiosk/payment_page.h"

#include <QLoggingCategory>

#include <exception>

#include "core/detached_task.h"
#include "core/math_utils.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/org/tips_setting.h"
#include "records/settings/self_order_setting.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_idle.h"
#include "ui/kiosk/kiosk_shell.h"

Q_LOGGING_CATEGORY(lcKioskPayment, "kelth.kiosk")

namespace kelth {

namespace {
QString paymentMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

// Adds in whole cents so that binary fractions cannot creep into the sum: 10.10 and 0.20 become
// 1010 and 20, add up to 1030 and come back as 10.30.
double paymentSum(double a, double b) {
  return MathUtils::fromCents(MathUtils::addCents(MathUtils::toCents(a), MathUtils::toCents(b)));
}
}  // namespace

PaymentChoice paymentChoice(const Data* data) {
  PaymentChoice c;
  if (!data) return c;
  if (data->tipsSetting) c.adjustmentType = data->tipsSetting->paymentAdjustmentType;
  if (data->selfOrderSetting) {
    c.acceptCash = data->selfOrderSetting->acceptCashPmt.value_or(false);
    // No QR payment completes on this terminal (its page reads no scan), so
    // its tile is not offered whatever the setting says.
    c.acceptQr = false;
  }
  return c;
}

KioskPaymentPageController::KioskPaymentPageController(QObject* parent) : QObject(parent) {}

void KioskPaymentPageController::open(KioskShell& shell) {
  m_shell = &shell;
  const KioskShellDeps& d = shell.deps();
  if (d.currentOrder) connect(d.currentOrder, &Holder::changed, this, &KioskPaymentPageController::redraw);
  redraw();
  // The page may be closed before the timer fires, so the callback holds it through a QPointer and
  // not a plain pointer.
  shell.timers().singleShot(kAdjustmentPause, [self = QPointer(this)] {
    if (self) self->askAdjustment();
  });
}

void KioskPaymentPageController::redraw() {
  const KioskShellDeps* d = m_shell ? &m_shell->deps() : nullptr;
  m_order = d && d->currentOrder ? d->currentOrder->value() : nullptr;
  m_choice = paymentChoice(d && d->store ? d->store->cachedData().get() : nullptr);
  // Laid over the choice at every redraw, because paymentChoice() starts again from the store
  // data; type 2 hides the adjustment line and empties both amounts.
  if (m_noAdjustment) m_choice.adjustmentType = 2;
  if (d && d->surchargeDiscount) m_amounts = d->surchargeDiscount->value();
  Q_EMIT changed();
}

void KioskPaymentPageController::askAdjustment() {
  ++m_requests;
  const KioskShellDeps& d = m_shell->deps();
  try {
    if (d.surchargeDiscount && m_order) m_adjustment = d.surchargeDiscount->discountOrCharge(*m_order);
  } catch (const std::exception& e) {
    // No store data: the tiles go without amounts.
    qCWarning(lcKioskPayment).noquote() << "payment adjustment not worked out:" << e.what();
    m_noAdjustment = true;
  }
  // Set after a failed calculation too, so the tiles still appear, only without amounts. The
  // redraw then rereads the holder and tells the view.
  m_ready = true;
  redraw();
}

double KioskPaymentPageController::total() const { return m_order ? m_order->totalAmount : 0.0; }

QString KioskPaymentPageController::adjustmentAmount() const { return paymentMoney(m_adjustment.amount); }

QString KioskPaymentPageController::cardAmount() const {
  return m_choice.showAmounts() ? paymentMoney(paymentSum(total(), m_amounts.surcharge)) : QString();
}

// The discount is negated before the sum: 0.50 off a total of 20.00 shows 19.50.
QString KioskPaymentPageController::cashAmount() const {
  return m_choice.showAmounts() ? paymentMoney(paymentSum(total(), -m_amounts.discount)) : QString();
}

void KioskPaymentPageController::creditCardClick() {
  if (m_shell)
    m_shell->navigator().push("/tip-input", QVariant::fromValue(tipInputScreen(*m_shell, QStringLiteral("creditCard"))));
}

void KioskPaymentPageController::qrcodeClick() {
  if (m_shell && m_choice.acceptQr)
    m_shell->navigator().push("/tip-input", QVariant::fromValue(tipInputScreen(*m_shell, QStringLiteral("qrcode"))));
}

void KioskPaymentPageController::backClick() {
  if (m_shell && m_shell->navigator().canPop()) m_shell->navigator().pop();
}

// Returns false without starting anything when the counter is not offered; otherwise the answer is
// the guard's.
bool KioskPaymentPageController::cashPaymentClick() {
  if (!m_choice.acceptCash) return false;
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->cashPayment();
  }, "kiosk counter payment");
}

QCoro::Task<> KioskPaymentPageController::cashPayment() {
  // The page can be destroyed during a wait, so members are used after a co_await only once this
  // pointer has been tested.
  QPointer<KioskPaymentPageController> self(this);
  if (!m_shell || !m_order) co_return;
  const KioskShellDeps& d = m_shell->deps();
  QPointer<DialogService> dialogs = d.dialogs;
  if (dialogs) dialogs->showBusy(d.i18n ? d.i18n->text("loading...") : QStringLiteral("loading..."), true);
  if (m_order->tipsAmount != 0.0 && d.orderService) {
    // A card tip chosen before (then back) is no tip of a counter payment.
    bool cleared = false;
    try {
      const auto answered = co_await d.orderService->setTip(0.0);
      cleared = answered != nullptr;
    } catch (const std::exception&) {
      cleared = false;  // reported by the client
    }
    if (!self || !m_shell) co_return;
    // A null answer and an exception both count as not cleared. The payment stops here, as the
    // order would otherwise reach the counter with the old tip on it.
    if (!cleared) {
      if (dialogs) dialogs->dismissBusy();
      co_return;
    }
  }
  const auto data = d.store ? d.store->cachedData() : nullptr;
  const bool directSend = data && data->selfOrderSetting && data->selfOrderSetting->directSendKitchen.value_or(false);
  // Without a cash payment callback the payment counts as refused and takes the failure path
  // below.
  const bool done = d.kioskCashPayment ? co_await d.kioskCashPayment(directSend, m_order->id) : false;
  // Comes before the page check and goes through its own QPointer, so the busy sign is taken down
  // here even when the page closed during the payment.
  if (dialogs) dialogs->dismissBusy();
  if (!self || !m_shell) co_return;
  if (done) {
    m_shell->navigator().push("/cash-complete");
    co_return;
  }
  co_await cashPaymentFailed();
}

QCoro::Task<> KioskPaymentPageController::cashPaymentFailed() {
  if (m_shell) co_await kioskCashPaymentFailed(m_shell, m_order);
}

// Both arguments are taken by value: the coroutine's frame then keeps the order alive and can test
// the shell after the dialog's wait, whatever became of the calling page.
QCoro::Task<> kioskCashPaymentFailed(QPointer<KioskShell> shell, std::shared_ptr<const Order> order) {
  if (!shell) co_return;
  const KioskShellDeps& d = shell->deps();
  // Detached, so a slow printer does not hold back the dialog.
  if (d.printOrder && order) startDetached(d.printOrder(order), "kiosk receipt of a refused counter payment");
  if (order) shell->idle().handOverToCounter(order->id);
  QPointer<DialogService> dialogs = d.dialogs;
  if (!dialogs) co_return;
  BodyDialog dialog;
  dialog.body = QStringLiteral("Kiosk/CashPaymentFailedDialog.qml");
  // 0 stands for a missing order or an order without a number.
  dialog.properties = {{"sequenceNumber", order && order->sequenceNumber ? qint64(*order->sequenceNumber) : qint64(0)}};
  dialog.barrierDismissible = false;
  const std::optional<QVariant> answer = co_await dialogs->openKeyed(std::move(dialog));
  // A dialog closed without an answer, or with false, leaves the kiosk where it is; the shell is
  // tested again because of the wait.
  if (answer && answer->toBool() && shell) shell->goHome();
}

}  // namespace kelth
