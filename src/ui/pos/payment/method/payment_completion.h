#pragma once

// The second half of the payment method view: the payment step every tender
// ends in, what follows a payment that leaves the check paid (receipt or
// drawer and card slips, the customer display, the table, the completion
// dialog, then the next open check or the way off the page), and the view's
// answers to the order-saved, return-home and guest-cancel events. One step
// runs at a time; a card payment the customer display runs ends through the
// order-saved event, debounced so that its several events run the success
// flow once.

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/http/http_environment.h"
#include "ui/controls/debouncer.h"
#include "ui/pos/payment/method/comp_input_controller.h"

namespace kelth {

class CreditCardService;
class CurrentOrder;
class CustomerFacingDisplayRelay;
class Dialogs;
class OrderService;
class PaymentEnd;
class PaymentMethodController;
class PaymentNotifier;
class PosTerminalSettings;
class PrintService;
class SecondaryScreenService;
class StoreData;
class TimerSource;
class Translator;
class UdpEventManager;

// The completion's two dialogs.
class PaymentCompletionDialogs {
 public:
  virtual ~PaymentCompletionDialogs() = default;
  // The completed-payment summary, not closed by a tap beside it; ends when it closed.
  virtual QCoro::Task<void> completed(CompletedPaymentController::Deps deps) = 0;
  // The cashier's answer to a guest's cancel, not closed by a tap beside it.
  // Its confirm removes the busy overlay, its return runs `showWait` (the
  // insert-card wait again), both answers reset the request.
  virtual void cancelPayment(std::function<void()> showWait) = 0;
  virtual bool cancelPaymentOpen() const = 0;
};

struct PaymentCompletionDeps {
  OrderService* orders = nullptr;  // none: a payment step only records its call
  CurrentOrder* currentOrder = nullptr;
  const PosTerminalSettings* terminalSettings = nullptr;  // none: no display road
  SecondaryScreenService* secondaryScreen = nullptr;
  CustomerFacingDisplayRelay* displayRelay = nullptr;
  std::shared_ptr<Dialogs> alerts;  // the paid alert and the busy overlay
  PrintService* printer = nullptr;  // none: no drawer and no card slips
  CreditCardService* cards = nullptr;
  const PartyService* party = nullptr;
  HttpEnvironmentPtr env;  // lock, unlock and the fetch of the order-saved event
  UdpEventManager* events = nullptr;  // none: no event handlers
  TimerSource* timers = nullptr;      // the debounce; none: the Qt event loop's
  PaymentCompletionDialogs* dialogs = nullptr;  // none: the summary is skipped
  // The shell's after-order move and its way home ("/main" alone).
  std::function<void()> afterOrder;
  std::function<void()> returnHome;
  // The window's end of a paid check, run whether or not the page is still
  // open; none: the completion makes its own from these deps, ending with it.
  PaymentEnd* end = nullptr;
};

// Wakes a tap waiting for the step. The waiting frame owns it: a wake-up queued
// to the completion itself is dropped when the step ends as the completion goes.
class StepWake : public QObject {
  Q_OBJECT
 signals:
  void woken();
};

class PaymentCompletion : public QObject {
  Q_OBJECT
 public:
  static constexpr std::chrono::milliseconds kDisplayPaymentQuiet{1000};
  static constexpr const char* kDisplayPaymentTag = "completed2ndDisplayPayment";

  // `view` owns it; the notifier, store and texts are the view's.
  PaymentCompletion(PaymentCompletionDeps deps, PaymentMethodController& view, PaymentNotifier* notifier,
                    std::shared_ptr<const StoreData> store, std::shared_ptr<const Translator> translator);
  ~PaymentCompletion() override;

  bool hasServices() const { return m_deps.orders && m_notifier; }
  bool running() const { return m_running; }

  // The payment step of tender `typeID`; refused while one runs.
  QCoro::Task<void> paymentOnClicked(int typeID, std::optional<std::string> ebtType);
  // Event handlers.
  void orderChangedEvent(const std::string& orderId);
  void returnHomeEvent();
  // Each new secondary-screen state asking to cancel.
  void showRequestCancelPayment();

  // The page goes: what is under way stops at its next step (its dialogs
  // answer none as they close, and that must not move on).
  void dispose();

  // The order-saved event's work, awaitable (the handler starts it).
  QCoro::Task<void> onOrderChanged(std::string orderId);
  // Ends once no payment step runs.
  QCoro::Task<void> idle();

 Q_SIGNALS:
  void stepEnded();

 private:
  static bool live(const QPointer<PaymentCompletion>& self);
  QString insertCardText() const;
  std::string cancelText() const;
  // The insert-card overlay of a payment the display runs, with its cancel.
  void showDisplayWait();
  // The cashier ended the wait on the display's card payment.
  void cancelDisplayPayment();
  void finishDisplayPayment();
  void settled();

  PaymentCompletionDeps m_deps;
  PaymentMethodController& m_view;
  PaymentNotifier* m_notifier;
  std::shared_ptr<const StoreData> m_store;
  std::shared_ptr<const Translator> m_translator;
  QPointer<PaymentEnd> m_end;
  std::unique_ptr<TimerSource> m_ownTimers;
  Debouncer m_debouncer;
  bool m_running = false;
  bool m_orderHandler = false;
  bool m_disposed = false;
  bool m_displayWait = false;  // the insert-card overlay of a display payment is up
};

}  // namespace kelth
