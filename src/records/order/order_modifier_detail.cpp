/*
 * Builds the display text of a chosen modifier. The name comes from the lookup's tables by
 * modifierItemID, not from the name or displayName stored in the record, and the shared order_text
 * helpers append money and quantity.
 */
#include "records/order/order_modifier_detail.h"
#include "core/record_define.h"

namespace kelth {

std::string OrderModifierDetail::getName(const OrderLookup& lookup,
                                         std::optional<std::int64_t> language) const {
  return lookup.getModifierName(modifierItemID, lookup.languageOr(language));
}

// With quantity 3 and a subtotal of 4.5, the money part shows 4.5 once, followed by " x3"; nothing
// is multiplied or divided here.
std::string OrderModifierDetail::getDetailString(const OrderLookup& lookup,
                                                 std::optional<std::int64_t> language) const {
  // The whole subtotal, unlike a combo item's unit price.
  return getName(lookup, language) + order_text::moneySuffix(subtotalAmount) +
         order_text::quantitySuffix(quantity);
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(OrderModifierDetail)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::OrderModifierDetail)
