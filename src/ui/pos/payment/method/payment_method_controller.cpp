/*
 * Turns taps on the payment page into tenders. A tender tap passes the guard, asks the rights
 * gate, gathers what its type needs (an amount, a number, a reason or a tender view's result) and
 * ends in paymentOnClicked(), which records the call and starts the completion's payment step.
 * Inputs other than the amount and the EBT type travel in the shared TenderInputs, so they must be
 * set before that call. The step is started detached, and thenPayment() makes the guarded tap last
 * until it is over. Texts and lists for the page are worked out from the shared state on each
 * read.
 */
#include "ui/pos/payment/method/payment_method_controller.h"

#include <QPointer>

#include <algorithm>

#include "core/constants/payment_constants.h"
#include "core/detached_task.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/notifier/payment_notifier.h"
#include "payments/notifier/surcharge_discount.h"
#include "payments/notifier/tender_inputs.h"
#include "records/catalog/data.h"
#include "records/customer/customer.h"
#include "records/order/order.h"
#include "records/payment/payment_type_sort.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_error.h"
#include "services/cloud/cloud_service.h"
#include "services/staff/rights_gate.h"
#include "services/store/store_data.h"
#include "ui/controls/i18n.h"
#include "ui/controls/number_keys.h"
#include "ui/pos/shell/pos_shell_platform.h"

namespace kelth {

namespace {

QString methodMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

// A glyph's code point from its hexadecimal text; 0 (no glyph) when it is none.
int glyphOfHex(const std::string& hex) {
  bool ok = false;
  const uint code = QString::fromStdString(hex).trimmed().toUInt(&ok, 16);
  // "e900" gives 59648. Text that is not hexadecimal fails to parse, and "110000" lies past the
  // last Unicode code point; both give 0.
  return ok && code > 0 && code <= 0x10FFFF ? int(code) : 0;
}

}  // namespace

void PaymentMethodViewState::setAmount(double dollars) {
  // The field holds whole cents as text: 12.50 becomes "1250". A negative amount, such as a
  // discount larger than the balance, becomes 0.
  const std::int64_t cents = std::max<std::int64_t>(0, MathUtils::toCents(dollars));
  amount.setText(std::to_string(cents));
  empty = false;
}

void PaymentMethodViewState::clearAmount() {
  amount.clear();
  empty = true;
}

PaymentMethodController::PaymentMethodController(PaymentMethodDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_guard(m_deps.reporter) {
  // The sources behind the page's getters all feed the one changed signal. A getter that reads
  // from a new source needs its connection here too, or the page keeps showing the old value.
  if (m_deps.notifier) connect(m_deps.notifier, &Holder::changed, this, &PaymentMethodController::changed);
  if (m_deps.surcharge) connect(m_deps.surcharge, &Holder::changed, this, &PaymentMethodController::changed);
  if (m_deps.store)
    connect(m_deps.store.get(), &StoreData::cachedDataChanged, this, &PaymentMethodController::changed);
  if (m_deps.i18n) connect(m_deps.i18n, &I18n::languageChanged, this, &PaymentMethodController::changed);
  // The completion is both a QObject child of this object and owned by the unique_ptr. The
  // unique_ptr deletes it first, which takes it off the child list, so it is not deleted twice.
  m_completion = std::make_unique<PaymentCompletion>(m_deps.completion, *this, m_deps.notifier, m_deps.store,
                                                     m_deps.translator);
}

PaymentMethodController::~PaymentMethodController() = default;

std::shared_ptr<const Order> PaymentMethodController::order() const {
  return m_deps.notifier ? m_deps.notifier->value().order : nullptr;
}

double PaymentMethodController::amountDue() const { return m_deps.notifier ? m_deps.notifier->getAmountDue() : 0.0; }

double PaymentMethodController::discount() const { return m_deps.surcharge ? m_deps.surcharge->value().discount : 0.0; }

QString PaymentMethodController::trKey(const char* key) const {
  // Without a translator the key itself is shown.
  return m_deps.translator ? QString::fromStdString(m_deps.translator->tr(key)) : QString::fromLatin1(key);
}

QString PaymentMethodController::totalText() const {
  const auto o = order();
  return methodMoney(o ? o->totalAmount : 0.0);
}

QString PaymentMethodController::balanceText() const {
  const auto o = order();
  return methodMoney(o ? o->balanceAmount : 0.0);
}

QString PaymentMethodController::amountText() const {
  return m_state.amountEmpty() ? QString() : QString::fromStdString(m_state.amount.text());
}

void PaymentMethodController::setDisplayPayment(bool on) {
  if (m_state.displayPayment == on) return;
  m_state.displayPayment = on;
  emit displayPaymentChanged();
}

bool PaymentMethodController::showCashDiscount() const {
  const auto o = order();
  // The discount is offered only before the first payment on the check. Comparing in cents keeps a
  // trace of floating-point error from counting as a discount.
  return o && MathUtils::toCents(discount()) > 0 && o->paymentList.empty();
}

QString PaymentMethodController::cashDiscountText() const {
  const auto o = order();
  if (!o) return {};
  // Subtracted in whole cents: 50.00 less 1.95 is 5000 - 195 = 4805, shown as 48.05.
  // runCashDiscount() repeats this sum, and the two must agree or the button would charge
  // something other than it shows.
  return methodMoney(MathUtils::fromCents(MathUtils::toCents(o->balanceAmount) - MathUtils::toCents(discount())));
}

QVariantList PaymentMethodController::quickCash() const {
  QVariantList out;
  // An order also proves that there is a notifier, which the loop below uses without a test.
  if (!order()) return out;
  for (std::int64_t dollars : m_deps.notifier->getTenderSelection())
    out.push_back(QVariantMap{{"amount", qint64(dollars)}, {"text", QStringLiteral("$ %1").arg(dollars)}});
  return out;
}

std::vector<std::int64_t> PaymentMethodController::tenderTypeIds() const {
  std::vector<std::int64_t> ids;
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  if (!data) return ids;
  // The store data is shared read-only: the order is the view's own.
  std::vector<std::shared_ptr<PaymentTypeSort>> sorted = data->paymentTypesBranch;
  // Stable, so entries with the same index keep the store's order. A null entry sorts as index 0
  // and is left out below.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return (a ? a->index : 0) < (b ? b->index : 0);
  });
  for (const auto& t : sorted)
    if (t) ids.push_back(t->typeID);
  return ids;
}

QVariantList PaymentMethodController::tenders() const {
  QVariantList out;
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  if (!data) return out;
  // The same copy and sort as in tenderTypeIds(). Change both together, so that the ids and the
  // buttons stay in one order.
  std::vector<std::shared_ptr<PaymentTypeSort>> sorted = data->paymentTypesBranch;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return (a ? a->index : 0) < (b ? b->index : 0);
  });
  for (const auto& t : sorted) {
    if (!t) continue;
    // The translated label goes by the type's id; the name from the store data is used only
    // without a translator.
    const QString label = m_deps.translator
                              ? QString::fromStdString(PaymentConstants::getTranslate(t->typeID, *m_deps.translator))
                              : QString::fromStdString(t->name);
    out.push_back(QVariantMap{{"typeID", int(t->typeID)}, {"glyph", glyphOfHex(t->unicode)}, {"label", label}});
  }
  return out;
}

double PaymentMethodController::tenderAmount() const {
  const double typed = m_state.amountValue();
  // With 30.00 due, an empty field tenders 30.00 and a typed 20.00 tenders 20.00. A typed 40.00 is
  // not cut down to the amount due.
  return typed > 0 ? typed : amountDue();
}

void PaymentMethodController::setTenderView(const QString& name) {
  // Asking for the view that is already open keeps its controller, and closing a closed one does
  // nothing.
  if (m_state.tenderView == name) return;
  m_state.tenderView = name;
  // Later: the old view may be the one whose callback is running.
  if (m_tenderController) m_tenderController->deleteLater();
  // A copy whose gaps are filled from the page's own deps. It is moved into the factory below,
  // while m_deps.tenderViews stays unchanged for the next view.
  TenderViewDeps views = m_deps.tenderViews;
  if (!views.notifier) views.notifier = m_deps.notifier;
  if (!views.store) views.store = m_deps.store;
  if (!views.translator) views.translator = m_deps.translator;
  if (!views.dialogs) views.dialogs = m_deps.dialogs;
  if (!views.env) views.env = m_deps.env;
  if (views.cloudHost.empty()) views.cloudHost = m_deps.cloudHost;
  m_tenderController = makeTenderViewController(
      name, std::move(views), [this](const QVariant& result) { tenderViewPaid(result); },
      [this] { cancelTenderView(); }, this);
  emit tenderViewChanged();
}

void PaymentMethodController::setAmount(double dollars) {
  m_state.setAmount(dollars);
  emit amountChanged();
}

void PaymentMethodController::reapplySystemUi() {
  if (m_deps.systemUi) m_deps.systemUi->reapply();
}

void PaymentMethodController::clearAmount() {
  if (m_state.amountEmpty()) return;
  m_state.clearAmount();
  emit amountChanged();
}

void PaymentMethodController::pressKey(const QVariantMap& key) {
  const VirtualNumberKey k = keyFromVariant(key);
  if (k.isAction(VirtualNumberKey::Action::Backspace)) {
    if (m_state.amountEmpty()) return;
    m_state.amount.backspace();
  } else if (k.isCharacter()) {
    // A refused key (past the cap) still leaves the field as it was.
    const bool typed = m_state.amount.type(*k.text);
    // A refused key on a filled field ends here without a signal. On an empty field it goes on,
    // and the field counts as filled from then.
    if (!typed && !m_state.amountEmpty()) return;
    m_state.empty = false;
  } else {
    return;  // enter and blank keys
  }
  emit amountChanged();
}

void PaymentMethodController::paymentOnClicked(int typeID, std::optional<std::string> ebtType) {
  // Recorded at the tap, before ebtType is moved into the step. Without services this record and
  // the signal below are all that happens.
  m_calls.push_back({typeID, MathUtils::roundDouble(tenderAmount()), ebtType});
  emit paymentStarted(typeID, m_calls.back().amount);
  if (m_completion->hasServices())
    startDetached(m_completion->paymentOnClicked(typeID, std::move(ebtType)), "payment step", m_deps.reporter);
}

QCoro::Task<void> PaymentMethodController::thenPayment(QCoro::Task<void> tap) {
  // Taken before the wait, because this controller may be gone when the tap ends and m_completion
  // could no longer be read.
  QPointer<PaymentCompletion> completion(m_completion.get());
  co_await std::move(tap);
  // The tap is over as soon as the step has started, so the step's end is awaited here.
  if (completion) co_await completion->idle();
}

QCoro::Task<bool> PaymentMethodController::allowed(int typeID) {
  RightsGate* gate = m_deps.gate;
  // Without a gate nothing is allowed, so no tender can be paid.
  if (!gate) co_return false;
  const Authorisation a = co_await gate->allowPayment(typeID);
  // Permission alone is not enough: the answer must also name who authorised it.
  co_return a.allowed && a.authorisedBy.has_value();
}

// ---- the taps

void PaymentMethodController::tapPayCash() {
  // The guard gets a function and not a task. A QCoro task starts running as soon as it is made,
  // so the work would begin before the guard could turn the tap away.
  m_guard.trigger([this] { return thenPayment(runCash(std::nullopt)); }, "pay cash");
}
void PaymentMethodController::tapCashDiscount() {
  m_guard.trigger([this] { return thenPayment(runCashDiscount()); }, "cash discount");
}
void PaymentMethodController::tapQuickCash(qint64 dollars) {
  m_guard.trigger([this, dollars] { return thenPayment(runCash(double(dollars))); }, "quick cash");
}
void PaymentMethodController::tapTender(int typeID) {
  m_guard.trigger([this, typeID] { return thenPayment(runTender(typeID)); }, "payment tender");
}
void PaymentMethodController::tenderViewPaid(const QVariant& result) {
  m_guard.trigger([this, result] { return thenPayment(runTenderView(result)); }, "tender view payment");
}
void PaymentMethodController::cancelTenderView() { setTenderView(QString()); }

// This and the four methods below run the same coroutines as the taps above, but the caller can
// await them and gets the guard's answer.
QCoro::Task<bool> PaymentMethodController::payCash() {
  return m_guard.run([this] { return thenPayment(runCash(std::nullopt)); });
}
QCoro::Task<bool> PaymentMethodController::cashDiscount() {
  return m_guard.run([this] { return thenPayment(runCashDiscount()); });
}
QCoro::Task<bool> PaymentMethodController::quickCashTap(std::int64_t dollars) {
  return m_guard.run([this, dollars] { return thenPayment(runCash(double(dollars))); });
}
QCoro::Task<bool> PaymentMethodController::tender(int typeID) {
  return m_guard.run([this, typeID] { return thenPayment(runTender(typeID)); });
}
QCoro::Task<bool> PaymentMethodController::tenderViewPay(QVariant result) {
  return m_guard.run([this, result] { return thenPayment(runTenderView(result)); });
}

// Pay cash and the quick-cash amounts: the right of tender 1, then the
// amount (when the button names one) and the payment.
QCoro::Task<void> PaymentMethodController::runCash(std::optional<double> fieldAmount) {
  QPointer<PaymentMethodController> self(this);
  const bool granted = co_await allowed(1);
  if (!self || !granted) co_return;
  // Set only once the right is granted, so a refused quick-cash tap leaves the typed amount alone.
  // The payment step reads the amount from this field.
  if (fieldAmount) setAmount(*fieldAmount);
  paymentOnClicked(1);
}

QCoro::Task<void> PaymentMethodController::runCashDiscount() {
  QPointer<PaymentMethodController> self(this);
  const bool granted = co_await allowed(1);
  if (!self || !granted) co_return;
  const auto o = order();
  if (!o) co_return;
  // The same sum as in cashDiscountText(), taken from the order as it is after the rights
  // question.
  setAmount(MathUtils::fromCents(MathUtils::toCents(o->balanceAmount) - MathUtils::toCents(discount())));
  paymentOnClicked(1);
}

QCoro::Task<void> PaymentMethodController::runTender(int typeID) {
  QPointer<PaymentMethodController> self(this);
  // Worked out at the tap, before anything is asked.
  const double amount = tenderAmount();
  const double due = amountDue();
  const bool granted = co_await allowed(typeID);
  if (!self || !granted) co_return;
  // Closes the open view only after the right is granted. It also makes a second tap on the same
  // tender start a fresh view, since setTenderView() ignores a name that is already set.
  setTenderView(QString());
  // View tenders only open their view here and pay later through tenderViewPaid(). Tenders that
  // ask in a dialog pay within this tap, and the rest pay at once.
  switch (typeID) {
    case 2: setTenderView(QStringLiteral("voucher")); break;
    case 4: setTenderView(QStringLiteral("certificate")); break;
    case 6: setTenderView(QStringLiteral("coupon")); break;
    case 12: setTenderView(QStringLiteral("ebt")); break;
    case 5: co_await giftCard(); break;
    // The dialog gets the smaller amount: with 18.00 due and 20.00 typed it is given 18.00.
    case 7: co_await comp(std::min(due, amount)); break;
    case 8: co_await thirdParty(amount); break;
    case 9: co_await membership(amount); break;
    case 10: co_await houseAccount(); break;
    default: paymentOnClicked(typeID); break;  // cash, card, Citcon and any other id
  }
}

QCoro::Task<void> PaymentMethodController::giftCard() {
  QPointer<PaymentMethodController> self(this);
  PaymentMethodDialogs* dialogs = m_deps.dialogs;
  if (!dialogs || !m_deps.inputs) co_return;
  const std::optional<QString> number = co_await dialogs->giftCardNumber(trKey("payment.enterGiftCard"));
  // A closed dialog and an empty number both end the tender without a payment.
  if (!self || !number || number->isEmpty()) co_return;
  // paymentOnClicked() carries only the type and the EBT type, so the number has to be in the
  // shared inputs before the call.
  m_deps.inputs->giftCardNumber.set(number->toStdString());
  paymentOnClicked(5);
}

QCoro::Task<void> PaymentMethodController::comp(double amount) {
  QPointer<PaymentMethodController> self(this);
  PaymentMethodDialogs* dialogs = m_deps.dialogs;
  TenderInputs* inputs = m_deps.inputs;
  if (!dialogs || !inputs) co_return;
  // Only a reason confirmed in this opening comps the check.
  inputs->compNote.set(std::string());
  co_await dialogs->compReason(amount, *inputs);
  if (!self) co_return;
  reapplySystemUi();
  // The dialog returns nothing; the note it leaves in the inputs is its answer, and an empty one
  // means no payment.
  if (!m_deps.inputs->compNote.value().empty()) paymentOnClicked(7);
}

QCoro::Task<void> PaymentMethodController::thirdParty(double amount) {
  QPointer<PaymentMethodController> self(this);
  PaymentMethodDialogs* dialogs = m_deps.dialogs;
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  if (!dialogs || !m_deps.inputs) co_return;
  // One entry per custom type, unnamed ones included, because the chosen index is applied to this
  // same list. It is built before the wait, so store data that changes meanwhile cannot shift the
  // index.
  QStringList names;
  if (data)
    for (const CustomPaymentType& t : data->paymentTypesCustom)
      names << (t.name && !t.name->empty() ? QString::fromStdString(*t.name) : QStringLiteral("N/A"));
  const std::optional<int> chosen = co_await dialogs->choose(methodMoney(amount), names);
  // Without store data the list is empty, and any index is out of range.
  if (!self || !chosen || *chosen < 0 || *chosen >= names.size()) co_return;
  m_deps.inputs->thirdPartyAccount.set(names.at(*chosen).toStdString());
  paymentOnClicked(8);
}

QCoro::Task<void> PaymentMethodController::membership(double amount) {
  QPointer<PaymentMethodController> self(this);
  PaymentMethodDialogs* dialogs = m_deps.dialogs;
  if (!dialogs || !m_deps.inputs) co_return;
  const std::optional<QString> typed =
      co_await dialogs->text(trKey("payment.membership"), trKey("payment.enterAccountOrPhone"), true);
  if (!self) co_return;
  reapplySystemUi();
  if (!typed || typed->isEmpty()) co_return;
  const std::string search = typed->toStdString();
  // A host given in the deps wins over the default back-office address.
  const std::string host = m_deps.cloudHost.empty() ? backOfficeBaseUrl() : m_deps.cloudHost;
  CloudService cloud(m_deps.env, host, host);
  CloudService::CustomerPtr member;
  try {
    member = co_await cloud.getLoyaltyMember(search);
  } catch (const RequestError&) {
    co_return;  // the cloud client reported it
  } catch (const CloudSetupError&) {
    co_return;  // not sent; logged where it was built
  }
  if (!self) co_return;
  // A customer who is found but has no membership is treated like one who is not found.
  if (!member || !member->customerMembership) {
    m_deps.dialogs->infoAlert("Not a member, please verify the information is correct.");
    co_return;
  }
  const double prepaid = member->customerMembership->prepaidAmt;
  if (MathUtils::toCents(prepaid) <= 0) {
    m_deps.dialogs->infoAlert(
        "Insufficient funds, please reload additional credit or try a different payment method.");
    co_return;
  }
  // With 30.00 to pay and 12.50 prepaid, the alert names 12.50 and the field is set to it, so the
  // step tenders 12.50 and the rest stays due. When the balance covers the amount, the field is
  // left as it was.
  if (MathUtils::toCents(amount) > MathUtils::toCents(prepaid)) {
    m_deps.dialogs->infoAlert("Insufficient funds, Remaining balance of " + MathUtils::currencyFormat(prepaid) +
                              " is Paid.");
    // Only the balance is paid, as the alert says.
    setAmount(prepaid);
  }
  // Passes on what was typed, account or phone, and not a number from the member's record.
  m_deps.inputs->membershipNumber.set(search);
  paymentOnClicked(9);
}

QCoro::Task<void> PaymentMethodController::houseAccount() {
  QPointer<PaymentMethodController> self(this);
  PaymentMethodDialogs* dialogs = m_deps.dialogs;
  if (!dialogs || !m_deps.inputs) co_return;
  const std::optional<QString> typed =
      co_await dialogs->text(trKey("payment.houseAccount"), trKey("payment.enterAccountOrPhone"), false);
  if (!self) co_return;
  reapplySystemUi();
  if (!typed || typed->isEmpty()) co_return;
  // Uses the same input as membership(), so the tender type tells the two apart. Unlike there, the
  // account is not looked up before the payment starts.
  m_deps.inputs->membershipNumber.set(typed->toStdString());
  paymentOnClicked(10);
}

// A tender view's result, by the view that is open; the view closes again
// once the payment has run.
QCoro::Task<void> PaymentMethodController::runTenderView(QVariant result) {
  TenderInputs* inputs = m_deps.inputs;
  // The open view decides which tender is paid; the result itself does not say. Copied here
  // because setTenderView() below changes the state.
  const QString view = m_state.tenderView;
  if (!inputs) co_return;
  if (view == QLatin1String("voucher")) {
    inputs->voucher.set(result.toString().toStdString());
    paymentOnClicked(2);
  } else if (view == QLatin1String("certificate")) {
    std::vector<std::int64_t> ids;
    for (const QVariant& id : result.toList()) ids.push_back(id.toLongLong());
    inputs->certificates.set(std::move(ids));
    paymentOnClicked(4);
  } else if (view == QLatin1String("coupon")) {
    const QVariantMap map = result.toMap();
    Json coupon = Json::object();
    // A key missing from the result is left out of the coupon instead of being sent with a
    // default.
    if (map.contains("couponType")) coupon["couponType"] = map.value("couponType").toString().toStdString();
    if (map.contains("value")) coupon["value"] = map.value("value").toDouble();
    inputs->coupon.set(std::move(coupon));
    paymentOnClicked(6);
  } else if (view == QLatin1String("ebt")) {
    const QVariantMap map = result.toMap();
    // The EBT amount goes through the amount field, where the payment step reads it.
    setAmount(map.value("ebtAmount").toDouble());
    const QVariant type = map.value("ebtType");
    paymentOnClicked(12, type.isValid() ? std::optional<std::string>(type.toString().toStdString()) : std::nullopt);
  } else {
    // With no view open, or one not handled above, the result is dropped and nothing is paid.
    co_return;
  }
  // paymentOnClicked() only starts the step, so the view can close while the charge still waits
  // for its reply. The result is already in the inputs, and the step's own call to close the view
  // then finds nothing to do.
  setTenderView(QString());
}

}  // namespace kelth
