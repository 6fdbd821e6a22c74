/*
 * Shows the current order's total on the QR code page, with a help dialog and a way back. The
 * total is read from the holder on each call, so open() only has to forward the holder's change
 * signal to the view.
 */
#include "ui/kiosk/qr_code_payment_page.h"

#include "core/detached_task.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

QRCodePaymentController::QRCodePaymentController(QObject* parent) : QObject(parent) {}

void QRCodePaymentController::open(KioskShell& shell) {
  m_shell = &shell;
  if (CurrentOrder* current = shell.deps().currentOrder)
    connect(current, &Holder::changed, this, &QRCodePaymentController::changed);
  Q_EMIT changed();
}

// Gives 0.0 while there is no shell, holder or order.
double QRCodePaymentController::total() const {
  const CurrentOrder* current = m_shell ? m_shell->deps().currentOrder : nullptr;
  const auto order = current ? current->value() : nullptr;
  return order ? order->totalAmount : 0.0;
}

void QRCodePaymentController::helpClick() {
  DialogService* dialogs = m_shell ? m_shell->deps().dialogs : nullptr;
  if (!dialogs) return;
  BodyDialog d;
  d.body = QStringLiteral("Kiosk/QRCodePaymentHelp.qml");
  d.barrierDismissible = true;
  // Nothing waits for the guest to close the help, so the tap returns at once.
  startDetached(dialogs->openKeyed(std::move(d)).value, "kiosk QR help");
}

void QRCodePaymentController::backClick() {
  if (m_shell && m_shell->navigator().canPop()) m_shell->navigator().pop();
}

}  // namespace kelth
