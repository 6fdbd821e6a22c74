#pragma once

#include <optional>
#include <string>

#include "core/record.h"
#include "records/order/order_modifier_detail.h"

namespace kelth {

// The deletion of a modifier of a combo part; sent as one JSON object.
struct DeleteComboModifierItemRequest {
  std::optional<std::string> deletedBy;  // nickname
  std::string deleteReason = "Not a right one";
  std::string itemID;  // the modifier's menu item id as decimal text
  std::string itemType = "combo_modifier";
  std::string detailParentID;  // the detail that owns the modifier

  static DeleteComboModifierItemRequest of(const OrderModifierDetail& modifier,
                                           std::optional<std::string> deletedBy) {
    DeleteComboModifierItemRequest r;
    r.deletedBy = std::move(deletedBy);
    r.itemID = std::to_string(modifier.modifierItemID);
    r.detailParentID = modifier.orderDetailsID.value_or("");
    return r;
  }

  KELTH_MUTABLE_RECORD(DeleteComboModifierItemRequest, KF("deletedBy", deletedBy),
                       KF("deleteReason", deleteReason), KF("itemID", itemID),
                       KF("itemType", itemType), KF("detailParentID", detailParentID))
};

}  // namespace kelth
