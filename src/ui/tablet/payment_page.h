#pragma once

// "/payment": the order total, the branch's card surcharge or cash discount,
// and the two choices: pay at the counter (the order sent or held, then the
// `Cash` notice and the start page alone on the stack) and pay by card at
// the table ("/creditcard"). Cancel goes back to the cart; the system back
// is refused.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <memory>

#include "payments/notifier/surcharge_discount.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"

namespace kelth {

struct Data;
struct Order;

namespace tablet {

class TabletShell;

class PaymentPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletPaymentController)
  QML_UNCREATABLE("made by the tablet route table")
  Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
  Q_PROPERTY(bool showAdjustment READ showAdjustment NOTIFY changed)
  Q_PROPERTY(QString adjustmentText READ adjustmentText NOTIFY changed)
  Q_PROPERTY(QString cashAmount READ cashAmount NOTIFY changed)
  Q_PROPERTY(QString cardAmount READ cardAmount NOTIFY changed)
  Q_PROPERTY(bool acceptCash READ acceptCash NOTIFY changed)
  Q_PROPERTY(bool acceptCard READ acceptCard NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  static constexpr const char* kCashTag = "payCash";
  static constexpr std::chrono::milliseconds kCashQuiet{300};
  static constexpr const char* kCancelLog = "cancel payment page, go back to view order page";
  static constexpr int kNoAdjustment = 2;

  explicit PaymentPageController(QObject* parent = nullptr);
  void open(TabletShell& shell);

  // The branch's adjustment kind (a missing tips setting counts as none).
  static int adjustmentType(const Data* data);
  // Without self-order settings or their flag, no counter payment.
  static bool cashAccepted(const Data* data);

  QString totalText() const;
  bool showAdjustment() const { return m_type != kNoAdjustment; }
  QString adjustmentText() const;
  QString cashAmount() const;
  QString cardAmount() const;
  bool acceptCash() const { return m_acceptCash; }
  bool acceptCard() const { return m_acceptCard; }
  FutureAction* guard() { return &m_guard; }
  const SurchargeDiscountResponse& adjustment() const { return m_adjustment; }

  // The adjustment line of the current order into the page's holder (and
  // the notifier's state); again on each change of the order.
  void discountCharge();
  // The counter choice: false (nothing scheduled) while greyed.
  Q_INVOKABLE bool cashPaymentClick();
  QCoro::Task<> cashPayment();
  // The card choice: false while greyed.
  Q_INVOKABLE bool creditCardClick();
  Q_INVOKABLE void cancelClick();
  // The system back: refused.
  Q_INVOKABLE bool back() { return false; }

 Q_SIGNALS:
  void changed();

 private:
  void redraw();
  std::shared_ptr<const Order> order() const;

  QPointer<TabletShell> m_shell;
  int m_type = kNoAdjustment;
  bool m_acceptCash = false;
  bool m_acceptCard = false;
  SurchargeDiscountResponse m_adjustment;  // the page's own holder
  SurchargeDiscountAmount m_amounts;        // the notifier's state as last drawn
  FutureAction m_guard;
  BodyDialogScope m_dialogs;
};

}  // namespace tablet
}  // namespace kelth
