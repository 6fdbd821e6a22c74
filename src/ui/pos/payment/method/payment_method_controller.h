#pragma once

// The payment page's right-hand column: the amount tendered on a number pad,
// quick cash, the tender strip and the tender views that take the number
// pad's place. Every tap asks again for the payment right of its tender;
// granted, a tender pays at once, first asks for its details (gift card,
// comp, third party account, membership, house account) or opens its view
// (voucher, certificate, coupon, EBT). No control is ever disabled: every
// condition is tested when the control is tapped, and one tap runs at a
// time.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/http_environment.h"
#include "ui/controls/future_action.h"
#include "ui/controls/number_entry.h"
#include "ui/pos/payment/method/payment_completion.h"
#include "ui/pos/payment/tender/tender_view_controllers.h"

namespace kelth {

class Dialogs;
class FailureReporter;
class I18n;
class PaymentNotifier;
class RightsGate;
class StoreData;
class SurchargeDiscountNotifier;
class SystemUiMode;
class Translator;
struct Order;
struct TenderInputs;

// The view's own state, made with it.
struct PaymentMethodViewState {
  // The money-masked amount tendered. Empty (its hint shows) until a key is
  // typed or an amount set, and again once cleared; backspace never empties
  // it, as the mask re-reads what is left ("$ 0.00").
  NumberEntry amount = NumberEntry::cents();
  bool empty = true;
  // "voucher", "certificate", "coupon" or "ebt" show that view; anything
  // else the number pad.
  QString tenderView;
  // A card payment runs on the customer display.
  bool displayPayment = false;

  bool amountEmpty() const { return empty; }
  // The typed amount in dollars; 0 while empty.
  double amountValue() const { return amount.value(); }
  void setAmount(double dollars);
  void clearAmount();
};

// The questions of the tender roads. Each answers none when closed without
// an answer.
class PaymentMethodDialogs {
 public:
  virtual ~PaymentMethodDialogs() = default;
  // The gift card's number (the number popup's text kind), not closed by a
  // tap beside it.
  virtual QCoro::Task<std::optional<QString>> giftCardNumber(QString title) = 0;
  // The comp reason for `amount`: a confirmed reason lands in the comp
  // note of `inputs`; closed otherwise, the note stays as it was.
  virtual QCoro::Task<void> compReason(double amount, TenderInputs& inputs) = 0;
  // The chosen position.
  virtual QCoro::Task<std::optional<int>> choose(QString title, QStringList options) = 0;
  virtual QCoro::Task<std::optional<QString>> text(QString title, QString message, bool barrierDismissible) = 0;
  virtual void infoAlert(const std::string& text) = 0;
  // The number popup of `kind` ("money", "int"): the number typed, 0 for an
  // empty entry.
  virtual QCoro::Task<std::optional<double>> number(QString, QString) { co_return std::nullopt; }
};

struct PaymentMethodDeps {
  PaymentNotifier* notifier = nullptr;            // none: nothing due, nothing to pay
  SurchargeDiscountNotifier* surcharge = nullptr;  // none: no cash discount
  std::shared_ptr<const StoreData> store;        // the tender strip and the accounts
  std::shared_ptr<const Translator> translator;
  I18n* i18n = nullptr;                          // relabels on a language switch
  RightsGate* gate = nullptr;                    // none: every tender is refused
  TenderInputs* inputs = nullptr;                // none: the roads that need one stop
  PaymentMethodDialogs* dialogs = nullptr;       // none: the roads that ask stop
  SystemUiMode* systemUi = nullptr;              // none: nothing to put back
  HttpEnvironmentPtr env;                        // the membership look-up
  std::string cloudHost;                         // "": the build flavour's
  std::shared_ptr<FailureReporter> reporter;     // an unexpected failure of a tap
  // The payment step and what follows it; without its order service a
  // payment is only recorded.
  PaymentCompletionDeps completion;
  // The tender views' own; the payment state, store, texts, questions, env
  // and cloud host left unset are this view's.
  TenderViewDeps tenderViews;
};

class PaymentMethodController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the payment page")
  Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
  Q_PROPERTY(QString balanceText READ balanceText NOTIFY changed)
  // The field's text; "" while empty, when the hint (the balance) shows.
  Q_PROPERTY(QString amountText READ amountText NOTIFY amountChanged)
  Q_PROPERTY(QString amountHint READ balanceText NOTIFY changed)
  Q_PROPERTY(QString tenderView READ tenderView NOTIFY tenderViewChanged)
  // The open tender view's controller; none with the number pad.
  Q_PROPERTY(QObject* tenderController READ tenderController NOTIFY tenderViewChanged)
  Q_PROPERTY(bool displayPayment READ displayPayment NOTIFY displayPaymentChanged)
  Q_PROPERTY(bool showCashDiscount READ showCashDiscount NOTIFY changed)
  Q_PROPERTY(QString cashDiscountText READ cashDiscountText NOTIFY changed)
  // Each {amount: whole dollars, text: "$ 25"}.
  Q_PROPERTY(QVariantList quickCash READ quickCash NOTIFY changed)
  // Each {typeID, glyph: code point, label}, in the branch's order.
  Q_PROPERTY(QVariantList tenders READ tenders NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  // What a payment was started with.
  struct PaymentCall {
    int typeID = 0;
    double amount = 0;
    std::optional<std::string> ebtType;
  };

  explicit PaymentMethodController(PaymentMethodDeps deps, QObject* parent = nullptr);
  ~PaymentMethodController() override;

  void setDialogs(PaymentMethodDialogs* dialogs) { m_deps.dialogs = dialogs; }

  QString totalText() const;
  QString balanceText() const;
  QString amountText() const;
  QString tenderView() const { return m_state.tenderView; }
  QObject* tenderController() const { return m_tenderController; }
  bool displayPayment() const { return m_state.displayPayment; }
  void setDisplayPayment(bool on);
  bool showCashDiscount() const;
  QString cashDiscountText() const;
  QVariantList quickCash() const;
  QVariantList tenders() const;
  FutureAction* guard() { return &m_guard; }
  const PaymentMethodViewState& state() const { return m_state; }

  // The amount a tender takes: the field's when above 0, else the amount due.
  double tenderAmount() const;
  // The branch's tender types sorted by their index.
  std::vector<std::int64_t> tenderTypeIds() const;

  // Number keyboard: a key map of KeyPads (a digit or "00" types, backspace
  // drops the last digit, enter does nothing).
  Q_INVOKABLE void pressKey(const QVariantMap& key);
  // The taps; each refused while another runs.
  Q_INVOKABLE void tapPayCash();
  Q_INVOKABLE void tapCashDiscount();
  Q_INVOKABLE void tapQuickCash(qint64 dollars);
  Q_INVOKABLE void tapTender(int typeID);
  // A tender view's two callbacks: its result, or its cancel.
  Q_INVOKABLE void tenderViewPaid(const QVariant& result);
  Q_INVOKABLE void cancelTenderView();

  // The same taps, awaitable: false when refused because one runs.
  QCoro::Task<bool> payCash();
  QCoro::Task<bool> cashDiscount();
  QCoro::Task<bool> quickCashTap(std::int64_t dollars);
  QCoro::Task<bool> tender(int typeID);
  QCoro::Task<bool> tenderViewPay(QVariant result);

  // Empties the field (after a successful payment).
  void clearAmount();

  // Starts the payment step of tender `typeID` with the tender amount (the
  // tap that started it ends with it) and records what it was given.
  void paymentOnClicked(int typeID, std::optional<std::string> ebtType = std::nullopt);
  const std::vector<PaymentCall>& paymentCalls() const { return m_calls; }
  PaymentCompletion* completion() const { return m_completion.get(); }

 Q_SIGNALS:
  void changed();
  void amountChanged();
  void tenderViewChanged();
  void displayPaymentChanged();
  void paymentStarted(int typeID, double amount);

 private:
  friend class PaymentCompletion;
  std::shared_ptr<const Order> order() const;
  double amountDue() const;
  // The tap, then the payment step it started.
  QCoro::Task<void> thenPayment(QCoro::Task<void> tap);
  double discount() const;
  QString trKey(const char* key) const;
  void setTenderView(const QString& name);
  void setAmount(double dollars);
  void reapplySystemUi();
  QCoro::Task<bool> allowed(int typeID);

  QCoro::Task<void> runCash(std::optional<double> fieldAmount);
  QCoro::Task<void> runCashDiscount();
  QCoro::Task<void> runTender(int typeID);
  QCoro::Task<void> runTenderView(QVariant result);
  QCoro::Task<void> giftCard();
  QCoro::Task<void> comp(double amount);
  QCoro::Task<void> thirdParty(double amount);
  QCoro::Task<void> membership(double amount);
  QCoro::Task<void> houseAccount();

  PaymentMethodDeps m_deps;
  PaymentMethodViewState m_state;
  FutureAction m_guard;
  std::vector<PaymentCall> m_calls;
  QPointer<QObject> m_tenderController;
  // Last: it goes first, while the view is whole.
  std::unique_ptr<PaymentCompletion> m_completion;
};

}  // namespace kelth
