#pragma once

// The one way a road works on an order through requests that carry no order
// id: those act on the order the terminal holds locked on the local server,
// so the order is locked first, the requests run one after the other, and
// the unlock goes only after the last of them completed. A lock that gave no
// order runs nothing after it.

#include <QCoroTask>

#include <functional>
#include <memory>
#include <string>

#include "core/http/http_environment.h"
#include "services/order/lock_service.h"

namespace kelth {

struct Order;

class OrderLock {
 public:
  explicit OrderLock(HttpEnvironmentPtr env) : m_locks(std::move(env)) {}

  // The locked order; none when the server gave none (nothing may follow).
  QCoro::Task<std::shared_ptr<Order>> lock(std::string orderId) const;
  QCoro::Task<bool> unlock() const;

  // Locks, runs `work` and unlocks once it ended, also when it threw (the
  // failure goes on to the caller). False, running nothing, when the lock
  // gave no order.
  QCoro::Task<bool> run(std::string orderId, std::function<QCoro::Task<>()> work) const;
  // The same, but the order stays locked for the page the road hands it to.
  QCoro::Task<bool> keepLocked(std::string orderId, std::function<QCoro::Task<>()> work) const;

 private:
  LockService m_locks;
};

}  // namespace kelth
