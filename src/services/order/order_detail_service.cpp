/*
 * Sends a line replacement or a list of delay entries and puts the answered order into the
 * current-order holder. Both services work alike: client and holder pointer are copied before the
 * wait, and no member is touched after it, so the service itself may be gone by then.
 */
#include "services/order/order_detail_service.h"

#include <QPointer>

#include "api/api_service.h"
#include "api/order_detail_api.h"
#include "records/wire/delay_send_req.h"
#include "records/wire/order_detail_req_body.h"
#include "services/order/current_order.h"
#include "services/order/order_reply.h"

namespace kelth {

OrderDetailService::OrderDetailService(HttpEnvironmentPtr env, CurrentOrder* currentOrder)
    : m_api(std::make_shared<const ApiService>(std::move(env))), m_currentOrder(currentOrder) {}

QCoro::Task<> OrderDetailService::replaceOrderDetail(std::string detailId, OrderDetailReqBody body) const {
  const auto api = m_api;
  // Guards the raw pointer across the wait: if the holder is destroyed meanwhile, the reply is
  // dropped and not written to a dead object.
  QPointer<CurrentOrder> holder(m_currentOrder);
  auto reply = order_reply::required(co_await api->orderDetail().replaceOrderDetail(std::move(detailId), std::move(body)));
  if (holder) holder->set(std::move(reply));
}

DelaySendService::DelaySendService(HttpEnvironmentPtr env, CurrentOrder* currentOrder)
    : m_api(std::make_shared<const ApiService>(std::move(env))), m_currentOrder(currentOrder) {}

QCoro::Task<> DelaySendService::delaySend(std::vector<DelaySendReq> entries) const {
  const auto api = m_api;
  QPointer<CurrentOrder> holder(m_currentOrder);
  auto reply = order_reply::required(co_await api->orderDetail().delaySend(std::move(entries)));
  if (holder) holder->set(std::move(reply));
}

}  // namespace kelth
