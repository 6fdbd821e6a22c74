#pragma once

// What opens the order-taking page: a new order of a type, or an order that
// exists (then the other fields are not read). Also the "/taking-order"
// route's argument.

#include <QMetaType>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/date_time.h"

namespace kelth {

struct Customer;
struct Order;

struct TakingOrderParams {
  std::string orderType = "stay";  // "stay", "to go", "sale", "dinein", "bar", "delivery", "pickup"
  std::optional<std::string> tableName;
  std::int64_t guests = 1;
  std::string deliveryFee = "0";
  std::shared_ptr<const Order> order;
  // What the delivery and pickup customer page gives a new order.
  std::shared_ptr<const Customer> customer;
  std::optional<std::string> customerPhone;
  std::optional<DateTime> dueTime;
  std::optional<std::int64_t> prepMinutes;
  std::optional<std::string> note;
};

}  // namespace kelth

Q_DECLARE_METATYPE(kelth::TakingOrderParams)
