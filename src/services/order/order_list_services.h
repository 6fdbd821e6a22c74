#pragma once

// The order requests that do not go through the held order: the order lists
// lock, fetch, reschedule and void orders by id (`OrderService2`); the split
// pages split the terminal's current order (`SplitOrderService`). Neither
// touches the current-order holder. One per window, each with its client.

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "services/order/lock_service.h"

namespace kelth {

class ApiService;
struct Order;
struct SimpleOrder;

class OrderService2 {
 public:
  explicit OrderService2(HttpEnvironmentPtr env);

  // The lock service's requests: the locked order is answered, not stored.
  QCoro::Task<std::shared_ptr<Order>> subscribeToOrder(std::string orderId) const;
  QCoro::Task<bool> unsubscribeFromOrder() const;
  // No id, or an empty one: the terminal's current order.
  QCoro::Task<std::shared_ptr<Order>> getOrder(std::optional<std::string> id = std::nullopt) const;
  // The time as given, seconds kept.
  QCoro::Task<bool> updateDueTime(DateTime time, std::int64_t prepMinutes) const;
  // Always asks the server to print. `authorizedBy`: who allowed it (none: `staff`).
  QCoro::Task<bool> voidOrder(std::string orderId, std::optional<std::string> staff, std::string voidReason,
                              std::optional<std::string> authorizedBy = std::nullopt) const;

 private:
  std::shared_ptr<const ApiService> m_api;
  LockService m_locks;
};

class SplitOrderService {
 public:
  explicit SplitOrderService(HttpEnvironmentPtr env);

  // The orders of the split group of that order.
  QCoro::Task<std::vector<SimpleOrder>> getSplitOrders(std::string orderId) const;
  // The splits answer true for any reply that reaches them: the server has
  // split, and its list of new orders is not used. A refused or failed
  // request still ends them with the failure.
  QCoro::Task<bool> custom(std::vector<double> amounts) const;
  QCoro::Task<bool> seatSplit() const;
  QCoro::Task<bool> itemSplit(std::vector<std::vector<std::string>> splits) const;
  QCoro::Task<bool> evenlySplit(std::int64_t checks) const;

 private:
  std::shared_ptr<const ApiService> m_api;
};

}  // namespace kelth
