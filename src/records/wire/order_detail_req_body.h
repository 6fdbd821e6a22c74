/*
 * Models an edited order line as one body that replaces the line as a whole. The body owns its
 * lists by value, so the element kinds are declared before it. Edits go through copyWith, which
 * takes a Changes and leaves the source untouched. No total is worked out here: code that changes
 * a price, a quantity or the modifiers has to supply the matching totals itself.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// Element kinds of the lists a replaced line always sends empty.
struct OrderDetailReqBodySpecialRequest {
  // A record without fields; it gives the list an element type.
  KELTH_RECORD(OrderDetailReqBodySpecialRequest)
};
struct OrderDetailReqBodyComboDetails {
  KELTH_RECORD(OrderDetailReqBodyComboDetails)
};
struct OrderDetailReqBodyDiscount {
  KELTH_RECORD(OrderDetailReqBodyDiscount)
};

// One chosen modifier of a replaced line.
struct OrderDetailReqBodyModifier {
  std::int64_t modifierId = 0;
  std::int64_t quantity = 0;
  std::optional<double> priceOverride;  // never set
  // For example, a price of 1.50 with quantity 2 gives 3.00. It is stored, not derived, so a new
  // quantity needs a new total.
  std::optional<double> total;          // price times quantity, or the line modifier's subtotal

  KELTH_RECORD(OrderDetailReqBodyModifier, KF("modifierId", modifierId), KF("quantity", quantity),
               KF("priceOverride", priceOverride), KF("total", total))
};

// A whole line as edited on the table-side option pages.
struct OrderDetailReqBody {
  std::int64_t seat = 0;
  std::optional<std::string> modifiedBy;
  std::optional<std::string> orderType;
  std::optional<std::int64_t> variantId;
  std::int64_t quantity = 0;
  std::optional<double> weight;
  std::optional<double> priceOverride;
  std::optional<double> basePrice;
  // A base price of 10.00 with modifier totals of 3.00 and 0.50 gives 13.50. Unlike basePrice it
  // is not optional, so it reads 0 until set.
  double total = 0;  // base price plus the chosen modifiers' totals
  std::optional<std::string> note;
  std::vector<OrderDetailReqBodySpecialRequest> specialRequestList;
  std::vector<OrderDetailReqBodyModifier> modifierList;
  std::vector<OrderDetailReqBodyComboDetails> comboDetailsList;
  std::vector<OrderDetailReqBodyDiscount> discountList;

  // One optional change per field, set by name. A member left at its {} default leaves the field
  // as it was, which is distinct from a change that empties an optional field.
  struct Changes {
    Change<std::int64_t> seat{};
    Change<std::optional<std::string>> modifiedBy{};
    Change<std::optional<std::string>> orderType{};
    Change<std::optional<std::int64_t>> variantId{};
    Change<std::int64_t> quantity{};
    Change<std::optional<double>> weight{};
    Change<std::optional<double>> priceOverride{};
    Change<std::optional<double>> basePrice{};
    Change<double> total{};
    Change<std::optional<std::string>> note{};
    Change<std::vector<OrderDetailReqBodySpecialRequest>> specialRequestList{};
    Change<std::vector<OrderDetailReqBodyModifier>> modifierList{};
    Change<std::vector<OrderDetailReqBodyComboDetails>> comboDetailsList{};
    Change<std::vector<OrderDetailReqBodyDiscount>> discountList{};
  };
  // A new field needs a member in Changes, a line here and a key in KELTH_RECORD. Without the line
  // here, a requested change would be dropped silently.
  OrderDetailReqBody copyWith(const Changes& changes) const {
    OrderDetailReqBody copy = *this;
    applyChange(copy.seat, changes.seat);
    applyChange(copy.modifiedBy, changes.modifiedBy);
    applyChange(copy.orderType, changes.orderType);
    applyChange(copy.variantId, changes.variantId);
    applyChange(copy.quantity, changes.quantity);
    applyChange(copy.weight, changes.weight);
    applyChange(copy.priceOverride, changes.priceOverride);
    applyChange(copy.basePrice, changes.basePrice);
    applyChange(copy.total, changes.total);
    applyChange(copy.note, changes.note);
    applyChange(copy.specialRequestList, changes.specialRequestList);
    // A change carries the complete new list, so include the modifiers that are to stay. The total
    // set above does not follow from it.
    applyChange(copy.modifierList, changes.modifierList);
    applyChange(copy.comboDetailsList, changes.comboDetailsList);
    applyChange(copy.discountList, changes.discountList);
    return copy;
  }

  KELTH_RECORD(OrderDetailReqBody, KF("seat", seat), KF("modifiedBy", modifiedBy),
               KF("orderType", orderType), KF("variantId", variantId), KF("quantity", quantity),
               KF("weight", weight), KF("priceOverride", priceOverride),
               KF("basePrice", basePrice), KF("total", total), KF("note", note),
               KF("specialRequestList", specialRequestList), KF("modifierList", modifierList),
               KF("comboDetailsList", comboDetailsList), KF("discountList", discountList))
};

}  // namespace kelth

// These stand outside the namespace, after the types are complete, and each has its matching
// definition in the source file.
KELTH_RECORD_VECTOR(kelth::OrderDetailReqBodySpecialRequest)
KELTH_RECORD_VECTOR(kelth::OrderDetailReqBodyComboDetails)
KELTH_RECORD_VECTOR(kelth::OrderDetailReqBodyDiscount)
KELTH_RECORD_VECTOR(kelth::OrderDetailReqBodyModifier)
