/*
 * Flattens the current order into display rows and turns taps on them into changes of the shared
 * holders. Data runs one way: a tap writes the selection, seat or menu view to the holders, their
 * change signals call `rebuild`, and `build` derives the rows afresh with the selection flags
 * worked out. No row is edited in place, so row numbers and references into `m_rows` hold only
 * until the next rebuild. After an item is added, a delayed scroll brings the selected line into
 * view.
 */
#include "ui/pos/order_column/order_detail_list_model.h"

#include <algorithm>

#include "ui/controls/qstring_of.h"
#include "core/event/timer_source.h"
#include "core/http/dialogs.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_item.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/order/order_seat.h"
#include "records/settings/pos_terminal_setting.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/controls/future_action.h"
#include "ui/pos/order_column/order_column_text.h"

namespace kelth {

namespace {

// The strings are what QML sees as the "kind" role, so delegates depend on their exact spelling.
// The switch has no default, which lets a compiler warn when a new kind is left out.
const char* kindName(OrderDetailListModel::Kind kind) {
  using K = OrderDetailListModel::Kind;
  switch (kind) {
    case K::Seat: return "seat";
    case K::Line: return "line";
    case K::BreakLine: return "breakLine";
    case K::Modifier: return "modifier";
    case K::ModifierSpecialRequest: return "modifierSpecialRequest";
    case K::SpecialRequest: return "specialRequest";
    case K::ComboItem: return "comboItem";
    case K::ComboModifier: return "comboModifier";
    case K::ComboSpecialRequest: return "comboSpecialRequest";
    case K::Discount: return "discount";
  }
  return "line";
}

// The identity of a part of the kind `type`.
const std::optional<std::string>* identityOf(const SelectedDetailItem& item) {
  // Static, so the function can hand out its address: callers get a pointer they may dereference
  // for any type, including those without an identity of their own.
  static const std::optional<std::string> none;
  const std::string& t = item.type;
  if (t == item_type::kModifier || t == item_type::kComboModifier) return &item.modifierDetailId;
  if (t == item_type::kSpecialRequest || t == item_type::kModifierSpecialRequest ||
      t == item_type::kComboSpecialRequest)
    return &item.specialRequestId;
  if (t == item_type::kComboDetail) return &item.comboDetailId;
  return &none;
}

// False as well when the items are not loaded or the id is unknown; the line's name then comes
// from the look-up.
bool isOpenItem(const OrderLookup& lookup, std::int64_t menuItemId) {
  const auto* items = lookup.storeMenuItems();
  if (!items) return false;
  for (const auto& item : *items)
    if (item && item->id == menuItemId) return item->isOpenItem;
  return false;
}

}  // namespace

OrderDetailListModel::OrderDetailListModel(OrderColumnDeps deps, QObject* parent)
    : QAbstractListModel(parent), m_deps(withGuard(std::move(deps))) {
  // The fallback belongs to the model, while `m_deps.timers` is just a pointer to it, so later
  // code need not care which source is in use.
  if (!m_deps.timers) {
    m_ownTimers = std::make_unique<QtTimerSource>(this);
    m_deps.timers = m_ownTimers.get();
  }
  // Any change in a watched holder rebuilds the whole list. With the model as the connection's
  // context, the connection ends when the model does. `isAddingItem` is not watched, only read
  // during a rebuild.
  auto watch = [this](Holder& h) { connect(&h, &Holder::changed, this, &OrderDetailListModel::rebuild); };
  watch(*m_deps.currentOrder);
  Holders& h = *m_deps.holders;
  watch(h.selectedDetailItems);
  watch(h.seatNumber);
  watch(h.inValidOrderDetail);
  watch(h.languageCode);
  watch(h.languageRefreshKey);
  rebuild();
}

OrderDetailListModel::~OrderDetailListModel() = default;

int OrderDetailListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: rows have no children, so a valid parent has none to count.
  return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> OrderDetailListModel::roleNames() const {
  return {{KindRole, "kind"},         {IndentRole, "indent"},         {TextRole, "text"},
          {QuantityRole, "quantity"}, {PriceRole, "price"},           {TogoRole, "togo"},
          {NoteRole, "note"},         {SendTimeRole, "sendTime"},     {SendTimeSentRole, "sendTimeSent"},
          {PromotionsRole, "promotions"}, {SelectedRole, "selected"}, {SentRole, "sent"},
          {InvalidRole, "invalid"},   {SharedSeatRole, "sharedSeat"}, {LineIdRole, "lineId"}};
}

QVariant OrderDetailListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= int(m_rows.size())) return {};
  const Row& r = m_rows[std::size_t(index.row())];
  switch (role) {
    case KindRole: return QString(kindName(r.kind));
    case IndentRole: return r.indent;
    case TextRole: return r.text;
    case QuantityRole: return r.quantity;
    case PriceRole: return r.price;
    case TogoRole: return r.togo;
    case NoteRole: return r.note;
    case SendTimeRole: return r.sendTime;
    case SendTimeSentRole: return r.sendTimeSent;
    case PromotionsRole: return r.promotions;
    case SelectedRole: return r.selected;
    case SentRole: return r.sent;
    case InvalidRole: return r.invalid;
    case SharedSeatRole: return r.sharedSeat;
    case LineIdRole: return qs(r.item.detailId);
    default: return {};
  }
}

// A line is recognised by its line id, any other part by the id of its own kind. The type is
// compared first, so a modifier and a special request with the same id stay apart.
bool OrderDetailListModel::matches(const SelectedDetailItem& entry, const SelectedDetailItem& part) {
  if (entry.type != part.type) return false;
  if (part.type == item_type::kDetail) return entry.detailId == part.detailId;
  return *identityOf(entry) == *identityOf(part);
}

// Reads the holders but changes neither them nor the model, so it can also be run for an order
// that is not the current one. Row order matters: each line is followed directly by its sub-rows.
std::vector<OrderDetailListModel::Row> OrderDetailListModel::build(const Order& order) const {
  const OrderLookup& lookup = *m_deps.lookup;
  const Translator& tr = lookup.translator();
  const Holders& h = *m_deps.holders;
  const std::int64_t language = h.languageCode.value();
  const auto& selection = h.selectedDetailItems.value();
  const std::string& invalid = h.inValidOrderDetail.value();
  const bool showSendTime =
      m_deps.terminalSettings && m_deps.terminalSettings->value().generalSetting.order.showSendTime;
  const auto selectedPart = [&](const SelectedDetailItem& part) {
    return std::any_of(selection.begin(), selection.end(), [&](const auto& e) { return matches(e, part); });
  };
  // The to-go mark is shown only on orders with a table name, where a to-go line is the exception;
  // without a table no line is marked.
  const bool hasTable = !order.tableName.value_or("").empty();

  std::vector<Row> rows;
  const auto seats = order_column::sortedSeats(order);
  for (std::size_t i = 0; i < seats.size(); ++i) {
    const OrderSeat& seat = *seats[i];
    // With a single seat there is no header row, so the list starts with the first line.
    if (seats.size() > 1) {
      Row header;
      header.kind = Kind::Seat;
      header.seatIndex = int(i);
      header.sharedSeat = seat.seat <= 0;
      header.text = qs(order_column::seatLabel(seat.seat, &tr));
      header.selected = h.seatNumber.value() == seat.seat;
      header.item.type = "seat";
      rows.push_back(std::move(header));
    }
    for (const auto& linePtr : seat.detailsList) {
      // Deleted lines get no rows here, yet `isEmptyOrder` counts them: an order with nothing but
      // deleted lines shows no line rows and is still not empty.
      if (!linePtr || linePtr->deletedBy) continue;
      const OrderDetail& line = *linePtr;
      const std::string lineId = line.id.value_or("");
      const bool sent = line.sendStatus.value_or("") == "sent";

      Row main;
      main.kind = line.breakLine ? Kind::BreakLine : Kind::Line;
      main.breakLine = line.breakLine;
      main.sent = sent;
      // The empty check matters: a line without an id has "" here and would otherwise match a
      // holder that names no invalid line.
      main.invalid = !lineId.empty() && lineId == invalid;
      main.item.type = item_type::kDetail;
      main.item.detailId = lineId;
      main.item.detail = linePtr;
      main.item.itemId = line.menuItemID;
      if (line.menuID) main.item.menuId = std::to_string(*line.menuID);
      main.selected = selectedPart(main.item);
      main.quantity = QString::number(line.quantity);
      // Open items show the name stored on the line itself; other items take theirs from the
      // look-up in the current language.
      main.text = isOpenItem(lookup, line.menuItemID) ? qs(line.menuItemName.value_or(""))
                                                      : qs(line.getName(lookup, language, order.orderType));
      if (hasTable && line.orderType.value_or("") == "to go") main.togo = qs(tr.tr("togo"));
      if (!line.note.value_or("").empty()) main.note = qs(tr.tr("note") + ": " + line.getNoteString());
      if (showSendTime) {
        main.sendTime = qs(line.GetDelaySendString());
        main.sendTimeSent = sent;
      }
      for (const auto& promotion : line.promotionList)
        main.promotions << qs(promotion.name + ": -" + MathUtils::currencyFormat(promotion.amount));
      main.price = qs(MathUtils::currencyFormat(line.subtotalAmount));
      rows.push_back(main);

      // Adds one row below the current line. Each part is stamped with the line's id before its
      // selection is tested, so that a selected sub-row can later be traced back to its line by
      // `rowOfFirstSelectedLine`. The sent flag is inherited from the line.
      const auto subRow = [&](Kind kind, int indent, std::string text, SelectedDetailItem item) {
        Row r;
        r.kind = kind;
        r.indent = indent;
        r.text = qs(text);
        r.sent = sent;
        item.detailId = lineId;
        r.item = std::move(item);
        r.selected = selectedPart(r.item);
        rows.push_back(std::move(r));
      };
      for (const auto& modifier : line.modifierList) {
        SelectedDetailItem part;
        part.type = item_type::kModifier;
        part.modifierDetailId = modifier.id;
        part.modifierItemId = modifier.modifierItemID;
        subRow(Kind::Modifier, 1, modifier.getDetailString(lookup, language), part);
        for (const auto& request : modifier.specialRequestList) {
          // Starts from a copy of the modifier's part, so the request also names the modifier it
          // hangs on; matching still goes by the request's own id.
          SelectedDetailItem sr = part;
          sr.type = item_type::kModifierSpecialRequest;
          sr.specialRequestId = request.id;
          subRow(Kind::ModifierSpecialRequest, 2, request.getDetailString(lookup, language), sr);
        }
      }
      for (const auto& request : line.specialRequestList) {
        SelectedDetailItem part;
        part.type = item_type::kSpecialRequest;
        part.specialRequestId = request.id;
        subRow(Kind::SpecialRequest, 1, request.getDetailString(lookup, language), part);
      }
      for (const auto& combo : line.comboDetailsList) {
        SelectedDetailItem part;
        part.type = item_type::kComboDetail;
        // Line and combo record travel with the part because a tap passes the combo on to
        // `selectedComboDetails`.
        part.detail = linePtr;
        part.comboDetailId = combo.id;
        part.comboDetail = combo;
        part.itemId = combo.menuItemID;
        subRow(Kind::ComboItem, 1, order_column::comboItemText(combo, lookup, language), part);
        // `rows.back()` is the combo row just added, so this has to come before the combo's own
        // sub-rows are appended.
        if (!combo.note.value_or("").empty()) rows.back().note = qs(tr.tr("note") + ": " + combo.getNoteString());
        for (const auto& modifier : combo.modifierList) {
          SelectedDetailItem m;
          m.type = item_type::kComboModifier;
          m.modifierDetailId = modifier.id;
          m.modifierItemId = modifier.modifierItemID;
          m.comboDetailId = combo.id;
          subRow(Kind::ComboModifier, 2, modifier.getDetailString(lookup, language), m);
        }
        for (const auto& request : combo.specialRequestList) {
          SelectedDetailItem sr;
          sr.type = item_type::kComboSpecialRequest;
          sr.specialRequestId = request.id;
          sr.comboDetailId = combo.id;
          subRow(Kind::ComboSpecialRequest, 2, request.getDetailString(lookup, language), sr);
        }
      }
      for (const auto& discount : line.discountList) {
        Row d;
        d.kind = Kind::Discount;
        d.indent = 1;
        d.text = qs(discount.name);
        d.price = qs("-" + MathUtils::currencyFormat(discount.amount));
        // Only the line id is set, for the "lineId" role; discount rows are not selectable and
        // `tap` ignores them.
        d.item.detailId = lineId;
        rows.push_back(std::move(d));
      }
    }
  }
  return rows;
}

// The current order is dereferenced, so the holder must have one by the time the model is made.
// `rowsRebuilt` is emitted after the reset has ended, so that bindings on `count` read the new
// rows.
void OrderDetailListModel::rebuild() {
  beginResetModel();
  m_rows = build(*m_deps.currentOrder->value());
  endResetModel();
  emit rowsRebuilt();
  if (m_deps.holders->isAddingItem.value()) scheduleScroll();
}

// At most one scroll is pending: three rebuilds within the 100 ms lead to a single scroll, aimed
// at the selection as it is when the timer fires.
void OrderDetailListModel::scheduleScroll() {
  if (m_scrollPending) return;
  m_scrollPending = true;
  // The timer may fire after the model is gone, hence the guarded pointer.
  QPointer<OrderDetailListModel> self(this);
  m_deps.timers->singleShot(std::chrono::milliseconds(100), [self] {
    if (!self) return;
    // Cleared before the row is looked up, so a miss does not block later scrolls. On a miss
    // `isAddingItem` also stays set, and the next rebuild tries again.
    self->m_scrollPending = false;
    const int row = self->rowOfFirstSelectedLine();
    if (row < 0) return;
    emit self->scrollToRow(row);
    self->m_deps.holders->isAddingItem.set(false);
  });
}

// Works for a selected sub-row too: if line "A" is row 2 and its selected modifier row 3, the
// result is 2. Only the first selection entry counts.
int OrderDetailListModel::rowOfFirstSelectedLine() const {
  const auto& selection = m_deps.holders->selectedDetailItems.value();
  if (selection.empty()) return -1;
  const std::string& id = selection.front().detailId;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const Row& r = m_rows[i];
    if ((r.kind == Kind::Line || r.kind == Kind::BreakLine) && r.item.detailId == id) return int(i);
  }
  return -1;
}

void OrderDetailListModel::tap(int row) {
  if (row < 0 || row >= int(m_rows.size())) return;
  // A copy on purpose: handling the tap changes holders, which rebuilds `m_rows` and would leave a
  // reference dangling.
  const Row r = m_rows[std::size_t(row)];
  if (r.kind == Kind::Discount) return;
  if (r.kind == Kind::Seat) {
    // The seat bar names its seat by number, which new items go to.
    const auto seats = order_column::sortedSeats(*m_deps.currentOrder->value());
    // `seatIndex` is a position, not a seat number: with seats 0, 2 and 5, index 1 sets seat 2.
    // The bound is checked again because the seats are read afresh from the order.
    if (r.seatIndex < int(seats.size())) m_deps.holders->seatNumber.set(seats[std::size_t(r.seatIndex)]->seat);
    return;
  }
  detailItemOnClicked(r.item, r.kind == Kind::BreakLine || r.kind == Kind::Line ? r.breakLine : false);
}

void OrderDetailListModel::tapQuantity(int row) {
  if (row < 0 || row >= int(m_rows.size())) return;
  const Row& r = m_rows[std::size_t(row)];
  // Break lines and sub-rows have no quantity to edit, so the tap does nothing there.
  if (r.kind != Kind::Line) return;
  // The item is copied into the action because `r` refers to a row that the dialog's own selection
  // change replaces.
  m_deps.guard->trigger([this, item = r.item] { return inputQuantityDialog(item); }, "quantity dialog");
}

// Despite its name this changes the selection. A part already selected is removed in either mode;
// a new one is appended in multi-select and otherwise replaces the whole selection. With A
// selected, tapping B gives {B}, or {A, B} in multi-select. The work is done on a copy and stored
// once, so watchers see no half-made state.
bool OrderDetailListModel::isDetailItemSelected(const SelectedDetailItem& item) {
  auto selection = m_deps.holders->selectedDetailItems.value();
  const auto found = std::find_if(selection.begin(), selection.end(), [&](const auto& e) { return matches(e, item); });
  bool added = false;
  if (found != selection.end()) {
    selection.erase(found);
  } else if (m_deps.holders->isMultiSelect.value()) {
    selection.push_back(item);
    added = true;
  } else {
    selection = {item};
    added = true;
  }
  m_deps.holders->selectedDetailItems.set(std::move(selection));
  return added;
}

// Selects or deselects the part, then opens the options that fit it. Options open only for a newly
// selected part outside multi-select, and not for break lines.
void OrderDetailListModel::detailItemOnClicked(const SelectedDetailItem& item, bool isBreakLine) {
  Holders& h = *m_deps.holders;
  // Comes before the selection change, so the rebuild that follows does not scroll the list under
  // the user's finger.
  h.isAddingItem.set(false);
  const bool added = isDetailItemSelected(item);
  // Happens on deselecting too, so options of the previous part do not stay open; the branches
  // below may set a new view.
  h.menuView.reset();
  if (!added || isBreakLine || h.isMultiSelect.value()) return;
  const auto tables = m_deps.store ? m_deps.store->menuTables() : nullptr;
  if (!tables) return;
  if (item.type == item_type::kDetail) {
    std::shared_ptr<const MenuMenuItem> entry;
    for (const auto& e : tables->menuBookItems) {
      // Both ids must agree, since one item can stand on several menus. The part holds its menu id
      // as text, hence the conversion; a line without a menu id finds no entry.
      if (e && e->menuId && item.menuId && std::to_string(*e->menuId) == *item.menuId && e->menuItemId == item.itemId) {
        entry = e;
        break;
      }
    }
    // The line stays selected, but no options open for it.
    if (!entry) return;
    h.selectedMenuItem.set(entry);
    const auto& menuItem = entry->menuItem;
    // Entry prices or modifier groups call for the options view: full screen if the item asks for
    // that, else the mini view. An entry with prices but no menu item gets the mini view.
    if (!entry->prices.empty() || (menuItem && !menuItem->modifierGroups.empty())) {
      if (!(menuItem && menuItem->isFullScreenModifiers.value_or(false)))
        h.toggleMiniModifierView.set(true);
      else
        h.menuView.set(EMenuView::fullModifier);
    } else if (menuItem && menuItem->type.value_or(0) == 2) {
      // Reached only without entry prices and modifier groups; with either, the branch above is
      // taken whatever the type.
      h.menuView.set(EMenuView::comboSections);
    }
  } else if (item.type == item_type::kComboDetail) {
    // The sections open for any combo part; the mini view is added below only if the item has
    // variants or modifiers and is not set to full screen.
    h.menuView.set(EMenuView::comboSections);
    // Without a combo record the list is emptied, so no earlier combo stays selected.
    h.selectedComboDetails.set(item.comboDetail ? std::vector<OrderComboDetail>{*item.comboDetail}
                                                : std::vector<OrderComboDetail>{});
    // A missing item id is mapped to `end()`, so one test below covers both no id and an unknown
    // id.
    const auto found = item.itemId ? tables->menuItemMap.find(*item.itemId) : tables->menuItemMap.end();
    if (found != tables->menuItemMap.end() && found->second) {
      const MenuItem& menuItem = *found->second;
      if ((!menuItem.variantGroups.empty() || !menuItem.modifierGroups.empty()) &&
          !menuItem.isFullScreenModifiers.value_or(false))
        h.toggleMiniModifierView.set(true);
    }
  }
}

// The model may be destroyed while the dialog is open, so everything needed around the wait is
// copied into locals first and `self` is tested afterwards.
QCoro::Task<> OrderDetailListModel::inputQuantityDialog(SelectedDetailItem item) {
  QPointer<OrderDetailListModel> self(this);
  Holders* holders = m_deps.holders;
  OrderService* orders = m_deps.orders;
  const AskNumber ask = m_deps.askNumber;
  const QString title = qs(m_deps.lookup->translator().tr("enterQuantity"));
  // The line becomes the only selection, also in multi-select, and stays selected if the dialog is
  // cancelled. `setQuantity` below is given just the number and no line.
  holders->selectedDetailItems.set({item});
  if (!ask) co_return;
  const std::optional<double> typed = co_await ask(title, "int");
  if (!self || !typed) co_return;
  // The fraction is cut off and the result is at least 1: 2.9 gives 2, while 0 and -3 give 1. A
  // quantity of zero therefore cannot be used to remove a line here.
  const std::int64_t quantity = std::max<std::int64_t>(1, std::int64_t(*typed));
  co_await orders->setQuantity(quantity);
}

}  // namespace kelth
