/*
 * Passes order requests on to ApiService and LockService and hands back their answers without
 * storing any order. The API-backed methods are coroutines that first copy m_api into a local,
 * because the service object may be destroyed while they are suspended and the client must outlive
 * the request. The split methods also send their task through splitDone, which turns an unreadable
 * reply into plain success.
 */
#include "services/order/order_list_services.h"

#include "api/api_service.h"
#include "api/order_api.h"
#include "records/order/order.h"
#include "records/order/simple_order.h"
#include "records/wire/create_order_request.h"

namespace kelth {

namespace {

// The split happened once the reply is in; what it lists is not ours to read.
template <class Split>
QCoro::Task<bool> splitDone(Split split) {
  // Only the read error is swallowed, since it means that a reply did arrive; any other exception
  // passes on to the awaiting caller.
  try {
    (void)co_await std::move(split);
  } catch (const RecordReadError&) {
  }
  co_return true;
}

}  // namespace

// env is copied for m_api and only then moved into m_locks. This relies on m_api being declared
// before m_locks in the class.
OrderService2::OrderService2(HttpEnvironmentPtr env)
    : m_api(std::make_shared<const ApiService>(env)), m_locks(std::move(env)) {}

QCoro::Task<std::shared_ptr<Order>> OrderService2::subscribeToOrder(std::string orderId) const {
  return m_locks.lockOrder(std::move(orderId));
}

QCoro::Task<bool> OrderService2::unsubscribeFromOrder() const { return m_locks.unlockOrder(); }

QCoro::Task<std::shared_ptr<Order>> OrderService2::getOrder(std::optional<std::string> id) const {
  const auto api = m_api;
  if (id && !id->empty()) co_return co_await api->order().getOrderById(std::move(*id));
  co_return co_await api->order().getOrder();
}

QCoro::Task<bool> OrderService2::updateDueTime(DateTime time, std::int64_t prepMinutes) const {
  const auto api = m_api;
  co_return co_await api->order().updateDueTime(time, prepMinutes);
}

QCoro::Task<bool> OrderService2::voidOrder(std::string orderId, std::optional<std::string> staff,
                                           std::string voidReason, std::optional<std::string> authorizedBy) const {
  const auto api = m_api;
  DeleteOrderRequest request;
  request.orderId = std::move(orderId);
  // Filled before staff is moved away by the next statement. With staff "Ana" and no authoriser
  // both fields hold "Ana"; with neither given, both stay unset.
  request.authorizedBy = authorizedBy ? authorizedBy : staff;
  request.voidBy = std::move(staff);
  request.voidReason = std::move(voidReason);
  co_return co_await api->order().deleteOrder(std::move(request), true);
}

SplitOrderService::SplitOrderService(HttpEnvironmentPtr env)
    : m_api(std::make_shared<const ApiService>(std::move(env))) {}

QCoro::Task<std::vector<SimpleOrder>> SplitOrderService::getSplitOrders(std::string orderId) const {
  const auto api = m_api;
  co_return co_await api->order().getSplitOrders(std::move(orderId));
}

QCoro::Task<bool> SplitOrderService::custom(std::vector<double> amounts) const {
  const auto api = m_api;
  co_return co_await splitDone(api->order().splitCustom(std::move(amounts)));
}

QCoro::Task<bool> SplitOrderService::seatSplit() const {
  const auto api = m_api;
  co_return co_await splitDone(api->order().splitSeat());
}

QCoro::Task<bool> SplitOrderService::itemSplit(std::vector<std::vector<std::string>> splits) const {
  const auto api = m_api;
  co_return co_await splitDone(api->order().splitItems(std::move(splits)));
}

QCoro::Task<bool> SplitOrderService::evenlySplit(std::int64_t checks) const {
  const auto api = m_api;
  co_return co_await splitDone(api->order().splitEvenly(checks));
}

}  // namespace kelth
