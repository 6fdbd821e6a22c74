/*
 * Turns the orders and payouts of a sales summary into display text and serves them to views as
 * flat Qt list models. The order model keeps the orders next to a list of rows that point back to
 * them by index; expanding a split order inserts its sub-order rows right below it, and collapsing
 * removes them. Cell text is built from the stored records on request, so only the row list
 * changes on a toggle. The payout model has one row per payout and remembers one selected row.
 * Both models replace their data inside a model reset, which also drops expansion and selection.
 */
#include "ui/pos/summary_page/summary_rows.h"

#include <map>

#include "core/constants/payment_constants.h"
#include "core/format/date_time_extension.h"
#include "core/math_utils.h"
#include "core/translations.h"

namespace kelth {

namespace {

QString summaryText(const std::optional<std::string>& text) {
  return QString::fromStdString(text.value_or(""));
}

// Only the first character changes, so "in progress" becomes "In progress". The empty check comes
// first because an empty string has no character 0 to write to.
QString capitalisedText(const std::string& text) {
  QString s = QString::fromStdString(text);
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s;
}

// A missing amount is formatted as zero, so it looks the same as a stored 0.
QString summaryMoney(const std::optional<double>& amount) {
  return QString::fromStdString(MathUtils::currencyFormat(amount.value_or(0.0)));
}

// Without a translator the key itself becomes the text.
QString translatedText(const Translator* tr, const char* key) {
  return QString::fromStdString(tr ? tr->tr(key) : std::string(key));
}

// The order of this list is the column order. These seven amounts follow the six text cells that
// cells() and subCells() build, so both kinds of row line up under the same columns.
void appendAmounts(QStringList& cells, const SummaryOrder& o) {
  for (const auto* amount : {&o.subtotal, &o.tax, &o.tip, &o.discount, &o.total, &o.paid, &o.amountDue})
    cells << summaryMoney(*amount);
}

}  // namespace

bool SummaryOrderListRow::isSplit(const SummaryOrder& order) {
  return order.orders && order.orders->size() >= 2;
}

// A "stay" order counts as dine-in only when it has a table name; a missing or empty one gives the
// plain stay text. Types outside the four known ones are shown capitalised, untranslated.
QString SummaryOrderListRow::getOrderType(const SummaryOrder& order, const Translator* tr) {
  if (!order.orderType) return {};
  const std::string& type = *order.orderType;
  if (type == "stay") {
    return translatedText(tr, order.tableName.value_or("").empty() ? "pos.summaryPage.orderType.stay"
                                                                 : "pos.summaryPage.orderType.dineIn");
  }
  if (type == "to go") return translatedText(tr, "pos.summaryPage.orderType.togo");
  if (type == "pickup") return translatedText(tr, "pos.summaryPage.orderType.pickup");
  if (type == "delivery") return translatedText(tr, "pos.summaryPage.orderType.delivery");
  return capitalisedText(type);
}

// Only "cash" and the text for several payments go through the translator; any other single kind
// is the stored word, capitalised.
QString SummaryOrderListRow::paymentCell(const SummaryOrder& order, const Translator* tr) {
  if (!order.payments || order.payments->empty()) return {};
  if (order.payments->size() > 1) return tr ? translatedText(tr, "labels.multiple") : QStringLiteral("Multiple");
  const std::string& kind = order.payments->front();
  if (tr && kind == "cash") return translatedText(tr, "labels.cash");
  return capitalisedText(kind);
}

QStringList SummaryOrderListRow::cells(const SummaryOrder& o, const Translator* tr) {
  QString receipt = summaryText(o.orderNumber);
  // Order number 12 with three sub-orders reads "12 (3)".
  if (isSplit(o)) receipt += QStringLiteral(" (%1)").arg(o.orders->size());
  QStringList cells{receipt, summaryText(o.server), getOrderType(o, tr), capitalisedText(o.orderStatus.value_or("")),
                    summaryText(o.tableName), paymentCell(o, tr)};
  appendAmounts(cells, o);
  return cells;
}

// Server, type, status and table come from the parent, while payment and amounts come from the
// sub-order. The parent must have its sub-orders set, since they are dereferenced unchecked; an
// index past their end throws. Index 0 of order 12 reads "12-1".
QStringList SummaryOrderListRow::subCells(const SummaryOrder& parent, std::size_t index, const Translator* tr) {
  const SummaryOrder& sub = parent.orders->at(index);
  QStringList cells{summaryText(parent.orderNumber) + "-" + QString::number(index + 1), summaryText(parent.server),
                    getOrderType(parent, tr), capitalisedText(parent.orderStatus.value_or("")), summaryText(parent.tableName),
                    paymentCell(sub, tr)};
  appendAmounts(cells, sub);
  return cells;
}

// Unlike paymentCell, this uses fixed English texts, and a kind that is not in the map gives an
// empty string.
std::string SummaryHeader::getPaymentType(const SummaryOrder& order) {
  if (!order.payments || order.payments->empty()) return "";
  if (order.payments->size() > 1) return "Multiple";
  static const std::map<std::string, std::string> texts{
      {"loyalty", "Loyalty"},         {"cash", "Cash"},       {"credit", "Credit Card"},
      {"gift card", "Gift Card"},     {"coupon", "coupon"},   {"house account", "House Account"},
      {"voucher", "Voucher"},         {"certificate", "Gift-Certificate"},
  };
  const auto it = texts.find(order.payments->front());
  return it == texts.end() ? std::string() : it->second;
}

// Rows hold indexes into m_orders, so both lists are replaced within one reset; a view never sees
// old rows over new orders.
void SummaryOrderListModel::setOrders(std::vector<SummaryOrder> orders, std::shared_ptr<const Translator> tr) {
  beginResetModel();
  m_orders = std::move(orders);
  m_tr = std::move(tr);
  m_rows.clear();
  for (std::size_t i = 0; i < m_orders.size(); ++i) m_rows.push_back({i, -1, false});
  endResetModel();
  Q_EMIT countChanged();
}

// Sub-order rows sit directly below their order, so the range follows from the row and the number
// of sub-orders: with row 2 and three sub-orders, rows 3 to 5 come or go.
bool SummaryOrderListModel::toggle(int row) {
  if (row < 0 || row >= count()) return false;
  Row& r = m_rows[std::size_t(row)];
  if (r.sub >= 0 || !SummaryOrderListRow::isSplit(m_orders[r.order])) return false;
  const int subs = int(m_orders[r.order].orders->size());
  if (r.expanded) {
    // The model's last row is inclusive, whereas the end iterator of the erase is one past it. The
    // begin call has to come before m_rows changes.
    beginRemoveRows({}, row + 1, row + subs);
    m_rows.erase(m_rows.begin() + row + 1, m_rows.begin() + row + 1 + subs);
    m_rows[std::size_t(row)].expanded = false;
    endRemoveRows();
  } else {
    beginInsertRows({}, row + 1, row + subs);
    // Copied because r refers into m_rows and the insert below may reallocate it; r must not be
    // read after that.
    const std::size_t order = r.order;
    m_rows[std::size_t(row)].expanded = true;
    std::vector<Row> added;
    for (int s = 0; s < subs; ++s) added.push_back({order, s, false});
    m_rows.insert(m_rows.begin() + row + 1, added.begin(), added.end());
    endInsertRows();
  }
  const QModelIndex at = index(row);
  Q_EMIT dataChanged(at, at, {ExpandedRole});
  Q_EMIT countChanged();
  return true;
}

// A sub-order row gives the sub-order's own id, not the parent's. A missing id and a row out of
// range both give an empty string.
std::string SummaryOrderListModel::idAt(int row) const {
  if (row < 0 || row >= count()) return {};
  const Row& r = m_rows[std::size_t(row)];
  const SummaryOrder& order = m_orders[r.order];
  if (r.sub >= 0) return order.orders->at(std::size_t(r.sub)).id.value_or("");
  return order.id.value_or("");
}

QStringList SummaryOrderListModel::cellsAt(int row) const {
  if (row < 0 || row >= count()) return {};
  const Row& r = m_rows[std::size_t(row)];
  const SummaryOrder& order = m_orders[r.order];
  return r.sub >= 0 ? SummaryOrderListRow::subCells(order, std::size_t(r.sub), m_tr.get())
                    : SummaryOrderListRow::cells(order, m_tr.get());
}

// The list is flat: a valid parent is itself a row and has no children.
int SummaryOrderListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

QVariant SummaryOrderListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const Row& r = m_rows[std::size_t(index.row())];
  switch (role) {
    case CellsRole: return cellsAt(index.row());
    // A sub-order row shares its parent's order index, so the sub test is what keeps it from
    // reporting itself as split.
    case SplitRole: return r.sub < 0 && SummaryOrderListRow::isSplit(m_orders[r.order]);
    case ExpandedRole: return r.expanded;
    case SubRole: return r.sub >= 0;
    default: return {};
  }
}

QHash<int, QByteArray> SummaryOrderListModel::roleNames() const {
  return {{CellsRole, "cells"}, {SplitRole, "split"}, {ExpandedRole, "expanded"}, {SubRole, "sub"}};
}

// The selection is a row number, which would point at an unrelated payout in the new list, so it
// is cleared within the same reset.
void SummaryPayoutListModel::setPayouts(std::vector<Payout> payouts) {
  beginResetModel();
  m_payouts = std::move(payouts);
  m_selected = -1;
  endResetModel();
  Q_EMIT countChanged();
}

// The time is converted to local before formatting and stays blank when missing. The last cell is
// filled only for a deleted payout.
QStringList SummaryPayoutListModel::cells(const Payout& p) {
  const QString time =
      p.payoutTime ? QString::fromStdString(DateTimeExtension::format(p.payoutTime->toLocal(), "h:mm a", "en_US"))
                   : QString();
  return {summaryText(p.payoutBy),
          time,
          summaryText(p.payoutCategory),
          QString::fromStdString(PaymentTypeUtils::getPaymentType(p.paymentType.value_or(""))),
          summaryText(p.payoutTo),
          summaryMoney(p.amount),
          p.isDeleted ? QStringLiteral("Void") : QString()};
}

// Selecting the current row again emits nothing. Otherwise the old and the new row are both
// refreshed; the first selection after setPayouts has no old row, as m_selected is still -1.
void SummaryPayoutListModel::select(int row) {
  if (row < 0 || row >= count() || row == m_selected) return;
  const int before = m_selected;
  m_selected = row;
  if (before >= 0) Q_EMIT dataChanged(index(before), index(before), {SelectedRole});
  Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
}

QStringList SummaryPayoutListModel::cellsAt(int row) const {
  return row >= 0 && row < count() ? cells(m_payouts[std::size_t(row)]) : QStringList();
}

int SummaryPayoutListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

QVariant SummaryPayoutListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  if (role == CellsRole) return cellsAt(index.row());
  if (role == SelectedRole) return index.row() == m_selected;
  return {};
}

QHash<int, QByteArray> SummaryPayoutListModel::roleNames() const {
  return {{CellsRole, "cells"}, {SelectedRole, "selected"}};
}

}  // namespace kelth
