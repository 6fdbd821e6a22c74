#pragma once

// The online-order queue as last fetched: nine lists by state, grouped by
// the server and replaced whole on each fetch. The record of one queued
// order is `OnlineOrder`, hence this holder's name.

#include <QCoroTask>

#include "records/order/online_order.h"
#include "services/holders/holder.h"
#include "services/tables/table_services.h"

namespace kelth {

class OnlineOrderHolder : public ValueHolder<OnlineOrders> {
 public:
  explicit OnlineOrderHolder(ExternalOrderService service, QObject* parent = nullptr)
      : ValueHolder([] { return OnlineOrders{}; }, parent), m_service(std::move(service)) {}

  // A refused fetch keeps the queue held.
  QCoro::Task<OnlineOrders> fetchOrders();

 private:
  ExternalOrderService m_service;
};

}  // namespace kelth
