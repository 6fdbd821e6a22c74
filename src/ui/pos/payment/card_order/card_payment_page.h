#pragma once

// The staff POS card-order payment page ("/card-order-payment"): the card
// order on the left, the amount entry (or the coupon entry) and the tender
// row. Every tender goes to the local server's card-order routes; each answer
// is the whole card order, which replaces the page's. A paid card order
// hands over to the card-order completion.
//
// The tendered amount is kept in whole cents. Every tender tap asks the
// staff member's payment right of its tender first; one tender runs at a
// time. A paid card order takes no further tender: a tap offers the
// completion again and charges nothing.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/http/http_environment.h"
#include "records/payment/card_order.h"
#include "records/wire/coupon_payment_response.h"
#include "records/wire/tip_adjust_dialog_result.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/pos/payment/actions/tip_adjust_dialog.h"
#include "ui/pos/payment/card_order/card_order_completion.h"
#include "ui/pos/payment/card_order/card_payment_controls.h"

namespace kelth {

class CardOrderService;
class Dialogs;
class FailureReporter;
class PosTerminalSettings;
class RightsGate;
class StaffService;
class StoreData;
class Translator;

// The page's questions. Each answers none when closed without an answer.
class CardPaymentDialogs {
 public:
  virtual ~CardPaymentDialogs() = default;
  // The number popup's text kind.
  virtual QCoro::Task<std::optional<QString>> giftCardNumber(QString title) = 0;
  // The text-input dialog ("Cancel" and "Confirm"); the text as typed.
  virtual QCoro::Task<std::optional<QString>> text(QString title, QString message, QString hint) = 0;
  virtual QCoro::Task<std::optional<int>> choose(QString title, QStringList options) = 0;
  // The tip dialog, closed by a tap beside it.
  virtual QCoro::Task<std::optional<TipAdjustDialogResult>> tip(TipAdjustInputs inputs) = 0;
  virtual void infoAlert(const std::string& text) = 0;
  virtual void failedAlert(const std::string& text) = 0;
  virtual void showLoading(const std::string& text) = 0;
  virtual void dismiss() = 0;
};

struct CardPaymentPageDeps {
  CardOrderService* cardOrders = nullptr;  // none: every tender sends nothing
  RightsGate* gate = nullptr;              // none: every tender is refused
  const StaffService* staff = nullptr;     // the membership tender's staff id
  PosTerminalSettings* terminalSettings = nullptr;  // none: the defaults
  std::shared_ptr<const StoreData> store;  // the tender row, the accounts and the tip presets
  std::shared_ptr<const Translator> translator;
  HttpEnvironmentPtr env;  // the loyalty-member search
  std::string cloudHost;   // "": the build flavour's
  BodyDialogs* host = nullptr;          // the window's; none: questions answer none
  std::shared_ptr<Dialogs> alerts;      // the window's alerts and busy overlay
  std::shared_ptr<FailureReporter> reporter;  // an unexpected failure of a tap
  // Scripted questions (tests); none: the page's own on `host`.
  std::shared_ptr<CardPaymentDialogs> dialogs;
  // The completion's services; its dialogs are set on the page's.
  std::function<CardOrderCompletionDeps(BodyDialogs* dialogs)> completion;
  // Microseconds since the epoch (the terminal reference); none: now.
  std::function<std::int64_t()> microsClock;
  // Local time (the offline approval); none: now.
  std::function<DateTime()> clock;
};

class CardPaymentPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(QString paymentState READ paymentState NOTIFY stateChanged)
  Q_PROPERTY(QString tenderedText READ tenderedText NOTIFY stateChanged)
  Q_PROPERTY(QString totalText READ totalText NOTIFY stateChanged)
  Q_PROPERTY(QString balanceText READ balanceText NOTIFY stateChanged)
  // Each {quantity, number, amount}: the card lines.
  Q_PROPERTY(QVariantList lines READ lines NOTIFY stateChanged)
  // Each {kind, labelKey, label, amount}: subtotal, tips, total, the tenders.
  Q_PROPERTY(QVariantList totals READ totals NOTIFY stateChanged)
  // Each {name, glyph, word}.
  Q_PROPERTY(QVariantList tenderButtons READ tenderButtons CONSTANT)
  // Each {label, value}.
  Q_PROPERTY(QVariantList quickCash READ quickCash NOTIFY stateChanged)
  Q_PROPERTY(CardCouponEntry* coupon READ coupon CONSTANT)
  Q_PROPERTY(FutureAction* tender READ tenderAction CONSTANT)

 public:
  static constexpr const char* kCardOverlay = "Complete your transaction on the credit card terminal";

  CardPaymentPageController(CardPaymentPageDeps deps, CardOrder order, QObject* parent = nullptr);
  ~CardPaymentPageController() override;

  // ---- the page state
  const CardOrder& order() const { return m_order; }
  std::int64_t tenderedCents() const { return m_cents; }
  double tenderedAmount() const;
  bool freshEntry() const { return m_fresh; }
  QString paymentState() const { return m_state; }
  const std::string& terminalReference() const { return m_reference; }
  // The lesser of the tendered amount and the balance.
  double cappedAmount() const;

  void setTenderedValue(double amount);
  Q_INVOKABLE void appendToTenderedValue(int digit);
  Q_INVOKABLE void popFromTenderedValue();
  void setPaymentState(const QString& state);
  // "coupon" or "amount": the entry in the middle.
  Q_INVOKABLE QString getPaymentStateView() const;
  // The reference of `micros` (microseconds since the epoch).
  static std::string referenceOf(std::int64_t micros);
  std::string generateNewTimestamp() const;

  // ---- the roads, awaitable; false when refused as busy
  QCoro::Task<bool> pay(QString word, std::optional<CouponPaymentResponse> coupon = std::nullopt);
  QCoro::Task<bool> tip();
  QCoro::Task<void> handlePayment(QString word, std::optional<CouponPaymentResponse> coupon);
  QCoro::Task<void> promptTip();
  QCoro::Task<std::optional<QString>> showGiftCardDialog();
  QCoro::Task<std::optional<QString>> showHouseCompDialog(double amount);
  QCoro::Task<std::optional<std::string>> showMembershipDialog(double amount, double* paid);
  QCoro::Task<std::optional<QString>> show3rdPartyDialog(double amount);

  // ---- the taps
  Q_INVOKABLE void tapTender(const QString& word);
  Q_INVOKABLE void tapKey(const QString& keyText);
  Q_INVOKABLE void tapPayCash();
  Q_INVOKABLE void tapQuickCash(double amount);
  Q_INVOKABLE void tapAddTips();

  QString tenderedText() const;
  QString totalText() const;
  QString balanceText() const;
  QVariantList lines() const;
  QVariantList totals() const;
  QVariantList tenderButtons() const;
  QVariantList quickCash() const;
  CardCouponEntry* coupon() const { return m_coupon.get(); }
  FutureAction* tenderAction() const { return m_guard.get(); }
  CardOrderCompletion* completion() const { return m_completion.get(); }
  BodyDialogs& dialogs() { return m_scope; }

 Q_SIGNALS:
  void stateChanged();

 private:
  QCoro::Task<void> run(QString word, std::optional<CouponPaymentResponse> coupon);
  QCoro::Task<std::shared_ptr<CardOrder>> cardSale();
  QCoro::Task<bool> allowed(int typeId);
  void takeOrder(const std::shared_ptr<CardOrder>& order);
  QString text(const char* key, const char* english) const;

  CardPaymentPageDeps m_deps;
  CardOrder m_order;
  std::int64_t m_cents = 0;
  bool m_fresh = true;
  QString m_state = QStringLiteral("cash");
  std::string m_reference;
  BodyDialogScope m_scope;
  std::shared_ptr<CardPaymentDialogs> m_dialogs;
  std::unique_ptr<CardCouponEntry> m_coupon;
  std::unique_ptr<FutureAction> m_guard;
  std::unique_ptr<CardOrderCompletion> m_completion;
};

}  // namespace kelth
