/*
 * Runs the payment page of one card order: it keeps the typed amount in cents, checks each tender,
 * and takes over the order the service returns. A tap goes through m_guard to run, which turns
 * away what may not be paid and asks the right, then to handlePayment, which picks the service
 * call. A returned order replaces m_order and its balance becomes the new amount; a paid one goes
 * on to the completion. Coroutines here hold a QPointer to the page and check it after a wait
 * before touching members again.
 */
#include "ui/pos/payment/card_order/card_payment_page.h"

#include <QDateTime>

#include <algorithm>

#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "api/credit_card_api.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/card_order/card_order_service.h"
#include "payments/terminal/payment_terminal_api.h"
#include "records/catalog/data.h"
#include "records/customer/customer.h"
#include "records/payment/payment_type_sort.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/wire/payment_response.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_error.h"
#include "services/cloud/cloud_service.h"
#include "services/staff/rights_gate.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/pos/payment/card_order/card_order_rows.h"
#include "ui/pos/payment/card_payment_dialogs.h"

namespace kelth {

namespace {

// Past this the amount stops, so that no digit overflows it.
constexpr std::int64_t kMaxCents = 999'999'999;

QString money(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

}  // namespace

CardPaymentPageController::CardPaymentPageController(CardPaymentPageDeps deps, CardOrder order, QObject* parent)
    : QObject(parent),
      m_deps(std::move(deps)),
      m_order(std::move(order)),
      m_scope(m_deps.host),
      m_coupon(std::make_unique<CardCouponEntry>()),
      m_guard(std::make_unique<FutureAction>(m_deps.reporter)) {
  m_cents = MathUtils::toCents(m_order.balanceAmount);
  // Dialogs handed in are used as they are; otherwise they are built on m_scope, which must
  // therefore exist first and is closed with the page.
  m_dialogs = m_deps.dialogs ? m_deps.dialogs
                             : makeBodyCardPaymentDialogs(&m_scope, m_deps.alerts, m_deps.store, m_deps.translator);
  if (m_deps.completion) m_completion = std::make_unique<CardOrderCompletion>(m_deps.completion(&m_scope));
  connect(m_coupon.get(), &CardCouponEntry::entered, this, [this](bool isPercentage, double value) {
    // Uses the same guard as the tender taps, so a coupon cannot start while another payment is
    // running.
    m_guard->trigger([this, c = CouponPaymentResponse{isPercentage, value}] { return run(QStringLiteral("coupon"), c); },
                     "card-order coupon");
  });
  // One reference serves until a card sale is approved or recorded; a failed try goes out again
  // under the same one.
  m_reference = generateNewTimestamp();
}

// The destructor's body runs before the members are destroyed, so whatever closing the dialogs
// sets off still finds them in place.
CardPaymentPageController::~CardPaymentPageController() { m_scope.closeAll(); }

QString CardPaymentPageController::text(const char* key, const char* english) const {
  if (!m_deps.translator) return QString::fromUtf8(english);
  const std::string t = m_deps.translator->tr(key);
  // A translator that gives the key back has no text for it, and the English is used: an
  // untranslated "note" shows as "Note".
  return QString::fromStdString(t == key ? std::string(english) : t);
}

// ---- the page state

double CardPaymentPageController::tenderedAmount() const { return MathUtils::fromCents(m_cents); }

double CardPaymentPageController::cappedAmount() const {
  return MathUtils::fromCents(std::min(m_cents, MathUtils::toCents(m_order.balanceAmount)));
}

void CardPaymentPageController::setTenderedValue(double amount) {
  m_cents = std::min(MathUtils::toCents(amount), kMaxCents);
  // Marks the amount as a suggestion: the next digit typed replaces it instead of being added
  // behind it.
  m_fresh = true;
  emit stateChanged();
}

// Digits enter from the right as cents. With a fresh 23.40 shown, typing 5 gives 0.05 and then 0
// gives 0.50. A digit that would pass kMaxCents is dropped and the amount stays as it was.
void CardPaymentPageController::appendToTenderedValue(int digit) {
  digit = std::clamp(digit, 0, 9);
  if (m_fresh) {
    m_cents = digit;
    m_fresh = false;
  } else if (m_cents <= (kMaxCents - digit) / 10) {
    m_cents = m_cents * 10 + digit;
  }
  emit stateChanged();
}

void CardPaymentPageController::popFromTenderedValue() {
  m_cents /= 10;
  // Deleting edits the amount shown, so the next digit is added to it: 23.40 becomes 2.34, and a 5
  // then makes 23.45.
  m_fresh = false;
  emit stateChanged();
}

void CardPaymentPageController::setPaymentState(const QString& state) {
  // Cleared only on entering from another state, so setting "coupon" again keeps what was typed.
  if (state == QLatin1String("coupon") && m_state != state) m_coupon->reset();
  m_state = state;
  emit stateChanged();
}

QString CardPaymentPageController::getPaymentStateView() const {
  return m_state == QLatin1String("coupon") ? QStringLiteral("coupon") : QStringLiteral("amount");
}

// Drops the first digit, takes the next twelve and writes them in upper-case hexadecimal:
// 1700000000123456 gives 700000000123, then "A2FB40587B". With sixteen digits the last three are
// cut off, so two calls within one millisecond give the same reference.
std::string CardPaymentPageController::referenceOf(std::int64_t micros) {
  const std::string digits = std::to_string(micros);
  const std::string part = digits.size() > 1 ? digits.substr(1, 12) : std::string("0");
  return QString::number(std::stoll(part), 16).toUpper().toStdString();
}

std::string CardPaymentPageController::generateNewTimestamp() const {
  const std::int64_t micros =
      m_deps.microsClock ? m_deps.microsClock() : QDateTime::currentMSecsSinceEpoch() * 1000;
  return referenceOf(micros);
}

// ---- the texts

QString CardPaymentPageController::tenderedText() const { return money(tenderedAmount()); }
QString CardPaymentPageController::totalText() const { return money(m_order.totalAmount); }
QString CardPaymentPageController::balanceText() const { return money(m_order.balanceAmount); }
QVariantList CardPaymentPageController::lines() const { return detailRowsForQml(cardOrderDetailRows(m_order)); }
QVariantList CardPaymentPageController::totals() const { return totalRowsForQml(cardOrderTotalRows(m_order)); }

QVariantList CardPaymentPageController::tenderButtons() const {
  QVariantList out;
  // Reads only what the store has cached; without it the row is empty until the buttons are read
  // again.
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  if (!data) return out;
  for (const CardTenderButton& b : cardTenderButtons(data->paymentTypesBranch))
    out.push_back(QVariantMap{{"name", b.name}, {"glyph", b.glyph}, {"word", b.word}});
  return out;
}

QVariantList CardPaymentPageController::quickCash() const {
  QVariantList out;
  for (double amount : cardQuickCashAmounts(m_order.balanceAmount))
    out.push_back(QVariantMap{{"label", money(amount)}, {"value", amount}});
  return out;
}

// ---- the taps

void CardPaymentPageController::tapTender(const QString& word) {
  m_guard->trigger([this, word] { return run(word, std::nullopt); }, "card-order tender");
}

void CardPaymentPageController::tapKey(const QString& keyText) {
  for (int digit : keyDigits(keyText)) appendToTenderedValue(digit);
}

void CardPaymentPageController::tapPayCash() { tapTender(QStringLiteral("cash")); }

void CardPaymentPageController::tapQuickCash(double amount) {
  // Checked before the amount is set. Otherwise a tap during a running payment would change the
  // amount while its own cash payment was turned away by the guard.
  if (m_guard->busy()) return;
  setTenderedValue(amount);
  tapTender(QStringLiteral("cash"));
}

void CardPaymentPageController::tapAddTips() {
  m_guard->trigger([this] { return promptTip(); }, "card-order tips");
}

// The awaitable form of tapTender, under the same guard; it can also carry a coupon result.
QCoro::Task<bool> CardPaymentPageController::pay(QString word, std::optional<CouponPaymentResponse> coupon) {
  return m_guard->run([this, word, coupon] { return run(word, coupon); });
}

QCoro::Task<bool> CardPaymentPageController::tip() {
  return m_guard->run([this] { return promptTip(); });
}

// ---- the tenders

QCoro::Task<bool> CardPaymentPageController::allowed(int typeId) {
  RightsGate* gate = m_deps.gate;
  // Without a gate, or for a word that has no right, the answer is no. A granted right must also
  // name who authorised it.
  if (!gate || typeId == 0) co_return false;
  const Authorisation a = co_await gate->allowPayment(typeId);
  co_return a.allowed && a.authorisedBy.has_value();
}

// The state swaps need no right: they pay nothing. The coupon entry's result
// pays under the right asked when its button opened it.
QCoro::Task<void> CardPaymentPageController::run(QString word, std::optional<CouponPaymentResponse> coupon) {
  QPointer<CardPaymentPageController> self(this);
  const bool couponState = m_state == QLatin1String("coupon");
  // The entry is already open and this tap brings no result, so there is nothing to do.
  if (word == QLatin1String("coupon") && couponState && !coupon) co_return;
  // Another tender tapped over the coupon entry only closes it; a second tap is needed to pay.
  // Cash is let through.
  if (couponState && word != QLatin1String("cash") && word != QLatin1String("coupon")) {
    setPaymentState(QStringLiteral("cash"));
    co_return;
  }
  if (cardTenderTypeId(word) == 0) co_return;
  // A further sale on a paid card order would charge the guest twice.
  if (m_order.orderStatus == "paid") {
    if (m_completion) {
      // A completion left pending is taken up again; otherwise it is started for the order as it
      // stands. Either way no payment is made.
      if (m_completion->pending())
        co_await m_completion->retry();
      else
        co_await m_completion->complete(m_order);
    }
    co_return;
  }
  // An approved card sale waiting to be recorded is this card order's
  // payment: only recording it (the card tender) is offered.
  if (word != QLatin1String("credit") && m_deps.cardOrders && m_order.id &&
      m_deps.cardOrders->hasPendingApproval(*m_order.id)) {
    m_dialogs->failedAlert(text("payment.cardApprovedNotRecorded",
                                "The card was approved but not recorded. Take the card payment again to record it.")
                               .toStdString());
    co_return;
  }
  if (!(word == QLatin1String("coupon") && coupon)) {
    const bool granted = co_await allowed(cardTenderTypeId(word));
    // The page may have gone while the right was being asked, so self is tested before anything
    // else is used.
    if (!self || !granted) co_return;
  }
  co_await handlePayment(word, coupon);
}

// Each branch leaves order null when nothing was paid, whether the prompt was cancelled, the
// service is not there or only the state changed. The code after the try then leaves the order and
// the typed amount alone.
QCoro::Task<void> CardPaymentPageController::handlePayment(QString word, std::optional<CouponPaymentResponse> coupon) {
  QPointer<CardPaymentPageController> self(this);
  CardOrderService* cards = m_deps.cardOrders;
  const double tendered = tenderedAmount();
  const double capped = cappedAmount();
  const bool cashState = m_state != QLatin1String("coupon");
  std::shared_ptr<CardOrder> order;
  try {
    if (word == QLatin1String("cash")) {
      // Cash gets the full typed amount, even above the balance: 30.00 on 23.40 due is passed as
      // 30.00.
      if (cards) order = co_await cards->payCardOrderCash(tendered);
    } else if (word == QLatin1String("coupon")) {
      // Coupons take two rounds: the first opens the entry, and the second brings its result and
      // pays. A RequestError skips the swap back, so the entry stays open with its value for
      // another try.
      if (!cashState && coupon) {
        if (cards) order = co_await cards->PayCardOrderCoupon(*coupon);
        if (!self) co_return;
        setPaymentState(QStringLiteral("cash"));
      } else if (cashState) {
        setPaymentState(QStringLiteral("coupon"));
      }
    } else if (!cashState) {
      setPaymentState(QStringLiteral("cash"));
    } else if (word == QLatin1String("citcon")) {
      if (cards) order = co_await cards->payCardOrderCitcon(tendered);
    } else if (word == QLatin1String("credit")) {
      order = co_await cardSale();
    } else if (word == QLatin1String("gift card")) {
      const std::optional<QString> number = co_await showGiftCardDialog();
      if (!self) co_return;
      // An empty number counts as cancelled. The house comp reason below may be empty and still
      // pays.
      if (number && !number->isEmpty() && cards)
        order = co_await cards->payCardOrderGiftCard(number->toStdString(), capped);
    } else if (word == QLatin1String("house comp")) {
      const std::optional<QString> reason = co_await showHouseCompDialog(capped);
      if (!self) co_return;
      if (reason && cards) order = co_await cards->payCardOrderHouseComp(reason->toStdString(), capped);
    } else if (word == QLatin1String("membership")) {
      // Starts at the capped amount; the membership prompt lowers it when the member's prepaid
      // balance is smaller.
      double paid = capped;
      const std::optional<std::string> customer = co_await showMembershipDialog(capped, &paid);
      if (!self) co_return;
      if (customer && cards) {
        const auto& staff = m_deps.staff ? m_deps.staff->staff() : std::optional<Staff>();
        // The service call needs a staff id, so without one the payment stops here with an alert.
        if (!staff || !staff->id) {
          m_dialogs->failedAlert(text("cardOrderPayment.noStaff", "No staff member is signed in.").toStdString());
        } else {
          order = co_await cards->payCardOrderMembership(*staff->id, *customer, paid);
        }
      }
    } else if (word == QLatin1String("third party account")) {
      const std::optional<QString> account = co_await show3rdPartyDialog(capped);
      if (!self) co_return;
      if (account && cards) order = co_await cards->payCardOrder3rdParty(account->toStdString(), capped);
    }
  } catch (const RequestError&) {
    co_return;  // the interceptor reported it
  }
  if (!self || !order) co_return;
  takeOrder(order);
  // A part payment ends before this: the page stays open with the remaining balance as its new
  // amount.
  if (order->orderStatus == "paid" && m_completion) co_await m_completion->complete(*order);
}

void CardPaymentPageController::takeOrder(const std::shared_ptr<CardOrder>& order) {
  // Assigned before the amount is set, because setTenderedValue emits stateChanged and readers
  // must then find the new order.
  m_order = *order;
  setTenderedValue(m_order.balanceAmount);
}

// Takes the card payment under a loading overlay, on the terminal or as an offline record. The
// result is null when nothing was recorded, which includes a sale that was approved but is still
// to be recorded.
QCoro::Task<std::shared_ptr<CardOrder>> CardPaymentPageController::cardSale() {
  QPointer<CardPaymentPageController> self(this);
  CardOrderService* cards = m_deps.cardOrders;
  // A shared copy, so the overlay can be taken down even when the page goes during the wait.
  const std::shared_ptr<CardPaymentDialogs> dialogs = m_dialogs;
  if (!cards) co_return std::shared_ptr<CardOrder>{};
  dialogs->showLoading(text("cardOrderPayment.completeOnTerminal", kCardOverlay).toStdString());
  // Takes the overlay down on every way out, an exception from the service included.
  struct Dismiss {
    std::shared_ptr<CardPaymentDialogs> dialogs;
    ~Dismiss() { dialogs->dismiss(); }
  } dismiss{dialogs};

  const double sale = cappedAmount();
  const std::int64_t saleCents = MathUtils::toCents(sale);
  // Never more tip than sale, on the terminal and offline alike.
  const std::int64_t tipCents =
      std::min({m_cents, MathUtils::toCents(m_order.getTipsRemaining()), saleCents});
  // Remaining tips below zero count as none. With 23.00 to charge and 3.00 of tips remaining, the
  // tip part is 3.00; with 2.00 to charge it is held to 2.00.
  const double tipPart = MathUtils::fromCents(std::max<std::int64_t>(tipCents, 0));
  const PosTerminalSetting setting =
      m_deps.terminalSettings ? m_deps.terminalSettings->getPosTerminalSetting() : PosTerminalSetting{};
  const std::string cardOrderId = m_order.id.value_or(std::string());

  std::shared_ptr<CardOrder> order;
  // No terminal is asked here: the response one would give is filled in by hand and recorded
  // directly.
  if (setting.paymentSetting.terminalType == "none") {
    PaymentResponse offline;
    offline.transactionTime = (m_deps.clock ? m_deps.clock() : DateTime::nowLocal()).toIso();
    offline.cardType = "Offline Payment";
    offline.saleAmount = sale;
    offline.tipAmount = tipPart;
    offline.totalAmount = sale;
    // The local server files a card record under its reference; without one it refuses it.
    offline.ecrRefNum = m_reference;
    try {
      order = co_await cards->payCardOrderCreditCard(offline);
    } catch (const MissingTerminalSettings&) {
      if (self) dialogs->failedAlert(PaymentTerminalApi::kNotSetUp);
      co_return std::shared_ptr<CardOrder>{};
    }
    // Renewed only once the record went through; after a failure the next try uses the same
    // reference.
    if (self && order) m_reference = generateNewTimestamp();
    co_return order;
  }

  // The sale already includes the tip, so the tip is taken out before both are sent: 23.00 with a
  // 3.00 tip goes as 20.00 and 3.00. Subtracting in cents keeps the two adding up exactly.
  const double amount = MathUtils::fromCents(saleCents - MathUtils::toCents(tipPart));
  order = co_await cards->payByCard(cardOrderId, amount, tipPart, m_reference);
  if (!self) co_return order;
  // A null order alone does not tell a refusal from an approval still to be recorded. After a
  // refusal the reference is kept for the next try.
  const bool kept = cards->hasPendingApproval(cardOrderId);
  // Approved: recorded now, or kept for the next tap to record.
  if (order || kept) m_reference = generateNewTimestamp();
  if (!order && kept)
    dialogs->failedAlert(text("payment.cardApprovedNotRecorded",
                              "The card was approved but not recorded. Take the card payment again to record it.")
                             .toStdString());
  co_return order;
}

// ---- the prompts

QCoro::Task<std::optional<QString>> CardPaymentPageController::showGiftCardDialog() {
  return m_dialogs->giftCardNumber(text("cardOrderPayment.enterSwipeGiftCard", "Enter/Swipe Gift Card"));
}

QCoro::Task<std::optional<QString>> CardPaymentPageController::showHouseCompDialog(double amount) {
  return m_dialogs->text(text("cardOrderPayment.houseComp", "House Comp"), money(amount),
                         text("note", "Note"));
}

// Looks up the member typed or scanned and returns the id to charge, writing the amount to charge
// through paid. None means no payment: cancelled, lookup failed, not a member, or no funds.
QCoro::Task<std::optional<std::string>> CardPaymentPageController::showMembershipDialog(double amount, double* paid) {
  QPointer<CardPaymentPageController> self(this);
  const std::shared_ptr<CardPaymentDialogs> dialogs = m_dialogs;
  const std::optional<QString> typed =
      co_await dialogs->text(text("cardOrderPayment.membership", "Membership"),
                             text("cardOrderPayment.scanMember", "Scan, swipe or enter account/phone #"), QString());
  if (!self || !typed) co_return std::nullopt;
  const std::string host = m_deps.cloudHost.empty() ? backOfficeBaseUrl() : m_deps.cloudHost;
  // Lives in this coroutine's frame, so it lasts through the lookup awaited below.
  CloudService cloud(m_deps.env, host, host);
  CloudService::CustomerPtr member;
  try {
    member = co_await cloud.getLoyaltyMember(typed->toStdString());
  } catch (const RequestError&) {
    co_return std::nullopt;  // the cloud client reported it
  } catch (const CloudSetupError&) {
    co_return std::nullopt;  // not sent; logged where it was built
  }
  if (!self) co_return std::nullopt;
  if (!member || !member->customerMembership) {
    dialogs->infoAlert("Not a member, please verify the information is correct.");
    co_return std::nullopt;
  }
  const double prepaid = member->customerMembership->prepaidAmt;
  // Compared in cents, so a leftover such as 0.004 counts as empty.
  if (MathUtils::toCents(prepaid) <= 0) {
    dialogs->infoAlert("Insufficient funds, please reload additional credit or try a different payment method.");
    co_return std::nullopt;
  }
  if (paid) *paid = amount;
  // With 23.40 to pay and 15.00 prepaid, paid becomes 15.00 and the other 8.40 is left for a
  // further tender.
  if (MathUtils::toCents(amount) > MathUtils::toCents(prepaid)) {
    dialogs->infoAlert("Insufficient funds, Remaining balance of " + MathUtils::currencyFormat(prepaid) + " is Paid.");
    // Only the balance is paid, as the alert says.
    if (paid) *paid = prepaid;
  }
  if (!member->id) co_return std::nullopt;
  co_return *member->id;
}

QCoro::Task<std::optional<QString>> CardPaymentPageController::show3rdPartyDialog(double amount) {
  QPointer<CardPaymentPageController> self(this);
  QStringList names;
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  if (data)
    for (const CustomPaymentType& t : data->paymentTypesCustom)
      names << (t.name && !t.name->empty() ? QString::fromStdString(*t.name) : QStringLiteral("N/A"));
  const std::optional<int> chosen = co_await m_dialogs->choose(money(amount), names);
  // The index is checked against the names built before the wait, so a change of the store's data
  // meanwhile does not matter.
  if (!self || !chosen || *chosen < 0 || *chosen >= names.size()) co_return std::nullopt;
  co_return names.at(*chosen);
}

QCoro::Task<void> CardPaymentPageController::promptTip() {
  QPointer<CardPaymentPageController> self(this);
  CardOrderService* cards = m_deps.cardOrders;
  // The same right as the order payment page's tips.
  RightsGate* gate = m_deps.gate;
  if (!gate) co_return;
  const Authorisation allowed = co_await gate->allow(StaffPermission::tipAdjust);
  // As with payments, the right must be granted and name who authorised it.
  if (!self || !allowed.allowed || !allowed.authorisedBy) co_return;
  TipAdjustInputs inputs;
  inputs.title = text("updateTips", "Update Tips");
  inputs.baseAmount = m_order.subtotalAmount;
  const std::optional<TipAdjustDialogResult> result = co_await m_dialogs->tip(std::move(inputs));
  if (!self || !result || !cards) co_return;
  try {
    // Setting the tips reports only success, so the changed order is fetched afterwards; when it
    // fails, the page keeps its order.
    if (!co_await cards->setCardOrderTips(result->tipAmount)) co_return;
    const std::shared_ptr<CardOrder> order = co_await cards->getOrder();
    if (!self || !order) co_return;
    // The typed amount is replaced by the fetched order's balance as well.
    takeOrder(order);
  } catch (const RequestError&) {
    co_return;  // the interceptor reported it
  }
}

}  // namespace kelth
