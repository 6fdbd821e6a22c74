#pragma once

// What the cloud operations share: building a client that may be used, the
// stored identity that headers and paths need, and the reply readers.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/http/http_client.h"
#include "core/http/http_environment.h"
#include "core/record.h"

namespace kelth::cloud {

enum class Intercepted { Yes, No };

// Throws CloudSetupError, after one developer-log line naming the operation.
[[noreturn]] void setupFailure(std::string_view operation, std::string_view reason);

// A client on `baseUrl` once the address passes cloudAddressProblem; else a
// setup failure.
std::shared_ptr<HttpClient> client(const HttpEnvironmentPtr& env, std::string_view operation,
                                   const std::string& baseUrl, HttpHeaders headers, AcceptRule accept,
                                   Intercepted intercepted);

// The stored branch's companyID, or a setup failure.
std::string branchCompanyId(const HttpEnvironment& env, std::string_view operation);
// The stored branch's id; none when the branch has none. A setup failure
// without a stored branch.
std::optional<std::string> branchId(const HttpEnvironment& env, std::string_view operation);
// A text key of the settings store (companyId, branchId); a setup failure
// when it is empty.
std::string storedKey(const HttpEnvironment& env, const char* key, std::string_view operation);

// One path segment of a request value (a card number, an id): encoded so
// that "/" or "?" stay inside it. The empty text, "." and ".." would name
// another route (the client resolves dot segments, however encoded): a
// setup failure.
std::string pathSegment(std::string_view operation, const std::string& value);

HttpRequest request(HttpMethod method, std::string path, std::string query = {},
                    std::optional<Json> body = std::nullopt);

// The reply's "data" when the body is an object holding a non-null "data".
const Json* dataMember(const HttpReply& reply);
// The reply's "message" when it is a text.
std::optional<std::string> messageOf(const HttpReply& reply);
// "code" written as text ("0" and 0 both read "0"); none without a code.
std::optional<std::string> codeText(const HttpReply& reply);
// "code" is the number 0 (a text "0" is not).
bool codeIsNumberZero(const HttpReply& reply);

// A JSON value read as T; none when it does not read, never a half value.
template <class T>
std::optional<T> readAs(const Json& value) {
  try {
    return fromJson<T>(value);
  } catch (const RecordReadError&) {
    return std::nullopt;
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

// A card number as the developer log may show it: all but the last four
// characters masked.
std::string maskedCardNumber(std::string_view cardNumber);

}  // namespace kelth::cloud
