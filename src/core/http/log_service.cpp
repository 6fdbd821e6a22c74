/*
 * Sends each log line through a LogApi made just for it, so the line uses the address and device
 * id that hold at that moment.
 */
#include "core/http/log_service.h"

#include "core/http/log_api.h"

namespace kelth {

namespace {

LogApi freshLogApi(const HttpEnvironmentPtr& env) {
  auto client = makeClient(env, ClientProfile::LocalServer);
  // The LocalServer profile comes with an interceptor; left in place, a failed log line would be
  // reported and so send another log line.
  client->removeInterceptors();
  return LogApi(std::move(client), env);
}

}  // namespace

QCoro::Task<> LogService::info(std::string message) const {
  const auto api = freshLogApi(m_env);
  co_await api.info(std::move(message));
}

QCoro::Task<> LogService::error(std::string message) const {
  // Read before the first suspension, because the service may be a temporary; `api` then lives in
  // the coroutine's frame until the line is done.
  const auto api = freshLogApi(m_env);
  co_await api.error(std::move(message));
}

}  // namespace kelth
