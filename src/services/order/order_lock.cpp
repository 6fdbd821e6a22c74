/*
 * Brackets work on an order between a lock and an unlock made through LockService. Each coroutine
 * copies the lock service, or the whole OrderLock, into its own frame, so the object it was called
 * on may be gone while it is suspended.
 */
#include "services/order/order_lock.h"

#include <exception>

#include "records/order/order.h"

namespace kelth {

QCoro::Task<std::shared_ptr<Order>> OrderLock::lock(std::string orderId) const {
  const LockService locks = m_locks;
  if (orderId.empty()) co_return std::shared_ptr<Order>();
  std::shared_ptr<Order> locked = co_await locks.lockOrder(std::move(orderId));
  // An order without an id counts as no lock, so callers need to test only the pointer.
  if (locked && locked->id.empty()) locked.reset();
  co_return locked;
}

QCoro::Task<bool> OrderLock::unlock() const {
  const LockService locks = m_locks;
  const bool ok = co_await locks.unlockOrder();
  co_return ok;
}

QCoro::Task<bool> OrderLock::run(std::string orderId, std::function<QCoro::Task<>()> work) const {
  const OrderLock self = *this;
  const auto locked = co_await self.lock(std::move(orderId));
  if (!locked) co_return false;
  std::exception_ptr failure;
  try {
    if (work) co_await work();
  } catch (...) {
    // co_await is not allowed inside a handler, so the failure is kept until the unlock has been
    // awaited.
    failure = std::current_exception();
  }
  // The unlock's own failure was reported by the client; the work's goes on.
  try {
    co_await self.unlock();
  } catch (const std::exception&) {
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
  co_return true;
}

QCoro::Task<bool> OrderLock::keepLocked(std::string orderId, std::function<QCoro::Task<>()> work) const {
  const OrderLock self = *this;
  const auto locked = co_await self.lock(std::move(orderId));
  if (!locked) co_return false;
  // A throw here leaves the order locked; releasing it is then up to the caller.
  if (work) co_await work();
  co_return true;
}

}  // namespace kelth
