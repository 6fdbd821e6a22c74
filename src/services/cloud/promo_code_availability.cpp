/*
 * Asks the online-order service whether promotion codes are available for the stored company and
 * branch. The request is built in one guarded step and sent in a second; a failure in either is
 * logged and answered with false, so callers need only handle a flag.
 */
#include "services/cloud/promo_code_availability.h"

#include <QLoggingCategory>

#include "core/flavor_utils.h"
#include "core/http/request_error.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_support.h"

Q_LOGGING_CATEGORY(lcPromoAvailable, "kelth.cloud")

namespace kelth {

namespace {
constexpr const char* kOperation = "promoCodeAvailable";

void logFailure(const std::string& reason) {
  qCInfo(lcPromoAvailable).noquote() << QString::fromStdString(std::string("promotion codes off: ") + reason);
}

// Gives empty text for missing storage; pathSegment then refuses it, so no request goes out
// without both ids.
std::string stored(const HttpEnvironment& env, const char* key) {
  return env.storage ? env.storage->store().getString(key) : std::string();
}
}  // namespace

std::string onlineOrderBaseUrl() {
  // Trimmed first, so a variable holding only blanks counts as unset and the build's address is
  // tried next, then the cloud service's.
  const QString over = qEnvironmentVariable("KELTH_ONLINE_ORDER_BASE_URL").trimmed();
  if (!over.isEmpty()) return over.toStdString();
  const std::string built(BuildInfo::onlineOrderBaseUrl());
  if (!built.empty()) return built;
  return cloudServiceBaseUrl();
}

QCoro::Task<bool> checkIsPromoCodeAvailable(HttpEnvironmentPtr env, std::string host) {
  // Declared outside the first try because the second one sends with them.
  std::shared_ptr<HttpClient> client;
  HttpRequest request;
  try {
    if (!env) throw std::runtime_error("no environment");
    client = cloud::client(env, kOperation, host.empty() ? onlineOrderBaseUrl() : host, {}, AcceptRule::Success2xx,
                           cloud::Intercepted::No);
    // With company "7" and branch "12" the path ends in "codeAvailable/7/12".
    request = cloud::request(HttpMethod::Get, "/online-order/promotion/codeAvailable/" +
                                                  cloud::pathSegment(kOperation, stored(*env, "companyId")) + "/" +
                                                  cloud::pathSegment(kOperation, stored(*env, "branchId")));
  } catch (const std::exception& e) {
    logFailure(e.what());
    co_return false;
  }
  try {
    const HttpReply reply = co_await client->send(std::move(request));
    if (reply.data.is_boolean()) co_return reply.data.get<bool>();
    // A boolean body sent without a JSON content type.
    if (reply.data.is_string() && (reply.data == "true" || reply.data == "false")) co_return reply.data == "true";
    logFailure("the reply is no boolean");
  } catch (const RequestError& e) {
    // A status is logged by its number; a RequestError of another kind is logged as "no reply".
    logFailure(e.kind() == RequestError::Kind::Status ? "status " + std::to_string(e.statusCode()) : "no reply");
  } catch (const std::exception& e) {
    logFailure(e.what());
  }
  co_return false;
}

}  // namespace kelth
