/*
 * Carries the display's sales to the PAX and Dejavoo terminals and turns their replies into a
 * PaymentResult. Each pay logs the request, builds the command, sends it through the service's own
 * get or post, and parses the text that comes back. The two guard against a double charge
 * differently: PAX reports a duplicate in its reply to the sale, while Dejavoo is asked for the
 * reference before a sale is sent. Either way a duplicate comes back as a success with statusID 0.
 * An unusable address, or a PAX reply that is not a whole frame, leaves pay as an exception, which
 * the payment service catches.
 */
#include "payments/secondary_screen/secondary_screen_terminals.h"

#include <QUrl>

#include <stdexcept>

#include "core/math_utils.h"
#include "core/translations.h"
#include "payments/dejavoo/dejavoo_utils.h"
#include "payments/pax/pax_utils.h"
#include "payments/terminal/terminal_context.h"
#include "payments/terminal_text.h"
#include "records/wire/payment_response.h"

namespace kelth {

namespace {

// The terminal's address as the URL's host, never as a piece of its text.
std::optional<QUrl> terminalUrl(const char* scheme, const std::string& address, int port, const char* path) {
  QUrl url;
  url.setScheme(QString::fromLatin1(scheme));
  url.setHost(QString::fromStdString(address), QUrl::StrictMode);
  url.setPort(port);
  url.setPath(QString::fromLatin1(path));
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  return url;
}

}  // namespace

std::optional<std::string> paxCommandUrl(const std::string& address, int port, const std::string& command) {
  auto url = terminalUrl("https", address, port, "/");
  if (!url) return std::nullopt;
  // Base64's "+", "/" and "=" are legal in a query, so the command passes unchanged. Strict mode
  // makes the URL invalid on a bad character instead of repairing it, which would alter the
  // command.
  url->setQuery(QString::fromStdString(command), QUrl::StrictMode);
  if (!url->isValid()) return std::nullopt;
  return url->toString(QUrl::FullyEncoded).toStdString();
}

std::optional<std::string> dejavooRequestUrl(const std::string& address, int port, const std::string& xml) {
  auto url = terminalUrl("http", address, port, "/cgi.html");
  if (!url) return std::nullopt;
  // Encoded before it joins the query, so that "&", "=" or "#" in the XML cannot end the value
  // early; "<a>" travels as "%3Ca%3E".
  const QByteArray value = QUrl::toPercentEncoding(QString::fromStdString(xml));
  url->setQuery("TerminalTransaction=" + QString::fromLatin1(value), QUrl::StrictMode);
  if (!url->isValid()) return std::nullopt;
  return url->toString(QUrl::FullyEncoded).toStdString();
}

namespace {

constexpr const char* kNoAddress = "The card terminal address is not a host";

// Keeps the reason beside the text: Dejavoo's pay must tell a look-up that got no answer from one
// that found nothing.
PaymentResult undelivered(const TerminalDelivery& d) {
  PaymentResult r = failedResult(d.text);
  r.unanswered = d.transportFailure;
  r.pinRefused = d.pinRefused;
  return r;
}

}  // namespace

// The English text serves both when there is no translator and when tr returns the key unchanged.
std::string SecondaryScreenTerminal::translated(const char* key, const char* english) const {
  if (!m_deps.translator) return english;
  std::string text = m_deps.translator->tr(key);
  return text == key ? english : text;
}

void SecondaryScreenTerminal::logRequested(const SecondaryScreenPaymentData& data,
                                           const PaymentTerminalRequest& request) const {
  logInfo(data, "[" + data.terminalIp + " - " + request.referenceNumber.value_or("") +
                    "] Payment requested: " + MathUtils::currencyFormat(request.amount) + " & " +
                    MathUtils::currencyFormat(request.tip.value_or(0)));
}

QCoro::Task<TerminalDelivery> SecondaryScreenPaxService::get(SecondaryScreenPaymentData data,
                                                             std::string command) const {
  const std::string address = data.terminalIp;
  const auto url = paxCommandUrl(address, m_deps.ports.pax, command);
  // Nothing is contacted; the charge ends on its exception road.
  if (!url) throw std::invalid_argument(kNoAddress);
  // First contact pins the certificate seen, as the staff driver does.
  PinnedTls tls{TerminalPins(m_deps.storage), address, nullptr};
  // Captures copies, so the callback does not depend on this object or on the coroutine's locals.
  tls.onPinned = [log = m_log, data, address] { log.info(data, "PAX terminal certificate pinned for " + address); };
  TerminalDelivery d =
      co_await terminalRequest(false, *url, m_deps.timeouts.cardholder, std::move(tls), m_deps.deadlines);
  // Tested first so that a changed certificate gets its own text and log line even if the delivery
  // is also marked as a transport failure. The new text reaches the guest through undelivered.
  if (d.pinRefused) {
    d.text = translated(TerminalDriver::kPinChangedKey, TerminalDriver::kPinChangedText);
    logError(data, "Pax payment exception: certificate changed at " + address);
  } else if (d.transportFailure) {
    logError(data, "Pax payment exception: " + d.text);
  } else if (!d.delivered) {
    logError(data, "Pax payment error: " + d.text);
  }
  co_return d;
}

QCoro::Task<PaymentResult> SecondaryScreenPaxService::pay(SecondaryScreenPaymentData data,
                                                          PaymentTerminalRequest request) const {
  logRequested(data, request);
  // Throws PaxError for a text with control characters or an amount that is not finite, before the
  // terminal is contacted.
  const std::string command = PaxUtils::getCommandBase64("Sale", request);
  const TerminalDelivery d = co_await get(data, command);
  if (!d.delivered) co_return undelivered(d);
  auto response = PaxUtils::parsePaymentResponse(d.text, data.terminalIp, now());
  const std::string code = response->resultCode.value_or("");
  // Approved and duplicate replies both fall through to the success below, since the card has been
  // charged in either case. Setting statusID to 0 is what lets the payment service tell them
  // apart. Any other code is a refusal with the terminal's message, and an empty message becomes
  // the general text further up.
  if (code == PaxUtils::kApproved) {
    logInfo(data, "[" + data.terminalIp + "] Returned: " + redacted(response));
  } else if (code == PaxUtils::kDuplicate) {
    logInfo(data, "[" + data.terminalIp + "] Duplicate: " + redacted(response));
    response->statusID = 0;
  } else {
    co_return failedResult(response->message.value_or(""));
  }
  co_return PaymentResult{true, "", response};
}

// The time-out is the caller's choice: a look-up uses the lookup limit, a sale the cardholder one.
// This road is plain HTTP, so no certificate pin is passed.
QCoro::Task<TerminalDelivery> SecondaryScreenDejavooService::post(SecondaryScreenPaymentData data, std::string xml,
                                                                  std::chrono::milliseconds timeout) const {
  const auto url = dejavooRequestUrl(data.terminalIp, m_deps.ports.dejavoo, xml);
  if (!url) throw std::invalid_argument(kNoAddress);
  TerminalDelivery d = co_await terminalRequest(true, *url, timeout, std::nullopt, m_deps.deadlines);
  if (d.transportFailure) logError(data, "Dejavoo payment exception: " + d.text);
  else if (!d.delivered) logError(data, "Dejavoo payment error: " + d.text);
  co_return d;
}

// Asks the terminal whether it already holds a sale under this reference; success means that it
// does and carries that sale's response.
QCoro::Task<PaymentResult> SecondaryScreenDejavooService::getTransaction(SecondaryScreenPaymentData data,
                                                                         std::string reference) const {
  const auto xml = DejavooUtils::getStatusString(reference);
  if (!xml) co_return failedResult(TerminalDriver::kMalformattedPayload);
  const TerminalDelivery d = co_await post(data, *xml, m_deps.timeouts.lookup);
  if (!d.delivered) co_return undelivered(d);
  auto response = DejavooUtils::parsePaymentResponse(d.text, "", now());
  // A reply without a payment in it gives its Message text, with ill-formed UTF-8 replaced so that
  // it can be shown and logged.
  if (!response) co_return failedResult(utf8OrReplaced(DejavooUtils::getValueFromXml(d.text, "Message")));
  co_return PaymentResult{true, "", response};
}

QCoro::Task<PaymentResult> SecondaryScreenDejavooService::pay(SecondaryScreenPaymentData data,
                                                              PaymentTerminalRequest request) const {
  logRequested(data, request);
  const std::string reference = request.referenceNumber.value_or("");
  // Built before the look-up, so a request that cannot be written as a sale ends without
  // contacting the terminal.
  const auto sale = DejavooUtils::getSaleString(request);
  if (!sale) co_return failedResult(TerminalDriver::kMalformattedPayload);
  PaymentResult found = co_await getTransaction(data, reference);
  // No answer to the look-up: an earlier sale may exist, so none is sent.
  if (found.unanswered) co_return found;
  // The earlier sale stands for this one, and no second sale is sent. A retry on the same order
  // gets here because its reference is cut from the order id and does not change.
  if (found.success) {
    logInfo(data, "[" + data.terminalIp + "] Duplicate: " + redacted(found.response));
    found.response->statusID = 0;
    co_return found;
  }
  co_await terminalPause(m_deps.timers, kLookupPause);
  const TerminalDelivery d = co_await post(data, *sale, m_deps.timeouts.cardholder);
  // A sale without an answer may still have charged the card. The next attempt with this reference
  // starts with the look-up, which can find that sale.
  if (!d.delivered) co_return undelivered(d);
  auto response = DejavooUtils::parsePaymentResponse(d.text, data.terminalIp, now());
  // No payment in the reply means that the sale was not approved; the terminal's Message becomes
  // the text of the failure.
  if (!response) co_return failedResult(utf8OrReplaced(DejavooUtils::getValueFromXml(d.text, "Message")));
  logInfo(data, "[" + data.terminalIp + "] Returned: " + redacted(response));
  co_return PaymentResult{true, "", response};
}

}  // namespace kelth
