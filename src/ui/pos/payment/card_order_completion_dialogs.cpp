/*
 * Turns each question of the card-order completion into one awaited dialog on the page's bodies,
 * and passes the failure text on to the alerts if there are any.
 */
#include "ui/pos/payment/card_order_completion_dialogs.h"

#include "core/http/dialogs.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/payment/complete/payment_complete_dialog.h"
#include "ui/pos/payment/payment_dialogs.h"

namespace kelth {

QCoro::Task<std::optional<PaymentCompleteDialogSelection>> BodyCardOrderCompletionDialogs::paymentComplete(
    double total, double paid, std::optional<std::string> paymentText, double change) {
  if (!m_bodies) co_return std::nullopt;
  co_return co_await askPaymentComplete(*m_bodies, total, paid, std::move(paymentText), change, false);
}

QCoro::Task<bool> BodyCardOrderCompletionDialogs::notice(QString message, QString first, QString second) {
  if (!m_bodies) co_return false;
  const std::optional<bool> answer =
      co_await askNotice(*m_bodies, std::move(message), std::move(first), std::move(second), false);
  // The optional collapses to a plain bool: a notice closed with no answer gives the same false as
  // the second choice or a missing host, so the completion goes on only after an explicit yes.
  co_return answer == true;
}

void BodyCardOrderCompletionDialogs::showFailedAlert(QString text) {
  if (m_alerts) m_alerts->showFailedAlert(text.toStdString());
}

}  // namespace kelth
