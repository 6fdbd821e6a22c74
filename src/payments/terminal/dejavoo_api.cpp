/*
 * Drives a Dejavoo terminal: DejavooUtils builds the XML, post() carries it, and send() turns the
 * reply into a PaymentResult. A sale or EBT sale goes out only after the look-up answered without
 * finding the reference, whereas a void or tip adjust goes out only if it was found. Refunds,
 * balance inquiries, reports and batch closes are sent without a look-up. Balance and report
 * replies have parsers of their own, so those two operations call post() directly.
 */
#include "payments/terminal/dejavoo_api.h"

#include <QUrl>

#include "core/math_utils.h"
#include "payments/dejavoo/dejavoo_utils.h"
#include "payments/terminal_text.h"
#include "records/wire/payment_response.h"

namespace kelth {

// The XML is percent-encoded as a whole, so a character such as & (sent as %26) cannot split the
// query. Failures are logged here and the delivery is handed back unchanged; callers only have to
// turn it into their own kind of result.
QCoro::Task<TerminalDelivery> DejavooApi::post(std::string xml, std::optional<std::string> terminalAddress,
                                               std::chrono::milliseconds timeout) const {
  const QByteArray query = QUrl::toPercentEncoding(QString::fromStdString(xml));
  const std::string url = "http://" + addressOr(terminalAddress) + ":" + std::to_string(m_context.ports.dejavoo) +
                          "/cgi.html?TerminalTransaction=" + query.toStdString();
  TerminalDelivery d = co_await terminalRequest(true, url, timeout, std::nullopt, m_context.deadlines);
  if (d.transportFailure) error("Dejavoo payment exception: " + d.text);
  else if (!d.delivered) error("Dejavoo payment error: " + d.text);
  co_return d;
}

QCoro::Task<PaymentResult> DejavooApi::send(std::string xml, std::string address,
                                            std::chrono::milliseconds timeout) const {
  const TerminalDelivery d = co_await post(std::move(xml), address, timeout);
  if (!d.delivered) co_return undeliveredResult(d);
  // The parser has two ways to fail and they must stay apart. A DejavooError means the reply could
  // not be read, while a null response becomes a plain failure with the terminal's own Message.
  // pay() and ebtPay() go on to charge after a plain failure of the look-up, so an unreadable
  // reply must not be turned into one.
  std::shared_ptr<PaymentResponse> response;
  try {
    response = DejavooUtils::parsePaymentResponse(d.text, address);
  } catch (const DejavooError& e) {
    co_return unreadable("Dejavoo", e.what());
  }
  if (!response) co_return failedResult(utf8OrReplaced(DejavooUtils::getValueFromXml(d.text, "Message")));
  co_return PaymentResult{true, "", response};
}

QCoro::Task<PaymentResult> DejavooApi::getTransaction(std::string reference,
                                                      std::optional<std::string> terminalAddress) const {
  const auto xml = DejavooUtils::getStatusString(reference);
  if (!xml) co_return failedResult(kMalformattedPayload);
  co_return co_await send(*xml, addressOr(terminalAddress), m_context.timeouts.lookup);
}

// Charges on the default terminal at most once per reference, provided that a retry brings the
// same reference. The sale XML is built before the look-up, so a request that cannot be expressed
// ends before the terminal is contacted.
QCoro::Task<PaymentResult> DejavooApi::pay(PaymentTerminalRequest request) const {
  const std::string ref = request.referenceNumber.value_or("");
  info("[" + m_defaultTerminalIp + " - " + ref + "] Payment requested: " + MathUtils::currencyFormat(request.amount) +
       " & " + MathUtils::currencyFormat(request.tip.value_or(0)));
  const auto xml = DejavooUtils::getSaleString(request);
  if (!xml) co_return failedResult(kMalformattedPayload);
  PaymentResult found = co_await getTransaction(ref, m_defaultTerminalIp);
  // Without a readable look-up the first sale may exist: charge nothing.
  if (found.unanswered) co_return found;
  // The reference is already on the terminal: that transaction is the result and no second sale is
  // sent. Only a sale found this way gets statusID 0; a new one keeps what the parser gave it.
  if (found.success) {
    info("[" + m_defaultTerminalIp + "] Duplicate: " + redacted(found.response));
    found.response->statusID = 0;
    co_return found;
  }
  // Look-up and sale are two requests to the same terminal; this keeps 400 ms between them.
  co_await terminalPause(m_context.timers, kLookupPause);
  PaymentResult result = co_await send(*xml, m_defaultTerminalIp, m_context.timeouts.cardholder);
  if (result.success) info("[" + m_defaultTerminalIp + "] Returned: " + redacted(result.response));
  co_return result;
}

// Shared by void and tip adjust. The look-up and the request that follows both resolve
// request.terminalIP through addressOr, so they reach the same terminal.
QCoro::Task<PaymentResult> DejavooApi::onFound(PaymentTerminalRequest request, bool tipAdjust) const {
  const std::string address = addressOr(request.terminalIP);
  const PaymentResult found = co_await getTransaction(request.referenceNumber.value_or(""), request.terminalIP);
  // Every failed look-up ends here, including one that got no readable answer, so no void or
  // adjust is sent without a known transaction. Only the message is passed on.
  if (!found.success) {
    info(std::string(tipAdjust ? "Tip Adjust transaction not found: " : "Void requested transaction not found: ") +
         found.message);
    co_return failedResult(found.message);
  }
  const double foundSale = found.response ? found.response->saleAmount.value_or(0) : 0;
  // A tip adjust takes the amount of the sale found, and a void does so unless the request has a
  // positive amount. With a found sale of 25.50, voidCC()'s amount of 0 becomes 25.50;
  // tipAdjustCC()'s amount 3 and tip 3 become amount 25.50 and tip 3. A found transaction without
  // a sale amount counts as 0.
  if (tipAdjust || request.amount <= 0) request.amount = foundSale;
  const auto xml = tipAdjust ? DejavooUtils::getTipAdjustString(request) : DejavooUtils::getVoidString(request);
  if (!xml) co_return failedResult(kMalformattedPayload);
  co_await terminalPause(m_context.timers, kLookupPause);
  PaymentResult result = co_await send(*xml, address, m_context.timeouts.lookup);
  if (result.success) info("[" + request.terminalIP.value_or("null") + "] Returned: " + redacted(result.response));
  co_return result;
}

QCoro::Task<PaymentResult> DejavooApi::voidTransaction(PaymentTerminalRequest request) const {
  info("[" + request.terminalIP.value_or("null") + "] Void requested: " + request.referenceNumber.value_or(""));
  co_return co_await onFound(std::move(request), false);
}

QCoro::Task<PaymentResult> DejavooApi::tipAdjust(PaymentTerminalRequest request) const {
  info("[" + request.terminalIP.value_or("null") + " - " + request.referenceNumber.value_or("") +
       "] Tip Adjust requested: " + plainAmount(request.tip.value_or(0)));
  co_return co_await onFound(std::move(request), true);
}

// Goes to the default terminal, whatever request.terminalIP holds, and waits with the cardholder
// time-out as a sale does.
QCoro::Task<PaymentResult> DejavooApi::ccRefund(PaymentTerminalRequest request) const {
  info("[" + m_defaultTerminalIp + "] Refund requested: " + plainAmount(request.amount));
  const auto xml = DejavooUtils::getReturnString(request);
  if (!xml) co_return failedResult(kMalformattedPayload);
  PaymentResult result = co_await send(*xml, m_defaultTerminalIp, m_context.timeouts.cardholder);
  if (result.success) info("[" + m_defaultTerminalIp + "] Returned: " + redacted(result.response));
  co_return result;
}

QCoro::Task<PaymentResult> DejavooApi::ebtPay(PaymentTerminalRequest request) const {
  if (!request.hasValidEbtType()) co_return failedResult(kInvalidEbtType);
  const std::string ref = request.referenceNumber.value_or("");
  info("[" + m_defaultTerminalIp + " - " + ref + "] EBT Payment requested: " + MathUtils::currencyFormat(request.amount));
  const auto xml = DejavooUtils::getEbtSaleString(request);
  if (!xml) co_return failedResult(kMalformattedPayload);
  PaymentResult found = co_await getTransaction(ref, m_defaultTerminalIp);
  // Both cases end without a charge: the EBT sale already exists, or it is not known whether it
  // does. Unlike pay(), a sale found here is returned with its statusID untouched.
  if (found.success || found.unanswered) co_return found;
  co_await terminalPause(m_context.timers, kLookupPause);
  PaymentResult result = co_await send(*xml, m_defaultTerminalIp, m_context.timeouts.cardholder);
  if (result.success) info("[" + m_defaultTerminalIp + "] Returned: " + redacted(result.response));
  co_return result;
}

// An invalid type, a failed delivery and an unreadable reply each put their text into a
// failedBalance response, not into the message. PaymentTerminalApi::getEBTBalance() reads only the
// response, so a text left in the message would not reach its caller.
QCoro::Task<PaymentResult> DejavooApi::getEbtBalance(PaymentTerminalRequest request) const {
  if (!request.hasValidEbtType()) co_return PaymentResult{false, "", failedBalance(kInvalidEbtType)};
  info("[" + m_defaultTerminalIp + " - " + request.referenceNumber.value_or("") + "] EBT Balance requested");
  const auto xml = DejavooUtils::getEbtBalanceString(request);
  if (!xml) co_return failedResult(kMalformattedPayload);
  const TerminalDelivery d = co_await post(*xml, m_defaultTerminalIp, m_context.timeouts.cardholder);
  if (!d.delivered) co_return PaymentResult{false, "", failedBalance(d.text)};
  std::shared_ptr<PaymentResponse> response;
  try {
    response = DejavooUtils::parseEbtBalanceResponse(d.text);
  } catch (const DejavooError& e) {
    error(std::string("Dejavoo payment exception: ") + e.what());
    co_return PaymentResult{false, "", failedBalance(e.what())};
  }
  info("[" + m_defaultTerminalIp + "] Returned: " + redacted(response));
  co_return PaymentResult{true, "", response};
}

QCoro::Task<PaymentResult> DejavooApi::getReport(std::string terminalAddress) const {
  info("[" + terminalAddress + "] Report requested");
  const TerminalDelivery d = co_await post(DejavooUtils::getReportString(), terminalAddress, m_context.timeouts.batch);
  if (!d.delivered) co_return failedResult(d.text);
  // A null response means there is no report to hand out; the terminal's Message then says why.
  auto response = DejavooUtils::parseReportResponse(d.text, terminalAddress);
  if (!response) co_return failedResult(utf8OrReplaced(DejavooUtils::getValueFromXml(d.text, "Message")));
  info("[" + terminalAddress + "] Returned: " + redacted(response));
  co_return PaymentResult{true, "", response};
}

QCoro::Task<PaymentResult> DejavooApi::batchClose(std::string terminalAddress) const {
  info("[" + terminalAddress + "] Batch requested");
  // The settle reply goes through the payment parser in send(), so it succeeds or fails by the
  // same rules as a sale's reply.
  PaymentResult result = co_await send(DejavooUtils::getSettleString(), terminalAddress, m_context.timeouts.batch);
  if (result.success) info("[" + terminalAddress + "] Returned: " + redacted(result.response));
  co_return result;
}

}  // namespace kelth
