/*
 * Runs card sales on the payment terminal and records their approvals as order payments through
 * the API. charge() sends the sale and puts an approval into m_held; recordHeld() later posts it
 * through record(), which removes the entry only when an order comes back. Both entry points share
 * m_busy, so one runs at a time. The object can be destroyed while a coroutine waits, so each
 * checks a QPointer to it before touching members again.
 */
#include "ui/display/customer_card_payments.h"

#include <QDateTime>

#include <cstdio>
#include <exception>

#include "api/api_service.h"
#include "api/order_payment_api.h"
#include "core/detached_task.h"
#include "core/http/log_service.h"
#include "core/math_utils.h"
#include "payments/card_order/payment_terminal_service.h"
#include "records/order/order.h"

namespace kelth::display {

namespace {

// Rounds before the cast because the cast cuts off the fraction: 0.29 * 100 gives
// 28.999999999999996, which would become 28 cents instead of 29.
std::int64_t centsOf(double amount) { return std::int64_t(MathUtils::roundDouble(amount * 100)); }

QCoro::Task<std::shared_ptr<Order>> postCardRecord(HttpEnvironmentPtr env, Json body) {
  ApiService api(std::move(env));
  api.removeInterceptors();
  const OrderPaymentApi payments = api.orderPayment();
  co_return co_await payments.payCreditCard(std::move(body));
}

}  // namespace

CustomerCardPaymentsDeps cardPaymentsDeps(HttpEnvironmentPtr env, const PaymentTerminalService* terminals) {
  CustomerCardPaymentsDeps deps;
  deps.terminals = terminals;
  // The lambda is a plain function that passes a copy of `env` on; were it a coroutine itself, its
  // capture would live in the closure and not in the coroutine frame.
  deps.payCreditCard = [env](Json body) { return postCardRecord(env, std::move(body)); };
  deps.remoteLog = [env](const std::string& line) {
    startDetached(LogService(env).error(line), "customer display log");
  };
  return deps;
}

Json cardRecordBody(const PaymentResponse& response, const std::optional<std::string>& signature, double surcharge,
                    const std::string& terminalType) {
  Json body = toJson(response);
  body["signature"] = signature ? Json(*signature) : Json(nullptr);
  body["POSReferenceNumber"] = response.ecrRefNum ? Json(*response.ecrRefNum) : Json(nullptr);
  body["refNum"] = response.transactionNumber ? Json(*response.transactionNumber) : Json(nullptr);
  body["creditCardSurchargeCharge"] = surcharge;
  body["creditTerminalType"] = terminalType;
  return body;
}

CustomerCardPayments::CustomerCardPayments(CustomerCardPaymentsDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)) {}

std::string CustomerCardPayments::referenceOf(std::int64_t ms) {
  std::string digits = std::to_string(ms < 0 ? 0 : ms);
  // Example: 1700000000123 has 13 digits, loses its leading 1 and becomes 700000000123, which
  // prints as a2fb40587b. Going through a number also drops leading zeros, and a negative time
  // counts as 0.
  if (digits.size() > 13) digits.resize(13);
  if (digits.size() > 12) digits.erase(0, digits.size() - 12);
  char out[32];
  std::snprintf(out, sizeof out, "%llx", static_cast<unsigned long long>(std::stoull(digits)));
  return out;
}

std::int64_t CustomerCardPayments::now() const {
  return m_deps.nowMs ? m_deps.nowMs() : QDateTime::currentMSecsSinceEpoch();
}

std::string CustomerCardPayments::nextReference(const std::string& orderId, std::int64_t amountCents) const {
  if (auto kept = m_unanswered.find(orderId, amountCents)) return *kept;
  return referenceOf(now());
}

void CustomerCardPayments::setBusy(bool busy) {
  if (busy == m_busy) return;
  m_busy = busy;
  Q_EMIT busyChanged();
}

std::optional<HeldCardApproval> CustomerCardPayments::held(const std::string& orderId) const {
  const auto it = m_held.find(orderId);
  if (it == m_held.end()) return std::nullopt;
  return it->second;
}

QCoro::Task<PaymentResult> CustomerCardPayments::charge(Charge charge, QPointer<QObject> page) {
  if (m_busy) {
    PaymentResult refused;
    co_return refused;
  }
  if (!m_deps.terminals) co_return failedResult(kNoTerminal);
  QPointer self(this);
  setBusy(true);
  // Total and tip together form the amount a reference is kept under: 20.00 plus 3.00 gives 2300
  // cents.
  const std::int64_t cents = centsOf(charge.amount + charge.tip);
  const std::string reference = nextReference(charge.orderId, cents);
  const PaymentTerminalService* terminals = m_deps.terminals;
  PaymentResult result = co_await terminals->payCC(reference, charge.amount, charge.tip, false);
  if (!self) co_return result;
  // An answer of either kind, approval or decline, drops the kept reference.
  if (result.unanswered) m_unanswered.keep(charge.orderId, cents, reference);
  else m_unanswered.clear(charge.orderId);
  if (result.success && result.response) {
    HeldCardApproval held;
    held.response = *result.response;
    held.surcharge = charge.surcharge;
    held.terminalType = charge.terminalType;
    held.amount = charge.amount + charge.tip;
    m_held[charge.orderId] = std::move(held);
    // record() is called directly because m_busy is still set here and recordHeld() would refuse.
    if (!page) {
      // Nobody is left to take a signature: recorded without one.
      (void)co_await record(charge.orderId, std::nullopt);
      if (!self) co_return result;
    }
  }
  setBusy(false);
  co_return result;
}

QCoro::Task<std::shared_ptr<Order>> CustomerCardPayments::recordHeld(std::string orderId,
                                                                    std::optional<std::string> signature) {
  if (m_busy) co_return std::shared_ptr<Order>();
  QPointer self(this);
  setBusy(true);
  std::shared_ptr<Order> order = co_await record(std::move(orderId), std::move(signature));
  if (self) setBusy(false);
  co_return order;
}

QCoro::Task<std::shared_ptr<Order>> CustomerCardPayments::record(std::string orderId,
                                                                std::optional<std::string> signature) {
  const auto it = m_held.find(orderId);
  if (it == m_held.end()) co_return std::shared_ptr<Order>();
  QPointer self(this);
  Json body = cardRecordBody(it->second.response, signature, it->second.surcharge, it->second.terminalType);
  std::shared_ptr<Order> order;
  if (m_deps.payCreditCard) {
    // A thrown error ends up as no order, the same as a reply without one, so the approval stays
    // held for another attempt.
    try {
      order = co_await m_deps.payCreditCard(std::move(body));
    } catch (const std::exception&) {
      order = nullptr;
    }
  }
  if (!self) co_return order;
  // Looked up afresh rather than through `it`, which would dangle if the entry had been erased
  // during the wait.
  const auto held = m_held.find(orderId);
  if (held == m_held.end()) co_return order;
  if (order) m_held.erase(held);
  else logNotRecorded(orderId, held->second);
  co_return order;
}

void CustomerCardPayments::logNotRecorded(const std::string& orderId, HeldCardApproval& held) {
  if (held.logged || !m_deps.remoteLog) return;
  // `held` refers to the entry in m_held, so the mark lasts across attempts: three failed attempts
  // write one line.
  held.logged = true;
  // For the office to reconcile: no card data beyond the last four digits.
  m_deps.remoteLog("customer display: card approved but not recorded: order " + orderId + ", amount " +
                   MathUtils::currencyFormat(held.amount) + ", terminal reference " +
                   held.response.ecrRefNum.value_or("null") + ", card " + lastFourOf(held.response.cardNum));
}

}  // namespace kelth::display
