#pragma once

// "/payment", the kiosk's payment choice: the total, the branch's card
// surcharge or cash discount (asked once per opening, 10 ms after it opens)
// and the tiles: card, the counter and QR code, as the kiosk settings offer
// them.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <memory>

#include "payments/notifier/surcharge_discount.h"
#include "ui/controls/future_action.h"

namespace kelth {

class KioskShell;
struct Data;
struct Order;

// What the tiles show, from the store data and the order as last drawn.
struct PaymentChoice {
  std::int64_t adjustmentType = 2;  // 0 card surcharge, 1 cash discount, 2 none (also without a tips setting)
  bool acceptCash = false;          // without kiosk settings or the flag: no counter tile
  bool acceptQr = false;
  int columns() const { return acceptCash ? 2 : 3; }
  bool showAmounts() const { return adjustmentType != 2; }
};
PaymentChoice paymentChoice(const Data* data);

// The counter refused the order: its receipt printed as `order` holds it,
// the guest sent to the counter with its sequence number, then the start on
// "ok". Shared by the payment choice and the tracking-number page.
QCoro::Task<> kioskCashPaymentFailed(QPointer<KioskShell> shell, std::shared_ptr<const Order> order);

class KioskPaymentPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk route table")
  Q_PROPERTY(double total READ total NOTIFY changed)
  // The adjustment answered: the line and the tiles show only then.
  Q_PROPERTY(bool ready READ ready NOTIFY changed)
  Q_PROPERTY(bool showAdjustment READ showAdjustment NOTIFY changed)
  Q_PROPERTY(QString adjustmentLabel READ adjustmentLabel NOTIFY changed)
  Q_PROPERTY(QString adjustmentAmount READ adjustmentAmount NOTIFY changed)
  Q_PROPERTY(int columns READ columns NOTIFY changed)
  Q_PROPERTY(bool acceptCash READ acceptCash NOTIFY changed)
  Q_PROPERTY(bool acceptQr READ acceptQr NOTIFY changed)
  // "" when the tiles show no amounts.
  Q_PROPERTY(QString cardAmount READ cardAmount NOTIFY changed)
  Q_PROPERTY(QString cashAmount READ cashAmount NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  static constexpr std::chrono::milliseconds kAdjustmentPause{10};

  explicit KioskPaymentPageController(QObject* parent = nullptr);
  void open(KioskShell& shell);

  double total() const;
  bool ready() const { return m_ready; }
  bool showAdjustment() const { return m_ready && m_choice.showAmounts(); }
  QString adjustmentLabel() const { return QString::fromStdString(m_adjustment.label); }
  QString adjustmentAmount() const;
  int columns() const { return m_choice.columns(); }
  bool acceptCash() const { return m_choice.acceptCash; }
  bool acceptQr() const { return m_choice.acceptQr; }
  QString cardAmount() const;
  QString cashAmount() const;
  FutureAction* guard() { return &m_guard; }
  int adjustmentRequests() const { return m_requests; }

  Q_INVOKABLE void creditCardClick();
  Q_INVOKABLE void qrcodeClick();
  Q_INVOKABLE bool cashPaymentClick();
  Q_INVOKABLE void backClick();
  QCoro::Task<> cashPayment();
  // The counter refused the order: its receipt printed as the page holds it,
  // the guest sent to the counter with the number, then the start.
  QCoro::Task<> cashPaymentFailed();

 Q_SIGNALS:
  void changed();

 private:
  void redraw();
  void askAdjustment();

  QPointer<KioskShell> m_shell;
  std::shared_ptr<const Order> m_order;  // as last drawn
  SurchargeDiscountAmount m_amounts;     // the holder's, when last drawn
  SurchargeDiscountResponse m_adjustment;
  PaymentChoice m_choice;
  bool m_ready = false;
  bool m_noAdjustment = false;
  int m_requests = 0;
  FutureAction m_guard;
};

}  // namespace kelth
