#pragma once

// The one place where failed calls are shown to the user and sent to the
// server's error log. A client carries at most one; clients without it report
// nothing and leave failures to their callers.

#include <memory>
#include <optional>
#include <string>

#include "core/http/http_environment.h"
#include "core/http/http_reply.h"
#include "core/http/request_error.h"

namespace kelth {

class HttpInterceptor {
 public:
  explicit HttpInterceptor(HttpEnvironmentPtr env) : m_env(std::move(env)) {}

  // Developer log: "api request: " + METHOD + " " + path.
  void onRequest(const HttpRequest& request) const;
  // Every accepted status but 200 and 204 is reported; the reply goes on,
  // marked as reported.
  void onResponse(HttpReply& reply) const;
  // Reported and marked so; the caller's request then fails with the error.
  // A time-out is shown as "The server did not answer." in the window's
  // language.
  void onError(RequestError& error) const;

  // The reply's body when there is one, else the error's description.
  static std::string failureText(const RequestError& error);

  // Toast in the kiosk build, else the failure alert; then one remote error
  // line sent on a fresh client without interceptor. True when a person saw it
  // (the environment has a reporter).
  // `logged`: the remote line's text when it differs from the one shown.
  bool report(const std::string& text, const std::optional<std::string>& logged = std::nullopt) const;

 private:
  HttpEnvironmentPtr m_env;
};

}  // namespace kelth
