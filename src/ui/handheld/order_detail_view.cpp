/*
 * Turns the current order into a flat list of rows with header texts beside it, and handles the
 * taps on those rows. Data runs in a circle: signals from the holders, the order and the language
 * lead to rebuild, which swaps in fresh rows from buildRows. A tap does not edit a row; it writes
 * to the shell's holders or calls the order service, and the rows follow when those holders signal
 * a change. Throughout, a seat is addressed by its position in seatList, not by its own seat
 * number.
 */
#include "ui/handheld/order_detail_view.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

#include "core/detached_task.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/qstring_of.h"
#include "ui/controls/i18n.h"
#include "ui/controls/number_input_controller.h"

namespace kelth::handheld {

namespace {

using Lines = std::vector<std::shared_ptr<OrderDetail>>;

// An optional that holds an empty string counts as no text, the same as an absent one.
bool hasText(const std::optional<std::string>& s) { return s && !s->empty(); }

QVariantMap descriptionRow(const std::string& text, bool bold = false, bool red = false) {
  return {{"text", qs(text)}, {"bold", bold}, {"red", red}};
}

// The line of `id` in the seat at `position`; none when either is missing.
std::shared_ptr<OrderDetail> lineOfSeat(const Order& order, int position, const std::string& id,
                                        bool unsentOnly) {
  // The range is checked before the cast to size_t, where a negative position would turn into a
  // huge index. The slot itself may also be null.
  if (position < 0 || position >= int(order.seatList.size()) || !order.seatList[size_t(position)]) return nullptr;
  for (const auto& line : order.seatList[size_t(position)]->detailsList) {
    // A line's id may be absent, and an absent optional never equals a string, so a line without
    // an id is not found here.
    if (!line || line->id != id) continue;
    // Multi-select passes unsentOnly, which keeps sent lines out of a group; a single selection
    // accepts them.
    if (unsentOnly && line->sendStatus == "sent") continue;
    return line;
  }
  return nullptr;
}

}  // namespace

// Builds the four texts from the order alone, so they can be made without a controller. An order
// without a number shows as 0000.
OrderHeaderTexts orderHeaderTexts(const Order& order, const std::function<std::string(const char*)>& tr) {
  OrderHeaderTexts t;
  std::string number = order.orderNumber.empty() ? "0000" : order.orderNumber;
  // A group replaces the order's own number: parent 12 with sequence number 2 gives "12 - 2". A
  // missing parent or sequence number leaves its side of the dash empty.
  if (hasText(order.orderGroupID))
    number = order.orderGroupParent.value_or("") + " - " +
             (order.orderGroupSequenceNumber ? std::to_string(*order.orderGroupSequenceNumber) : std::string());
  t.number = qs(tr("orderNum") + ": " + number);
  std::string combined = order.combinedFromTables.value_or("");
  // Each space becomes a plus sign, so table name 4 with the combined text " 5 6" reads 4+5+6.
  std::replace(combined.begin(), combined.end(), ' ', '+');
  t.table = qs(tr("table") + order.tableName.value_or("") + combined);
  t.guests = qs(tr("guest") + " " + std::to_string(order.numOfGuest));
  t.server = qs(tr("server") + " " + order.serverName);
  return t;
}

// Each part brings its own leading space, so the result can be appended straight to a name. A zero
// or negative amount is left out: amount 0 with quantity 3 gives only " x3", and amount 0 with
// quantity 1 gives an empty string.
std::string amountAndQuantityEnding(double amount, std::int64_t quantity) {
  std::string out;
  if (amount > 0) out += " (" + MathUtils::currencyFormat(amount) + ")";
  if (quantity >= 2) out += " x" + std::to_string(quantity);
  return out;
}

OrderDetailViewController::OrderDetailViewController(HandheldShell& shell, bool selectable, ShowOptions showOptions,
                                                     ShowComboSections showComboSections, QObject* parent)
    : QAbstractListModel(parent),
      m_shell(&shell),
      m_selectable(selectable),
      m_showOptions(std::move(showOptions)),
      m_showComboSections(std::move(showComboSections)),
      m_dialogs(shell.deps().bodyDialogs) {
  // Holders, current order and i18n may each be null in the deps; a missing one is not listened
  // to, and the rebuild at the end fills the list without waiting for a first signal.
  const HandheldShellDeps& d = shell.deps();
  if (Holders* h = d.holders) {
    for (Holder* holder : std::initializer_list<Holder*>{&h->selectedOrderDetails, &h->seatNumber, &h->isAddingItem,
                                                         &h->isMultiSelect, &h->languageCode})
      connect(holder, &Holder::changed, this, &OrderDetailViewController::rebuild);
  }
  if (d.currentOrder) connect(d.currentOrder, &Holder::changed, this, &OrderDetailViewController::rebuild);
  if (d.i18n) connect(d.i18n, &I18n::languageChanged, this, &OrderDetailViewController::rebuild);
  rebuild();
}

// Closing happens in the destructor body because the waiting coroutine still writes m_quantityOpen
// as it ends, and a QPointer to this object is cleared only later, in the QObject destructor.
OrderDetailViewController::~OrderDetailViewController() {
  // The quantity dialog's waiter ends while every member is still here.
  m_dialogs.closeAll();
}

// Without a shell or translator the key itself is returned, so a label still shows something.
std::string OrderDetailViewController::translated(const char* key) const {
  if (!m_shell || !m_shell->deps().translator) return key;
  return m_shell->deps().translator->tr(key);
}

// The language id used for item, modifier and variant names; it comes from a holder and falls back
// to 1. It is separate from the I18n language that headerFontSize reads.
std::int64_t OrderDetailViewController::language() const {
  return m_shell && m_shell->deps().holders ? m_shell->deps().holders->languageCode.value() : 1;
}

// Has no signal of its own: it is announced through headerChanged, which rebuild emits after a
// language change.
int OrderDetailViewController::headerFontSize() const {
  const I18n* i18n = m_shell ? m_shell->deps().i18n : nullptr;
  return i18n && i18n->language() == QLatin1String("es-MX") ? 30 : 40;
}

// Builds the text rows under one line in a fixed order: name, to-go mark, note, modifiers, special
// requests, combo parts, then discounts and promotions in red. Names are looked up by id in the
// current name language, so they change with it; without a lookup they come out empty.
QVariantList OrderDetailViewController::describe(const OrderDetail& line) const {
  QVariantList rows;
  const OrderLookup* lookup = m_shell ? m_shell->deps().lookup : nullptr;
  const std::int64_t lang = language();
  auto itemName = [&](std::int64_t id) { return lookup ? lookup->getItemName(id, lang) : std::string(); };
  auto modifierName = [&](std::int64_t id) { return lookup ? lookup->getModifierName(id, lang) : std::string(); };
  std::string name = itemName(line.menuItemID);
  // The stored variant name only decides whether a variant is shown; the text itself is looked up
  // by variantID.
  if (hasText(line.variantName))
    name += " (" + (lookup ? lookup->getVariantName(line.variantID.value_or(0), lang) : std::string()) + ")";
  rows.push_back(descriptionRow(name, true));
  if (line.orderType == "to go") rows.push_back(descriptionRow(translated("togo")));
  if (hasText(line.note)) rows.push_back(descriptionRow(translated("note") + ": " + *line.note));
  for (const auto& m : line.modifierList)
    rows.push_back(descriptionRow(modifierName(m.modifierItemID) + amountAndQuantityEnding(m.totalAmount, m.quantity)));
  for (const auto& r : line.specialRequestList) {
    // A prefix is the one name with a fallback: without a lookup its raw value is shown.
    const std::string prefix = lookup ? lookup->getPrefixName(r.prefix, lang) : r.prefix;
    rows.push_back(descriptionRow(prefix + " " + modifierName(r.requestID) +
                                  amountAndQuantityEnding(r.totalAmount.value_or(0), r.quantity)));
  }
  for (const auto& c : line.comboDetailsList)
    rows.push_back(descriptionRow(itemName(c.menuItemID) + amountAndQuantityEnding(c.subtotalAmount, c.quantity)));
  for (const auto& d : line.discountList)
    rows.push_back(descriptionRow(d.name + ": -" + MathUtils::currencyFormat(d.amount), false, true));
  for (const auto& p : line.promotionList)
    rows.push_back(descriptionRow(p.name + ": -" + MathUtils::currencyFormat(p.amount), false, true));
  return rows;
}

// Computes all rows from the current state and changes nothing, so rebuild can compare the result
// with the old rows before touching the model. No shell or no order gives an empty list.
std::vector<OrderDetailViewController::Row> OrderDetailViewController::buildRows() const {
  std::vector<Row> rows;
  if (!m_shell || !m_shell->deps().currentOrder) return rows;
  const HandheldShellDeps& d = m_shell->deps();
  const auto order = d.currentOrder->value();
  if (!order) return rows;
  const std::int64_t chosenSeat = d.holders ? d.holders->seatNumber.value() : 0;
  const Lines selection = d.holders ? d.holders->selectedOrderDetails.value() : Lines{};
  const bool bars = order->seatList.size() > 1;
  // Positions count null seats too, although those produce no rows, so a row's seatPosition stays
  // a valid index into seatList.
  for (size_t position = 0; position < order->seatList.size(); ++position) {
    const auto& seat = order->seatList[position];
    if (!seat) continue;
    if (bars) {
      Row bar;
      bar.kind = QStringLiteral("seat");
      bar.seatPosition = int(position);
      bar.shared = seat->seat == 0;
      bar.label = bar.shared ? qs(translated("Share")) : qs(translated("Seat") + " " + std::to_string(seat->seat));
      // The seatNumber holder is compared with the position, not with seat->seat. If the shared
      // seat 0 comes first, seat 1 sits at position 1; without it, seat 1 sits at position 0.
      bar.highlighted = std::int64_t(position) == chosenSeat;
      rows.push_back(std::move(bar));
    }
    for (const auto& line : seat->detailsList) {
      // Deleted lines stay in the order and are only left out here, so row numbers do not match
      // indexes in detailsList.
      if (!line || line->deletedBy) continue;
      Row r;
      r.seatPosition = int(position);
      r.line = line;
      // A break line keeps its line pointer so that it can be tapped, but gets no description,
      // amount or marks.
      if (line->breakLine) {
        r.kind = QStringLiteral("break");
        rows.push_back(std::move(r));
        continue;
      }
      r.kind = QStringLiteral("line");
      r.description = describe(*line);
      r.amount = qs(MathUtils::currencyFormat(line->subtotalAmount));
      // Compared by id and not by pointer, so the mark survives when the order is replaced by new
      // objects for the same lines.
      r.selected = std::any_of(selection.begin(), selection.end(),
                               [&](const auto& s) { return s && s->id == line->id; });
      r.sent = line->sendStatus == "sent";
      rows.push_back(std::move(r));
    }
  }
  return rows;
}

// Replaces rows and header together. The model is reset only when the row count, a kind or a seat
// position differs; otherwise the rows are updated in place. Selecting a line keeps the shape and
// sends dataChanged, while an added line changes the count and resets.
void OrderDetailViewController::rebuild() {
  std::vector<Row> rows = buildRows();
  const bool sameShape = rows.size() == m_rows.size() &&
                         std::equal(rows.begin(), rows.end(), m_rows.begin(), [](const Row& a, const Row& b) {
                           return a.kind == b.kind && a.seatPosition == b.seatPosition;
                         });
  if (sameShape) {
    m_rows = std::move(rows);
    // No role list is given, which tells views that every role may have changed. An empty list has
    // no last index to report.
    if (!m_rows.empty()) Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
  } else {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
  }
  // Starts out empty, so the texts are cleared when there is no order.
  OrderHeaderTexts header;
  if (m_shell && m_shell->deps().currentOrder && m_shell->deps().currentOrder->value())
    header = orderHeaderTexts(*m_shell->deps().currentOrder->value(), [this](const char* k) { return translated(k); });
  m_header = header;
  Q_EMIT headerChanged();
  // Comes last, so the view scrolls over the new rows and not the old ones.
  if (m_shell && m_shell->deps().holders && m_shell->deps().holders->isAddingItem.value()) Q_EMIT scrollToEnd();
}

// The list is flat: a valid parent is a row, and rows have no children.
int OrderDetailViewController::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_rows.size());
}

// An invalid index has row -1, which rowAt turns down, so it yields an empty QVariant.
QVariant OrderDetailViewController::data(const QModelIndex& index, int role) const {
  const Row* r = rowAt(index.row());
  if (!r) return {};
  switch (role) {
    case KindRole: return r->kind;
    case SeatPositionRole: return r->seatPosition;
    case LabelRole: return r->label;
    case SharedRole: return r->shared;
    case HighlightedRole: return r->highlighted;
    // Read from the line at the time of the call, unlike the other values, which were fixed in
    // buildRows. Seat bars have no line and give 0.
    case QuantityRole: return r->line ? qlonglong(r->line->quantity) : qlonglong(0);
    case DescriptionRole: return r->description;
    case AmountRole: return r->amount;
    case SelectedRole: return r->selected;
    case SentRole: return r->sent;
    default: return {};
  }
}

QHash<int, QByteArray> OrderDetailViewController::roleNames() const {
  return {{KindRole, "kind"},         {SeatPositionRole, "seatPosition"}, {LabelRole, "label"},
          {SharedRole, "shared"},     {HighlightedRole, "highlighted"},   {QuantityRole, "quantity"},
          {DescriptionRole, "description"}, {AmountRole, "amount"},       {SelectedRole, "selected"},
          {SentRole, "sent"}};
}

// The pointer is valid only until the next rebuild replaces m_rows.
const OrderDetailViewController::Row* OrderDetailViewController::rowAt(int row) const {
  return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)] : nullptr;
}

// Stores the bar's position, the same value buildRows compares to highlight it.
void OrderDetailViewController::tapSeat(int row) {
  const Row* r = rowAt(row);
  if (!m_selectable || !r || r->kind != QLatin1String("seat") || !m_shell || !m_shell->deps().holders) return;
  m_shell->deps().holders->seatNumber.set(r->seatPosition);
}

void OrderDetailViewController::tapLine(int row) {
  const Row* r = rowAt(row);
  if (!r || !r->line) return;
  if (!m_selectable && r->kind != QLatin1String("break")) return;
  // The row goes with the rebuild the tap causes.
  const auto line = r->line;
  orderDetailOnClicked(line, r->seatPosition);
}

void OrderDetailViewController::tapQuantity(int row) {
  const Row* r = rowAt(row);
  if (!m_selectable || !r || r->kind != QLatin1String("line")) return;
  // The coroutine takes its own copy of the line pointer, so a rebuild during the dialog cannot
  // free the line.
  startDetached(inputQuantityDialog(r->line), "quantity of an order line");
}

// Finds the line's menu entry, toggles the selection, then tells the page what to show.
// Deselecting in single mode only turns the options off. Selecting turns them on if the item has
// modifier groups and passes on its combo sections. In multi-select the options stay off and the
// sections are empty.
void OrderDetailViewController::orderDetailOnClicked(const std::shared_ptr<OrderDetail>& line, int seatPosition) {
  if (!line || !m_shell || !m_shell->deps().holders) return;
  const HandheldShellDeps& d = m_shell->deps();
  Holders& h = *d.holders;
  std::shared_ptr<const MenuMenuItem> placed;
  if (d.store && d.store->menuTables()) {
    for (const auto& candidate : d.store->menuTables()->menuBookItems)
      if (candidate && candidate->menuId == line->menuID && candidate->menuItemId == line->menuItemID) {
        placed = candidate;
        break;
      }
  }
  // Must come before the toggle: a line whose menu and item ids match no entry in the menu tables
  // leaves the selection as it was.
  if (!placed) return;
  h.selectedMenuItem.set(placed);
  const bool selected = isOrderDetailSelected(line->id.value_or(""), seatPosition);
  const bool multi = h.isMultiSelect.value();
  const auto showOptions = m_showOptions;
  const auto showCombo = m_showComboSections;
  if (!selected && !multi) {
    if (showOptions) showOptions(false);
    return;
  }
  const std::shared_ptr<const MenuItem> item = placed->menuItem;
  if (showOptions) showOptions(item && !item->modifierGroups.empty() && !multi);
  if (item && !item->comboSections.empty() && !multi) {
    if (showCombo) showCombo({item->comboSections.begin(), item->comboSections.end()});
    return;
  }
  // Multi-select or an item without sections still makes the call, with an empty list.
  if (showCombo) showCombo({});
}

bool OrderDetailViewController::isOrderDetailSelected(const std::string& lineId, int seatPosition) {
  if (!m_shell || !m_shell->deps().holders) return false;
  const HandheldShellDeps& d = m_shell->deps();
  Holders& h = *d.holders;
  // Cleared before the selection changes, so the rebuild that follows does not scroll the list to
  // its end.
  h.isAddingItem.set(false);
  Lines selection = h.selectedOrderDetails.value();
  const auto held = std::find_if(selection.begin(), selection.end(), [&](const auto& s) { return s && s->id == lineId; });
  // A held line is released in both modes, and any other held lines stay selected.
  if (held != selection.end()) {
    selection.erase(held);
    h.selectedOrderDetails.set(std::move(selection));
    return false;
  }
  const auto order = d.currentOrder ? d.currentOrder->value() : nullptr;
  if (h.isMultiSelect.value()) {
    if (const auto line = order ? lineOfSeat(*order, seatPosition, lineId, true) : nullptr) {
      selection.push_back(line);
      h.selectedOrderDetails.set(std::move(selection));
    }
    return true;
  }
  const auto line = order ? lineOfSeat(*order, seatPosition, lineId, false) : nullptr;
  // Single mode replaces the whole selection; a line no longer found in the order empties it.
  h.selectedOrderDetails.set(line ? Lines{line} : Lines{});
  return true;
}

// Asks for a quantity and hands it to the order service. The parameter is taken by value because
// the coroutine outlives the tap that started it.
QCoro::Task<void> OrderDetailViewController::inputQuantityDialog(std::shared_ptr<OrderDetail> line) {
  if (!line || m_quantityOpen || !m_shell || !m_shell->deps().holders) co_return;
  const QPointer<OrderDetailViewController> self(this);
  OrderService* orders = m_shell->deps().orders;
  m_quantityOpen = true;
  // Held until the change is answered, so a second tap opens nothing.
  struct Release {
    // The controller may be destroyed while setQuantity is still awaited; the pointer is then null
    // and the flag is left alone.
    QPointer<OrderDetailViewController> self;
    ~Release() {
      if (self) self->m_quantityOpen = false;
    }
  } release{self};
  // The line becomes the whole selection, even in multi-select. The later setQuantity call passes
  // only a number and names no line.
  m_shell->deps().holders->selectedOrderDetails.set(Lines{line});
  auto entry = std::make_unique<NumberInputController>();
  entry->setPosMode(QStringLiteral("handpos"));
  entry->setTitle(QStringLiteral("enterQuantity"));
  entry->setNumberType(NumberInputController::Quantity);
  entry->shown();
  BodyDialog dialog;
  dialog.body = QStringLiteral("Handheld/QuantityDialog.qml");
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(entry.get())}};
  OpenedDialog opened = m_dialogs.open(std::move(dialog));
  // The handle is copied into the handler, and entry lives in the coroutine frame until the wait
  // is over.
  connect(entry.get(), &NumberInputController::confirmed, this,
          [handle = opened.handle](const QString&, double value) { handle.close(value); });
  const std::optional<QVariant> typed = co_await opened;
  // After the wait, self is checked first. A dialog closed without a value changes nothing.
  if (!self || !typed || !typed->isValid() || !orders) co_return;
  const double value = typed->toDouble();
  // Rounds down with a floor of 1: 2.7 becomes 2, while 0.4 and 0 both become 1, so this dialog
  // cannot bring a line to zero.
  const std::int64_t quantity = value < 1 ? 1 : std::int64_t(std::floor(value));
  try {
    co_await orders->setQuantity(quantity);
  } catch (const std::exception& e) {
    // The client showed the failure; the line keeps its quantity.
    qInfo("order line quantity not changed: %s", e.what());
  }
}

}  // namespace kelth::handheld
