#pragma once

// The lower part of the handheld payment page: the tender buttons, the
// amount entry with its keypad, the quick-cash column and the pay road. An
// empty or zero entry pays the amount due. Every tender, quick-cash and
// cash-discount tap first asks the staff right of its tender; one payment
// runs at a time (a tap while one runs, or while the payment state runs a
// tender, starts nothing, so a double tap never pays twice). A refused
// request closes the busy overlay or the card alert and leaves the view
// usable. The card road: the guest's tip page, then the card alert over the
// sale; on approval the tip page closes, the receipt choice shows, then the
// complete dialog; on a refusal the tip page stays for another try.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "payments/notifier/tender_types.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/future_action.h"
#include "ui/controls/number_entry.h"
#include "ui/handheld/card_payment_pages.h"

namespace kelth {
class Dialogs;
class LockService;
class Navigator;
class OrderService;
class PartyIdHolder;
class PartyService;
class PaymentNotifier;
class PaymentService;
class RightsGate;
class StoreData;
class SurchargeDiscountNotifier;
class TimerSource;
class Translator;
struct Order;
struct TenderInputs;
}  // namespace kelth

namespace kelth::handheld {

class SystemOverlays;

// The toast after a gift-card payment, from the balance the payment found;
// none when there is nothing to tell.
struct GiftCardToast {
  std::string text;
  int ms = 0;
  bool operator==(const GiftCardToast&) const = default;
};
// In the translator's language; English without one.
std::optional<GiftCardToast> giftCardToast(std::optional<double> balance, double amount, bool paid,
                                           const Translator* translator = nullptr);

struct PaymentMethodViewDeps {
  PaymentNotifier* notifier = nullptr;  // none: nothing shows, nothing pays
  RightsGate* gate = nullptr;           // none: every tender is refused
  OrderService* orders = nullptr;       // the paid check; none: nothing pays
  const PartyService* parties = nullptr;
  PartyIdHolder* partyId = nullptr;
  PaymentService* cards = nullptr;      // the last terminal answer
  TenderInputs* inputs = nullptr;       // the gift card's number and balance
  SurchargeDiscountNotifier* surcharge = nullptr;
  std::shared_ptr<const StoreData> store;  // autoCleanTable, the tip suggestions
  std::shared_ptr<Dialogs> port;           // toasts and the busy overlay
  BodyDialogs* dialogs = nullptr;
  std::shared_ptr<const Translator> translator;
  SystemOverlays* overlays = nullptr;
  std::shared_ptr<LockService> locks;
  Navigator* navigator = nullptr;
  TimerSource* timers = nullptr;        // the tip page's debounce
  std::function<void()> onNextPayment;
  TextOrEmailPageController::Send sendEReceipt;
};

// The payment complete dialog: its rows, its buttons and their roads. One
// button runs at a time; a refused request leaves the dialog open.
class PaymentCompleteController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldPaymentCompleteController)
  QML_UNCREATABLE("made by the payment method view")
  // Each {label, value}; the last is the change.
  Q_PROPERTY(QVariantList rows READ rows CONSTANT)
  // The button keys in order ("print", "dontClearTable", "clearTable", "done", "nextPayment").
  Q_PROPERTY(QStringList buttons READ buttons CONSTANT)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  struct Deps {
    std::shared_ptr<const Order> order;
    std::vector<std::string> statuses;  // of the group's invoices
    std::optional<bool> autoCleanTable;
    // The auto clean cleared the table before the dialog: "done" does not
    // clear it a second time (the party is gone, the request would fail).
    bool tableCleared = false;
    std::shared_ptr<const Translator> translator;
    PaymentNotifier* notifier = nullptr;
    const PartyService* parties = nullptr;
    std::shared_ptr<LockService> locks;
    Navigator* navigator = nullptr;
    std::function<void()> nextPayment;  // the carousel's move and the entry emptied
  };

  explicit PaymentCompleteController(Deps deps, QObject* parent = nullptr);

  static QStringList buttonsFor(const std::vector<std::string>& statuses, std::optional<bool> autoCleanTable);
  QVariantList rows() const;
  QStringList buttons() const { return m_buttons; }
  FutureAction* guard() { return &m_guard; }
  // The payment type row: the last payment's type with a capital, or "Free".
  QString paymentTypeText() const;

  Q_INVOKABLE void tap(const QString& button);
  QCoro::Task<void> press(QString button);

 Q_SIGNALS:
  // The dialog closes; its road goes on.
  void closed();

 private:
  QString trKey(const char* key) const;

  Deps m_deps;
  QStringList m_buttons;
  FutureAction m_guard;
};

class PaymentMethodViewController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldPaymentMethodViewController)
  QML_UNCREATABLE("made by the payment page")
  // Each {typeID, label}.
  Q_PROPERTY(QVariantList tenders READ tenders CONSTANT)
  Q_PROPERTY(QString balanceText READ balanceText NOTIFY changed)
  // The entry's text; "" while empty (the balance shows as its hint).
  Q_PROPERTY(QString amountText READ amountText NOTIFY amountChanged)
  Q_PROPERTY(bool showCashDiscount READ showCashDiscount NOTIFY changed)
  Q_PROPERTY(QString cashDiscountText READ cashDiscountText NOTIFY changed)
  // Each {amount, text: "$ 25"}.
  Q_PROPERTY(QVariantList quickCash READ quickCash NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  explicit PaymentMethodViewController(PaymentMethodViewDeps deps, QObject* parent = nullptr);
  ~PaymentMethodViewController() override;

  QVariantList tenders() const;
  QString balanceText() const;
  QString amountText() const;
  double amountValue() const { return m_amount.value(); }
  bool amountEmpty() const { return m_empty; }
  bool showCashDiscount() const;
  QString cashDiscountText() const;
  QVariantList quickCash() const;
  FutureAction* guard() { return &m_guard; }
  // The tip page while it is open.
  CreditCardPaymentPageController* tipPage() const;

  // The keypad: a digit or "00" types, backspace drops; an empty entry stays empty.
  Q_INVOKABLE void numberPadOnClicked(const QVariantMap& key);
  void typeKey(const VirtualNumberKey& key);
  Q_INVOKABLE void balanceOnClicked();
  void clearAmount();

  // The taps; each refused while a payment runs.
  Q_INVOKABLE void paymentTypeButton(int tenderTypeId);
  Q_INVOKABLE void quickCashOnClicked(qint64 dollars);
  Q_INVOKABLE void cashDiscountOnClicked();
  // The same, awaitable: false when refused.
  QCoro::Task<bool> tapTender(int tenderTypeId);
  QCoro::Task<bool> tapQuickCash(std::int64_t dollars);
  QCoro::Task<bool> tapCashDiscount();
  // The tip page's confirm: the card road with `tip`.
  QCoro::Task<bool> confirmTip(double tip);

  // The pay road; its complete dialog is not awaited (the task that opens it is kept for tests).
  QCoro::Task<void> paymentOnClicked(int tenderTypeId, std::optional<double> tip = std::nullopt);
  QCoro::Task<void> getPartyId(std::optional<std::string> tableName, std::string orderId);
  QCoro::Task<void> showCCReceiptOption();
  QCoro::Task<void> showCompleteDialog(std::optional<std::string> tableName, std::string orderId);
  // Whether a complete dialog opened, and the one still open (for tests).
  bool completeDialogShown() const { return m_completeShown; }
  PaymentCompleteController* completeDialog() const { return m_complete; }

 Q_SIGNALS:
  void changed();
  void amountChanged();

 private:
  static bool live(const QPointer<PaymentMethodViewController>& self);
  std::shared_ptr<const Order> order() const;
  double cashDiscount() const;
  QString trKey(const char* key) const;
  QCoro::Task<bool> allowed(int tenderTypeId);
  QCoro::Task<void> tenderRoad(int tenderTypeId);
  QCoro::Task<void> giftCardRoad();
  void openTipPage();
  void closeTipPage();
  void setAmount(double dollars);
  void toast(const std::string& text, int ms);

  PaymentMethodViewDeps m_deps;
  NumberEntry m_amount;
  bool m_empty = true;
  FutureAction m_guard;
  BodyDialogScope m_scope;
  QPointer<QObject> m_tipHolder;  // the route of the open tip page
  QPointer<CreditCardPaymentPageController> m_tipPage;
  bool m_completeShown = false;
  QPointer<PaymentCompleteController> m_complete;
  bool m_disposed = false;
};

}  // namespace kelth::handheld
