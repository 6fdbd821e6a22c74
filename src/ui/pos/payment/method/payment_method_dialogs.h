#pragma once

// The payment method view's questions on the page's dialog host: the number
// popup for the gift card and the tender views, the comp dialog, the selection and text-input
// dialogs, and the window's information alert.

#include <memory>

#include "ui/pos/payment/method/payment_method_controller.h"

namespace kelth {

class BodyDialogs;
class Dialogs;

class BodyPaymentMethodDialogs : public PaymentMethodDialogs {
 public:
  // `host` none: every question answers none.
  BodyPaymentMethodDialogs(BodyDialogs* host, std::shared_ptr<Dialogs> alerts);

  QCoro::Task<std::optional<QString>> giftCardNumber(QString title) override;
  QCoro::Task<void> compReason(double amount, TenderInputs& inputs) override;
  QCoro::Task<std::optional<int>> choose(QString title, QStringList options) override;
  QCoro::Task<std::optional<QString>> text(QString title, QString message, bool barrierDismissible) override;
  void infoAlert(const std::string& text) override;
  QCoro::Task<std::optional<double>> number(QString title, QString kind) override;

 private:
  BodyDialogs* m_host;
  std::shared_ptr<Dialogs> m_alerts;
};

}  // namespace kelth
