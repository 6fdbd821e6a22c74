#pragma once

// A change to an order whose outcome is unknown (no reply in time, or the
// connection lost after it went out) is never sent again: the order is read
// back and held as the server has it, and only then does the change fail, so
// the screen shows what the server holds before it takes the next change.

#include <QCoroTask>
#include <QLoggingCategory>
#include <QPointer>

#include <exception>
#include <memory>
#include <string>

#include "api/api_service.h"
#include "api/order_api.h"
#include "core/http/request_error.h"
#include "services/order/current_order.h"

namespace kelth {

Q_DECLARE_LOGGING_CATEGORY(lcOrderReadBack)

struct OrderReadBack {
  std::shared_ptr<const ApiService> api;
  QPointer<CurrentOrder> holder;
  std::string orderId;  // empty: the terminal's current order

  // Never fails: a read-back that fails too leaves the held order as it was.
  QCoro::Task<> run() const {
    const OrderReadBack self = *this;
    try {
      std::shared_ptr<Order> read;
      if (self.orderId.empty())
        read = co_await self.api->order().getOrder();
      else
        read = co_await self.api->order().getOrderById(self.orderId);
      if (read && self.holder) self.holder->set(std::move(read));
    } catch (const std::exception& e) {
      qCInfo(lcOrderReadBack) << "reading the order back failed:" << e.what();
    }
  }

  // The change's own result; on an unknown outcome the read-back first, then
  // the change's failure.
  template <class T>
  QCoro::Task<T> settle(QCoro::Task<T> change) const {
    const OrderReadBack self = *this;
    std::exception_ptr unknown;
    try {
      co_return co_await std::move(change);
    } catch (const RequestError& e) {
      if (!e.outcomeUnknown()) throw;
      unknown = std::current_exception();
    }
    co_await self.run();
    std::rethrow_exception(unknown);
  }
};

}  // namespace kelth
