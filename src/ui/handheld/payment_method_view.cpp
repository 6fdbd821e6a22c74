/*
 * Takes cash, card and gift card payments on the handheld and leads each successful one to a
 * completion dialog. A tap on a tender, a quick amount or the cash discount runs under m_guard,
 * asks the right first and goes on to paymentOnClicked(); a card passes through the tip page and
 * confirmTip() on the way. paymentOnClicked() checks that the order is still unpaid, has the
 * notifier complete the payment and starts showCompleteDialog(). PaymentCompleteController then
 * prints, clears the table, unlocks the order and navigates as its buttons ask. The view may go
 * during a wait, so its members are used again only after a test.
 */
#include "ui/handheld/payment_method_view.h"

#include <map>

#include <algorithm>
#include <cmath>

#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/notifier/payment_notifier.h"
#include "payments/notifier/payment_service.h"
#include "payments/notifier/surcharge_discount.h"
#include "payments/notifier/tender_inputs.h"
#include "payments/terminal/terminal_context.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/order/party.h"
#include "services/order/lock_service.h"
#include "services/order/order_service.h"
#include "services/staff/rights_gate.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "ui/controls/navigator.h"
#include "ui/controls/number_keys.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/payment_action_panel.h"

namespace kelth::handheld {

namespace {

QString methodViewMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

// The whole part of the entry's text stays under 13 characters, separators
// included: 999,999,999.99 at most.
constexpr std::int64_t kMethodEntryMaxCents = 99'999'999'999;

constexpr const char* kPaidToast = "Order has been paid!";
constexpr const char* kCardFailedToast = "Payment failed. Please try again.";

std::string capitalisedPaymentType(std::string text) {
  // The cast matters: std::toupper is undefined for a negative char, which a non-ASCII byte can
  // be.
  if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

// The balance is compared in whole cents. For an amount of 20.00, a balance of 12.50 gives the
// partly paid text, 0 gives the no funds text, and 20.00 or more gives no toast. Without a
// balance, a failed payment reads as card not found and a successful one gives no toast.
std::optional<GiftCardToast> giftCardToast(std::optional<double> balance, double amount, bool paid,
                                           const Translator* translator) {
  const auto text = [translator](const char* key, std::string english,
                                 const std::map<std::string, std::string>& values = {}) {
    return translator ? translator->tr(key, values) : std::move(english);
  };
  if (balance && MathUtils::toCents(*balance) != 0 && MathUtils::toCents(*balance) < MathUtils::toCents(amount)) {
    const std::string paidBalance = plainAmount(*balance);
    return GiftCardToast{text("handpos.giftCard.partlyPaid", "Insufficient funds, Account Balance $" + paidBalance + " is Paid.",
                              {{"balance", paidBalance}}),
                         4000};
  }
  if (balance && MathUtils::toCents(*balance) == 0)
    return GiftCardToast{text("handpos.giftCard.noFunds", "Insufficient funds."), 4000};
  if (!balance && !paid) return GiftCardToast{text("handpos.giftCard.notFound", "Gift card not found"), 3000};
  return std::nullopt;
}

// ---- complete dialog

PaymentCompleteController::PaymentCompleteController(Deps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_buttons(buttonsFor(m_deps.statuses, m_deps.autoCleanTable)) {}

// An unset autoCleanTable offers the two clearing choices and "done"; true leaves only "done" of
// these, false only the two choices. So {paid, paid} with true gives print and done, while {paid,
// open} gives print and nextPayment whatever the setting.
QStringList PaymentCompleteController::buttonsFor(const std::vector<std::string>& statuses,
                                                  std::optional<bool> autoCleanTable) {
  // The empty test is needed because all_of is true for an empty list; without statuses only
  // "print" is offered.
  const bool allPaid = !statuses.empty() && std::all_of(statuses.begin(), statuses.end(),
                                                        [](const std::string& s) { return s == "paid"; });
  const bool anyOpen = std::any_of(statuses.begin(), statuses.end(), [](const std::string& s) { return s == "open"; });
  QStringList out{QStringLiteral("print")};
  if (allPaid && autoCleanTable != true) out << QStringLiteral("dontClearTable") << QStringLiteral("clearTable");
  if (allPaid && autoCleanTable != false) out << QStringLiteral("done");
  if (anyOpen) out << QStringLiteral("nextPayment");
  return out;
}

QString PaymentCompleteController::trKey(const char* key) const {
  return m_deps.translator ? QString::fromStdString(m_deps.translator->tr(key)) : QString::fromLatin1(key);
}

QString PaymentCompleteController::paymentTypeText() const {
  // An order without payments reads as free. With several payments the last one alone gives the
  // text.
  if (!m_deps.order || m_deps.order->paymentList.empty()) return cardRoadText(m_deps.translator, "labels.free", "Free");
  return QString::fromStdString(capitalisedPaymentType(m_deps.order->paymentList.back().paymentType));
}

QVariantList PaymentCompleteController::rows() const {
  const Order empty;
  const Order& o = m_deps.order ? *m_deps.order : empty;
  return {QVariantMap{{"label", trKey("total")}, {"value", methodViewMoney(o.totalAmount)}},
          QVariantMap{{"label", trKey("paid")}, {"value", methodViewMoney(o.paidAmount)}},
          QVariantMap{{"label", trKey("paymentType")}, {"value", paymentTypeText()}},
          QVariantMap{{"label", trKey("change")}, {"value", methodViewMoney(o.changeAmount)}}};
}

void PaymentCompleteController::tap(const QString& button) {
  // A key that is not among this dialog's buttons is ignored.
  if (!m_buttons.contains(button)) return;
  m_guard.trigger(
      [self = QPointer(this), button]() -> QCoro::Task<void> {
        if (self) co_await self->press(button);
      },
      "handheld payment complete " + button.toStdString());
}

QCoro::Task<void> PaymentCompleteController::press(QString button) {
  const QPointer<PaymentCompleteController> self(this);
  // Taken before the first wait: the page may go with the dialog.
  const std::shared_ptr<LockService> locks = m_deps.locks;
  const QPointer<Navigator> nav = m_deps.navigator;
  const PartyService* parties = m_deps.parties;
  // The rest of the group is still to be paid, so this road neither unlocks the order nor leaves
  // the payment page. The callback runs before closed(), while the dialog is still up.
  if (button == QLatin1String("nextPayment")) {
    if (m_deps.nextPayment) m_deps.nextPayment();
    Q_EMIT closed();
    co_return;
  }
  try {
    if (button == QLatin1String("print")) {
      // Printing and unlocking run on their own here, so the dialog closes without waiting for
      // them and their failures do not reach the handler below.
      if (m_deps.notifier) startDetached(m_deps.notifier->printInvoice(), "handheld complete print");
      // The lock service is passed as an argument, not captured: the coroutine's frame keeps its
      // parameters, while a capture would go with the temporary lambda at the first suspension.
      if (locks) startDetached([](std::shared_ptr<LockService> l) -> QCoro::Task<> { co_await l->unlockOrder(); }(locks),
                               "unlock after payment");
    } else {
      const bool clears = button == QLatin1String("clearTable") || button == QLatin1String("done");
      // tableCleared says that the table was already cleared before the dialog opened, so it is
      // not cleared a second time.
      if (clears && parties && !m_deps.tableCleared) {
        co_await parties->clearTable();
        if (!self) co_return;
      }
      // The unlock follows the clearing. If clearing throws, the order keeps its lock and the
      // dialog stays open for another press.
      if (locks) {
        co_await locks->unlockOrder();
        if (!self) co_return;
      }
    }
  } catch (const std::exception&) {
    // Shown once by the client; the dialog stays for another try.
    co_return;
  }
  // The controller may go once the dialog closes, so nothing below reads a member; `nav` is a
  // local copy that turns null with the navigator.
  Q_EMIT closed();
  if (!nav) co_return;
  // "done" puts the dine-in page in place of the top one, the other buttons push it on top.
  if (button == QLatin1String("done"))
    nav->replaceTop("/dine-in");
  else
    nav->push("/dine-in");
}

// ---- the view

PaymentMethodViewController::PaymentMethodViewController(PaymentMethodViewDeps deps, QObject* parent)
    : QObject(parent),
      m_deps(std::move(deps)),
      m_amount(NumberEntry::money("$ ").capped(kMethodEntryMaxCents)),
      m_scope(m_deps.dialogs) {
  // Both sources feed the same signal, since the texts here depend on the order as well as on the
  // cash discount.
  if (m_deps.notifier) connect(m_deps.notifier, &Holder::changed, this, &PaymentMethodViewController::changed);
  if (m_deps.surcharge) connect(m_deps.surcharge, &Holder::changed, this, &PaymentMethodViewController::changed);
}

PaymentMethodViewController::~PaymentMethodViewController() {
  // The roads waiting on this view's dialogs resume as they close: they must
  // see the view as gone.
  m_disposed = true;
  m_scope.closeAll();
}

// A QPointer turns null only in QObject's own destructor, which runs after this class's.
// Coroutines resumed by closeAll() in between still see a non-null `self`, and m_disposed tells
// them that the view is going.
bool PaymentMethodViewController::live(const QPointer<PaymentMethodViewController>& self) {
  return self && !self->m_disposed;
}

std::shared_ptr<const Order> PaymentMethodViewController::order() const {
  return m_deps.notifier ? m_deps.notifier->value().order : nullptr;
}

QString PaymentMethodViewController::trKey(const char* key) const {
  return m_deps.translator ? QString::fromStdString(m_deps.translator->tr(key)) : QString::fromLatin1(key);
}

QVariantList PaymentMethodViewController::tenders() const {
  return {QVariantMap{{"typeID", int(TenderTypeId::cash)}, {"key", "handpos.payment.cash"}, {"label", ""}},
          QVariantMap{{"typeID", int(TenderTypeId::creditCard)}, {"key", "handpos.payment.creditCard"}, {"label", ""}},
          QVariantMap{{"typeID", int(TenderTypeId::giftCard)}, {"key", "giftCard"}, {"label", ""}}};
}

QString PaymentMethodViewController::balanceText() const {
  const auto o = order();
  return methodViewMoney(o ? o->balanceAmount : 0.0);
}

QString PaymentMethodViewController::amountText() const {
  // m_empty separates an entry that was cleared from one that holds a zero: the first shows no
  // text, the second shows the entry's own.
  return m_empty ? QString() : QString::fromStdString(m_amount.text());
}

double PaymentMethodViewController::cashDiscount() const {
  return m_deps.surcharge ? m_deps.surcharge->value().discount : 0.0;
}

bool PaymentMethodViewController::showCashDiscount() const { return cashDiscount() > 0 && order(); }

QString PaymentMethodViewController::cashDiscountText() const {
  const auto o = order();
  if (!o) return {};
  // Subtracted in whole cents to avoid binary fractions: 20.10 less 0.60 is 2010 - 60 = 1950,
  // shown as 19.50. tapCashDiscount() charges the same sum.
  return methodViewMoney(MathUtils::fromCents(MathUtils::toCents(o->totalAmount) - MathUtils::toCents(cashDiscount())));
}

QVariantList PaymentMethodViewController::quickCash() const {
  QVariantList out;
  if (!order()) return out;
  // The notifier needs no test here, because order() returns null without one.
  for (const std::int64_t dollars : m_deps.notifier->getTenderSelection())
    out.push_back(QVariantMap{{"amount", qint64(dollars)}, {"text", QStringLiteral("$ %1").arg(dollars)}});
  return out;
}

CreditCardPaymentPageController* PaymentMethodViewController::tipPage() const { return m_tipPage; }

void PaymentMethodViewController::numberPadOnClicked(const QVariantMap& key) { typeKey(keyFromVariant(key)); }

void PaymentMethodViewController::typeKey(const VirtualNumberKey& key) {
  if (key.isCharacter()) {
    // A key that the entry refuses is dropped, unless the field was empty: then it still ends the
    // empty state and the entry's own text appears.
    if (!m_amount.type(*key.text) && !m_empty) return;
    m_empty = false;
  } else if (key.isAction(VirtualNumberKey::Action::Backspace)) {
    // Backspace does nothing on an empty field and does not bring the empty state back after the
    // last digit; clearAmount() does that.
    if (m_empty) return;
    m_amount.backspace();
  } else {
    return;
  }
  Q_EMIT amountChanged();
}

// Tapping the balance drops the typed amount, so the next payment falls back to the amount due.
void PaymentMethodViewController::balanceOnClicked() { clearAmount(); }

void PaymentMethodViewController::clearAmount() {
  m_amount.clear();
  m_empty = true;
  Q_EMIT amountChanged();
}

void PaymentMethodViewController::setAmount(double dollars) {
  // The entry takes its text as a count of cents: 20.0 dollars goes in as "2000".
  m_amount.setText(std::to_string(MathUtils::toCents(dollars)));
  m_empty = false;
  Q_EMIT amountChanged();
}

void PaymentMethodViewController::toast(const std::string& text, int ms) {
  if (m_deps.port) m_deps.port->showMessage(text, std::chrono::milliseconds(ms), ToastPosition::Top);
}

QCoro::Task<bool> PaymentMethodViewController::allowed(int tenderTypeId) {
  // Without a gate every tender is refused.
  if (!m_deps.gate) co_return false;
  const Authorisation a = co_await m_deps.gate->allowPayment(tenderTypeId);
  co_return a.allowed;
}

// ---- taps

void PaymentMethodViewController::paymentTypeButton(int tenderTypeId) {
  startDetached(tapTender(tenderTypeId), "handheld tender tap");
}
void PaymentMethodViewController::quickCashOnClicked(qint64 dollars) {
  startDetached(tapQuickCash(dollars), "handheld quick cash");
}
void PaymentMethodViewController::cashDiscountOnClicked() { startDetached(tapCashDiscount(), "handheld cash discount"); }

QCoro::Task<bool> PaymentMethodViewController::tapTender(int tenderTypeId) {
  // The notifier's test catches a tender that is already running there, whoever started it.
  // m_guard catches this view's own road, including its right check and dialogs, before the
  // notifier is busy.
  if (m_deps.notifier && m_deps.notifier->tenderRunning()) co_return false;
  co_return co_await m_guard.run([self = QPointer(this), tenderTypeId]() -> QCoro::Task<void> {
    if (self) co_await self->tenderRoad(tenderTypeId);
  });
}

QCoro::Task<bool> PaymentMethodViewController::tapQuickCash(std::int64_t dollars) {
  if (m_deps.notifier && m_deps.notifier->tenderRunning()) co_return false;
  co_return co_await m_guard.run([self = QPointer(this), dollars]() -> QCoro::Task<void> {
    // The right is asked before the amount is set, so a refusal leaves the typed amount as it was.
    // `self` is tested again because the view may go during the wait.
    if (!self || !co_await self->allowed(1) || !self) co_return;
    self->setAmount(double(dollars));
    co_await self->paymentOnClicked(1);
  });
}

QCoro::Task<bool> PaymentMethodViewController::tapCashDiscount() {
  if (m_deps.notifier && m_deps.notifier->tenderRunning()) co_return false;
  co_return co_await m_guard.run([self = QPointer(this)]() -> QCoro::Task<void> {
    if (!self || !co_await self->allowed(1) || !self) co_return;
    // Read after the right check, so the sum follows the order as it stands when the payment
    // starts.
    const auto o = self->order();
    if (!o) co_return;
    self->setAmount(MathUtils::fromCents(MathUtils::toCents(o->totalAmount) - MathUtils::toCents(self->cashDiscount())));
    co_await self->paymentOnClicked(1);
  });
}

// The tender tap's guard ended once the tip page was open, so confirming takes it anew. No right
// is asked here, because tenderRoad() asked it before opening that page.
QCoro::Task<bool> PaymentMethodViewController::confirmTip(double tip) {
  if (m_deps.notifier && m_deps.notifier->tenderRunning()) co_return false;
  co_return co_await m_guard.run([self = QPointer(this), tip]() -> QCoro::Task<void> {
    if (self) co_await self->paymentOnClicked(int(TenderTypeId::creditCard), tip);
  });
}

QCoro::Task<void> PaymentMethodViewController::tenderRoad(int tenderTypeId) {
  const QPointer<PaymentMethodViewController> self(this);
  if (!co_await allowed(tenderTypeId) || !self) co_return;
  // An unknown id is taken as a voucher, which has no case of its own, so it ends in the default
  // and nothing is paid.
  switch (tenderTypeFromId(tenderTypeId).value_or(TenderTypeId::voucher)) {
    case TenderTypeId::giftCard:
      co_await giftCardRoad();
      co_return;
    case TenderTypeId::creditCard:
      openTipPage();
      co_return;
    case TenderTypeId::cash:
      co_await paymentOnClicked(int(TenderTypeId::cash));
      co_return;
    default:
      co_return;
  }
}

QCoro::Task<void> PaymentMethodViewController::giftCardRoad() {
  const QPointer<PaymentMethodViewController> self(this);
  BodyDialog d;
  d.body = QStringLiteral("Handheld/EnterGiftCard.qml");
  d.horizontalInset = 40;
  const std::optional<QVariant> value = co_await m_scope.open(std::move(d));
  if (!live(self)) co_return;
  if (value && value->isValid() && m_deps.inputs) m_deps.inputs->giftCardNumber.set(value->toString().toStdString());
  // Asked again as soon as the dialog has closed, whether or not a number was entered.
  if (m_deps.overlays) m_deps.overlays->showTopOnly();
  if (m_deps.inputs && !m_deps.inputs->giftCardNumber.value().empty())
    co_await paymentOnClicked(int(TenderTypeId::giftCard));
}

void PaymentMethodViewController::openTipPage() {
  if (!m_deps.navigator) return;
  const auto o = order();
  CreditCardPaymentPageController::Deps page;
  page.amount = o ? o->totalAmount : 0.0;
  page.subtotal = o ? o->subtotalAmount : 0.0;
  page.translator = m_deps.translator;
  try {
    const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
    if (data && m_deps.store) page.suggestions = tipSuggestions(o ? *o : Order{}, requiredTipsSetting(*m_deps.store));
  } catch (const std::logic_error&) {
    // No tips setting: no suggestions, custom and skip still work.
  }
  page.onConfirm = [self = QPointer(this)](double tip) {
    if (self) startDetached(self->confirmTip(tip), "handheld card payment");
  };
  page.onBack = [self = QPointer(this)] {
    if (self) self->closeTipPage();
  };
  page.timers = m_deps.timers;
  page.dialogs = m_deps.dialogs;
  // A slot shared with the factory below, which puts the tip controller in it when it builds the
  // page. After the push the slot is read into m_tipPage; being a QPointer, it turns null if the
  // controller goes.
  auto made = std::make_shared<QPointer<CreditCardPaymentPageController>>();
  HandheldPage p;
  p.name = QStringLiteral("CreditCardPaymentPage");
  p.page = handheldPage("CreditCardPaymentPage");
  p.controller = [page = std::move(page), made]() -> std::unique_ptr<QObject> {
    auto c = std::make_unique<CreditCardPaymentPageController>(page);
    *made = c.get();
    return c;
  };
  // A push that is refused leaves m_tipHolder and m_tipPage as they were.
  if (!m_deps.navigator->push("/credit-card-payment", QVariant::fromValue(p))) return;
  m_tipHolder = m_deps.navigator->topController();
  m_tipPage = *made;
}

void PaymentMethodViewController::closeTipPage() {
  // The page is closed through the holder noted at the push. Both pointers are then cleared, so a
  // second call closes nothing.
  if (m_deps.navigator && m_tipHolder) m_deps.navigator->closeWithResult(m_tipHolder, {});
  m_tipHolder = nullptr;
  m_tipPage = nullptr;
}

// ---- the pay road

QCoro::Task<void> PaymentMethodViewController::paymentOnClicked(int tenderTypeId, std::optional<double> tip) {
  const QPointer<PaymentMethodViewController> self(this);
  PaymentNotifier* notifier = m_deps.notifier;
  const std::shared_ptr<const Order> current = order();
  if (!notifier || !m_deps.orders || !current || notifier->tenderRunning()) co_return;
  // The table name and the order id are copied before the first wait. The notifier's order may
  // change during the payment, and the later steps must still concern the order that was paid.
  const std::optional<std::string> tableName = current->tableName;
  const std::string orderId = current->id;
  const bool card = tenderTypeId == int(TenderTypeId::creditCard);
  // A copy of the shared pointer, so the loading message can be taken down even if the view goes
  // during the payment.
  const std::shared_ptr<Dialogs> port = m_deps.port;

  bool paid = false;
  try {
    // The order may have been paid elsewhere since it was loaded. If the question itself fails, no
    // payment is attempted.
    paid = co_await m_deps.orders->isOrderPaid(orderId);
  } catch (const std::exception&) {
    co_return;  // shown once by the client
  }
  if (!live(self)) co_return;
  if (paid) {
    toast(kPaidToast, 3000);
    co_return;
  }

  DialogHandle alert;
  if (card) {
    BodyDialog d;
    d.body = QStringLiteral("Handheld/CreditCardAlert.qml");
    d.barrierDismissible = false;
    OpenedDialog opened = m_scope.open(std::move(d));
    alert = opened.handle;
    // The alert is awaited in a coroutine of its own, so the payment goes on while it shows; the
    // handle kept in `alert` closes it afterwards.
    startDetached([](OpenedDialog o) -> QCoro::Task<> { co_await o.value; }(std::move(opened)), "handheld card alert");
  } else if (port) {
    port->showLoading(trKey("pleaseWait").toStdString());
  }
  // An entry above 0 is charged as typed, otherwise the amount due is taken. With 35.20 due, a
  // typed 20.00 pays 20.00 and an entry worth 0 pays 35.20.
  const double amount = m_amount.value() > 0 ? m_amount.value() : notifier->getAmountDue();
  bool ok = false;
  // Marks an exception, which ends the road without another message. A plain false in `ok` goes on
  // to the gift card and card toasts below.
  bool refused = false;
  try {
    ok = co_await notifier->completePayment(tenderTypeId, tip, amount);
  } catch (const std::exception&) {
    refused = true;  // shown once by the client or the card road
  }
  // The alert and the loading message are taken down before the test of the view, through local
  // copies, so they also go after a failure or when the view has gone.
  alert.close();
  if (!card && port) port->dismiss();
  if (!live(self) || refused) co_return;

  if (tenderTypeId == int(TenderTypeId::giftCard) && m_deps.inputs) {
    if (const auto t = giftCardToast(m_deps.inputs->giftCardBalance.value(), amount, ok, m_deps.translator.get()))
      toast(t->text, t->ms);
  }
  if (card) {
    if (!ok) {
      toast(kCardFailedToast, 3000);
      co_return;
    }
    // A card has more steps before the completion dialog: the party is noted, the tip page closes
    // and the receipt dialog is answered. Cash and gift cards skip them.
    co_await getPartyId(tableName, orderId);
    if (!self) co_return;
    closeTipPage();
    co_await showCCReceiptOption();
    if (!live(self)) co_return;
  }
  // Started on its own, so the guard around this road is released now and not when the completion
  // dialog closes.
  if (ok) startDetached(showCompleteDialog(tableName, orderId), "handheld payment complete");
}

// Looks for the party at the table that holds this order and stores its id in the shared holder.
// Without a table name, after a failed read or with no match, the holder keeps what it had.
QCoro::Task<void> PaymentMethodViewController::getPartyId(std::optional<std::string> tableName, std::string orderId) {
  if (!tableName || tableName->empty() || !m_deps.parties || !m_deps.partyId) co_return;
  const QPointer<PaymentMethodViewController> self(this);
  PartyIdHolder* holder = m_deps.partyId;
  std::vector<Party> parties;
  try {
    parties = co_await m_deps.parties->getPartiesByTableName(*tableName);
  } catch (const std::exception&) {
    co_return;
  }
  if (!self) co_return;
  for (const Party& party : parties) {
    const bool holds = std::any_of(party.orders.begin(), party.orders.end(),
                                   [&](const PartyOrder& o) { return o.orderID == orderId; });
    if (!holds) continue;
    // The first party holding the order ends the search, even if it has no id to store.
    if (party.id) holder->set(*party.id);
    co_return;
  }
}

QCoro::Task<void> PaymentMethodViewController::showCCReceiptOption() {
  // The amount comes from the card response, not from the order, and stays 0 when there is no
  // response or it carries no total.
  double amount = 0;
  if (m_deps.cards) {
    const std::shared_ptr<PaymentResponse>& res = m_deps.cards->creditCardPaymentRes().value();
    if (res && res->totalAmount) amount = *res->totalAmount;
  }
  CreditCardReceiptPageController::Deps deps;
  deps.amount = amount;
  deps.notifier = m_deps.notifier;
  deps.dialogs = m_deps.dialogs;
  deps.textOrEmail.send = m_deps.sendEReceipt;
  deps.textOrEmail.overlays = m_deps.overlays;
  deps.textOrEmail.translator = m_deps.translator;
  // Looked up when asked for rather than now. It gives an empty id once the notifier or its order
  // has gone.
  deps.textOrEmail.orderId = [notifier = QPointer<PaymentNotifier>(m_deps.notifier)] {
    return notifier && notifier->value().order ? notifier->value().order->id : std::string();
  };
  // The coroutine owns the controller and the dialog gets a plain pointer, so the wait at the end
  // must last until the dialog has closed.
  auto page = std::make_shared<CreditCardReceiptPageController>(std::move(deps));
  BodyDialog d;
  d.body = QStringLiteral("Handheld/CreditCardReceiptPage.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(page.get())}};
  d.barrierDismissible = false;
  d.width = 720;
  OpenedDialog opened = m_scope.open(std::move(d));
  const DialogHandle handle = opened.handle;
  QObject::connect(page.get(), &CreditCardReceiptPageController::finished, page.get(), [handle] { handle.close(true); });
  co_await opened;
}

QCoro::Task<void> PaymentMethodViewController::showCompleteDialog(std::optional<std::string> tableName,
                                                                 std::string orderId) {
  const QPointer<PaymentMethodViewController> self(this);
  co_await getPartyId(tableName, orderId);
  if (!live(self) || !m_deps.notifier) co_return;
  // A copy, so the order and the group's statuses shown in the dialog belong together even if the
  // notifier changes while the table is being cleared.
  const Payments state = m_deps.notifier->value();
  std::optional<bool> autoClean;
  if (const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr; data && data->posOtherSetting)
    autoClean = data->posOtherSetting->autoCleanTable;
  bool cleared = false;
  // Only an explicit true clears the table here; an unset value leaves the choice to the dialog's
  // buttons. If clearing throws, `cleared` stays false and "done" tries it again.
  if (autoClean == true && m_deps.parties) {
    try {
      cleared = co_await m_deps.parties->clearTable();
    } catch (const std::exception&) {
      // Shown once by the client; the dialog still offers its roads.
    }
    if (!live(self)) co_return;
  }
  PaymentCompleteController::Deps deps;
  deps.order = state.order;
  for (const SimpleOrder& s : state.orders.value_or(std::vector<SimpleOrder>{})) deps.statuses.push_back(s.orderStatus);
  // Without a group, the single order's status decides the buttons. An empty list would offer
  // printing alone.
  if (!state.orders && state.order) deps.statuses.push_back(state.order->orderStatus);
  deps.autoCleanTable = autoClean;
  deps.tableCleared = cleared;
  deps.translator = m_deps.translator;
  deps.notifier = m_deps.notifier;
  deps.parties = m_deps.parties;
  deps.locks = m_deps.locks;
  deps.navigator = m_deps.navigator;
  deps.nextPayment = [self] {
    if (!self) return;
    if (self->m_deps.onNextPayment) self->m_deps.onNextPayment();
    // The typed amount belonged to the payment just made and must not carry over to the next
    // invoice.
    self->clearAmount();
  };
  auto dialog = std::make_shared<PaymentCompleteController>(std::move(deps));
  BodyDialog d;
  d.body = QStringLiteral("Handheld/PaymentCompleteDialog.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(dialog.get())}};
  d.barrierDismissible = false;
  d.horizontalInset = 30;
  OpenedDialog opened = m_scope.open(std::move(d));
  const DialogHandle handle = opened.handle;
  QObject::connect(dialog.get(), &PaymentCompleteController::closed, dialog.get(), [handle] { handle.close(true); });
  m_completeShown = true;
  m_complete = dialog.get();
  // `dialog` is owned by this coroutine as well, so it has to wait here for as long as the dialog
  // shows it.
  co_await opened;
}

}  // namespace kelth::handheld
