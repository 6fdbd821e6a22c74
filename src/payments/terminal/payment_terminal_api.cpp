/*
 * Maps the card-terminal tasks onto the Dejavoo or PAX driver. Payments, refunds and EBT
 * operations need both a known terminal kind and a stored payment setting, while void, tip adjust
 * and batch close need only the kind. Each operation fills a PaymentTerminalRequest where its
 * driver call takes one, and the driver is made for that single call. Some results are then
 * narrowed to a bool, or converted through JSON into the balance or summary record.
 */
#include "payments/terminal/payment_terminal_api.h"

#include <QUuid>

#include "core/date_time.h"
#include "core/detached_task.h"
#include "core/http/log_service.h"
#include "core/translations.h"
#include "payments/terminal/dejavoo_api.h"
#include "payments/terminal/pax_api.h"
#include "records/stored_records.h"
#include "records/wire/payment_response.h"

namespace kelth {

namespace {

std::string textOf(const std::optional<std::string>& v) { return v ? *v : "null"; }
std::string textOf(const std::optional<double>& v) { return v ? plainAmount(*v) : "null"; }
// A plain double or a char pointer would also pick this overload, because its conversion to bool
// ranks above the one to optional. That is why requestText() must pass the non-optional amount
// through plainAmount.
std::string textOf(bool v) { return v ? "true" : "false"; }

// The request as its log line shows it: {key: value, ...} in key order.
std::string requestText(const PaymentTerminalRequest& r) {
  // Text for the log only: strings are neither quoted nor escaped, so it cannot be parsed back as
  // JSON. Absent values show as null, which keeps them apart from empty ones.
  return "{hsn: " + textOf(r.hsn) + ", tip: " + textOf(r.tip) + ", amount: " + plainAmount(r.amount) +
         ", terminalIP: " + textOf(r.terminalIP) + ", terminalPort: " + textOf(r.terminalPort) +
         ", ecrRefNum: " + textOf(r.referenceNumber) + ", transactionNum: " + textOf(r.transactionNum) +
         ", ebtType: " + textOf(r.ebtType) + ", requestTip: " + textOf(r.requestTip) +
         ", requestSignature: " + textOf(r.requestSignature) + "}";
}

// The tip comes first. Both parameters are doubles, so swapped arguments compile without a word:
// request(0, 25) is 25 with no tip.
PaymentTerminalRequest request(double tip, double amount) {
  PaymentTerminalRequest r;
  r.tip = tip;
  r.amount = amount;
  return r;
}


// Runs `op` on a driver of the kind, made now (a changed setting counts at
// the next operation).
template <class Op>
QCoro::Task<PaymentResult> onDriver(bool dejavoo, const TerminalContext& context, Op op) {
  // Anything that is not Dejavoo runs on PAX, so callers must have checked hasDriver() before. The
  // driver lives in this coroutine's frame and the await happens here, which keeps it alive until
  // the operation ends; handing back op's task unawaited would leave that task with a destroyed
  // driver.
  if (dejavoo) {
    const DejavooApi driver(context);
    co_return co_await op(driver);
  }
  const PaxApi driver(context);
  co_return co_await op(driver);
}

}  // namespace

// Read from storage at each call. A value proves that the environment and its storage are both
// present, which refundCC() relies on.
std::optional<PosTerminalPaymentSetting> PaymentTerminalApi::storedSetting() const {
  if (!m_context.env || !m_context.env->storage) return std::nullopt;
  return StoredRecords(*m_context.env->storage).paymentSetting().setting;
}

bool PaymentTerminalApi::hasStoredSetting() const { return storedSetting().has_value(); }

PaymentResult PaymentTerminalApi::notSetUp() const {
  // A stored part that does not read is said as such, never as "no terminal".
  const bool unreadable =
      m_context.env && m_context.env->storage && StoredRecords(*m_context.env->storage).paymentSetting().unreadable;
  if (!unreadable) return PaymentResult{false, kNotSetUp, nullptr};
  std::string text = TerminalDriver::kSettingUnreadText;
  if (m_context.translator) {
    const std::string t = m_context.translator->tr(TerminalDriver::kSettingUnreadKey);
    // A translator that answers with the key itself has no translation, so the built-in text
    // stays.
    if (t != TerminalDriver::kSettingUnreadKey) text = t;
  }
  return PaymentResult{false, std::move(text), nullptr};
}

std::string PaymentTerminalApi::newReference(long long microsSinceEpoch, const std::string& terminalName) {
  // The standard UUID namespace for DNS names. Another value would give different references for
  // the same time and name.
  static const QUuid dns("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
  const QByteArray name = QByteArray::number(microsSinceEpoch) + QByteArray::fromStdString(terminalName);
  // Id128 gives 32 hex digits without braces or dashes, of which the first 16 are kept; the 13th
  // is always 5, the UUID version. The same microsecond and terminal name give the same reference,
  // so two refunds stay distinct only through their time or terminal.
  return QUuid::createUuidV5(dns, name).toString(QUuid::Id128).left(16).toLower().toStdString();
}

QCoro::Task<PaymentResult> PaymentTerminalApi::payCC(std::string reference, bool dineinOverride, double amount,
                                                     double tip) const {
  const std::optional<PosTerminalPaymentSetting> setting = storedSetting();
  if (!hasDriver() || !setting) co_return notSetUp();
  PaymentTerminalRequest r = request(tip, amount);
  r.referenceNumber = reference;
  // Both prompts need dineinOverride as well as their own setting; without the override neither is
  // requested, whatever is stored.
  r.requestTip = dineinOverride && setting->requestTip;
  r.requestSignature = dineinOverride && setting->requestSignature;
  // Detached, so the payment does not wait for the log line to be delivered.
  startDetached(LogService(m_context.env).info("payment data request: " + requestText(r)), "terminal log line");
  // The lambda may capture r by reference because this coroutine's frame holds r until the await
  // is over.
  co_return co_await onDriver(isDejavoo(), m_context, [&](const auto& driver) { return driver.pay(r); });
}

QCoro::Task<bool> PaymentTerminalApi::voidCC(std::optional<std::string> terminalIP, std::string reference,
                                             std::optional<std::string> transactionNum) const {
  if (!hasDriver()) co_return false;
  // The amount of 0 makes DejavooApi::onFound() void the full amount of the sale it finds.
  PaymentTerminalRequest r = request(0, 0);
  r.terminalIP = std::move(terminalIP);
  r.referenceNumber = std::move(reference);
  r.transactionNum = std::move(transactionNum);
  const PaymentResult result =
      co_await onDriver(isDejavoo(), m_context, [&](const auto& driver) { return driver.voidTransaction(r); });
  co_return result.success;
}

QCoro::Task<PaymentResult> PaymentTerminalApi::refundCC(double amount) const {
  if (!hasDriver() || !hasStoredSetting()) co_return notSetUp();
  PaymentTerminalRequest r = request(0, amount);
  // No caller supplies a reference for a refund, so each call makes its own. Storage can be
  // dereferenced here because hasStoredSetting() was true.
  r.referenceNumber = newReference(DateTime::nowLocal().microsSinceEpoch(), m_context.env->storage->terminalName());
  co_return co_await onDriver(isDejavoo(), m_context, [&](const auto& driver) { return driver.ccRefund(r); });
}

QCoro::Task<PaymentResult> PaymentTerminalApi::ebtPay(std::string ebtType, std::string reference, double amount) const {
  if (!hasDriver() || !hasStoredSetting()) co_return notSetUp();
  PaymentTerminalRequest r = request(0, amount);
  r.referenceNumber = std::move(reference);
  r.ebtType = std::move(ebtType);
  co_return co_await onDriver(isDejavoo(), m_context, [&](const auto& driver) { return driver.ebtPay(r); });
}

QCoro::Task<std::optional<EbtBalanceInquiry>> PaymentTerminalApi::getEBTBalance(std::string ebtType,
                                                                                std::string reference) const {
  if (!hasDriver() || !hasStoredSetting()) co_return std::nullopt;
  PaymentTerminalRequest r = request(0, 0);
  r.referenceNumber = std::move(reference);
  r.ebtType = std::move(ebtType);
  const PaymentResult result =
      co_await onDriver(isDejavoo(), m_context, [&](const auto& driver) { return driver.getEbtBalance(r); });
  // Judged by the response and not by success: a refused inquiry still returns a record when the
  // driver filled one in.
  if (!result.response) co_return std::nullopt;
  co_return fromJson<EbtBalanceInquiry>(toJson(*result.response));
}

QCoro::Task<bool> PaymentTerminalApi::tipAdjustCC(std::optional<std::string> terminalIP, std::string reference,
                                                  std::optional<std::string> transactionNum, double tip) const {
  if (!hasDriver()) co_return false;
  // The tip is passed twice because the drivers read it differently: PAX sends the amount and
  // clears the tip, while Dejavoo keeps the tip and replaces the amount with that of the sale
  // found.
  PaymentTerminalRequest r = request(tip, tip);
  r.terminalIP = std::move(terminalIP);
  r.referenceNumber = std::move(reference);
  r.transactionNum = std::move(transactionNum);
  const PaymentResult result =
      co_await onDriver(isDejavoo(), m_context, [&](const auto& driver) { return driver.tipAdjust(r); });
  co_return result.success;
}

QCoro::Task<bool> PaymentTerminalApi::doBatch(std::string terminalIP) const {
  if (!hasDriver()) co_return false;
  const PaymentResult result =
      co_await onDriver(isDejavoo(), m_context, [&](const auto& driver) { return driver.batchClose(terminalIP); });
  co_return result.success;
}

QCoro::Task<std::optional<CreditCardSummary>> PaymentTerminalApi::getSummary(std::string terminalIP) const {
  // Only Dejavoo terminals report their open batch.
  if (!isDejavoo()) co_return std::nullopt;
  const PaymentResult result = co_await DejavooApi(m_context).getReport(terminalIP);
  // Without a response there is no summary, and the terminal's message is dropped.
  if (!result.response) co_return std::nullopt;
  co_return fromJson<CreditCardSummary>(toJson(*result.response));
}

}  // namespace kelth
