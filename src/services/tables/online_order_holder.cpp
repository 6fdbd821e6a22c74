/*
 * Fetches the online-order queue and publishes it if the holder still exists; the caller gets the
 * queue either way.
 */
#include "services/tables/online_order_holder.h"

#include <QPointer>

namespace kelth {

QCoro::Task<OnlineOrders> OnlineOrderHolder::fetchOrders() {
  QPointer<OnlineOrderHolder> self(this);
  const ExternalOrderService service = m_service;
  OnlineOrders queue = co_await service.getOnlineOrders();
  if (self) set(queue);
  co_return queue;
}

}  // namespace kelth
