/*
 * Turns a full order into what the preview displays: a list model of its lines, a header, a block
 * of totals and the label of the action button. The lines are built once in setOrder() and kept as
 * rows, while header, totals and label are worked out from the held order on each read. Amounts
 * come from the order as they are and are only formatted here, never added up. Without an order or
 * a translator, all these parts are empty.
 */
#include "ui/pos/order_history/order_history_preview.h"

#include "core/format/double_extension.h"
#include "core/translations.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "ui/controls/qstring_of.h"
#include "ui/pos/orders_overview/orders_overview_rules.h"

namespace kelth {

namespace {

constexpr double kLevelIndent = 12;
constexpr double kComboInset = 10;

std::string money(double amount) { return DoubleExtension::toMoney(amount); }

void addPart(std::vector<HistoryPreviewRow>& rows, std::string text, double indent) {
  HistoryPreviewRow r;
  r.kind = HistoryPreviewRow::Kind::Part;
  r.text = std::move(text);
  r.indent = indent;
  rows.push_back(std::move(r));
}

// Adds modifiers, each followed by its own special requests one level deeper, and then the
// requests of the item itself. For a line (level 0, inset 0) a modifier is indented by 0 and its
// requests by 12. For a combo part (level 1, inset 10) the modifiers stand at 10 + 12 = 22, their
// requests at 34, and the part's own requests at 22.
template <class Modifiers, class Requests>
void addOptions(std::vector<HistoryPreviewRow>& rows, const Modifiers& modifiers, const Requests& requests, int level,
                double inset, const OrderLookup& lookup) {
  for (const OrderModifierDetail& m : modifiers) {
    addPart(rows, m.getDetailString(lookup), inset + level * kLevelIndent);
    for (const OrderModifierSpecialRequest& sr : m.specialRequestList)
      addPart(rows, sr.getDetailString(lookup), inset + (level + 1) * kLevelIndent);
  }
  for (const OrderSpecialRequest& sr : requests) addPart(rows, sr.getDetailString(lookup), inset + level * kLevelIndent);
}

}  // namespace

// Flattens the seats into one list, with no row to mark where a seat begins. Each line gives its
// head row, then note, combo parts with their options, its own options, promotions and discounts;
// the display relies on this order, as rows carry no link to their line.
std::vector<HistoryPreviewRow> historyPreviewRows(const Order& order, const OrderLookup* lookupPtr, const Translator& tr) {
  std::vector<HistoryPreviewRow> rows;
  // Only the line rows need the lookup; header and totals are still filled without it.
  if (!lookupPtr) return rows;
  const OrderLookup& lookup = *lookupPtr;
  for (const auto& seat : order.seatList) {
    if (!seat) continue;
    for (const auto& line : seat->detailsList) {
      if (!line) continue;
      if (line->breakLine) {
        // A break line gives this one row and nothing else, even if it carries options or amounts.
        rows.push_back({HistoryPreviewRow::Kind::Break});
        continue;
      }
      HistoryPreviewRow head;
      head.kind = HistoryPreviewRow::Kind::Line;
      head.quantity = std::to_string(line->quantity);
      head.text = line->getName(lookup);
      head.price = money(line->subtotalAmount);
      rows.push_back(std::move(head));
      // A missing note and an empty one are treated alike: no row.
      if (!line->note.value_or("").empty()) {
        HistoryPreviewRow note;
        note.kind = HistoryPreviewRow::Kind::Note;
        note.text = tr.tr("pos.orderHistoryPage.note") + ": " + *line->note;
        rows.push_back(std::move(note));
      }
      for (const OrderComboDetail& part : line->comboDetailsList) {
        addPart(rows, part.getDetailString(lookup), kComboInset);
        addOptions(rows, part.modifierList, part.specialRequestList, 1, kComboInset, lookup);
      }
      addOptions(rows, line->modifierList, line->specialRequestList, 0, 0, lookup);
      for (const OrderPromotionDetail& p : line->promotionList)
        rows.push_back({HistoryPreviewRow::Kind::Adjustment, "", "*Promo* " + p.name, "-" + money(p.amount), 0, true});
      for (const OrderDiscount& d : line->discountList)
        rows.push_back({HistoryPreviewRow::Kind::Adjustment, "", d.name, "-" + money(d.amount), 0, true});
    }
  }
  return rows;
}

// The order runs from the subtotal through reductions and additions to the total. Promotions,
// discounts, surcharges and taxes are listed even at zero, while the four single charges appear
// only above zero. An order with one tax, no tips and no other charges thus gives three rows:
// subtotal, tax, total.
std::vector<HistoryTotalRow> historyTotalRows(const Order& o, const Translator& tr) {
  std::vector<HistoryTotalRow> rows;
  rows.push_back({tr.tr("pos.orderHistoryPage.subtotal"), money(o.subtotalAmount)});
  for (const OrderPromotionDetail& p : o.promotionList) rows.push_back({p.name, "-" + money(p.amount)});
  for (const OrderDiscount& d : o.discountList) rows.push_back({d.name, "-" + money(d.amount)});
  for (const OrderSurcharge& s : o.surchargeList) rows.push_back({s.name, money(s.amount)});
  if (o.serviceChargeAmount > 0) rows.push_back({tr.tr("pos.orderHistoryPage.serviceFee"), money(o.serviceChargeAmount)});
  for (const OrderTax& t : o.taxList) rows.push_back({t.name.value_or(""), money(t.amount)});
  if (o.deliveryFee > 0) rows.push_back({tr.tr("pos.orderHistoryPage.deliveryFee"), money(o.deliveryFee)});
  if (o.gratutityAmount > 0) rows.push_back({tr.tr("pos.orderHistoryPage.gratuity"), money(o.gratutityAmount)});
  if (o.tipsAmount > 0) rows.push_back({tr.tr("pos.orderHistoryPage.tips"), money(o.tipsAmount)});
  // Only this row sets the total flag, which totals() passes on to the page.
  rows.push_back({tr.tr("pos.orderHistoryPage.total"), money(o.totalAmount), true});
  return rows;
}

OrderHistoryPreview::OrderHistoryPreview(const OrderLookup* lookup, std::shared_ptr<const Translator> translator,
                                         QObject* parent)
    : QAbstractListModel(parent), m_lookup(lookup), m_translator(std::move(translator)) {}

// Passing null clears the preview. The rows are replaced inside the model reset, and orderChanged
// is sent after it, so whoever reads header or totals on that signal sees the same order as the
// list.
void OrderHistoryPreview::setOrder(std::shared_ptr<const Order> order) {
  beginResetModel();
  m_order = std::move(order);
  m_rows = m_order && m_translator ? historyPreviewRows(*m_order, m_lookup, *m_translator)
                                   : std::vector<HistoryPreviewRow>{};
  endResetModel();
  emit orderChanged();
}

QVariantList OrderHistoryPreview::header() const {
  if (!m_order || !m_translator) return {};
  const Translator& tr = *m_translator;
  const Order& o = *m_order;
  // The array sets the order of the captions on the page. Its keys are translated in the loop
  // below.
  const std::pair<const char*, std::string> values[] = {
      {"pos.orderHistoryPage.orderType", historyOrderTypeLabel(o.orderType, tr)},
      {"pos.orderHistoryPage.orderNo", o.orderNumber},
      {"pos.orderHistoryPage.table", o.tableName.value_or("")},
      {"pos.orderHistoryPage.guest", std::to_string(o.numOfGuest)},
      {"pos.orderHistoryPage.server", o.serverName},
  };
  QVariantList out;
  for (const auto& [key, value] : values) out.push_back(QVariantMap{{"caption", qs(tr.tr(key))}, {"value", qs(value)}});
  return out;
}

QVariantList OrderHistoryPreview::totals() const {
  if (!m_order || !m_translator) return {};
  QVariantList out;
  for (const HistoryTotalRow& r : historyTotalRows(*m_order, *m_translator))
    out.push_back(QVariantMap{{"label", qs(r.label)}, {"amount", qs(r.amount)}, {"total", r.total}});
  return out;
}

// Only the exact status "open" completes; any other status, or no order, gives false. The button's
// label and the page's action both ask this method, so they agree on what a press does.
bool OrderHistoryPreview::completes() const { return m_order && m_order->orderStatus == "open"; }

QString OrderHistoryPreview::actionLabel() const {
  if (!m_order || !m_translator) return {};
  return qs(m_translator->tr(completes() ? "pos.orderHistoryPage.completeOrder" : "pos.orderHistoryPage.repeatOrder"));
}

int OrderHistoryPreview::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant OrderHistoryPreview::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(m_rows.size())) return {};
  const HistoryPreviewRow& r = m_rows[std::size_t(index.row())];
  // Indexed by the number of the kind, so the names must stay in the order of the Kind
  // enumerators; a new kind needs its name at the same place.
  static const char* const kKinds[] = {"break", "line", "note", "part", "adjustment"};
  switch (role) {
    case KindRole: return QString::fromLatin1(kKinds[int(r.kind)]);
    case QuantityRole: return qs(r.quantity);
    case TextRole: return qs(r.text);
    case PriceRole: return qs(r.price);
    case IndentRole: return r.indent;
    case RedRole: return r.red;
    default: return {};
  }
}

// Delegates reach the roles by these names, so renaming one here means changing the QML that uses
// it.
QHash<int, QByteArray> OrderHistoryPreview::roleNames() const {
  return {{KindRole, "kind"},   {QuantityRole, "quantity"}, {TextRole, "text"},
          {PriceRole, "price"}, {IndentRole, "indent"},     {RedRole, "red"}};
}

}  // namespace kelth
