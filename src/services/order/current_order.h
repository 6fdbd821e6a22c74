#pragma once

// The window's current order: always an order, the empty one (no id) until
// the first create or open. Every order operation replaces it as a whole by
// the order the server answered.

#include <memory>

#include "records/order/order.h"
#include "services/holders/holder.h"

namespace kelth {

class CurrentOrder : public ValueHolder<std::shared_ptr<const Order>> {
 public:
  explicit CurrentOrder(QObject* parent = nullptr)
      : ValueHolder([] { return std::shared_ptr<const Order>(std::make_shared<Order>()); }, parent) {}
};

}  // namespace kelth
