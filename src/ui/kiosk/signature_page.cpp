/*
 * Takes the guest's signature and completes the card payment with it; a small controller for the
 * name dialog sits beside the page's own. open() gives the page a fresh pad and follows the order
 * and surcharge holders, which total() reads live. confirm() turns away an empty pad, asks for a
 * name where needed, then sends the drawing through the shell and goes on to the receipt or the
 * failure handling. The processing flag blocks a second confirm and is cleared where the guest may
 * try again.
 */
#include "ui/kiosk/signature_page.h"

#include "core/detached_task.h"
#include "core/math_utils.h"
#include "payments/notifier/surcharge_discount.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/credit_card_page.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

// ---- the name dialog

SignatureNameDialogController::SignatureNameDialogController(std::function<void()> close, QObject* parent)
    : QObject(parent), m_close(std::move(close)) {}

// An unchanged text emits nothing, which keeps a two-way binding from looping. An error on show
// stays until the next confirm().
void SignatureNameDialogController::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  Q_EMIT changed();
}

void SignatureNameDialogController::fieldTapped() {
  if (m_keyboard) return;
  m_keyboard = true;
  Q_EMIT changed();
}

void SignatureNameDialogController::confirm() {
  m_error = m_text.isEmpty();
  Q_EMIT changed();
  if (!m_error && m_close) m_close();
}

// ---- the page

SignaturePageController::SignaturePageController(QObject* parent) : QObject(parent) {}

SignaturePageController::~SignaturePageController() = default;

void SignaturePageController::open(KioskShell& shell) {
  m_shell = &shell;
  m_strokes = std::make_unique<SignatureStrokes>();
  m_processing = false;
  const KioskShellDeps& d = shell.deps();
  if (d.currentOrder) connect(d.currentOrder, &Holder::changed, this, &SignaturePageController::changed);
  if (d.surchargeDiscount) connect(d.surchargeDiscount, &Holder::changed, this, &SignaturePageController::changed);
}

double SignaturePageController::total() const {
  if (!m_shell) return 0.0;
  const KioskShellDeps& d = m_shell->deps();
  const auto order = d.currentOrder ? d.currentOrder->value() : nullptr;
  if (!order) return 0.0;
  if (order->orderStatus == "paid") return order->totalAmount;
  // Added only while the order is not marked paid: 20.00 with a surcharge of 0.60 shows 20.60,
  // while a paid order shows its totalAmount as it stands.
  const double surcharge = d.surchargeDiscount ? d.surchargeDiscount->value().surcharge : 0.0;
  return MathUtils::fromCents(MathUtils::addCents(MathUtils::toCents(order->totalAmount), MathUtils::toCents(surcharge)));
}

void SignaturePageController::setProcessing(bool on) {
  if (m_processing == on) return;
  m_processing = on;
  Q_EMIT changed();
}

void SignaturePageController::confirmClick() {
  if (m_processing || !m_shell) return;
  // A QCoro task runs at once up to its first wait, so confirm() has set the processing flag
  // before this returns and a quick second tap is dropped.
  startDetached(confirm(), "kiosk signature confirm");
}

void SignaturePageController::clearClick() {
  if (m_strokes) m_strokes->clear();
}

QCoro::Task<> SignaturePageController::confirm() {
  QPointer<SignaturePageController> self(this);
  if (!m_shell || !m_strokes) co_return;
  // A copy of its own, so the shell can be tested and used after a wait without going through this
  // page's member.
  QPointer<KioskShell> shell = m_shell;
  setProcessing(true);
  const KioskShellDeps& d = m_shell->deps();
  if (m_strokes->isEmpty()) {
    if (d.dialogs)
      d.dialogs->showMessage(d.i18n ? d.i18n->text("kiosk.signature.signName") : QStringLiteral("kiosk.signature.signName"),
                             DialogService::Position::Center);
    setProcessing(false);
    co_return;
  }
  if (kioskAsksName(d, d.currentOrder ? d.currentOrder->value().get() : nullptr)) {
    const bool asked = co_await kioskAskName(*m_shell);
    if (!self || !shell) co_return;
    if (!asked) {
      // The idle closed the dialog; a guest who stays confirms again.
      setProcessing(false);
      co_return;
    }
  }
  const std::string signature = m_strokes->toPng().toBase64().toStdString();
  const bool done = co_await shell->completeCardPayment(signature);
  if (!self || !shell) co_return;
  if (done) {
    shell->navigator().push("/receipt");
    co_return;
  }
  // The processing flag stays set on this path, so Confirm remains blocked while the failure is
  // handled.
  co_await kioskCompletionFailed(*shell, 300);
}

}  // namespace kelth
