#pragma once

// A card order's read-only blocks as rows: its card lines (what
// CardOrderDetailPreview.qml draws) and its totals. The card-order preview
// dialog and the card-order payment page's preview share them.

#include <QVariantList>

#include <string>
#include <vector>

namespace kelth {

struct CardOrder;

struct CardOrderDetailRow {
  std::string quantity;
  std::string number;  // the line's displayedCardNumber; a gift card's masked but for its last four
  std::string amount;  // the money text of its totalAmount
};

// One row per line in list order; a missing line is left out.
std::vector<CardOrderDetailRow> cardOrderDetailRows(const CardOrder& order);

struct CardOrderTotalRow {
  enum class Kind { Subtotal, Tips, Total, Payment };
  Kind kind = Kind::Subtotal;
  std::string labelKey;  // a translation key; empty for a payment row
  std::string label;     // a payment row's tender name
  std::string amount;
};

// Subtotal, tips only above 0, total, then one row per payment.
std::vector<CardOrderTotalRow> cardOrderTotalRows(const CardOrder& order);

// The rows as QML reads them: {quantity, number, amount} and
// {kind, labelKey, label, amount} ("subtotal", "tips", "total", "payment").
QVariantList detailRowsForQml(const std::vector<CardOrderDetailRow>& rows);
QVariantList totalRowsForQml(const std::vector<CardOrderTotalRow>& rows);

}  // namespace kelth
