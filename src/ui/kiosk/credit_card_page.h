#pragma once

// "/creditcard": the guest's card charged on the payment terminal as soon as
// the page opens; an approval goes on to the signature (or straight to the
// receipt), failures warn and offer a retry, and the third one holds the
// order and sends the guest to the cashier. Also the payment-failed box and
// the failed completion that the signature page shares.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>
#include <optional>

#include "ui/controls/body_dialogs.h"
#include "ui/controls/debouncer.h"

namespace kelth {

class KioskShell;
struct KioskShellDeps;
struct Order;

// The payment-failed box: no number line when `numberLine` is none, a blank
// of its place when it is empty. `buttons` as PaymentFailedDialog.qml reads them.
BodyDialog kioskPaymentFailedDialog(std::optional<QString> numberLine, QString message, QVariantList buttons,
                                    QObject* controller = nullptr);
QVariantMap kioskDialogButton(const QString& id, const QString& label, int width, bool primary = false);
// Whether the guest is asked for a name (before a signed payment is
// completed, after an unsigned one).
bool kioskAsksName(const KioskShellDeps& deps, const Order* order);
// The name dialog, waited for until it closes: false when the idle
// handling, or the end of `limit`, closed it, else true.
QCoro::Task<bool> kioskAskName(KioskShell& shell, std::optional<std::chrono::milliseconds> limit = std::nullopt);
// An approved charge the server did not record: the order printed as it
// stands, the guest sent to the cashier with its number, then the unlock
// and the start (not waited for).
QCoro::Task<> kioskCompletionFailed(KioskShell& shell, int okWidth);

class CreditCardPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk route table")
  Q_PROPERTY(double total READ total NOTIFY changed)
  Q_PROPERTY(bool processing READ processing NOTIFY changed)
  Q_PROPERTY(int failureCount READ failureCount NOTIFY changed)
  // Card test mode: the page says so, so that no test approval goes unnoticed.
  Q_PROPERTY(bool testMode READ testMode NOTIFY changed)

 public:
  static constexpr int kWarnings = 3;
  static constexpr std::chrono::milliseconds kPrintQuiet{500};

  explicit CreditCardPageController(QObject* parent = nullptr);
  ~CreditCardPageController() override;
  // Starts the first charge at once.
  void open(KioskShell& shell);

  double total() const;
  bool processing() const { return m_processing; }
  int failureCount() const { return m_failures; }
  bool testMode() const;

  QCoro::Task<> swipeCreditCard();
  QCoro::Task<> showWarning(QString message);
  QCoro::Task<> switchToCashPayment();
  Q_INVOKABLE void tryAgainClick();
  Q_INVOKABLE void backClick();
  // The cashier box's "kiosk.creditCard.printOrder" ("print").
  Q_INVOKABLE void buttonClick(const QString& id);

 Q_SIGNALS:
  void changed();

 private:
  void setProcessing(bool on);
  QCoro::Task<> printAndClose();

  QPointer<KioskShell> m_shell;
  std::unique_ptr<Debouncer> m_debouncer;
  bool m_processing = true;
  int m_failures = 0;
};

}  // namespace kelth
