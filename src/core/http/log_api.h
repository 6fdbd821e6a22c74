#pragma once

// Remote log lines to the local server. Every failure is swallowed: the log
// never fails its caller and never reports its own failures.

#include <QCoroTask>

#include <memory>
#include <string>
#include <string_view>

#include "core/http/http_client.h"
#include "core/http/http_environment.h"

namespace kelth {

class LogApi {
 public:
  // `client` should carry no interceptor, or a failed line would be reported
  // and logged again.
  LogApi(std::shared_ptr<HttpClient> client, HttpEnvironmentPtr env)
      : m_client(std::move(client)), m_env(std::move(env)) {}

  QCoro::Task<> info(std::string message) const;
  QCoro::Task<> error(std::string message) const;

  // "T(" + terminal name + "), V(" + version + "): " + message.
  std::string logLine(const std::string& message) const;
  // The logger query value by the stored mode.
  std::string getLogger() const;
  static std::string loggerFor(std::string_view posMode);

 private:
  QCoro::Task<> send(std::string path, std::string message) const;

  std::shared_ptr<HttpClient> m_client;
  HttpEnvironmentPtr m_env;
};

}  // namespace kelth
