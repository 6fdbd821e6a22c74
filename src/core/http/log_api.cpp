/*
 * Posts single log lines to the local server, with the logger name in the query and the line
 * itself as a JSON string body. info and error differ only in the path they give to send, which
 * does the work and catches what goes wrong.
 */
#include "core/http/log_api.h"

#include "core/query.h"

namespace kelth {

std::string LogApi::loggerFor(std::string_view posMode) {
  if (posMode == "pos") return "pos";
  if (posMode == "handpos") return "handpos";
  if (posMode == "tablet_order" || posMode == "kiosk") return "selforder";
  // An unknown mode, or the empty one used when there is no settings store, gives an empty logger
  // name.
  return {};
}

std::string LogApi::getLogger() const { return loggerFor(m_env->storage ? m_env->storage->posMode() : std::string()); }

std::string LogApi::logLine(const std::string& message) const {
  const std::string name = m_env->storage ? m_env->storage->terminalName() : std::string();
  return "T(" + name + "), V(" + m_env->version() + "): " + message;
}

QCoro::Task<> LogApi::info(std::string message) const { return send("/api/log/info", std::move(message)); }

QCoro::Task<> LogApi::error(std::string message) const { return send("/api/log/error", std::move(message)); }

QCoro::Task<> LogApi::send(std::string path, std::string message) const {
  // Copied before the first suspension: the API object may be a temporary.
  const auto client = m_client;
  try {
    // Built inside the try, so a failure while reading the settings is swallowed too. The query
    // and the line are both finished before the post can suspend, and after that no member is
    // touched.
    const std::string query = Query().add("logger", getLogger()).toString();
    co_await client->post(std::move(path), Json(logLine(message)), query);
  } catch (...) {
  }
}

}  // namespace kelth
