/*
 * Turns a chosen combo item into display text, checks its modifiers and makes edited copies of it.
 * The text methods build on each other: getDetailString starts from getName and appends price and
 * quantity, while names come from the lookup by id and the suffixes from the shared order_text
 * helpers. Nothing here alters the record, since copyWith works on a copy.
 */
#include "records/order/order_combo_detail.h"

#include "records/order/modifier_requirements.h"
#include "core/record_define.h"

namespace kelth {

std::string OrderComboDetail::getName(const OrderLookup& lookup,
                                      std::optional<std::int64_t> language) const {
  const std::int64_t lang = lookup.languageOr(language);
  // The name is looked up by id in the resolved language; the stored menuItemName, variantName and
  // displayName play no part.
  std::string text = lookup.getItemName(menuItemID, lang);
  if (variantID) text += " (" + lookup.getVariantName(*variantID, lang) + ")";
  if (weight) text += order_text::weightSuffix(*weight);
  return text;
}

std::string OrderComboDetail::getDetailString(const OrderLookup& lookup,
                                              std::optional<std::int64_t> language) const {
  std::string text = getName(lookup, language);
  // The subtotal covers the full quantity, so it is divided back to a unit price: 9.00 for 2 gives
  // 4.50. The quantity test also keeps zero out of the divisor, and a free item gets no price
  // text.
  if (subtotalAmount > 0 && quantity > 0)
    text += order_text::moneySuffix(subtotalAmount / static_cast<double>(quantity));
  return text + order_text::quantitySuffix(quantity);
}

std::string OrderComboDetail::getNoteString() const {
  return order_text::noteString(note, notePrice);
}

// The groups come from menuItem but the id from this record, and nothing here checks that they
// belong together, so pass the item found by menuItemID.
std::optional<std::string> OrderComboDetail::verifyModifiers(const MenuItem& menuItem,
                                                             const OrderLookup& lookup) const {
  return order_check::checkModifierGroups(menuItem, modifierList, menuItemID, lookup);
}

OrderComboDetail OrderComboDetail::copyWith(const Changes& c) const {
  // Starting from a full copy means a field without an applyChange line below keeps its old value,
  // and a change requested for it would be lost silently.
  OrderComboDetail out = *this;
  applyChange(out.id, c.id);
  applyChange(out.menuItemID, c.menuItemID);
  applyChange(out.orderDetailsID, c.orderDetailsID);
  applyChange(out.comboSectionID, c.comboSectionID);
  applyChange(out.orderType, c.orderType);
  applyChange(out.seat, c.seat);
  applyChange(out.addedBy, c.addedBy);
  applyChange(out.canceledBy, c.canceledBy);
  applyChange(out.modifiedBy, c.modifiedBy);
  applyChange(out.deletedReason, c.deletedReason);
  applyChange(out.priceOverride, c.priceOverride);
  applyChange(out.itemCost, c.itemCost);
  applyChange(out.isOpenItem, c.isOpenItem);
  applyChange(out.addedTime, c.addedTime);
  applyChange(out.taxAmt, c.taxAmt);
  applyChange(out.totalDiscountAmt, c.totalDiscountAmt);
  applyChange(out.isCakeOrder, c.isCakeOrder);
  applyChange(out.isUsingDesignFee, c.isUsingDesignFee);
  applyChange(out.designFee, c.designFee);
  applyChange(out.menuGroupId, c.menuGroupId);
  applyChange(out.weight, c.weight);
  applyChange(out.sendStatus, c.sendStatus);
  applyChange(out.deletedBy, c.deletedBy);
  applyChange(out.taxList, c.taxList);
  applyChange(out.modifierList, c.modifierList);
  applyChange(out.specialRequestList, c.specialRequestList);
  applyChange(out.isNotOriginalOrderType, c.isNotOriginalOrderType);
  applyChange(out.quantity, c.quantity);
  applyChange(out.price, c.price);
  applyChange(out.note, c.note);
  applyChange(out.notePrice, c.notePrice);
  applyChange(out.subtotalAmount, c.subtotalAmount);
  applyChange(out.totalAmount, c.totalAmount);
  applyChange(out.orderIndex, c.orderIndex);
  applyChange(out.breakLine, c.breakLine);
  applyChange(out.menuItemName, c.menuItemName);
  applyChange(out.menuCategoryId, c.menuCategoryId);
  applyChange(out.menuCategoryName, c.menuCategoryName);
  applyChange(out.salesCategoryId, c.salesCategoryId);
  applyChange(out.salesCategoryName, c.salesCategoryName);
  applyChange(out.variantID, c.variantID);
  applyChange(out.variantName, c.variantName);
  applyChange(out.displayName, c.displayName);
  return out;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(OrderComboDetail)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::OrderComboDetail)
