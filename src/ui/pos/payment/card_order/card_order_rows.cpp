/*
 * Turns a card order into display rows in two steps: the first pair of functions picks and formats
 * the figures as plain strings, the second pair wraps those rows in maps for QML. Nothing is kept
 * between calls, so a changed order needs its rows built again.
 */
#include "ui/pos/payment/card_order/card_order_rows.h"

#include <QString>
#include <QVariantMap>

#include "core/math_utils.h"
#include "records/payment/card_order.h"

namespace kelth {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

const char* kindName(CardOrderTotalRow::Kind kind) {
  switch (kind) {
    case CardOrderTotalRow::Kind::Subtotal: return "subtotal";
    case CardOrderTotalRow::Kind::Tips: return "tips";
    case CardOrderTotalRow::Kind::Total: return "total";
    case CardOrderTotalRow::Kind::Payment: return "payment";
  }
  // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
  // when a new Kind lacks its name.
  return "";
}

}  // namespace

std::vector<CardOrderDetailRow> cardOrderDetailRows(const CardOrder& order) {
  // A gift card's number shows as card numbers do, whatever form the server
  // gave it: the last four only. Other lines show their name.
  const bool giftCards = order.cardOrderType == "gift card";
  std::vector<CardOrderDetailRow> rows;
  for (const auto& line : order.detailsList) {
    if (!line) continue;
    const std::string& shown = line->displayedCardNumber;
    std::string number = shown;
    // "1234567890" becomes "****7890". A number of four characters or fewer is shown whole after
    // the stars, "123" as "****123", and an empty one stays empty.
    if (giftCards && !shown.empty()) number = "****" + shown.substr(shown.size() > 4 ? shown.size() - 4 : 0);
    rows.push_back({std::to_string(line->quantity), std::move(number), MathUtils::currencyFormat(line->totalAmount)});
  }
  return rows;
}

std::vector<CardOrderTotalRow> cardOrderTotalRows(const CardOrder& order) {
  using Kind = CardOrderTotalRow::Kind;
  std::vector<CardOrderTotalRow> rows;
  rows.push_back({Kind::Subtotal, "subTotal", {}, MathUtils::currencyFormat(order.subtotalAmount)});
  // A tip of 0 gives no row, so rows must be told apart by kind and not by position.
  if (order.tipsAmount > 0) rows.push_back({Kind::Tips, "tips", {}, MathUtils::currencyFormat(order.tipsAmount)});
  rows.push_back({Kind::Total, "total", {}, MathUtils::currencyFormat(order.totalAmount)});
  // Payments carry a ready name in label and leave labelKey empty, the reverse of the rows above.
  for (const PaymentDetail& p : order.paymentList)
    rows.push_back({Kind::Payment, {}, p.getPaymentName(), MathUtils::currencyFormat(p.paidAmount)});
  return rows;
}

QVariantList detailRowsForQml(const std::vector<CardOrderDetailRow>& rows) {
  QVariantList out;
  for (const auto& r : rows)
    out.push_back(QVariantMap{{"quantity", qs(r.quantity)}, {"number", qs(r.number)}, {"amount", qs(r.amount)}});
  return out;
}

QVariantList totalRowsForQml(const std::vector<CardOrderTotalRow>& rows) {
  QVariantList out;
  for (const auto& r : rows)
    out.push_back(QVariantMap{{"kind", QString(kindName(r.kind))},
                              {"labelKey", qs(r.labelKey)},
                              {"label", qs(r.label)},
                              {"amount", qs(r.amount)}});
  return out;
}

}  // namespace kelth
