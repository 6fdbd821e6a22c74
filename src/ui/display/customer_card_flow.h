#pragma once

// The card payment the staff POS hands to the customer display: the tip,
// the charge on the card terminal, the signature, the record on the local
// server and the thank-you. The page lives while the display shows it; the
// charge and the held approvals live in the window's CustomerCardPayments.
//   CustomerFacingDisplaySecondaryController flow(deps, order);
//   flow.start();          // the first step; "swipecard" charges at once
//   flow.pay();            // the tip step's Pay

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/order/order.h"
#include "records/org/tips_setting.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/wire/payment_response.h"
#include "records/wire/payment_result.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/signature_pad.h"

namespace kelth {
class DialogService;
class TimerSource;
}  // namespace kelth

namespace kelth::display {

class CustomerCardPayments;

struct TipSuggestion {
  double amount = 0;
  std::optional<double> percentage;  // none: a fixed amount
};
// Above the threshold the percentages above 0 (of the subtotal, or of the
// subtotal and tax), else the four fixed amounts, zeros too; not rounded.
std::vector<TipSuggestion> getTipSuggestions(double subtotal, double tax, const TipsSetting& setting);
// The card surcharge: adjustment type 0 only, fixed or a percentage of the total.
double cardSurcharge(double totalAmount, const TipsSetting& setting);

// The error alert's text of a charge without an approved response: the
// terminal's message, or the key of "An error has occurred" when it was
// approved without response or said nothing.
QString cardErrorMessage(const PaymentResult& result);

struct CardFlowDeps {
  CustomerCardPayments* payments = nullptr;  // none: every charge fails
  DialogService* dialogs = nullptr;          // the window's one host
  TimerSource* timers = nullptr;             // closes the error alert
  std::function<void()> sendCancel;          // "cancel" to the POS window
  std::function<QString(const QString&)> translate;  // none: the key itself
  QColor primary;
};

class CustomerFacingDisplaySecondaryController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the customer display for a card payment")
  Q_PROPERTY(QString step READ step NOTIFY stepChanged)
  Q_PROPERTY(QString titleKey READ titleKey NOTIFY stepChanged)
  Q_PROPERTY(QString totalText READ totalText NOTIFY tipChanged)
  Q_PROPERTY(QVariantList tipTiles READ tipTiles NOTIFY tipChanged)
  Q_PROPERTY(QString customText READ customText NOTIFY tipChanged)
  Q_PROPERTY(bool customShowsTip READ customShowsTip NOTIFY tipChanged)
  Q_PROPERTY(QString signatureTotalText READ signatureTotalText NOTIFY stepChanged)
  Q_PROPERTY(QString orderNumber READ orderNumber NOTIFY orderChanged)
  Q_PROPERTY(kelth::SignatureStrokes* strokes READ strokes CONSTANT)

 public:
  static constexpr const char* kTips = "tips";
  static constexpr const char* kSwipeCard = "swipecard";
  static constexpr const char* kSignature = "signature";
  static constexpr const char* kThankYou = "thankyou";
  static constexpr const char* kErrorKey = "customerDisplay.errorOccurred";
  static constexpr const char* kNotRecordedKey = "customerDisplay.cardNotRecorded";
  static constexpr const char* kSignNameKey = "customerDisplay.signName";
  static constexpr QRgb kPenColor = 0xFF000000;
  static constexpr qreal kPenWidth = 5;

  CustomerFacingDisplaySecondaryController(CardFlowDeps deps, Order order, std::optional<TipsSetting> tips,
                                           PosTerminalPaymentSetting payment, QObject* parent = nullptr);
  ~CustomerFacingDisplaySecondaryController() override;

  // The first step; the swipe-card step starts its charge.
  void start();
  // A further "credit_card_payment": the new order, the page kept; on the
  // swipe-card step with no charge running, the charge again.
  void takeOrder(Order order);

  QString step() const { return QString::fromLatin1(m_step); }
  QString titleKey() const;
  const Order& order() const { return m_order; }
  double surcharge() const { return m_surcharge; }
  double tip() const { return m_tip; }
  double amountDue() const { return m_order.totalAmount + m_surcharge; }
  const std::optional<PaymentResponse>& response() const { return m_response; }
  bool charging() const { return m_working; }
  std::vector<TipSuggestion> suggestions() const;
  QString totalText() const;
  QVariantList tipTiles() const;
  bool customShowsTip() const;
  QString customText() const;
  QString signatureTotalText() const;
  QString orderNumber() const { return QString::fromStdString(m_order.getOrderNumber()); }
  SignatureStrokes* strokes() const { return m_strokes.get(); }

  // The tip step's choices.
  Q_INVOKABLE void chooseTip(int index);
  Q_INVOKABLE void noTip();
  Q_INVOKABLE void customTap();
  Q_INVOKABLE void pay();
  Q_INVOKABLE void cancel();
  // The signature step.
  Q_INVOKABLE void clearPad();
  Q_INVOKABLE void done();

  // What the taps run; tests await them.
  void setTip(double tip);
  QCoro::Task<> enterCustomTip();
  QCoro::Task<> runCharge(bool withDialog);
  QCoro::Task<> sign();

 Q_SIGNALS:
  void stepChanged();
  void tipChanged();
  void orderChanged();

 private:
  void setStep(const char* step);
  QString tr(const QString& key) const;
  QCoro::Task<> afterApproval();
  QCoro::Task<> record(std::optional<std::string> signature);
  QCoro::Task<> showError(QString message);

  CardFlowDeps m_deps;
  BodyDialogScope m_scope;
  Order m_order;
  TipsSetting m_tips;
  PosTerminalPaymentSetting m_payment;
  const char* m_step = kTips;
  double m_surcharge = 0;
  double m_tip = 0;
  std::optional<PaymentResponse> m_response;
  bool m_working = false;
  bool m_busyShown = false;
  std::unique_ptr<SignatureStrokes> m_strokes;
};

}  // namespace kelth::display
