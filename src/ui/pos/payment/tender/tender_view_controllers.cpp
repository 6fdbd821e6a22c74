/*
 * Runs the voucher, certificate, coupon and EBT payment views: each combines the current order
 * with its own entry, shows the result as text, and ends by calling the pay callback or the cancel
 * callback. What pay receives depends on the view: a voucher number, a list of certificate ids, or
 * a map for coupon and EBT. The order is read from the notifier whenever it is needed, and sums of
 * money are added in whole cents to keep rounding drift out. Work that waits for a dialog or a
 * server checks afterwards that the view still exists, or touches only copies.
 * `makeTenderViewController` chooses the class by view name.
 */
#include "ui/pos/payment/tender/tender_view_controllers.h"

#include <QVariantMap>

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "api/api_service.h"
#include "core/date_time.h"
#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/notifier/payment_notifier.h"
#include "payments/terminal/payment_terminal_api.h"
#include "records/catalog/menu_item.h"
#include "records/order/order.h"
#include "records/order/order_detail.h"
#include "records/order/order_seat.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/stored_records.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_service.h"
#include "services/store/store_data.h"
#include "ui/controls/number_keys.h"
#include "ui/pos/payment/method/payment_method_controller.h"

namespace kelth {

namespace {

QString money(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

}  // namespace

// ---- shared --------------------------------------------------------------

TenderViewBase::TenderViewBase(TenderViewDeps deps, TenderPay pay, TenderCancel cancel, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_pay(std::move(pay)), m_cancel(std::move(cancel)) {
  // Passes a change of the payment state on as the view's own signal, so that texts such as the
  // balance are read again.
  if (m_deps.notifier) connect(m_deps.notifier, &PaymentNotifier::changed, this, &TenderViewBase::changed);
}

std::shared_ptr<const Order> TenderViewBase::order() const {
  return m_deps.notifier ? m_deps.notifier->value().order : nullptr;
}

// Without an order nothing is owed, so limits measured against the balance come out as zero.
double TenderViewBase::balance() const {
  const auto o = order();
  return o ? o->balanceAmount : 0.0;
}

QString TenderViewBase::trKey(const char* key) const {
  // Without a translator the key itself is shown.
  return m_deps.translator ? QString::fromStdString(m_deps.translator->tr(key)) : QString::fromLatin1(key);
}

QString TenderViewBase::balanceText() const { return money(balance()); }

void TenderViewBase::cancel() {
  if (m_cancel) m_cancel();
}

// ---- voucher -------------------------------------------------------------

VoucherViewController::VoucherViewController(TenderViewDeps deps, TenderPay pay, TenderCancel cancel,
                                             QObject* parent)
    : TenderViewBase(std::move(deps), std::move(pay), std::move(cancel), parent),
      m_removing(std::make_unique<FutureAction>(m_deps.alerts)) {}

// Each payment is turned into cents before it is added: 10.10 and 20.20 become 1010 + 2020 = 3030
// cents, shown as 30.30.
QString VoucherViewController::voucherAmountText() const {
  std::int64_t cents = 0;
  if (const auto o = order())
    for (const PaymentDetail& p : o->paymentList)
      if (p.paymentType == "voucher") cents = MathUtils::addCents(cents, MathUtils::toCents(p.paidAmount));
  return money(MathUtils::fromCents(cents));
}

QVariantList VoucherViewController::vouchers() const {
  QVariantList rows;
  if (const auto o = order())
    for (const PaymentDetail& p : o->paymentList)
      if (p.paymentType == "voucher")
        rows.push_back(QVariantMap{{"number", QString::fromStdString(p.paymentTypeNote)},
                                   {"amountText", money(p.paidAmount)}});
  return rows;
}

void VoucherViewController::submit(const QString& number) {
  // Only the test ignores surrounding spaces; the number is handed on as typed. A valid number
  // clears an earlier error, and the signal is sent only when the error really changes.
  const QString error = number.trimmed().isEmpty() ? QStringLiteral("kiosk.memberJoinCreate.reuiredField") : QString();
  if (error != m_error) {
    m_error = error;
    emit errorChanged();
  }
  if (error.isEmpty() && m_pay) m_pay(number);
}

void VoucherViewController::remove(const QString& number) {
  // Runs through the guard so that a repeated tap cannot start a second take-back while one is
  // running.
  m_removing->trigger([this, number] { return detail::discardResult(removeVoucher(number)); }, "voucher take-back");
}

// The number is taken by value: a reference parameter could dangle once the coroutine suspends.
QCoro::Task<bool> VoucherViewController::removeVoucher(QString number) {
  PaymentNotifier* notifier = m_deps.notifier;
  if (!notifier) co_return false;
  co_return co_await notifier->removeVoucherPayment(number.toStdString());
}

// ---- certificates --------------------------------------------------------

namespace {

// A missing or non-integer quantity reads as 0, so the entry stays in the table but adds nothing
// to the total or to the ids.
std::int64_t qtyOf(const Json& entry) {
  const auto it = entry.find("qty");
  return it != entry.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

double amtOf(const Json& entry) {
  const auto it = entry.find("amt");
  return it != entry.end() && it->is_number() ? it->get<double>() : 0.0;
}

// Kept apart from any number, so that `resultIds` can skip an entry without a usable id instead of
// paying with a made-up one.
std::optional<std::int64_t> idOf(const Json& entry) {
  const auto it = entry.find("id");
  if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<std::int64_t>();
}

}  // namespace

CertificateViewController::CertificateViewController(TenderViewDeps deps, TenderPay pay, TenderCancel cancel,
                                                     QObject* parent)
    : TenderViewBase(std::move(deps), std::move(pay), std::move(cancel), parent) {
  // The view is built anew with every change of the payment state.
  if (m_deps.notifier) connect(m_deps.notifier, &PaymentNotifier::changed, this, [this] { refetch(); });
  refetch();
}

// The reply replaces the whole list, so quantities entered since the last fetch go with it.
void CertificateViewController::refetch() {
  startDetached(_getCertificates(), "certificate list", m_deps.alerts);
}

QCoro::Task<void> CertificateViewController::_getCertificates() {
  QPointer<CertificateViewController> self(this);
  // Fetches can overlap, and only the newest may write its list. If fetch 1 answers after fetch 2
  // has begun, it finds `m_fetch` at 2 and drops its result.
  const int fetch = ++m_fetch;
  if (!m_deps.env) co_return;
  const std::string host = m_deps.cloudHost.empty() ? backOfficeBaseUrl() : m_deps.cloudHost;
  const CloudService cloud(m_deps.env, host, host);
  std::vector<Json> list;
  try {
    list = co_await cloud.getCertificates();
  } catch (const RequestError&) {
    // Shown by the client already; the table stays empty.
  }
  // The view is tested first because `m_fetch` belongs to it. A failed request gets here too, with
  // an empty list that replaces the old rows.
  if (!self || fetch != m_fetch) co_return;
  m_list = std::move(list);
  emit listChanged();
}

// An entry counts as quantity times face value: 3 at 12.50 add 3750 cents.
double CertificateViewController::certificateTotal() const {
  std::int64_t cents = 0;
  for (const Json& e : m_list)
    cents = MathUtils::addCents(cents, MathUtils::toCents(static_cast<double>(qtyOf(e)) * amtOf(e)));
  return MathUtils::fromCents(cents);
}

QString CertificateViewController::certificateTotalText() const { return money(certificateTotal()); }

QVariantList CertificateViewController::rows() const {
  QVariantList rows;
  for (const Json& e : m_list) {
    const auto name = e.find("name");
    rows.push_back(QVariantMap{
        {"name", name != e.end() && name->is_string() ? QString::fromStdString(name->get<std::string>()) : QString()},
        {"amountText", money(amtOf(e))},
        {"quantity", static_cast<qlonglong>(qtyOf(e))}});
  }
  return rows;
}

// An id is repeated once for each certificate used: quantity 2 of id 7 and quantity 1 of id 9 give
// 7, 7, 9. A quantity of zero or less gives none.
QVariantList CertificateViewController::resultIds() const {
  QVariantList ids;
  for (const Json& e : m_list) {
    const auto id = idOf(e);
    if (!id) continue;
    // The cap bounds the loop even for a quantity that came with the fetched list and never passed
    // the check in `_inputQuantityDialog`.
    const std::int64_t qty = std::min(qtyOf(e), kMaxCertificates);
    for (std::int64_t i = 0; i < qty; ++i) ids.push_back(static_cast<qlonglong>(*id));
  }
  return ids;
}

namespace {

// The first entry with the same id as `list[row]`.
Json* sameId(std::vector<Json>& list, int row) {
  if (row < 0 || row >= static_cast<int>(list.size())) return nullptr;
  const Json id = list[row].value("id", Json());
  for (Json& e : list)
    if (e.value("id", Json()) == id) return &e;
  return nullptr;
}

}  // namespace

// How many certificates of this id the check can still take once the value of the other entries is
// set aside. The quantity already entered for this id is left out, because the new one will
// replace it.
std::int64_t CertificateViewController::mostUsable(const Json& id) const {
  std::int64_t others = 0;
  double face = 0;
  for (const Json& e : m_list) {
    if (e.value("id", Json()) == id) {
      // The face value comes from the first entry of this id that has one.
      if (face == 0) face = amtOf(e);
      continue;
    }
    others = MathUtils::addCents(others, MathUtils::toCents(static_cast<double>(qtyOf(e)) * amtOf(e)));
  }
  const std::int64_t faceCents = MathUtils::toCents(face);
  // A certificate of no value has nothing to measure against.
  if (faceCents <= 0) return kMaxCertificates;
  // Dividing by the face value rounds up. With a balance of 50.00, others worth 20.00 and a face
  // value of 12.00, 3000 cents are left and (3000 + 1199) / 1200 gives 3, the third being used in
  // part.
  const std::int64_t left = MathUtils::toCents(balance()) - others;
  // The other entries already cover the check, so 0 is the only quantity still accepted.
  if (left <= 0) return 0;
  // The last one may be used in part.
  return std::min((left + faceCents - 1) / faceCents, kMaxCertificates);
}

QCoro::Task<void> CertificateViewController::_inputQuantityDialog(int row) {
  QPointer<CertificateViewController> self(this);
  PaymentMethodDialogs* dialogs = m_deps.dialogs;
  if (!dialogs || row < 0 || row >= static_cast<int>(m_list.size())) co_return;
  // The id is copied because the list may be replaced while the question is open, and a reference
  // into it would not survive that.
  const Json id = m_list[row].value("id", Json());
  const int fetch = m_fetch;
  const std::optional<double> qty = co_await dialogs->number(trKey("enterQuantity"), QStringLiteral("int"));
  // A fresh list came meanwhile: the entry asked about is gone.
  if (!self || !qty || fetch != m_fetch) co_return;
  // Refused before any list is built: a typed billion would build a billion ids.
  const std::int64_t most = mostUsable(id);
  // Written as a negation so that NaN is refused as well. The comparison is made on doubles,
  // before the cast below, since casting a value too large for the integer is undefined. A
  // fraction that passes is cut off by the cast.
  if (!(*qty >= 0) || *qty > double(most)) {
    if (m_deps.alerts)
      m_deps.alerts->showFailedAlert(
          m_deps.translator ? m_deps.translator->tr("payment.certificateQuantityTooMany",
                                                    {{"count", std::to_string(most)}})
                            : std::string("payment.certificateQuantityTooMany"));
    co_return;
  }
  for (Json& e : m_list)
    if (e.value("id", Json()) == id) {
      e["qty"] = static_cast<std::int64_t>(*qty);
      break;
    }
  emit listChanged();
}

void CertificateViewController::inputQuantity(int row) {
  startDetached(_inputQuantityDialog(row), "certificate quantity", m_deps.alerts);
}

// The entry stays in the table; with quantity 0 it adds no ids and leaves more of the balance to
// the others.
void CertificateViewController::_clearOnClicked(int row) {
  Json* e = sameId(m_list, row);
  if (!e) return;
  (*e)["qty"] = 0;
  emit listChanged();
}

void CertificateViewController::okOnClicked() {
  const QVariantList ids = resultIds();
  // With no certificate in use, OK neither pays nor closes the view.
  if (!ids.isEmpty() && m_pay) m_pay(ids);
}

// ---- coupon --------------------------------------------------------------

namespace {
// The same numbers serve both modes: percentages in one, whole dollars in the other.
constexpr int kSuggestions[] = {5, 10, 15, 20, 25, 30, 35, 40};
}

CouponViewController::CouponViewController(TenderViewDeps deps, TenderPay pay, TenderCancel cancel, QObject* parent)
    : TenderViewBase(std::move(deps), std::move(pay), std::move(cancel), parent) {}

QString CouponViewController::entryText() const {
  if (m_byAmount) return QString::fromStdString(m_amount.text());
  return QString::number(m_percent) + QStringLiteral(" %");
}

double CouponViewController::entryValue() const {
  return m_byAmount ? m_amount.value() : static_cast<double>(m_percent);
}

QVariantList CouponViewController::suggestions() const {
  QVariantList list;
  for (const int n : kSuggestions)
    list.push_back(QVariantMap{{"value", n},
                               {"text", m_byAmount ? money(n) : QString::number(n) + QStringLiteral(" %")}});
  return list;
}

void CouponViewController::setByAmount(bool on) {
  // A switch, even to the mode shown, starts a new entry.
  m_byAmount = on;
  m_amount = NumberEntry::cents();
  m_percent = 0;
  emit entryChanged();
}

void CouponViewController::_numberPadOnClicked(const QVariantMap& key) {
  const VirtualNumberKey k = keyFromVariant(key);
  // Backspace takes the last digit: 25 % becomes 2 %, then 0 %.
  if (k.isAction(VirtualNumberKey::Action::Backspace)) {
    // By percentage the digit goes with its " %".
    if (m_byAmount) m_amount.backspace();
    else m_percent /= 10;
  } else if (k.isCharacter()) {
    if (m_byAmount) {
      // Nothing has changed then, so no signal is sent.
      if (!m_amount.type(*k.text)) return;  // past the cap: refused
    } else {
      // A key may carry more than one digit, and they are applied one after the other.
      for (const char c : *k.text) {
        if (c < '0' || c > '9') return;
        m_percent = m_percent * 10 + (c - '0');
        // 100 itself can be typed, anything above falls to 99: after 15, a 7 makes 157 and the
        // entry shows 99 %.
        if (m_percent > 100) m_percent = 99;
      }
    }
  } else {
    return;
  }
  emit entryChanged();
}

void CouponViewController::_suggestionOnClicked(int n) {
  // The amount entry counts in cents, so the suggestion 15 goes in as "1500".
  if (m_byAmount) m_amount.setText(std::to_string(static_cast<std::int64_t>(n) * 100));
  else m_percent = std::clamp(n, 0, 100);
  emit entryChanged();
}

void CouponViewController::_enterOnClicked() {
  const double value = entryValue();
  // Enter on an empty entry leaves the view as cancel does, and so does a value that is not a
  // number.
  if (!(value > 0)) {
    cancel();
    return;
  }
  if (!m_pay) return;
  // An amount is passed in dollars, a percentage as a fraction: 15 % goes out as 0.15.
  if (m_byAmount) m_pay(QVariantMap{{"couponType", "Amount"}, {"value", value}});
  else m_pay(QVariantMap{{"couponType", "Percent"}, {"value", value / 100.0}});
}

// ---- EBT -----------------------------------------------------------------

EbtViewController::EbtViewController(TenderViewDeps deps, TenderPay pay, TenderCancel cancel, QObject* parent)
    : TenderViewBase(std::move(deps), std::move(pay), std::move(cancel), parent) {
  if (m_deps.notifier) connect(m_deps.notifier, &PaymentNotifier::changed, this, [this] { regroup(); });
  // The groups have to be built before the amount is set, because `fullAmount` reads the food
  // total.
  regroup();
  m_amount = fullAmount();
}


// Sorts the order's lines into food-benefit items and others by the flag of their menu item,
// starting from empty groups each time so that no line is counted twice. The amount to pay is left
// as it is.
void EbtViewController::regroup() {
  m_food = {};
  m_other = {};
  // Built once so that a line needs only a lookup instead of a search through the menu. `emplace`
  // keeps the first item when an id occurs twice. Without a store it stays empty, and so do both
  // groups.
  std::unordered_map<std::int64_t, std::optional<bool>> flags;
  if (m_deps.store)
    for (const auto& item : m_deps.store->storeMenuItems())
      if (item && item->id) flags.emplace(*item->id, item->isFoodStampItem);
  if (const auto o = order())
    for (const auto& seat : o->seatList) {
      if (!seat) continue;
      for (const auto& line : seat->detailsList) {
        if (!line) continue;
        const auto it = flags.find(line->menuItemID);
        // An unknown item, or one without the flag, is in neither group.
        if (it == flags.end() || !it->second) continue;
        Group& g = *it->second ? m_food : m_other;
        // Counts pieces rather than lines: one line of three adds 3.
        g.count += line->quantity;
        // Tax is taken out of the group's total: a line of 10.80 that includes 0.80 tax adds 1000
        // cents. A missing amount counts as 0.
        g.totalCents = MathUtils::addCents(
            g.totalCents, MathUtils::toCents(line->totalAmount.value_or(0.0) - line->taxAmount.value_or(0.0)));
        const QString name = m_deps.lookup
                                 ? QString::fromStdString(line->getName(*m_deps.lookup, m_deps.nameLanguage))
                                 : QString();
        g.lines.push_back(QVariantMap{{"quantity", static_cast<qlonglong>(line->quantity)},
                                      {"name", name},
                                      {"amountText", money(line->subtotalAmount)}});
      }
    }
  emit changed();
}

double EbtViewController::foodTotal() const { return MathUtils::fromCents(m_food.totalCents); }

// The food benefit never charges more than the check still owes.
double EbtViewController::fullAmount() const {
  // Cash may pay the whole balance, whatever the items. Food is limited to the smaller of the two:
  // with 32.00 of food items and 20.00 still owed it is 20.00.
  if (m_type == QLatin1String("cash")) return balance();
  return MathUtils::fromCents(std::min(m_food.totalCents, MathUtils::toCents(balance())));
}

QString EbtViewController::ebtAmountText() const { return money(m_amount); }
// Compared in cents, so an amount too small to make one cent cannot be paid.
bool EbtViewController::canPay() const { return MathUtils::toCents(m_amount) > 0; }

QString EbtViewController::totalText() const {
  const auto o = order();
  return money(o ? o->totalAmount : 0.0);
}

QString EbtViewController::foodTitle() const {
  return trKey("payment.ebtPage.stampItems") + QStringLiteral(" (") + QString::number(m_food.count) + ')';
}
QString EbtViewController::otherTitle() const {
  return trKey("payment.ebtPage.otherItems") + QStringLiteral(" (") + QString::number(m_other.count) + ')';
}
QString EbtViewController::foodTotalText() const {
  return trKey("payment.ebtPage.itemTotal") + QStringLiteral(": ") + money(foodTotal());
}
QString EbtViewController::otherTotalText() const {
  return trKey("payment.ebtPage.itemTotal") + QStringLiteral(": ") + money(MathUtils::fromCents(m_other.totalCents));
}

void EbtViewController::setBenefit(const QString& type) {
  // Any other type is ignored. A valid one, even the one already chosen, discards a typed amount
  // and starts from the full amount again.
  if (type != QLatin1String("food") && type != QLatin1String("cash")) return;
  m_type = type;
  m_amount = fullAmount();
  emit changed();
}

void EbtViewController::enterAmount() { startDetached(amountEntry(), "EBT amount entry", m_deps.alerts); }

QCoro::Task<void> EbtViewController::amountEntry() {
  QPointer<EbtViewController> self(this);
  PaymentMethodDialogs* dialogs = m_deps.dialogs;
  if (!dialogs) co_return;
  const std::optional<double> typed =
      co_await dialogs->number(trKey("payment.ebtPage.enterAmount"), QStringLiteral("money"));
  // Leaving the question changes nothing. With 20.00 shown, typing 12.00 gives 12.00; typing 15.00
  // after that is not lower than 12.00, so the full 20.00 comes back.
  if (!self || !typed) co_return;
  // An entry can only lower the amount; anything else puts the full one back.
  m_amount = MathUtils::toCents(*typed) < MathUtils::toCents(m_amount) ? *typed : fullAmount();
  emit changed();
}

void EbtViewController::pay() {
  if (!canPay() || !m_pay) return;
  m_pay(QVariantMap{{"ebtType", m_type}, {"ebtAmount", m_amount}});
}

void EbtViewController::checkBalance() { startDetached(balanceInquiry(), "EBT balance inquiry", m_deps.alerts); }

// Works on copies only: the view may close while the terminal is asked.
QCoro::Task<void> EbtViewController::balanceInquiry() {
  if (!m_deps.env) co_return;
  // The caller may supply the clock; otherwise the local time is used. Together with the
  // terminal's name it makes the reference for this inquiry.
  const long long micros = m_deps.micros ? m_deps.micros() : DateTime::nowLocal().microsSinceEpoch();
  const std::string reference = PaymentTerminalApi::newReference(micros, m_deps.env->storage->terminalName());
  const StoredRecords::PaymentSettingRead stored = StoredRecords(*m_deps.env->storage).paymentSetting();
  const std::shared_ptr<Dialogs> alerts = m_deps.alerts;
  // A setting that cannot be read is told apart from one that was never stored: the first stops
  // here with a message, the second goes on with an empty terminal type.
  if (stored.unreadable) {
    if (alerts) alerts->showFailedAlert(trKey(TerminalDriver::kSettingUnreadKey).toStdString());
    co_return;
  }
  const std::string terminalType = stored.setting ? stored.setting->terminalType : std::string();
  if (terminalType == "none") co_return;
  // Copied before the wait, because the user can switch benefit meanwhile and the reply must be
  // read for the benefit that was asked about.
  const std::string benefit = m_type.toStdString();
  const PaymentTerminalApi terminal =
      m_deps.terminal ? m_deps.terminal(terminalType) : ApiService(m_deps.env).paymentTerminal(terminalType);
  if (alerts) alerts->showLoading(trKey("kiosk.creditCard.insertCard").toStdString(), MaskType::Black);
  std::optional<EbtBalanceInquiry> result;
  // Stays in place when the terminal gives no result without throwing; an exception replaces it
  // with its own text.
  std::string error = PaymentTerminalApi::kNotSetUp;
  try {
    result = co_await terminal.getEBTBalance(benefit, reference);
  } catch (const std::exception& e) {
    error = e.what();
  }
  // Reached after a failure as well, since the exception is caught above; otherwise the loading
  // display would stay. It comes before the result alerts so that it cannot close one of them.
  if (alerts) alerts->dismiss();
  if (!alerts) co_return;
  if (!result) {
    alerts->showFailedAlert("EBT check balance exception : " + error);
  } else if (result->isSuccess) {
    const double shown = benefit == "cash" ? result->ebtCashBalance : result->ebtFoodBalance;
    alerts->showInfoAlert("EBT balance is " + MathUtils::currencyFormat(shown));
  } else {
    alerts->showFailedAlert(result->message);
  }
}

// An unknown view name gives null, which the caller has to expect. The new controller belongs to
// `parent`, or to the caller when there is none. The arguments are moved in several branches, but
// only one of them runs.
QObject* makeTenderViewController(const QString& view, TenderViewDeps deps, TenderPay pay, TenderCancel cancel,
                                  QObject* parent) {
  if (view == QLatin1String("voucher"))
    return new VoucherViewController(std::move(deps), std::move(pay), std::move(cancel), parent);
  if (view == QLatin1String("certificate"))
    return new CertificateViewController(std::move(deps), std::move(pay), std::move(cancel), parent);
  if (view == QLatin1String("coupon"))
    return new CouponViewController(std::move(deps), std::move(pay), std::move(cancel), parent);
  if (view == QLatin1String("ebt"))
    return new EbtViewController(std::move(deps), std::move(pay), std::move(cancel), parent);
  return nullptr;
}

}  // namespace kelth
