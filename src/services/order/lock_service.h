#pragma once

// Locks an order to this terminal (making it the terminal's current order on
// the local server) and releases it. Nothing is stored and nothing is caught:
// a failure reaches the caller after the interceptor reported it.

#include <QCoroTask>

#include <memory>
#include <string>

#include "core/http/http_environment.h"

namespace kelth {

class ApiService;
struct Order;

class LockService {
 public:
  // Makes its own client on the environment.
  explicit LockService(HttpEnvironmentPtr env);

  // The locked order as the server answered it.
  QCoro::Task<std::shared_ptr<Order>> lockOrder(std::string orderId) const;
  // True exactly when the status is 200.
  QCoro::Task<bool> unlockOrder() const;
  QCoro::Task<bool> unlockOrderById(std::string orderId) const;

 private:
  std::shared_ptr<const ApiService> m_api;
};

}  // namespace kelth
