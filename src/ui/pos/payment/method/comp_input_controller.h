#pragma once

// The two dialog bodies of the payment page beside its questions: the comp
// reason and the summary of a completed payment. Both close with no value;
// the comp reason travels through the comp note holder.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <vector>

#include "records/order/simple_order.h"
#include "ui/controls/future_action.h"

namespace kelth {

class BodyDialogs;
class PartyService;
class PrintService;
struct Order;
struct TenderInputs;

// The reason of a house comp for `amount`. Confirm refuses an empty or
// blanks-only note; the close icon leaves the holder as it was.
class CompInputController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by askCompReason")
  Q_PROPERTY(QString amountText READ amountText CONSTANT)
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)

 public:
  CompInputController(double amount, TenderInputs* inputs, QObject* parent = nullptr);
  QString amountText() const { return m_amountText; }
  // The translation key of the note's error; "" while none.
  QString error() const { return m_error; }

  // The note as typed.
  Q_INVOKABLE void confirm(const QString& note);
  Q_INVOKABLE void close();

 Q_SIGNALS:
  void errorChanged();
  void finished();

 private:
  QString m_amountText;
  TenderInputs* m_inputs;
  QString m_error;
};

// The summary a paid order shows: laid out once from the payment state when
// it opens. Print sends the order to the server's printer without waiting
// and closes; clear table waits for the clearing, then closes.
class CompletedPaymentController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by showCompletedPayment")
  Q_PROPERTY(QString orderNumberText READ orderNumberText CONSTANT)
  Q_PROPERTY(QString totalText READ totalText CONSTANT)
  Q_PROPERTY(QString paidText READ paidText CONSTANT)
  Q_PROPERTY(QString tenderName READ tenderName CONSTANT)
  Q_PROPERTY(QString changeText READ changeText CONSTANT)
  Q_PROPERTY(bool showClearTable READ showClearTable CONSTANT)
  Q_PROPERTY(bool showDone READ showDone CONSTANT)
  Q_PROPERTY(FutureAction* clearing READ clearing CONSTANT)

 public:
  struct Deps {
    std::shared_ptr<const Order> order;  // the current check
    std::vector<SimpleOrder> orders;     // the checks of its group
    bool autoCleanTable = false;         // the branch's setting; absent counts as off
    PrintService* printer = nullptr;     // none: print only closes
    const PartyService* party = nullptr; // none: clear table only closes
  };
  explicit CompletedPaymentController(Deps deps, QObject* parent = nullptr);

  QString orderNumberText() const;
  QString totalText() const;
  QString paidText() const;
  QString tenderName() const;
  QString changeText() const;
  bool showClearTable() const;
  bool showDone() const;
  FutureAction* clearing() { return &m_clearing; }

  Q_INVOKABLE void print();
  Q_INVOKABLE void dontClearTable() { _dismiss(); }
  Q_INVOKABLE void clearTable();
  Q_INVOKABLE void done() { _dismiss(); }
  // Awaitable clear table.
  QCoro::Task<void> clearTableNow();

 Q_SIGNALS:
  void finished();

 private:
  void _dismiss();

  Deps m_deps;
  FutureAction m_clearing;
  bool m_dismissed = false;
};

// The comp dialog (inset 500 from either side): a confirmed reason lands in
// the comp note of `inputs`.
QCoro::Task<void> askCompReason(BodyDialogs& dialogs, double amount, TenderInputs& inputs);
// The completed-payment dialog, not closed by a tap beside it.
QCoro::Task<void> showCompletedPayment(BodyDialogs& dialogs, CompletedPaymentController::Deps deps);

}  // namespace kelth
