/*
 * Computes what the even and seat previews display, reading only its arguments and keeping no
 * state. Seats are walked, deleted lines dropped, and the others turned into SplitRow values with
 * amounts already formatted; the two ToVariant functions then convert those for QML. The seat
 * preview sorts the seats once and treats the first as shared, and seatSplitSubtotal depends on
 * that same order for its position argument. Subtotals are added up from the numeric amounts, not
 * from the formatted rows.
 */
#include "ui/pos/split_check/split_preview.h"

#include <QStringList>
#include <QVariantMap>

#include <algorithm>

#include "core/format/double_extension.h"
#include "core/math_utils.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/order/order_seat.h"
#include "records/order/order_special_request.h"

namespace kelth {

namespace {

std::string optionText(const std::string& name, double amount, std::int64_t quantity) {
  return name + order_text::moneySuffix(amount) + order_text::quantitySuffix(quantity);
}

// Tested before breakLine by the row builders, so a deleted divider disappears as well.
bool live(const std::shared_ptr<OrderDetail>& line) { return line && !line->deletedBy; }

// A variant name without an id is looked up as id 0.
std::string evenLineName(const OrderDetail& line, const OrderLookup& lookup, std::int64_t language) {
  std::string name = lookup.getItemName(line.menuItemID, language);
  if (line.variantName) name += " (" + lookup.getVariantName(line.variantID.value_or(0), language) + ")";
  return name;
}

// A divisor of 0 means the line is not shared and keeps its full amount; with 3, a 9.00 line shows
// 3.00. The quantity is never divided. A break line returns early with its text fields empty.
SplitRow seatRow(const OrderDetail& line, const OrderLookup& lookup, std::int64_t language, int divisor) {
  SplitRow row;
  row.breakLine = line.breakLine;
  if (row.breakLine) return row;
  row.quantity = std::to_string(line.quantity);
  row.name = line.getName(lookup, language);
  row.options = splitOptionLines(line, lookup, language);
  row.amount = MathUtils::currencyFormat(divisor > 0 ? line.subtotalAmount / divisor : line.subtotalAmount);
  return row;
}

QStringList texts(const std::vector<std::string>& list) {
  QStringList out;
  for (const std::string& s : list) out << QString::fromStdString(s);
  return out;
}

}  // namespace

// Requests and combo items may lack an amount, which then counts as 0.
std::vector<std::string> splitOptionLines(const OrderDetail& line, const OrderLookup& lookup, std::int64_t language) {
  std::vector<std::string> out;
  for (const OrderSpecialRequest& r : line.specialRequestList) {
    out.push_back(optionText(r.prefix + " " + lookup.getModifierName(r.requestID, language), r.totalAmount.value_or(0),
                             r.quantity));
  }
  for (const OrderModifierDetail& m : line.modifierList) {
    out.push_back(optionText(lookup.getModifierName(m.modifierItemID, language), m.totalAmount, m.quantity));
  }
  for (const OrderComboDetail& c : line.comboDetailsList) {
    out.push_back(optionText(lookup.getItemName(c.menuItemID, language), c.totalAmount.value_or(0), c.quantity));
  }
  return out;
}

std::vector<SplitRow> evenSplitRows(const Order& order, const OrderLookup& lookup, int checks) {
  std::vector<SplitRow> rows;
  // Also keeps the division below from seeing zero.
  if (checks < 1) return rows;
  const std::int64_t language = lookup.currentLanguage();
  for (const auto& seat : order.seatList) {
    if (!seat) continue;
    for (const auto& line : seat->detailsList) {
      if (!live(line)) continue;
      SplitRow row;
      row.breakLine = line->breakLine;
      if (!row.breakLine) {
        row.quantity = "1";
        row.name = evenLineName(*line, lookup, language);
        row.options = splitOptionLines(*line, lookup, language);
        row.amount = MathUtils::currencyFormat(line->subtotalAmount / checks);
      }
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// Rounding each share before adding can differ from rounding the total: two 10.00 lines over 3
// checks give 3.33 + 3.33 = 6.66, whereas 20.00 / 3 rounds to 6.67.
double evenSplitSubtotal(const Order& order, int checks) {
  if (checks < 1) return 0;
  double sum = 0;
  for (const auto& seat : order.seatList) {
    if (!seat) continue;
    for (const auto& line : seat->detailsList) {
      if (live(line)) sum += MathUtils::roundDouble(line->subtotalAmount / checks);
    }
  }
  return sum;
}

// Null seats are dropped, so callers may dereference each entry. The pointers are shared with the
// order; the seats are not copied.
std::vector<std::shared_ptr<OrderSeat>> sortedSplitSeats(const Order& order) {
  std::vector<std::shared_ptr<OrderSeat>> seats;
  for (const auto& seat : order.seatList) {
    if (seat) seats.push_back(seat);
  }
  std::stable_sort(seats.begin(), seats.end(), [](const auto& a, const auto& b) { return a->seat < b->seat; });
  return seats;
}

double seatSplitSubtotal(const std::vector<std::shared_ptr<OrderSeat>>& sorted, int position) {
  // Position 0 is the shared seat and has no column of its own. Any position that passes implies
  // at least two seats, so the guest count below is at least 1 and safe to divide by.
  if (sorted.empty() || position < 1 || position >= int(sorted.size())) return 0;
  const int guests = int(sorted.size()) - 1;
  double sum = 0;
  for (const auto& line : sorted.front()->detailsList) {
    // With four seats there are three guests, so a shared 10.00 line adds 3.33 to each; a guest
    // with 8.00 of their own comes to 11.33.
    if (live(line)) sum += DoubleExtension::roundToPrecision(line->subtotalAmount / guests);
  }
  for (const auto& line : sorted[std::size_t(position)]->detailsList) {
    if (live(line)) sum += line->subtotalAmount;
  }
  return sum;
}

std::vector<SeatColumn> seatSplitColumns(const Order& order, const OrderLookup& lookup) {
  const std::vector<std::shared_ptr<OrderSeat>> seats = sortedSplitSeats(order);
  std::vector<SeatColumn> columns;
  // A lone seat would be the shared one, leaving no guest to show.
  if (seats.size() < 2) return columns;
  const std::int64_t language = lookup.currentLanguage();
  const int guests = int(seats.size()) - 1;
  // Every guest sees the same shares, so these rows are built once and copied into each column.
  std::vector<SplitRow> shared;
  for (const auto& line : seats.front()->detailsList) {
    if (live(line)) shared.push_back(seatRow(*line, lookup, language, guests));
  }
  for (int p = 1; p <= guests; ++p) {
    SeatColumn column;
    // Numbered by column, not by the seat's own number: sorted seats 0, 2 and 5 give guests 1 and
    // 2.
    column.heading = lookup.translator().tr("labels.guestN", {{"n", std::to_string(p)}});
    column.shared = shared;
    column.seatTitle = lookup.translator().tr("labels.seatN", {{"n", std::to_string(p)}});
    for (const auto& line : seats[std::size_t(p)]->detailsList) {
      if (live(line)) column.own.push_back(seatRow(*line, lookup, language, 0));
    }
    // Takes the sorted list, not the order, so p points at the same seat as the rows above.
    column.subtotal = MathUtils::currencyFormat(seatSplitSubtotal(seats, p));
    columns.push_back(std::move(column));
  }
  return columns;
}

// The map keys are the names QML reads, so renaming one here breaks the delegates that use it.
// Options become a QStringList, which QML can read as a list.
QVariantList splitRowsToVariant(const std::vector<SplitRow>& rows) {
  QVariantList out;
  for (const SplitRow& r : rows) {
    out << QVariantMap{{"breakLine", r.breakLine},
                       {"quantity", QString::fromStdString(r.quantity)},
                       {"name", QString::fromStdString(r.name)},
                       {"options", texts(r.options)},
                       {"amount", QString::fromStdString(r.amount)}};
  }
  return out;
}

QVariantList seatColumnsToVariant(const std::vector<SeatColumn>& columns) {
  QVariantList out;
  for (const SeatColumn& c : columns) {
    out << QVariantMap{{"heading", QString::fromStdString(c.heading)},
                       {"shared", splitRowsToVariant(c.shared)},
                       {"seatTitle", QString::fromStdString(c.seatTitle)},
                       {"own", splitRowsToVariant(c.own)},
                       {"subtotal", QString::fromStdString(c.subtotal)}};
  }
  return out;
}

}  // namespace kelth
