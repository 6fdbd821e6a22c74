#pragma once

// The typed arguments of the staff POS routes that take one. A route's page
// reads its argument from the `routeArgument` the navigator hands it.

#include <QMetaType>

#include <memory>
#include <optional>
#include <string>

#include "core/constants/customer_info_entree.h"
#include "ui/pos/taking_order/taking_order_params.h"

namespace kelth {

struct CardOrder;
struct Customer;
struct Order;

// "/dine-in": the floor of an area.
struct DineInArgs {
  std::string areaType = "dinein";  // "dinein" or "bar"
};

// "/customer-info".
struct CustomerInfoArgs {
  CustomerInfoEntree entree = CustomerInfoEntree::none;
  bool createNewOrder = false;
  std::string orderType;  // the new order's type when `createNewOrder`
  // Fills the panel at first when `createNewOrder` is clear; none: empty.
  std::shared_ptr<const Customer> customer;
};

// What "/customer-info" leaves with when it hands a customer back.
struct CustomerInfoResult {
  std::shared_ptr<Customer> customer;
};

// "/online-order" and "/card-order-membership": an optional id.
struct OptionalIdArg {
  std::optional<std::string> id;
};

// "/customer-order-history": the customer whose past orders are shown.
struct OrderHistoryArgs {
  std::shared_ptr<const Customer> customer;
};

// "/card-order-payment": the card order to pay.
struct CardOrderArg {
  std::shared_ptr<const CardOrder> order;
};

}  // namespace kelth

Q_DECLARE_METATYPE(kelth::DineInArgs)
Q_DECLARE_METATYPE(kelth::CustomerInfoArgs)
Q_DECLARE_METATYPE(kelth::CustomerInfoResult)
Q_DECLARE_METATYPE(kelth::OptionalIdArg)
Q_DECLARE_METATYPE(kelth::CardOrderArg)
Q_DECLARE_METATYPE(kelth::OrderHistoryArgs)
