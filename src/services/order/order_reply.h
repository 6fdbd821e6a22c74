#pragma once

// What the order services do with an answered order.

#include <memory>

#include "core/record.h"
#include "records/order/order.h"

namespace kelth::order_reply {

// A reply that holds no order (a 204, an empty body) is a read error, so
// the caller stores nothing.
inline std::shared_ptr<Order> required(std::shared_ptr<Order> reply) {
  if (!reply) throw RecordReadError("Order", "no order in the reply");
  return reply;
}

}  // namespace kelth::order_reply
