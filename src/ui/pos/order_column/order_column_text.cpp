/*
 * Small stateless helpers that turn order records into seat order, labels and an emptiness test.
 * They take what they need as arguments and change nothing in the order.
 */
#include "ui/pos/order_column/order_column_text.h"

#include <algorithm>

#include "core/math_utils.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/order/order_seat.h"

namespace kelth::order_column {

std::vector<std::shared_ptr<const OrderSeat>> sortedSeats(const Order& order) {
  std::vector<std::shared_ptr<const OrderSeat>> seats;
  for (const auto& s : order.seatList)
    if (s) seats.push_back(s);
  // Stable, so seats with an equal number keep the order they have in the order record.
  std::stable_sort(seats.begin(), seats.end(), [](const auto& a, const auto& b) { return a->seat < b->seat; });
  return seats;
}

std::string seatLabel(std::int64_t seat, const Translator* translator) {
  if (!translator) return seat <= 0 ? "Share" : "Seat " + std::to_string(seat);
  return seat <= 0 ? translator->tr("labels.share") : translator->tr("labels.seatN", {{"n", std::to_string(seat)}});
}

std::string comboItemText(const OrderComboDetail& combo, const OrderLookup& lookup, std::int64_t language) {
  std::string text = lookup.getItemName(combo.menuItemID, language) + " ";
  // `variantName` only decides whether a variant is shown; the text comes from the look-up in
  // `language`. Item "Pizza", variant "Large", no price and quantity 2 give "Pizza (Large) x2".
  if (combo.variantName) text += "(" + lookup.getVariantName(combo.variantID.value_or(0), language) + ")";
  if (combo.price > 0) text += " +" + MathUtils::currencyFormat(combo.price);
  if (combo.quantity >= 2) text += " x" + std::to_string(combo.quantity);
  return text;
}

// An order without seats is empty too, and null seats are passed over.
bool isEmptyOrder(const Order& order) {
  return std::all_of(order.seatList.begin(), order.seatList.end(),
                     [](const auto& s) { return !s || s->detailsList.empty(); });
}

}  // namespace kelth::order_column
