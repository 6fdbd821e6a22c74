/*
 * Passes lock and unlock requests to the order API and hands back its answers. Each coroutine
 * first copies the shared client, so the request keeps it alive even if the service is destroyed
 * while waiting.
 */
#include "services/order/lock_service.h"

#include "api/api_service.h"
#include "api/order_api.h"

namespace kelth {

LockService::LockService(HttpEnvironmentPtr env) : m_api(std::make_shared<const ApiService>(std::move(env))) {}

QCoro::Task<std::shared_ptr<Order>> LockService::lockOrder(std::string orderId) const {
  const auto api = m_api;
  co_return co_await api->order().lockOrderById(std::move(orderId));
}

QCoro::Task<bool> LockService::unlockOrder() const {
  const auto api = m_api;
  co_return co_await api->order().unlockOrder();
}

QCoro::Task<bool> LockService::unlockOrderById(std::string orderId) const {
  const auto api = m_api;
  co_return co_await api->order().unlockOrderById(std::move(orderId));
}

}  // namespace kelth
