#pragma once

// The split previews' rows, from the current order: the even split's one
// check (every line's share of N checks) and the seat split's guest columns
// (each guest's own lines plus a share of the shared seat). For the eye only:
// the server makes the checks and places the remainder cents.

#include <QVariantList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelth {

class OrderLookup;
struct Order;
struct OrderDetail;
struct OrderSeat;

struct SplitRow {
  bool breakLine = false;  // drawn as a thick divider, nothing else
  std::string quantity;
  std::string name;
  std::vector<std::string> options;  // requests, then modifiers, then combo items
  std::string amount;
};

struct SeatColumn {
  std::string heading;  // "Guest N" in the language
  std::vector<SplitRow> shared;
  std::string seatTitle;  // "Seat N" in the language
  std::vector<SplitRow> own;
  std::string subtotal;
};

// The small lines under a line's name, in both previews: name, " (money)"
// above 0, " xN" from 2.
std::vector<std::string> splitOptionLines(const OrderDetail& line, const OrderLookup& lookup, std::int64_t language);

// The even split's rows of one check of `checks`: the live lines of every
// seat in order, each with quantity "1" and its subtotal divided by `checks`.
std::vector<SplitRow> evenSplitRows(const Order& order, const OrderLookup& lookup, int checks);
// The sum of each live line's share, rounded to cents one by one.
double evenSplitSubtotal(const Order& order, int checks);

// The seats by seat number, ascending (equal numbers keep their order).
std::vector<std::shared_ptr<OrderSeat>> sortedSplitSeats(const Order& order);
// The column at `position` (1: the first guest seat) of the sorted seats: its
// shared lines' shares rounded to cents one by one, plus its own lines.
double seatSplitSubtotal(const std::vector<std::shared_ptr<OrderSeat>>& sorted, int position);
// One column per guest seat; the first sorted seat is the shared one.
std::vector<SeatColumn> seatSplitColumns(const Order& order, const OrderLookup& lookup);

// As QML reads them: {breakLine, quantity, name, options, amount} and
// {heading, shared, seatTitle, own, subtotal}.
QVariantList splitRowsToVariant(const std::vector<SplitRow>& rows);
QVariantList seatColumnsToVariant(const std::vector<SeatColumn>& columns);

}  // namespace kelth
