#pragma once

// The end of a payment that left its check paid: the receipt or the drawer
// and card slips, the customer display, the table, the completed-payment
// summary, then the next open check of the group or the unlock and the
// after-order move. The window's staff shell owns one, so that a payment
// whose page was left before its tender's reply still ends; a payment page
// made without one makes its own.

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <functional>
#include <memory>

#include "core/http/http_environment.h"
#include "ui/controls/body_dialogs.h"

namespace kelth {

class CreditCardService;
class CurrentOrder;
class CustomerFacingDisplayRelay;
class Dialogs;
class PartyService;
class PaymentCompletionDialogs;
class PaymentNotifier;
class PrintService;
class StoreData;

struct PaymentEndDeps {
  PaymentNotifier* notifier = nullptr;  // none: nothing ends
  std::shared_ptr<const StoreData> store;
  CurrentOrder* currentOrder = nullptr;
  std::shared_ptr<Dialogs> alerts;  // the tender's overlay it may take over
  PrintService* printer = nullptr;  // none: no drawer and no card slips
  CreditCardService* cards = nullptr;
  const PartyService* party = nullptr;
  CustomerFacingDisplayRelay* displayRelay = nullptr;
  HttpEnvironmentPtr env;  // the unlock and the lock of the next check
  // The summary opens here (none: it is skipped); `summaryHost`, when set,
  // is the host the end's own summary dialogs open on, closing with it.
  PaymentCompletionDialogs* dialogs = nullptr;
  BodyDialogs* summaryHost = nullptr;
  std::function<void()> afterOrder;
};

class PaymentEnd : public QObject {
  Q_OBJECT
 public:
  explicit PaymentEnd(PaymentEndDeps deps, QObject* parent = nullptr);
  ~PaymentEnd() override;

  bool running() const { return m_running; }
  // Ends the payment of the check the payment state holds, when it is paid.
  // `overlayUp`: the tender's busy overlay still shows; it goes before the
  // summary, or when the end stops.
  QCoro::Task<void> paid(bool overlayUp);

 Q_SIGNALS:
  // No check of the group is left open: the payment is over, before its unlock.
  void settled();

 private:
  QCoro::Task<void> summaryAndMove();
  void releaseOverlay();

  PaymentEndDeps m_deps;
  std::unique_ptr<BodyDialogScope> m_scope;
  std::unique_ptr<PaymentCompletionDialogs> m_ownDialogs;
  bool m_running = false;
  bool m_overlayUp = false;
};

}  // namespace kelth
