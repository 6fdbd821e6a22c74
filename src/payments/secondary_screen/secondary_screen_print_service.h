#pragma once

// The presentation display's print request: the order goes to the local
// server's printer service for the terminal's sales printer. Not waited for
// and never reported: the guest has moved on to the thank-you page.

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

#include "core/http/endpoint.h"

namespace kelth {

struct Order;

class SecondaryScreenPrintService {
 public:
  static constexpr const char* kPath = "/api/printv2/order-cc";

  explicit SecondaryScreenPrintService(Endpoint endpoint = Endpoint::fromEnvironment())
      : m_endpoint(std::move(endpoint)) {}

  // "http://<host>:5001" (or its override); none when the host is no host.
  std::optional<std::string> baseUrl(const std::string& serverHost) const;
  // Nothing for an empty printer id or host; else one POST, started and left.
  void printOrder(const std::string& serverHost, const std::string& printerId, const Order& order) const;
  // The same, awaited: ends with the reply, the refusal or the time-out.
  QCoro::Task<> post(std::string serverHost, std::string printerId, std::shared_ptr<const Order> order) const;

 private:
  Endpoint m_endpoint;
};

}  // namespace kelth
