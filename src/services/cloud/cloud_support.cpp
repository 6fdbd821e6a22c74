/*
 * Builds the clients and requests of the cloud operations and reads their replies. Whatever keeps
 * a request from being built ends in setupFailure, which throws before anything is sent, so the
 * helpers that fetch an address, an id or a path value need no error result. The reply readers
 * work the other way: a body of an unexpected shape answers null, none or false instead of an
 * exception.
 */
#include "services/cloud/cloud_support.h"

#include <QLoggingCategory>

#include "core/http/http_interceptor.h"
#include "core/query.h"
#include "records/stored_records.h"
#include "services/cloud/cloud_address.h"
#include "services/cloud/cloud_error.h"

Q_LOGGING_CATEGORY(lcCloud, "kelth.cloud")

namespace kelth::cloud {

void setupFailure(std::string_view operation, std::string_view reason) {
  const std::string text = std::string(operation) + ": not sent, " + std::string(reason);
  qCWarning(lcCloud).noquote() << QString::fromStdString(text);
  throw CloudSetupError(text);
}

std::shared_ptr<HttpClient> client(const HttpEnvironmentPtr& env, std::string_view operation,
                                   const std::string& baseUrl, HttpHeaders headers, AcceptRule accept,
                                   Intercepted intercepted) {
  // setupFailure does not return, so create() is reached only with an accepted address.
  if (auto problem = cloudAddressProblem(baseUrl)) setupFailure(operation, "cloud address refused: " + *problem);
  auto c = HttpClient::create({trimBaseUrl(baseUrl), std::move(headers), accept, RequestPeer::Cloud});
  // This is the only use of `env`, so a client without an interceptor does not depend on it.
  if (intercepted == Intercepted::Yes) c->setInterceptor(std::make_shared<HttpInterceptor>(env));
  return c;
}

namespace {

// Missing storage and an unreadable entry both come out as none, so the two callers below report
// them alike as "no branch stored".
std::optional<Branch> storedBranch(const HttpEnvironment& env) {
  if (!env.storage) return std::nullopt;
  try {
    return StoredRecords(*env.storage).branch();
  } catch (const RecordReadError&) {
    return std::nullopt;  // a damaged entry counts as none
  }
}

}  // namespace

std::string branchCompanyId(const HttpEnvironment& env, std::string_view operation) {
  const auto branch = storedBranch(env);
  if (!branch) setupFailure(operation, "no branch stored");
  // Absent and empty are refused alike, so a returned company id is never empty.
  if (!branch->companyID || branch->companyID->empty()) setupFailure(operation, "the stored branch has no company");
  return *branch->companyID;
}

std::optional<std::string> branchId(const HttpEnvironment& env, std::string_view operation) {
  const auto branch = storedBranch(env);
  if (!branch) setupFailure(operation, "no branch stored");
  // No check for empty text here, unlike branchCompanyId: the id goes back as stored.
  return branch->id;
}

std::string storedKey(const HttpEnvironment& env, const char* key, std::string_view operation) {
  // Missing storage reads as empty text and so fails with the same message as a missing key.
  std::string value = env.storage ? env.storage->store().getString(key) : std::string();
  if (value.empty()) setupFailure(operation, std::string("no ") + key + " stored");
  return value;
}

std::string pathSegment(std::string_view operation, const std::string& value) {
  // The whole value is compared, so "..." or "a..b" pass and are encoded; only the exact dot
  // segments and the empty text are refused.
  if (value.empty() || value == "." || value == "..") setupFailure(operation, "the path value \"" + value + "\" would name another route");
  return encodePathSegment(value);
}

HttpRequest request(HttpMethod method, std::string path, std::string query, std::optional<Json> body) {
  HttpRequest r;
  r.method = method;
  r.path = std::move(path);
  r.query = std::move(query);
  r.body = std::move(body);
  return r;
}

// The result points into `reply`, so it holds only while that reply is alive and unchanged.
const Json* dataMember(const HttpReply& reply) {
  if (!reply.data.is_object()) return nullptr;
  const auto it = reply.data.find("data");
  if (it == reply.data.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<std::string> messageOf(const HttpReply& reply) {
  if (!reply.data.is_object()) return std::nullopt;
  const auto it = reply.data.find("message");
  if (it == reply.data.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<std::string> codeText(const HttpReply& reply) {
  if (!reply.data.is_object()) return std::nullopt;
  const auto it = reply.data.find("code");
  if (it == reply.data.end() || it->is_null()) return std::nullopt;
  // A text is taken as it is because dump() would keep its quotes; any other value, such as the
  // number 500, is written out as JSON.
  return it->is_string() ? it->get<std::string>() : it->dump();
}

bool codeIsNumberZero(const HttpReply& reply) {
  if (!reply.data.is_object()) return false;
  const auto it = reply.data.find("code");
  // Numbers compare by value, so 0.0 counts as well as 0.
  return it != reply.data.end() && it->is_number() && *it == Json(0);
}

std::string maskedCardNumber(std::string_view cardNumber) {
  // With four characters or fewer the visible tail would be the whole number, so all of it is
  // masked: "1234" gives "****", while "12345678" gives "****5678". The check also keeps size() -
  // 4 below from wrapping around.
  if (cardNumber.size() <= 4) return std::string(cardNumber.size(), '*');
  return std::string(cardNumber.size() - 4, '*') + std::string(cardNumber.substr(cardNumber.size() - 4));
}

}  // namespace kelth::cloud
