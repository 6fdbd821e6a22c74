#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/record.h"
#include "records/order/order_combo_detail.h"
#include "records/order/order_detail.h"

namespace kelth {

// The wire names of the kinds of line parts.
namespace item_type {
inline constexpr const char* kDetail = "detail";
inline constexpr const char* kModifier = "modifier";
inline constexpr const char* kSpecialRequest = "special_request";
inline constexpr const char* kModifierSpecialRequest = "modifier_special_request";
inline constexpr const char* kComboDetail = "combo_detail";
inline constexpr const char* kComboSpecialRequest = "combo_special_request";
inline constexpr const char* kComboModifier = "combo_modifier";
}  // namespace item_type

// The terminal's reference to one selected part of an order line; not sent
// as such. A "combo_modifier" part also names its combo part in
// comboDetailId, which the special-request batch needs for its parent.
struct SelectedDetailItem {
  std::string detailId;                    // the line, for every kind
  std::shared_ptr<OrderDetail> detail;     // detail, combo_detail
  std::optional<std::string> modifierDetailId;  // modifier, modifier_special_request, combo_modifier
  std::optional<std::int64_t> modifierItemId;   // the same kinds
  std::optional<std::string> specialRequestId;  // the three special-request kinds
  std::optional<std::string> comboDetailId;     // combo_detail, combo_special_request, combo_modifier
  std::optional<OrderComboDetail> comboDetail;  // combo_detail
  std::string type;
  Json id;  // read by generic code; never set by the order screens
  std::optional<std::int64_t> itemId;  // detail, combo_detail: the menu item
  std::optional<std::string> menuId;   // detail
};

}  // namespace kelth
