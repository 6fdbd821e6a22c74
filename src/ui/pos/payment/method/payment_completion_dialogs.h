#pragma once

// The completion's dialogs on the payment page's host: the completed-payment
// summary and the cancel-payment question, neither closed by a tap beside it.

#include <functional>
#include <memory>

#include "ui/controls/body_dialogs.h"
#include "ui/pos/payment/method/payment_completion.h"

namespace kelth {

class CancelPaymentPopupController;
class Dialogs;
class TimerSource;
class Translator;

class BodyPaymentCompletionDialogs : public PaymentCompletionDialogs {
 public:
  struct Deps {
    BodyDialogs* host = nullptr;  // none: nothing opens
    std::shared_ptr<const Translator> translator;
    TimerSource* timers = nullptr;  // the popup's debounced buttons; none: the Qt event loop's
    std::shared_ptr<Dialogs> alerts;  // the busy overlay the popup's answers change
    std::function<void()> resetRequestCancelPayment;
  };
  explicit BodyPaymentCompletionDialogs(Deps deps);
  ~BodyPaymentCompletionDialogs() override;

  QCoro::Task<void> completed(CompletedPaymentController::Deps deps) override;
  void cancelPayment(std::function<void()> showWait) override;
  bool cancelPaymentOpen() const override { return m_cancel.isOpen(); }

 private:
  Deps m_deps;
  std::unique_ptr<TimerSource> m_ownTimers;
  DialogHandle m_cancel;
};

}  // namespace kelth
