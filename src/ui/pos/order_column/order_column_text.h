#pragma once

// Texts and orderings the order column's parts share.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelth {

class OrderLookup;
class Translator;
struct Order;
struct OrderComboDetail;
struct OrderSeat;

namespace order_column {

// The order's seats by ascending number (the shared seat 0 first); the list
// and the seat panel read the same order.
std::vector<std::shared_ptr<const OrderSeat>> sortedSeats(const Order& order);
// "Share" for the shared seat, else "Seat N": in the language, English without translations.
std::string seatLabel(std::int64_t seat, const Translator* translator = nullptr);
// Item name, " (variant)" when the item names one, " +money" when priced,
// " xN" from two on.
std::string comboItemText(const OrderComboDetail& combo, const OrderLookup& lookup, std::int64_t language);
// The order is empty when no seat holds a line (deleted lines count).
bool isEmptyOrder(const Order& order);

}  // namespace order_column
}  // namespace kelth
