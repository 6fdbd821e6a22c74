#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"
#include "records/order/order_combo_detail.h"
#include "records/order/order_discount.h"
#include "records/order/order_lookup.h"
#include "records/order/order_modifier_detail.h"
#include "records/order/order_promotion_detail.h"
#include "records/order/order_special_request.h"
#include "records/order/order_tax.h"

namespace kelth {

struct MenuItem;

// One order line: a menu item with its options, adjustments, send state and
// deletion marks. Held as std::shared_ptr<OrderDetail>; only the server changes it.
struct OrderDetail {
  std::optional<std::string> id;
  std::optional<std::string> orderType;
  std::optional<std::int64_t> menuID;
  std::int64_t menuItemID = 0;
  std::optional<std::string> menuCategory;
  std::optional<std::string> salesCategory;
  std::optional<std::int64_t> variantID;
  std::int64_t quantity = 0;
  std::int64_t splitCount = 0;
  double weight = 0.0;
  std::optional<std::string> note;
  bool breakLine = false;
  std::optional<std::string> menuName;
  std::optional<std::string> variantName;
  std::optional<std::string> menuItemName;
  std::optional<double> price;
  double notePrice = 0.0;
  std::optional<double> priceOverride;
  double subtotalAmount = 0.0;
  std::optional<double> taxAmount;
  std::optional<double> totalAmount;
  std::optional<std::string> addedBy;
  std::optional<double> itemCost;
  std::optional<double> totalDiscountAmount;
  std::optional<DateTime> addedTime;
  std::optional<std::string> sendStatus;  // "new", "modified", "sent", "hold"
  std::optional<DateTime> sendTime;
  std::vector<OrderComboDetail> comboDetailsList;
  std::vector<OrderTax> taxList;
  std::vector<OrderDiscount> discountList;
  std::vector<OrderSpecialRequest> specialRequestList;
  std::vector<OrderPromotionDetail> promotionList;
  std::vector<OrderModifierDetail> modifierList;
  std::optional<std::string> deletedReason;
  std::optional<std::string> deletedBy;
  std::optional<double> splitRatio;
  std::optional<DateTime> updateTime;
  std::optional<std::string> displayName;

  // Item name (the typed name of an open item), " (variant)", " (1.25lb)".
  // orderType is what callers pass as the order's type; the name carries no mark of it.
  std::string getName(const OrderLookup& lookup, std::optional<std::int64_t> language = std::nullopt,
                      std::optional<std::string> orderType = std::nullopt) const;
  // Deleted by someone, or a quantity below 1.
  bool isDeleted() const;
  // The send-state badge: "Hold", "Sent 3:05 PM", "3:30 PM (in 12 mins)" or "".
  std::string GetDelaySendString() const;
  std::string GetDelaySendString(const DateTime& now) const;
  // The note, followed by " (+money)" when the note has a price.
  std::string getNoteString() const;
  // The first requirement the line breaks (combo sections, modifier groups,
  // combo items' modifiers), as a message; none when the line is complete.
  std::optional<std::string> verifyOrderDetails(const OrderLookup& lookup) const;
  // The first modifier group of the item whose limits the line's modifiers break.
  std::optional<std::string> verifyModifiers(const MenuItem& menuItem,
                                             const OrderLookup& lookup) const;

  KELTH_MUTABLE_RECORD(
      OrderDetail, KF("id", id), KF("orderType", orderType), KF("menuID", menuID),
      KF("menuItemID", menuItemID), KF("menuCategory", menuCategory),
      KF("salesCategory", salesCategory), KF("variantID", variantID), KF("quantity", quantity),
      KF("splitCount", splitCount), KF("weight", weight), KF("note", note),
      KF("breakLine", breakLine), KF("menuName", menuName), KF("variantName", variantName),
      KF("menuItemName", menuItemName), KF("price", price), KF("notePrice", notePrice),
      KF("priceOverride", priceOverride), KF("subtotalAmount", subtotalAmount),
      KF("taxAmount", taxAmount), KF("totalAmount", totalAmount), KF("addedBy", addedBy),
      KF("itemCost", itemCost), KF("totalDiscountAmount", totalDiscountAmount),
      KF("addedTime", addedTime), KF("sendStatus", sendStatus), KF("sendTime", sendTime),
      KF("comboDetailsList", comboDetailsList), KF("taxList", taxList),
      KF("discountList", discountList), KF("specialRequestList", specialRequestList),
      KF("promotionList", promotionList), KF("modifierList", modifierList),
      KF("deletedReason", deletedReason), KF("deletedBy", deletedBy),
      KF("splitRatio", splitRatio), KF("updateTime", updateTime), KF("displayName", displayName))
};

}  // namespace kelth
