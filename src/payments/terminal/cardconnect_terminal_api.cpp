/*
 * Posts a capture or void request as JSON to the local server and reduces the reply to a bool, so
 * the caller learns nothing more about a failure.
 */
#include "payments/terminal/cardconnect_terminal_api.h"

namespace kelth {

QCoro::Task<bool> CardconnectTerminalApi::capture(CardconnectRequest request) const {
  return send(std::string(kPath) + "/capture", std::move(request));
}

QCoro::Task<bool> CardconnectTerminalApi::del(CardconnectRequest request) const {
  return send(std::string(kPath) + "/void", std::move(request));
}

QCoro::Task<bool> CardconnectTerminalApi::send(std::string path, CardconnectRequest request) const {
  // The local copy keeps the client alive across the await, whatever happens to this object.
  const auto client = m_client;
  const HttpReply reply = co_await client->post(std::move(path), toJson(request));
  co_return reply.status == 200;
}

}  // namespace kelth
