/*
 * Drives a PAX terminal: PaxUtils frames the command, get() fetches it over pinned TLS, and
 * transaction() judges the result code of the reply. No look-up comes before a sale; instead the
 * terminal's duplicate code is accepted as success for sales and EBT sales, while voids, refunds
 * and tip adjusts need an approval. Balance inquiry and batch close call get() themselves, since
 * their replies have parsers of their own.
 */
#include "payments/terminal/pax_api.h"

#include "core/math_utils.h"
#include "payments/pax/pax_utils.h"
#include "records/wire/payment_response.h"

namespace kelth {

QCoro::Task<TerminalDelivery> PaxApi::get(std::string command, std::optional<std::string> terminalAddress,
                                          std::chrono::milliseconds timeout) const {
  const std::string address = addressOr(terminalAddress);
  const std::string url = "https://" + address + ":" + std::to_string(m_context.ports.pax) + "/?" + command;
  // The environment may be null, so its storage is read only behind this check.
  PinnedTls tls{TerminalPins(m_context.env ? m_context.env->storage : nullptr), address, nullptr};
  // The callback holds its own copy of the driver instead of this, so it does not depend on how
  // long the object lives on which get() was called.
  const auto self = *this;
  tls.onPinned = [self, address] { self.info("PAX terminal certificate pinned for " + address); };
  TerminalDelivery d = co_await terminalRequest(false, url, timeout, std::move(tls), m_context.deadlines);
  // Tested before the other failures, so that a changed certificate puts the translated refusal
  // into d.text. Callers pass that text on as they do any other failure text; the log line names
  // the address instead.
  if (d.pinRefused) {
    d.text = pinRefusedText();
    error("Pax payment exception: certificate changed at " + address);
  } else if (d.transportFailure) {
    error("Pax payment exception: " + d.text);
  } else if (!d.delivered) {
    error("Pax payment error: " + d.text);
  }
  co_return d;
}

QCoro::Task<PaymentResult> PaxApi::transaction(std::string command, std::string address, Accept accept) const {
  const TerminalDelivery d = co_await get(std::move(command), address, m_context.timeouts.cardholder);
  if (!d.delivered) co_return undeliveredResult(d);
  std::shared_ptr<PaymentResponse> response;
  try {
    response = PaxUtils::parsePaymentResponse(d.text, m_defaultTerminalIp);
  } catch (const PaxError& e) {
    // The strict frame reading decides that the reply is unreadable, never declined.
    co_return unreadable("Pax", e.what());
  }
  // The code decides among three outcomes: approved, duplicate where the caller accepts it, and
  // failed with the terminal's message. The same duplicate code that makes a repeated sale succeed
  // is therefore a failure for a void, refund or tip adjust.
  const std::string code = response->resultCode.value_or("");
  if (code == PaxUtils::kApproved) {
    info("[" + m_defaultTerminalIp + "] Returned: " + redacted(response));
  } else if (accept == Accept::ApprovedOrDuplicate && code == PaxUtils::kDuplicate) {
    info("[" + m_defaultTerminalIp + "] Duplicate: " + redacted(response));
    // As in DejavooApi::pay(), the earlier sale is marked with statusID 0, while a newly approved
    // one keeps the parser's value.
    response->statusID = 0;
  } else {
    co_return failedResult(response->message.value_or(""));
  }
  co_return PaymentResult{true, "", response};
}

// Commands are built before any log line: a text that would break the
// frame fails the call without contacting the terminal.
#define KELTH_PAX_COMMAND(out, expr)          \
  std::string out;                            \
  try {                                       \
    out = (expr);                             \
  } catch (const PaxError& e) {               \
    co_return failedResult(e.what());               \
  }

QCoro::Task<PaymentResult> PaxApi::pay(PaymentTerminalRequest request) const {
  info("[" + m_defaultTerminalIp + " - " + request.referenceNumber.value_or("") + "] Payment requested: " +
       MathUtils::currencyFormat(request.amount) + " & " + MathUtils::currencyFormat(request.tip.value_or(0)));
  // The macro declares command in this scope and, on a PaxError, leaves the whole coroutine with a
  // failed result. It works only inside a coroutine that returns a PaymentResult.
  KELTH_PAX_COMMAND(command, PaxUtils::getCommandBase64("Sale", request));
  co_return co_await transaction(command, m_defaultTerminalIp, Accept::ApprovedOrDuplicate);
}

QCoro::Task<PaymentResult> PaxApi::voidTransaction(PaymentTerminalRequest request) const {
  info("[" + request.terminalIP.value_or("null") + "] Void requested: " + request.referenceNumber.value_or(""));
  KELTH_PAX_COMMAND(command, PaxUtils::getCommandBase64("Void", request));
  // Sent to the terminal named in the request, so a sale taken on another terminal can be voided
  // there.
  co_return co_await transaction(command, addressOr(request.terminalIP), Accept::Approved);
}

QCoro::Task<PaymentResult> PaxApi::ccRefund(PaymentTerminalRequest request) const {
  info("[" + m_defaultTerminalIp + "] Refund requested: " + plainAmount(request.amount));
  KELTH_PAX_COMMAND(command, PaxUtils::getCommandBase64("Return", request));
  // Unlike DejavooApi::ccRefund(), a terminalIP in the request counts here.
  co_return co_await transaction(command, addressOr(request.terminalIP), Accept::Approved);
}

// Relies on the caller having put the new tip into amount as well, as tipAdjustCC() does: amount 3
// and tip 3 go out as amount 3 and tip 0. The log line reads the tip, so it has to come before the
// tip is cleared.
QCoro::Task<PaymentResult> PaxApi::tipAdjust(PaymentTerminalRequest request) const {
  info("[" + request.terminalIP.value_or("null") + " - " + request.referenceNumber.value_or("") +
       "] Tip Adjust requested: " + plainAmount(request.tip.value_or(0)));
  // The new tip travels as the amount.
  request.tip = 0;
  KELTH_PAX_COMMAND(command, PaxUtils::getCommandBase64("Adjust", request));
  co_return co_await transaction(command, addressOr(request.terminalIP), Accept::Approved);
}

QCoro::Task<PaymentResult> PaxApi::ebtPay(PaymentTerminalRequest request) const {
  // Checked first, so an invalid type neither builds a command nor reaches the terminal.
  if (!request.hasValidEbtType()) co_return failedResult(kInvalidEbtType);
  info("[" + m_defaultTerminalIp + " - " + request.referenceNumber.value_or("") + "] EBT Payment requested: " +
       MathUtils::currencyFormat(request.amount));
  KELTH_PAX_COMMAND(command, PaxUtils::getEbtCommandBase64("Sale", request));
  // As for a credit sale: the retry of an unanswered EBT sale asks with its
  // reference, and the terminal's duplicate answer is that first sale.
  co_return co_await transaction(command, m_defaultTerminalIp, Accept::ApprovedOrDuplicate);
}

QCoro::Task<PaymentResult> PaxApi::getEbtBalance(PaymentTerminalRequest request) const {
  if (!request.hasValidEbtType()) co_return PaymentResult{false, "", failedBalance(kInvalidEbtType)};
  info("[" + m_defaultTerminalIp + " - " + request.referenceNumber.value_or("") + "] EBT Balance requested");
  // KELTH_PAX_COMMAND does not fit here: it returns failedResult, whereas a balance caller looks
  // for the error text in the response.
  std::string command;
  try {
    command = PaxUtils::getEbtCommandBase64("Inquiry", request);
  } catch (const PaxError& e) {
    co_return PaymentResult{false, "", failedBalance(e.what())};
  }
  const TerminalDelivery d = co_await get(command, m_defaultTerminalIp, m_context.timeouts.cardholder);
  if (!d.delivered) co_return PaymentResult{false, "", failedBalance(d.text)};
  std::shared_ptr<PaymentResponse> response;
  try {
    response = PaxUtils::parseEbtBalanceResponse(d.text);
  } catch (const PaxError& e) {
    error(std::string("Pax payment exception: ") + e.what());
    co_return PaymentResult{false, "", failedBalance(e.what())};
  }
  // A refused inquiry keeps its parsed response, so the caller can still read the terminal's
  // answer. A reply without isSuccess counts as refused.
  if (!response->isSuccess.value_or(false)) co_return PaymentResult{false, "", response};
  info("[" + m_defaultTerminalIp + "] Returned: " + redacted(response));
  co_return PaymentResult{true, "", response};
}

QCoro::Task<PaymentResult> PaxApi::batchClose(std::string terminalAddress) const {
  info("[" + terminalAddress + "] Batch requested");
  const TerminalDelivery d =
      co_await get(PaxUtils::getBatchCloseCommandBase64(), terminalAddress, m_context.timeouts.batch);
  if (!d.delivered) co_return failedResult(d.text);
  PaxHttpResponse reply;
  try {
    reply = PaxUtils::parseBatchCloseResponse(d.text);
  } catch (const PaxError& e) {
    error(std::string("Pax payment exception: ") + e.what());
    co_return failedResult(e.what());
  }
  if (reply.responseCode != PaxUtils::kApproved) co_return failedResult(reply.responseMessage);
  info("[" + m_defaultTerminalIp + "] Returned: " + reply.responseMessage);
  // Success comes with the terminal's message but a null response, so callers must not dereference
  // it; doBatch() reads only the success flag.
  co_return PaymentResult{true, reply.responseMessage, nullptr};
}

}  // namespace kelth
