#pragma once

// Requests of the order routes. Plain changeable values: no equality, and
// most travel as query parameters under keys other than their JSON writer's.

#include <optional>
#include <string>

#include "core/query.h"
#include "core/record.h"

namespace kelth {

// A new order. Its JSON keys are also the query keys of the create route.
struct CreateOrderRequest {
  std::optional<std::string> staff;  // nickname; the order service fills it in
  std::string orderType;
  std::string guests = "1";
  std::optional<std::string> terminal;  // never set: travels as a bare key
  std::optional<std::string> tableName;
  std::optional<std::string> customerId;
  std::optional<std::string> customerName;
  std::optional<std::string> customerPhone;
  std::optional<std::string> customerAddress;
  std::string deliveryFee = "0";

  // The ten keys in order, an absent value as a bare key.
  Query toQuery() const {
    Query q;
    const Json fields = toJson(*this);
    for (const auto& [key, value] : fields.items()) {
      if (value.is_null())
        q.addBare(key);
      else
        q.add(key, value.get<std::string>());
    }
    return q;
  }

  KELTH_MUTABLE_RECORD(CreateOrderRequest, KF("staff", staff), KF("order_type", orderType),
                       KF("guests", guests), KF("terminal", terminal),
                       KF("table_name", tableName), KF("customer_id", customerId),
                       KF("customer_name", customerName), KF("customer_phone", customerPhone),
                       KF("customer_address", customerAddress), KF("delivery_fee", deliveryFee))
};

// The void of an order; sent as the query "order_id", "void_by", "authorized_by", "void_reason".
struct DeleteOrderRequest {
  std::string orderId;
  std::optional<std::string> voidBy;        // nickname of the signed-in staff member
  std::optional<std::string> authorizedBy;  // the same nickname
  std::string voidReason;

  KELTH_MUTABLE_RECORD(DeleteOrderRequest, KF("orderId", orderId), KF("voidBy", voidBy),
                       KF("authorizedBy", authorizedBy), KF("voidReason", voidReason))
};

}  // namespace kelth
