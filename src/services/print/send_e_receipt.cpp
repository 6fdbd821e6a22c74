/*
 * Sends a guest the link to an order's receipt by text message or email. send wraps schedule,
 * which asks the receipt-code service for a code, builds link and message, and sets a timer; when
 * it fires, sendMessage posts to the notification service. The awaited task therefore ends once
 * the message is scheduled, and the final result comes through the outcome callback. Log lines
 * carry the order id or a masked contact, not the contact itself.
 */
#include "services/print/send_e_receipt.h"

#include <QLoggingCategory>
#include <QString>

#include <exception>
#include <stdexcept>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/http/http_client.h"
#include "core/settings/local_storage.h"
#include "records/stored_records.h"
#include "services/cloud/cloud_address.h"

Q_LOGGING_CATEGORY(lcEReceipt, "kelth.ereceipt")

namespace kelth {

namespace {

// A variable that is unset or only whitespace leaves the built-in address in place.
std::string overridden(const char* variable, const char* built) {
  const QString over = qEnvironmentVariable(variable).trimmed();
  return over.isEmpty() ? std::string(built) : over.toStdString();
}

// A client of its own: no base headers, no interceptor.
std::shared_ptr<HttpClient> clientFor(const std::string& baseUrl, const char* service) {
  // Throws before a client exists, so a refused address gets no request.
  if (const auto problem = cloudAddressProblem(baseUrl))
    throw std::invalid_argument(std::string("e-receipt: the ") + service + " address is refused: " + *problem);
  return HttpClient::create({trimBaseUrl(baseUrl), {}, AcceptRule::UpTo499, RequestPeer::Cloud});
}

QCoro::Task<> sendMessage(std::shared_ptr<HttpClient> client, std::string path, Json body, std::string shown,
                          SendEReceipt::Outcome outcome) {
  bool sent = false;
  try {
    const HttpReply reply = co_await client->post(std::move(path), std::move(body));
    // Any 2xx counts as sent: 204 does, 302 does not.
    sent = reply.status >= 200 && reply.status < 300;
    qCInfo(lcEReceipt).noquote() << "e-receipt to" << QString::fromStdString(shown) << (sent ? "sent" : "refused")
                                 << "status" << reply.status;
  } catch (const std::exception&) {
    // The service's own text may repeat the contact: a fixed line only.
    qCInfo(lcEReceipt).noquote() << "e-receipt to" << QString::fromStdString(shown) << "not sent";
  }
  // Stands outside the try block, so the callback also runs after a failed post, with false, and
  // an exception from the callback is not taken for a failed post.
  if (outcome) outcome(sent);
}

}  // namespace

EReceiptAddresses EReceiptAddresses::fromBuild() {
  EReceiptAddresses a;
  // One variable overrides both receipt-code addresses, so when it is set the test flavour no
  // longer changes which service is asked.
  a.receiptCodeUat = overridden("KELTH_RECEIPT_CODE_URL", KELTH_RECEIPT_CODE_URL_UAT);
  a.receiptCodeProd = overridden("KELTH_RECEIPT_CODE_URL", KELTH_RECEIPT_CODE_URL_PROD);
  a.receiptSite = overridden("KELTH_RECEIPT_SITE_URL", KELTH_RECEIPT_SITE_URL);
  a.notification = overridden("KELTH_NOTIFICATION_URL", KELTH_NOTIFICATION_URL);
  return a;
}

SendEReceipt::SendEReceipt(SendEReceiptDeps deps) : m_deps(std::move(deps)) {
  // Fills in a Qt timer source when none is given; schedule uses timers without a null check.
  if (!m_deps.timers) m_deps.timers = std::make_shared<QtTimerSource>();
}

std::string SendEReceipt::messageText(const std::string& branchName, const std::string& link) {
  return "Thank you for visiting " + branchName + ". Here is your receipt: \n " + link;
}

std::string SendEReceipt::masked(const std::string& contact) {
  const auto at = contact.find('@');
  // Keeps the first character and everything from the @ on: ann@site becomes a***@site, and @site
  // becomes ***@site.
  if (at != std::string::npos) return (at > 0 ? contact.substr(0, 1) : std::string()) + "***" + contact.substr(at);
  // Shows the last four characters only if there are more than four: 1234567 becomes ***4567, but
  // 1234 becomes *** because its tail would be the whole contact.
  return "***" + (contact.size() > 4 ? contact.substr(contact.size() - 4) : std::string());
}

QCoro::Task<> SendEReceipt::send(std::string contact, std::string channel, std::string orderId,
                                 Outcome outcome) const {
  try {
    // outcome is copied, not moved, because the handler below still needs it. Refusals that
    // schedule reports itself return normally; a throw is reported here and then passed on to the
    // caller.
    co_await schedule(std::move(contact), std::move(channel), std::move(orderId), outcome);
  } catch (...) {
    if (outcome) outcome(false);
    throw;
  }
}

QCoro::Task<> SendEReceipt::schedule(std::string contact, std::string channel, std::string orderId,
                                     Outcome outcome) const {
  // A copy in the coroutine frame, so the steps after the await do not read m_deps, whose owner
  // may be gone by then.
  const SendEReceiptDeps deps = m_deps;
  const auto branch = deps.storage ? StoredRecords(*deps.storage).branch() : std::nullopt;
  if (!branch) throw std::runtime_error("e-receipt: no stored branch");
  const auto codes = clientFor(deps.testFlavour ? deps.addresses.receiptCodeUat : deps.addresses.receiptCodeProd,
                               "receipt-code");
  // A branch without an id is sent as JSON null, so the key is still present.
  const Json request = {{"branchID", branch->id ? Json(*branch->id) : Json()}, {"orderID", orderId}};
  HttpReply reply;
  try {
    reply = co_await codes->post("/api/Receipt/code", request);
  } catch (const RequestError& e) {
    // An error that carries a status is turned back into a plain status and takes the non-200
    // branch below; other kinds have none and go up to send.
    if (e.kind() != RequestError::Kind::Status) throw;
    reply.status = e.statusCode();
  }
  if (reply.status != 200) {
    qCInfo(lcEReceipt) << "e-receipt of order" << QString::fromStdString(orderId) << "not sent: receipt code status"
                       << reply.status;
    if (outcome) outcome(false);
    co_return;
  }
  // Gives an empty string when the reply is not an object, the key is missing or its value is not
  // a string, so odd JSON does not throw here.
  const auto text = [&](const char* key) {
    return reply.data.is_object() && reply.data.value(key, Json()).is_string() ? reply.data[key].get<std::string>()
                                                                             : std::string();
  };
  // The test flavour takes the complete link from the reply; otherwise the link is the receipt
  // site, a slash and the code.
  const std::string link = deps.testFlavour ? text("previewURL") : trimBaseUrl(deps.addresses.receiptSite) + "/" + text("code");
  const std::string message = messageText(branch->name.value_or(""), link);

  std::string path;
  Json body;
  // The channel must match exactly, including case. Text takes a single number, email a list with
  // one address.
  if (channel == "text") {
    path = "/notification/sms/txtMessage";
    body = {{"toPhoneNumber", contact}, {"txtMessage", message}};
  } else if (channel == "email") {
    path = "/notification/email/simple";
    body = {{"content", message}, {"subject", kSubject}, {"toEmails", Json::array({contact})}};
  } else {
    qCInfo(lcEReceipt) << "e-receipt of order" << QString::fromStdString(orderId) << "not sent: no channel"
                       << QString::fromStdString(channel);
    if (outcome) outcome(false);
    co_return;
  }
  // Made before the timer is set, so a refused address throws while send can still report it, not
  // inside the timer callback.
  const auto notifications = clientFor(deps.addresses.notification, "notification");
  // The callback outlives this coroutine, so it captures copies. The contact is masked for the log
  // at this point, while body keeps the real one for delivery.
  deps.timers->singleShot(std::chrono::milliseconds(kDelayMs),
                          [notifications, path, body, shown = masked(contact), outcome] {
                            startDetached(sendMessage(notifications, path, body, shown, outcome), "e-receipt message");
                          });
}

}  // namespace kelth
