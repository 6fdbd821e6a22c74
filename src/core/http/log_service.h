#pragma once

// Remote log lines, each through a fresh client without interceptor. Never
// fails; callers need not await it.

#include <QCoroTask>

#include <string>

#include "core/http/http_environment.h"

namespace kelth {

class LogService {
 public:
  explicit LogService(HttpEnvironmentPtr env) : m_env(std::move(env)) {}

  QCoro::Task<> info(std::string message) const;
  QCoro::Task<> error(std::string message) const;

 private:
  HttpEnvironmentPtr m_env;
};

}  // namespace kelth
