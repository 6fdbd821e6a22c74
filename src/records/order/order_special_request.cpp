/*
 * Builds the texts for special requests, and the money, quantity, note and weight pieces that
 * order lines share. A detail string is put together in a fixed order: prefix and modifier name,
 * then money, then quantity. Each suffix brings its own leading space or is empty, so callers can
 * join the parts without separators.
 */
#include "records/order/order_special_request.h"

#include "core/math_utils.h"
#include "core/record_define.h"

namespace kelth {

namespace order_text {

std::string moneySuffix(double amount) {
  // Written as a negated comparison so that NaN, for which every ordering test is false, gives no
  // suffix, just like zero and negative amounts.
  if (!(amount > 0)) return {};
  return " (" + MathUtils::currencyFormat(amount) + ")";
}

std::string quantitySuffix(std::int64_t quantity) {
  return quantity > 1 ? " x" + std::to_string(quantity) : std::string();
}

std::string requestName(const OrderLookup& lookup, const std::string& prefix,
                        std::int64_t requestId, std::int64_t language) {
  // Both halves use the same language. The space between them is added even if one half comes back
  // empty.
  return lookup.getPrefixName(prefix, language) + " " + lookup.getModifierName(requestId, language);
}

// A missing note counts as empty text, so a price without a note yields text that starts with a
// space.
std::string noteString(const std::optional<std::string>& note, double notePrice) {
  std::string text = note.value_or("");
  if (notePrice > 0) text += " (+" + MathUtils::currencyFormat(notePrice) + ")";
  return text;
}

std::string weightSuffix(double weight) {
  if (!(weight > 0)) return {};
  return " (" + formatDouble(weight) + "lb)";
}

}  // namespace order_text

std::string OrderSpecialRequest::getName(const OrderLookup& lookup,
                                         std::optional<std::int64_t> language) const {
  return order_text::requestName(lookup, prefix, requestID, lookup.languageOr(language));
}

std::string OrderSpecialRequest::getDetailString(const OrderLookup& lookup,
                                                 std::optional<std::int64_t> language) const {
  // The price is shown as stored and not multiplied by the quantity.
  return getName(lookup, language) + order_text::moneySuffix(price) +
         order_text::quantitySuffix(quantity);
}

// Calls requestName directly because this struct has no getName of its own.
std::string OrderModifierSpecialRequest::getDetailString(
    const OrderLookup& lookup, std::optional<std::int64_t> language) const {
  return order_text::requestName(lookup, prefix, requestID, lookup.languageOr(language)) +
         order_text::moneySuffix(price) + order_text::quantitySuffix(quantity);
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(OrderSpecialRequest)
KELTH_RECORD_DEFINE(OrderModifierSpecialRequest)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::OrderSpecialRequest)
KELTH_RECORD_VECTOR_DEFINE(kelth::OrderModifierSpecialRequest)
