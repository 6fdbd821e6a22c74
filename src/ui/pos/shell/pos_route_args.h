#pragma once

// The typed arguments of the staff POS routes that take one. A route's page
// reads its argument from the `routeArgument` the navigator hands it.

#include <QMetaType>

#include <memory>
#include <optional>
#include <string>

#include "core/date_time.h"

namespace kelth {

struct CardOrder;
struct Customer;
struct Order;

// "/taking-order": a new order of a type, or an order that exists (then
// the other fields are not read).
struct TakingOrderArgs {
  std::string orderType = "stay";  // "stay", "to go", "sale", "dinein", "bar", "delivery", "pickup"
  std::optional<std::string> tableName;
  int guests = 1;
  std::string deliveryFee = "0";
  std::shared_ptr<const Order> order;
  // What the delivery and pickup customer page gives a new order.
  std::shared_ptr<const Customer> customer;
  std::optional<std::string> customerPhone;
  std::optional<DateTime> dueTime;
  std::optional<std::int64_t> prepMinutes;
  std::optional<std::string> note;
};

// "/dine-in": the floor of an area.
struct DineInArgs {
  std::string areaType = "dinein";  // "dinein" or "bar"
};

enum class CustomerInfoEntree { none, delivery, pickup };

// "/customer-info".
struct CustomerInfoArgs {
  CustomerInfoEntree entree = CustomerInfoEntree::none;
  bool createNewOrder = false;
  std::string orderType;  // the new order's type when `createNewOrder`
};

// "/online-order" and "/card-order-membership": an optional id.
struct OptionalIdArg {
  std::optional<std::string> id;
};

// "/card-order-payment": the card order to pay.
struct CardOrderArg {
  std::shared_ptr<const CardOrder> order;
};

}  // namespace kelth

Q_DECLARE_METATYPE(kelth::TakingOrderArgs)
Q_DECLARE_METATYPE(kelth::DineInArgs)
Q_DECLARE_METATYPE(kelth::CustomerInfoArgs)
Q_DECLARE_METATYPE(kelth::OptionalIdArg)
Q_DECLARE_METATYPE(kelth::CardOrderArg)
