#pragma once

// Special requests (a request item with a prefix) on lines, modifiers and
// combo parts. The staff POS adds one to every selected part in one batch;
// the other front ends add it to the first selected line.

#include <QCoroTask>

#include <cstdint>
#include <string>

#include "services/order/order_side.h"

namespace kelth {

struct OrderSpecialRequest;

class SpecialRequestService : public OrderSide {
 public:
  using OrderSide::OrderSide;

  // Mode "pos": starts the batch and returns before it is answered. Other
  // modes: the first selected line; the price does not travel on this road.
  QCoro::Task<> setSpecialRequest(std::int64_t requestId, std::string prefix, double price);
  // One element per selected line, modifier, combo part and combo modifier
  // the held order holds; the list goes even when empty. The selection stays.
  QCoro::Task<> updatePosSpecialRequests(std::int64_t requestId, std::string prefix, double price);
  // On the first selected line; nothing without one.
  QCoro::Task<> deleteSpecialRequest(OrderSpecialRequest request);
  QCoro::Task<> setSpecialRequestQuantity(OrderSpecialRequest request, std::int64_t quantity);
  QCoro::Task<> setSpecialRequestPrice(OrderSpecialRequest request, double price);

 private:
  // Hold the reply, show it, and select the line again from the current seat.
  void wholeLineReply(const std::shared_ptr<Order>& reply, const std::string& lineId);
};

}  // namespace kelth
