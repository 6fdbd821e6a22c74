#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// A new line from a menu item. The add route sends its own body; this writer
// is for log lines only.
struct AddItemRequest {
  std::optional<std::string> staff;  // nickname
  std::string menuId;
  std::int64_t itemId = 0;
  std::optional<double> openFoodPrice;  // typed for an open-price item
  std::int64_t seat = 0;
  bool ignoreGrouping = false;  // a line of its own even where like lines group
  std::optional<std::string> name;  // typed for a custom item
  std::optional<std::int64_t> quantity;
  std::optional<double> weight;  // read from the scale

  // What the add route sends as "itemValue": the open price, else the weight, else 0.
  double itemValue() const { return openFoodPrice ? *openFoodPrice : weight.value_or(0.0); }

  KELTH_MUTABLE_RECORD(AddItemRequest, KF("staffName", staff), KF("menuId", menuId),
                       KF("menuItemId", itemId), KF("openFoodPrice", openFoodPrice),
                       KF("seatNumber", seat), KF("ignoreGrouping", ignoreGrouping),
                       KF("name", name), KF("quantity", quantity), KF("weight", weight))
};

}  // namespace kelth
