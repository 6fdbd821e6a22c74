#pragma once

// CardConnect terminals are driven by the local server; these are its two
// routes, called on a client of the print port. True exactly on status 200.

#include <QCoroTask>

#include <memory>
#include <string>

#include "core/http/http_client.h"
#include "records/wire/cardconnect_request.h"

namespace kelth {

class CardconnectTerminalApi {
 public:
  static constexpr const char* kPath = "/api/cardconnect";

  explicit CardconnectTerminalApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  QCoro::Task<bool> capture(CardconnectRequest request) const;
  QCoro::Task<bool> del(CardconnectRequest request) const;

 private:
  QCoro::Task<bool> send(std::string path, CardconnectRequest request) const;

  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth
