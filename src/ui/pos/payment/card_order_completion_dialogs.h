#pragma once

// The card-order completion's questions in the window: the payment-complete
// and notice dialogs as bodies on the page's dialogs, neither closed by a tap
// beside it, and the failure alert through the window's dialogs.

#include <memory>

#include "ui/pos/payment/card_order/card_order_completion.h"

namespace kelth {

class BodyDialogs;
class Dialogs;

class BodyCardOrderCompletionDialogs : public CardOrderCompletionDialogs {
 public:
  // `bodies` must outlive the dialogs it opens (a page's scope).
  BodyCardOrderCompletionDialogs(BodyDialogs* bodies, std::shared_ptr<Dialogs> alerts)
      : m_bodies(bodies), m_alerts(std::move(alerts)) {}

  QCoro::Task<std::optional<PaymentCompleteDialogSelection>> paymentComplete(
      double total, double paid, std::optional<std::string> paymentText, double change) override;
  QCoro::Task<bool> notice(QString message, QString first, QString second) override;
  void showFailedAlert(QString text) override;

 private:
  BodyDialogs* m_bodies;
  std::shared_ptr<Dialogs> m_alerts;
};

}  // namespace kelth
