/*
 * Flattens an order into display rows and serves them to QML as two list models. A change of
 * delivery or a new record runs rebuild, which takes the order from the delivery's record and
 * passes it through previewRows and calculationRows; each result replaces a model's whole content.
 * Both builders format money and translate labels up front, so the models hold finished text that
 * changes only with the next rebuild. Labels come through a translate callback, which keeps the
 * builders free of the QML engine.
 */
#include "ui/display/order_preview_rows.h"

#include <QQmlEngine>

#include <algorithm>

#include "core/math_utils.h"
#include "records/order/order_seat.h"
#include "ui/controls/i18n.h"
#include "ui/display/page_delivery.h"

namespace kelth::display {

namespace {

QString money(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }
QString reduction(double amount) { return "-" + money(amount); }
QString text(const std::optional<std::string>& s) { return s ? QString::fromStdString(*s) : QString(); }

// Leaves qty and price empty; promotion and discount rows fill in the price afterwards.
PreviewRow option(PreviewRow::Kind kind, int level, QString item) {
  PreviewRow r;
  r.kind = kind;
  r.level = level;
  r.item = std::move(item);
  return r;
}

template <class Request>
void specialRequests(const std::vector<Request>& requests, int level, std::vector<PreviewRow>& out) {
  for (const Request& sr : requests)
    out.push_back(option(PreviewRow::Kind::SpecialRequest, level, text(sr.displayName)));
}

void modifier(const OrderModifierDetail& m, int level, std::vector<PreviewRow>& out) {
  out.push_back(option(PreviewRow::Kind::Modifier, level, text(m.displayName)));
  // Requests sit one step deeper than their modifier: level 0 gives 1 for a line's own modifier, 1
  // gives 2 inside a combo.
  specialRequests(m.specialRequestList, level + 1, out);
}

void line(const OrderDetail& d, const TranslateKey& tr, std::vector<PreviewRow>& out) {
  // An index, not a reference, because later pushes may reallocate out, which also holds the rows
  // of earlier lines.
  const size_t first = out.size();
  PreviewRow head;
  head.kind = PreviewRow::Kind::Line;
  head.qty = QString::number(d.quantity);
  head.item = text(d.displayName);
  head.price = money(d.subtotalAmount);
  out.push_back(head);
  if (d.note && !d.note->empty()) {
    QString note = tr("pos.orderHistoryPage.note") + ": " + QString::fromStdString(*d.note) + " ";
    // A free note ends at the space; one with a price gets it in brackets, with a plus sign.
    if (d.notePrice > 0) note += "(+" + money(d.notePrice) + ")";
    out.push_back(option(PreviewRow::Kind::Note, 0, note));
  }
  for (const OrderComboDetail& combo : d.comboDetailsList) {
    out.push_back(option(PreviewRow::Kind::Combo, 0, text(combo.displayName)));
    // Combo modifiers are sorted by order index, while the line's own modifiers below keep their
    // list order.
    for (const OrderModifierDetail& m : sortCombo(combo.modifierList)) modifier(m, 1, out);
    specialRequests(combo.specialRequestList, 1, out);
  }
  for (const OrderModifierDetail& m : d.modifierList) modifier(m, 0, out);
  specialRequests(d.specialRequestList, 0, out);
  for (const OrderPromotionDetail& p : d.promotionList) {
    PreviewRow r = option(PreviewRow::Kind::Promotion, 0, "*Promo* " + QString::fromStdString(p.name));
    r.price = reduction(p.amount);
    out.push_back(r);
  }
  for (const OrderDiscount& discount : d.discountList) {
    PreviewRow r = option(PreviewRow::Kind::Discount, 0, QString::fromStdString(discount.name));
    r.price = reduction(discount.amount);
    out.push_back(r);
  }
  // The head row was pushed above, so out is not empty here; a line without extras is a single row
  // carrying both flags.
  out[first].lineStart = true;
  out.back().lineEnd = true;
}

}  // namespace

std::vector<std::shared_ptr<OrderDetail>> getOrderDetailList(const Order& order) {
  std::vector<std::shared_ptr<OrderDetail>> out;
  for (const auto& seat : order.seatList) {
    // Null seats and null details are skipped, so callers can dereference each entry.
    if (!seat) continue;
    for (const auto& d : seat->detailsList)
      if (d) out.push_back(d);
  }
  return out;
}

std::vector<OrderModifierDetail> sortCombo(const std::vector<OrderModifierDetail>& modifiers) {
  std::vector<OrderModifierDetail> out = modifiers;
  // Order indexes 2, none and 1 come out as none, 1, 2.
  std::stable_sort(out.begin(), out.end(), [](const OrderModifierDetail& a, const OrderModifierDetail& b) {
    return a.orderIndex.value_or(0) < b.orderIndex.value_or(0);
  });
  return out;
}

std::vector<PreviewRow> previewRows(const Order& order, const TranslateKey& tr) {
  std::vector<PreviewRow> out;
  // Details flagged breakLine take no row at all. Each remaining one adds at least its head row.
  for (const auto& d : getOrderDetailList(order))
    if (!d->breakLine) line(*d, tr, out);
  return out;
}

std::vector<CalculationRow> calculationRows(const Order& order, const TranslateKey& tr) {
  using K = CalculationRow::Kind;
  std::vector<CalculationRow> out;
  auto add = [&](K kind, QString label, QString amount) { out.push_back({kind, std::move(label), std::move(amount)}); };
  add(K::Subtotal, tr("pos.orderHistoryPage.subtotal"), money(order.subtotalAmount));
  for (const auto& p : order.promotionList) add(K::Promotion, QString::fromStdString(p.name), reduction(p.amount));
  for (const auto& d : order.discountList) add(K::Discount, QString::fromStdString(d.name), reduction(d.amount));
  for (const auto& s : order.surchargeList) add(K::Surcharge, QString::fromStdString(s.name), money(s.amount));
  // Fees, gratuity and tips of 0 leave no row, whereas subtotal and total are present even at 0,
  // and every promotion, discount, surcharge and tax in the lists gets one.
  if (order.serviceChargeAmount > 0)
    add(K::ServiceFee, tr("pos.orderHistoryPage.serviceFee"), money(order.serviceChargeAmount));
  for (const auto& t : order.taxList) add(K::Tax, text(t.name), money(t.amount));
  if (order.deliveryFee > 0) add(K::DeliveryFee, tr("pos.orderHistoryPage.deliveryFee"), money(order.deliveryFee));
  if (order.gratutityAmount > 0)
    add(K::Gratuity, tr("pos.orderHistoryPage.gratuity"), money(order.gratutityAmount));
  if (order.tipsAmount > 0) add(K::Tips, tr("pos.orderHistoryPage.tips"), money(order.tipsAmount));
  add(K::Total, tr("pos.orderHistoryPage.total"), money(order.totalAmount));
  return out;
}

namespace {
// QML gets these strings under the kind role, so enumerators can be reordered or renamed without
// changing what it sees.
QString kindName(PreviewRow::Kind k) {
  switch (k) {
    case PreviewRow::Kind::Line: return "line";
    case PreviewRow::Kind::Note: return "note";
    case PreviewRow::Kind::Combo: return "combo";
    case PreviewRow::Kind::Modifier: return "modifier";
    case PreviewRow::Kind::SpecialRequest: return "specialRequest";
    case PreviewRow::Kind::Promotion: return "promotion";
    case PreviewRow::Kind::Discount: return "discount";
  }
  return {};
}
}  // namespace

// A valid parent is a row, and rows of a flat list have no children.
int PreviewRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant PreviewRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(m_rows.size())) return {};
  const PreviewRow& r = m_rows[size_t(index.row())];
  switch (role) {
    case KindRole: return kindName(r.kind);
    case LevelRole: return r.level;
    case QtyRole: return r.qty;
    case ItemRole: return r.item;
    case PriceRole: return r.price;
    case LineStartRole: return r.lineStart;
    case LineEndRole: return r.lineEnd;
    default: return {};
  }
}

QHash<int, QByteArray> PreviewRowModel::roleNames() const {
  return {{KindRole, "kind"}, {LevelRole, "level"},         {QtyRole, "qty"},        {ItemRole, "item"},
          {PriceRole, "price"}, {LineStartRole, "lineStart"}, {LineEndRole, "lineEnd"}};
}

void PreviewRowModel::setRows(std::vector<PreviewRow> rows) {
  // The reset pair makes attached views drop their old rows and read again, so m_rows may change
  // only between the two calls.
  beginResetModel();
  m_rows = std::move(rows);
  endResetModel();
}

int CalculationRowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CalculationRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(m_rows.size())) return {};
  const CalculationRow& r = m_rows[size_t(index.row())];
  switch (role) {
    // Goes out as the enumerator's number, unlike the names of PreviewRowModel, so reordering the
    // enum changes the values QML receives.
    case KindRole: return int(r.kind);
    case LabelRole: return r.label;
    case AmountRole: return r.amount;
    case IsTotalRole: return r.kind == CalculationRow::Kind::Total;
    default: return {};
  }
}

QHash<int, QByteArray> CalculationRowModel::roleNames() const {
  return {{KindRole, "kind"}, {LabelRole, "label"}, {AmountRole, "amount"}, {IsTotalRole, "isTotal"}};
}

void CalculationRowModel::setRows(std::vector<CalculationRow> rows) {
  beginResetModel();
  m_rows = std::move(rows);
  endResetModel();
}

OrderPreview::OrderPreview(QObject* parent)
    : QObject(parent), m_lines(this), m_totals(this) {}

void OrderPreview::setDelivery(SecondaryScreenDataDelivery* delivery) {
  if (delivery == m_delivery) return;
  // Without this the previous delivery would keep triggering rebuilds.
  QObject::disconnect(m_connection);
  m_delivery = delivery;
  if (delivery)
    m_connection = connect(delivery, &SecondaryScreenDataDelivery::recordChanged, this, &OrderPreview::rebuild);
  Q_EMIT deliveryChanged();
  // The new delivery may already hold a record, for which no further signal comes.
  rebuild();
}

QString OrderPreview::tr(const QString& key) const {
  // A translator set from C++ comes first, then the engine's, and without either the key itself is
  // shown.
  if (m_tr) return m_tr(key);
  if (QQmlEngine* engine = qmlEngine(this)) {
    // The engine's own singleton, so the page reads the window's language.
    static const int type = qmlTypeId("Kelth.Controls", 1, 0, "I18n");
    if (auto* i18n = engine->singletonInstance<I18n*>(type)) return i18n->tr(key);
  }
  return key;
}

void OrderPreview::rebuild() {
  // m_delivery turns null by itself when the delivery is destroyed; no delivery or no order
  // empties both lists.
  const Order* order = m_delivery ? m_delivery->record().order.get() : nullptr;
  const TranslateKey tr = [this](const QString& key) { return this->tr(key); };
  m_lines.setRows(order ? previewRows(*order, tr) : std::vector<PreviewRow>{});
  m_totals.setRows(order ? calculationRows(*order, tr) : std::vector<CalculationRow>{});
}

}  // namespace kelth::display
