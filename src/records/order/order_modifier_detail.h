#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/order/order_lookup.h"
#include "records/order/order_special_request.h"

namespace kelth {

// One modifier chosen on an order line or a combo item.
struct OrderModifierDetail {
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::optional<std::string> orderDetailsID;  // travels as "detailsID"
  std::int64_t modifierItemID = 0;
  std::int64_t modifierGroupID = 0;
  std::optional<std::int64_t> menuItemQty;
  std::int64_t quantity = 0;
  double subtotalAmount = 0.0;
  double totalAmount = 0.0;
  std::optional<std::int64_t> orderIndex;
  std::vector<OrderModifierSpecialRequest> specialRequestList;
  std::optional<std::string> displayName;

  // The modifier item's name from the name tables.
  std::string getName(const OrderLookup& lookup,
                      std::optional<std::int64_t> language = std::nullopt) const;
  // The name, " (money)" of the whole subtotal when above 0, " xN" when more than one.
  std::string getDetailString(const OrderLookup& lookup,
                              std::optional<std::int64_t> language = std::nullopt) const;

  KELTH_RECORD(OrderModifierDetail, KF("id", id), KF("name", name),
               KF("detailsID", orderDetailsID), KF("modifierItemID", modifierItemID),
               KF("modifierGroupID", modifierGroupID), KF("menuItemQty", menuItemQty),
               KF("quantity", quantity), KF("subtotalAmount", subtotalAmount),
               KF("totalAmount", totalAmount), KF("orderIndex", orderIndex),
               KF("specialRequestList", specialRequestList), KF("displayName", displayName))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::OrderModifierDetail)
