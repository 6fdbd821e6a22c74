/*
 * Fetches one gift card's balance from the cloud in two guarded steps: the first builds client and
 * request from the stored branch, the second sends the request and lets read() sort the reply. A
 * std::exception in either step ends as one log line and a default GiftCardBalance, whose kind is
 * Failed. The card number is masked in the log lines and in the request's log path, while the real
 * path carries it whole.
 */
#include "payments/tenders/gift_card_balance.h"

#include <QLoggingCategory>

#include "core/http/request_error.h"
#include "core/query.h"
#include "services/cloud/cloud_error.h"
#include "services/cloud/cloud_support.h"

Q_LOGGING_CATEGORY(lcGiftCardBalance, "kelth.tender")

namespace kelth {

namespace {

constexpr const char* kOperation = "giftCardBalance";

void logFailure(const std::string& cardNumber, const std::string& reason) {
  qCWarning(lcGiftCardBalance).noquote()
      << QString::fromStdString("gift card balance of " + cloud::maskedCardNumber(cardNumber) + " not read: " + reason);
}

// The error's own text may hold the address, and so the card number.
std::string reasonOf(const RequestError& e) {
  return e.kind() == RequestError::Kind::Status ? "status " + std::to_string(e.statusCode()) : "no reply";
}

// Found hangs on status 200 and a "data" member alone. A balance that is no JSON number, such as
// the string "12.50", still gives Found, with 0.0. A 204 gives Other.
GiftCardBalance read(const HttpReply& reply) {
  const Json* data = reply.status == 200 ? cloud::dataMember(reply) : nullptr;
  if (!data) return {GiftCardBalance::Kind::Other, 0.0};
  double balance = 0.0;
  if (data->is_object()) {
    const auto it = data->find("balance");
    if (it != data->end() && it->is_number()) balance = it->get<double>();
  }
  return {GiftCardBalance::Kind::Found, balance};
}

}  // namespace

QCoro::Task<GiftCardBalance> lookUpGiftCardBalance(HttpEnvironmentPtr env, std::string cloudHost,
                                                   std::string cardNumber) {
  std::shared_ptr<HttpClient> client;
  HttpRequest request;
  try {
    // Thrown only to reach the handler below, so a null environment is logged like the other
    // set-up failures.
    if (!env) throw std::runtime_error("no environment");
    const std::string company = cloud::branchCompanyId(*env, kOperation);
    const auto branch = cloud::branchId(*env, kOperation);
    if (!branch || branch->empty()) cloud::setupFailure(kOperation, "the stored branch has no id");
    client = cloud::client(env, kOperation, cloudHost, {}, AcceptRule::Success2xx, cloud::Intercepted::No);
    const std::string head = "/api/v1/gift-cards/" + cloud::pathSegment(kOperation, company) + "/";
    request = cloud::request(HttpMethod::Get, head + cloud::pathSegment(kOperation, cardNumber),
                             Query().add("branch_id", *branch).toString());
    request.logPath = head + cloud::maskedCardNumber(cardNumber);
  } catch (const std::exception& e) {
    logFailure(cardNumber, e.what());
    co_return GiftCardBalance{};
  }
  try {
    const HttpReply reply = co_await client->send(std::move(request));
    co_return read(reply);
  } catch (const RequestError& e) {
    // Must stay ahead of the std::exception handler, which logs what() in full.
    logFailure(cardNumber, reasonOf(e));
  } catch (const std::exception& e) {
    logFailure(cardNumber, e.what());
  }
  co_return GiftCardBalance{};
}

}  // namespace kelth
