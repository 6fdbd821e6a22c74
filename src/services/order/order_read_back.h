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
#include <optional>
#include <string>

#include "api/api_service.h"
#include "api/order_api.h"
#include "core/http/request_error.h"
#include "services/order/current_order.h"

namespace kelth {

Q_DECLARE_LOGGING_CATEGORY(lcOrderReadBack)

// The failure of a change whose outcome was unknown, thrown once the order
// was read back: `readBack` false when that failed too, so the held order
// may not be the server's and the next change has to read it first.
class ChangeOutcomeUnknown : public RequestError {
 public:
  ChangeOutcomeUnknown(const RequestError& error, bool readBack) : RequestError(error), m_readBack(readBack) {}
  bool readBack() const { return m_readBack; }

 private:
  bool m_readBack;
};

struct OrderReadBack {
  std::shared_ptr<const ApiService> api;
  QPointer<CurrentOrder> holder;
  std::string orderId;  // empty: the terminal's current order

  // Never fails: a read-back that fails too leaves the held order as it was
  // and answers false. It reports nothing: the change's own failure was the
  // one alert of this failure.
  QCoro::Task<bool> run() const {
    const OrderReadBack self = *this;
    try {
      ApiService quiet(self.api->environment());
      quiet.removeInterceptors();
      std::shared_ptr<Order> read;
      if (self.orderId.empty())
        read = co_await quiet.order().getOrder();
      else
        read = co_await quiet.order().getOrderById(self.orderId);
      if (!read) co_return false;
      if (self.holder) self.holder->set(std::move(read));
      co_return true;
    } catch (const std::exception& e) {
      qCInfo(lcOrderReadBack) << "reading the order back failed:" << e.what();
    }
    co_return false;
  }

  // The change's own result; on an unknown outcome the read-back first, then
  // the change's failure as a ChangeOutcomeUnknown.
  template <class T>
  QCoro::Task<T> settle(QCoro::Task<T> change) const {
    const OrderReadBack self = *this;
    std::optional<RequestError> unknown;
    try {
      co_return co_await std::move(change);
    } catch (const RequestError& e) {
      if (!e.outcomeUnknown()) throw;
      unknown = e;
    }
    const bool read = co_await self.run();
    throw ChangeOutcomeUnknown(*unknown, read);
  }
};

}  // namespace kelth
