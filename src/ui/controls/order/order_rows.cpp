/*
 * Flattens an order into display rows for two read-only list models: one for the seats and their
 * lines, one for the money summary. Both models share a base that takes either a fixed order or a
 * holder to follow and, on each change, resets the model around the subclass's build(). The two
 * free build functions do the actual work and depend on no model state, so the models only store
 * the result and hand it out by role. Amounts are read from the order as they stand and formatted;
 * nothing is recalculated here.
 */
#include "order_rows.h"

#include "ui/controls/qstring_of.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "services/order/current_order.h"
#include "ui/controls/i18n.h"

namespace kelth {

namespace {

constexpr double kLineFont = 16;
constexpr double kComboFont = 15;

// Level 1 gives 44 and level 2 gives 52, so each nesting step moves a row 8 to the right.
double levelIndent(int level) { return 36 + 8 * level; }

// The sign is put before the formatted text, so callers pass the reduction as a positive amount.
std::string negative(double amount) { return "-" + MathUtils::currencyFormat(amount); }

// Collects rows for one buildPreviewRows call. It holds references to that call's arguments and
// must not outlive them.
struct PreviewBuilder {
  const Order& order;
  const OrderLookup& lookup;
  const PreviewOptions& options;
  std::vector<PreviewRow> rows;

  // A size set in the options replaces every fallback passed here. Without one, rows built with
  // font(0) carry 0.
  double font(double fallback) const { return options.fontSize ? *options.fontSize : fallback; }

  void add(PreviewRow::Kind kind, double indent, std::string text, bool sent, double fontSize,
           std::string amount = {}, bool red = false) {
    PreviewRow row;
    row.kind = kind;
    row.indent = indent;
    row.text = std::move(text);
    row.amount = std::move(amount);
    row.sent = sent;
    row.red = red;
    row.fontSize = fontSize;
    rows.push_back(std::move(row));
  }

  // A template because it serves the request lists of modifiers, combos and lines alike; the
  // element only needs getDetailString(lookup).
  template <class Request>
  void requests(const std::vector<Request>& list, PreviewRow::Kind kind, int level, bool sent) {
    for (const auto& request : list)
      add(kind, levelIndent(level), request.getDetailString(lookup), sent, font(0));
  }

  // A modifier's own requests follow it directly, one level deeper: a modifier at level 1 sits at
  // 44 and its requests at 52.
  void modifiers(const std::vector<OrderModifierDetail>& list, int level, bool sent) {
    for (const auto& modifier : list) {
      add(PreviewRow::Kind::Modifier, levelIndent(level), modifier.getDetailString(lookup), sent, font(0));
      requests(modifier.specialRequestList, PreviewRow::Kind::ModifierSpecialRequest, level + 1, sent);
    }
  }

  void line(const OrderDetail& detail) {
    // A break line is only a divider, so it leaves before any name, amount or note is read, and
    // its font size stays 0 whatever the options say.
    if (detail.breakLine) {
      add(PreviewRow::Kind::BreakLine, 0, {}, false, 0);
      return;
    }
    // Worked out once per line and passed to every row below it, so notes, combos and modifiers
    // are highlighted together with their line. With highlightSent off, no row is marked.
    const bool sent = options.highlightSent && detail.sendStatus == "sent";
    // Filled in by hand because add() takes no quantity, and only this kind of row sets one.
    PreviewRow main;
    main.kind = PreviewRow::Kind::Line;
    main.quantity = std::to_string(detail.quantity);
    main.text = detail.getName(lookup, std::nullopt, order.orderType);
    main.amount = MathUtils::currencyFormat(detail.subtotalAmount);
    main.sent = sent;
    main.fontSize = font(kLineFont);
    rows.push_back(std::move(main));
    // The note can be present but empty; both cases give no row.
    if (detail.note && !detail.note->empty())
      add(PreviewRow::Kind::LineNote, 36, *detail.note, sent, font(kLineFont));
    if (options.showSendTime) {
      const std::string when = detail.GetDelaySendString();
      if (!when.empty()) add(PreviewRow::Kind::SendTime, 36, when, sent, font(kLineFont), {}, true);
    }
    // Combo parts come before the line's own modifiers. Their modifiers and requests use level 2
    // (52) to sit under the combo at 44, while the line's own use level 1.
    for (const auto& combo : detail.comboDetailsList) {
      add(PreviewRow::Kind::Combo, 44, combo.getDetailString(lookup), sent, font(kComboFont));
      if (combo.note && !combo.note->empty()) add(PreviewRow::Kind::ComboNote, 28, *combo.note, sent, font(kComboFont));
      modifiers(combo.modifierList, 2, sent);
      requests(combo.specialRequestList, PreviewRow::Kind::SpecialRequest, 2, sent);
    }
    modifiers(detail.modifierList, 1, sent);
    requests(detail.specialRequestList, PreviewRow::Kind::SpecialRequest, 1, sent);
    for (const auto& promotion : detail.promotionList)
      add(PreviewRow::Kind::Promotion, 36, "*Promo* " + promotion.name, sent, font(0), negative(promotion.amount), true);
    for (const auto& discount : detail.discountList)
      add(PreviewRow::Kind::Discount, 36, discount.name, sent, font(0), negative(discount.amount), true);
  }
};

}  // namespace

// These strings reach the view through KindRole, so changing one means changing whatever matches
// on it. A new kind needs its own case, or it comes out as an empty string.
const char* kindName(PreviewRow::Kind kind) {
  switch (kind) {
    case PreviewRow::Kind::SeatHeader: return "seat";
    case PreviewRow::Kind::BreakLine: return "breakLine";
    case PreviewRow::Kind::Line: return "line";
    case PreviewRow::Kind::LineNote: return "lineNote";
    case PreviewRow::Kind::SendTime: return "sendTime";
    case PreviewRow::Kind::Combo: return "combo";
    case PreviewRow::Kind::ComboNote: return "comboNote";
    case PreviewRow::Kind::Modifier: return "modifier";
    case PreviewRow::Kind::SpecialRequest: return "specialRequest";
    case PreviewRow::Kind::ModifierSpecialRequest: return "modifierSpecialRequest";
    case PreviewRow::Kind::Promotion: return "promotion";
    case PreviewRow::Kind::Discount: return "discount";
    case PreviewRow::Kind::OrderNote: return "orderNote";
  }
  return "";
}

namespace {
// "Shared", "Seat 2" or "Seat 2 - Window" in the language; the seat's own name as it is.
std::string previewSeatHeading(const OrderSeat& seat, const Translator& translator) {
  // Numbers below 1 mean the shared seat; a name set on it is not shown.
  if (seat.seat < 1) return translator.tr("labels.shared");
  std::string text = translator.tr("labels.seatN", {{"n", std::to_string(seat.seat)}});
  if (seat.name && !seat.name->empty()) text += " - " + *seat.name;
  return text;
}
}  // namespace

std::vector<PreviewRow> buildPreviewRows(const Order& order, const OrderLookup& lookup,
                                         const PreviewOptions& options) {
  PreviewBuilder b{order, lookup, options, {}};
  // Counts the list entries, null ones included, before any line is looked at. A single-seat order
  // gets no heading, while with two or more a seat whose lines are all deleted still shows its
  // own.
  const bool headers = order.seatList.size() > 1;
  for (const auto& seat : order.seatList) {
    if (!seat) continue;
    if (headers) b.add(PreviewRow::Kind::SeatHeader, 0, previewSeatHeading(*seat, lookup.translator()), false, b.font(kLineFont));
    for (const auto& detail : seat->detailsList) {
      // Deleted lines stay in the order, marked by deletedBy, and are left out here along with
      // null entries.
      if (!detail || detail->deletedBy) continue;
      b.line(*detail);
    }
  }
  if (options.showNote && !order.note.empty())
    b.add(PreviewRow::Kind::OrderNote, 0, order.note, false, b.font(kLineFont));
  // The move is needed: a member of a local object is not moved implicitly on return, so without
  // it the whole vector would be copied.
  return std::move(b.rows);
}

// Row order is fixed: subtotal, reductions, surcharges and fees, total, balance, tenders. Subtotal
// and total are always present; single fees appear only above zero. An order with subtotal 20, one
// discount of 5 and total 15 gives three rows, the discount shown as negative.
std::vector<PaymentRow> buildPaymentRows(const Order& order, bool showBalance, const Translator& translator) {
  std::vector<PaymentRow> rows;
  auto add = [&](std::string kind, std::string label, std::string amount) {
    rows.push_back({std::move(kind), std::move(label), std::move(amount), false});
  };
  auto tr = [&](const char* key) { return translator.tr(key); };
  add("subtotal", tr("subTotal"), MathUtils::currencyFormat(order.subtotalAmount));
  for (const auto& p : order.promotionList) add("promotion", p.name, negative(p.amount));
  for (const auto& d : order.discountList) add("discount", d.name, negative(d.amount));
  for (const auto& s : order.surchargeList) add("surcharge", s.name, MathUtils::currencyFormat(s.amount));
  if (order.serviceChargeAmount > 0)
    add("serviceCharge", tr("pos.orderPreview.serviceCharge"), MathUtils::currencyFormat(order.serviceChargeAmount));
  if (order.gratutityAmount > 0) add("gratuity", tr("gratuity"), MathUtils::currencyFormat(order.gratutityAmount));
  for (const auto& t : order.taxList) add("tax", t.getName(), MathUtils::currencyFormat(t.amount));
  if (order.deliveryFee > 0) add("deliveryFee", tr("deliveryFee"), MathUtils::currencyFormat(order.deliveryFee));
  if (order.tipsAmount > 0) add("tip", tr("tip"), MathUtils::currencyFormat(order.tipsAmount));
  add("total", tr("total"), MathUtils::currencyFormat(order.totalAmount));
  // Marks the total through back(), so this must stay directly after the total is added and before
  // the balance or tenders.
  rows.back().emphasis = true;
  if (showBalance && order.balanceAmount > 0)
    add("balance", tr("balance"), MathUtils::currencyFormat(order.balanceAmount));
  for (const auto& payment : order.paymentList)
    add("tender", payment.getPaymentName(), MathUtils::currencyFormat(payment.paidAmount));
  return rows;
}

// Drops any followed holder first; otherwise its next change would rebuild over the fixed order.
void OrderRowsModel::setOrder(std::shared_ptr<const Order> order) {
  QObject::disconnect(m_connection);
  m_holder = nullptr;
  m_fixed = std::move(order);
  rebuild();
}

// Disconnecting first keeps a repeated call from leaving two connections. With a null holder,
// rebuild() falls back to the order last given to setOrder.
void OrderRowsModel::followOrder(CurrentOrder* holder) {
  QObject::disconnect(m_connection);
  m_holder = holder;
  if (holder) m_connection = connect(holder, &Holder::changed, this, &OrderRowsModel::rebuild);
  rebuild();
}

// The local shared pointer keeps the order alive while build() reads it, even if the holder moves
// on. Rows may change only between the begin and end reset calls, and rowsChanged comes last so
// that listeners see the finished rows.
void OrderRowsModel::rebuild() {
  const std::shared_ptr<const Order> order = m_holder ? m_holder->value() : m_fixed;
  beginResetModel();
  build(order.get());
  endResetModel();
  Q_EMIT rowsChanged();
}

namespace {
}  // namespace

// Builds nothing yet: the model stays empty until setOrder or followOrder is called.
OrderDetailPreview::OrderDetailPreview(const OrderLookup* lookup, PreviewOptions options, QObject* parent)
    : OrderRowsModel(parent), m_lookup(lookup), m_options(options) {}

// No order or no lookup empties the list rather than keeping the previous rows.
void OrderDetailPreview::build(const Order* order) {
  m_rows = order && m_lookup ? buildPreviewRows(*order, *m_lookup, m_options) : std::vector<PreviewRow>{};
}

// The list is flat: only the invalid root index has children, so any row asked as a parent reports
// 0.
int OrderDetailPreview::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OrderDetailPreview::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(m_rows.size())) return {};
  const PreviewRow& row = m_rows[size_t(index.row())];
  switch (role) {
    case KindRole: return QString::fromLatin1(kindName(row.kind));
    case IndentRole: return row.indent;
    case QuantityRole: return qs(row.quantity);
    case TextRole: return qs(row.text);
    case AmountRole: return qs(row.amount);
    case SentRole: return row.sent;
    case RedRole: return row.red;
    case FontSizeRole: return row.fontSize;
    default: return {};
  }
}

// Delegates bind to these names; the font size goes out as rowFontSize, unlike the field it comes
// from.
QHash<int, QByteArray> OrderDetailPreview::roleNames() const {
  return {{KindRole, "kind"}, {IndentRole, "indent"}, {QuantityRole, "quantity"}, {TextRole, "text"},
          {AmountRole, "amount"}, {SentRole, "sent"}, {RedRole, "red"}, {FontSizeRole, "rowFontSize"}};
}

// Labels are stored already translated, so a language change needs a rebuild to show. Without an
// i18n object they keep their language until the order is next set or changes.
PaymentInfoView::PaymentInfoView(std::shared_ptr<const Translator> translator, bool showBalance, I18n* i18n,
                                 QObject* parent)
    : OrderRowsModel(parent), m_translator(std::move(translator)), m_showBalance(showBalance) {
  if (i18n) connect(i18n, &I18n::languageChanged, this, &PaymentInfoView::rebuild);
}

void PaymentInfoView::build(const Order* order) {
  m_rows = order && m_translator ? buildPaymentRows(*order, m_showBalance, *m_translator) : std::vector<PaymentRow>{};
}

int PaymentInfoView::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant PaymentInfoView::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(m_rows.size())) return {};
  const PaymentRow& row = m_rows[size_t(index.row())];
  switch (role) {
    case KindRole: return qs(row.kind);
    case LabelRole: return qs(row.label);
    case AmountRole: return qs(row.amount);
    case EmphasisRole: return row.emphasis;
    default: return {};
  }
}

QHash<int, QByteArray> PaymentInfoView::roleNames() const {
  return {{KindRole, "kind"}, {LabelRole, "label"}, {AmountRole, "amount"}, {EmphasisRole, "emphasis"}};
}

}  // namespace kelth
