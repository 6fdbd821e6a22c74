#pragma once

// The payment-complete dialog: a paid card order's total, paid amount,
// payment kind and change, answered by print or done. Its source sits alone
// in this folder: it reads the screens' enumerations (core/constants/enums.h),
// whose NumberType and CustomerInfoEntree would meet the UI's own types in a
// shared compile unit.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>
#include <string>

namespace kelth {

class BodyDialogs;
enum class PaymentCompleteDialogSelection;  // core/constants/enums.h

class PaymentCompleteDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by askPaymentComplete")
  Q_PROPERTY(QString totalText READ totalText CONSTANT)
  Q_PROPERTY(QString paidText READ paidText CONSTANT)
  Q_PROPERTY(QString changeText READ changeText CONSTANT)
  // The payment text as given; `free` when it is absent or empty.
  Q_PROPERTY(QString paymentText READ paymentText CONSTANT)
  Q_PROPERTY(bool free READ free CONSTANT)

 public:
  PaymentCompleteDialogController(double total, double paid, std::optional<std::string> paymentText, double change,
                                  QObject* parent = nullptr);
  QString totalText() const { return m_total; }
  QString paidText() const { return m_paid; }
  QString changeText() const { return m_change; }
  QString paymentText() const { return m_paymentText; }
  bool free() const { return m_paymentText.isEmpty(); }

  // What the print and done buttons close with.
  Q_INVOKABLE int print() const;
  Q_INVOKABLE int done() const;

 private:
  QString m_total, m_paid, m_change, m_paymentText;
};

// None only when the body closed without a button (a tap beside it, when
// `barrierDismissible`).
QCoro::Task<std::optional<PaymentCompleteDialogSelection>> askPaymentComplete(
    BodyDialogs& dialogs, double total, double paid, std::optional<std::string> paymentText, double change,
    bool barrierDismissible);

}  // namespace kelth
