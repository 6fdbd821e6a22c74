/*
 * Resolves the current selection to catalog records, tracks which menu panel is shown and builds
 * the request body for a line being edited. Both lookups start from the front of the selection and
 * search StoreData afresh on every call, so no result is kept that could go stale. MenuView works
 * on two flag holders that it does not own, and counts its watchers to know when to fall back to
 * the menu book.
 */
#include "services/holders/selection_holders.h"

#include <QUuid>

#include "records/catalog/combo_section.h"
#include "records/catalog/data.h"
#include "records/catalog/menu_tables.h"
#include "services/store/store_data.h"

namespace kelth {

namespace {

void addId(std::string& out, const char* name, const std::optional<std::string>& id) {
  if (id) out += std::string(", ") + name + ": " + *id;
}

// The selection as the developer log shows it: kinds and ids, no line contents.
std::string describe(const std::vector<SelectedDetailItem>& items) {
  std::string out = "selectedDetailItems: [";
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    if (i) out += ", ";
    out += "{type: " + item.type + ", detailId: " + item.detailId;
    addId(out, "modifierDetailId", item.modifierDetailId);
    addId(out, "specialRequestId", item.specialRequestId);
    addId(out, "comboDetailId", item.comboDetailId);
    if (item.itemId) out += ", itemId: " + std::to_string(*item.itemId);
    out += "}";
  }
  return out + "]";
}

}  // namespace

SelectedDetailItems::SelectedDetailItems(std::shared_ptr<const StoreData> store, DeveloperLog log, QObject* parent)
    : ValueHolder({}, parent), m_store(std::move(store)), m_log(std::move(log)) {}

// The menu id has to match as well as the item id, so an item placed in two menus yields the
// placement in the line's own menu.
std::shared_ptr<const MenuMenuItem> SelectedDetailItems::getMenuBookItem() const {
  const auto& items = value();
  if (items.empty() || !items.front().detail || !m_store) return nullptr;
  const OrderDetail& line = *items.front().detail;
  for (const auto& placed : m_store->menuTables()->menuBookItems)
    if (placed && placed->menuId == line.menuID && placed->menuItemId == line.menuItemID) return placed;
  return nullptr;
}

// Walks four ids in turn: comboDetailId finds the part within the line, the line's menuItemID the
// catalog item, the part's comboSectionID the section, and the part's menuItemID the option in it.
std::shared_ptr<const ComboItem> SelectedDetailItems::getComboItem() const {
  const auto& items = value();
  // Logged ahead of every exit, so a lookup that finds nothing still leaves a trace of the
  // selection it started from.
  writeDeveloperLog(m_log, describe(items));
  if (items.empty() || !items.front().detail || !items.front().comboDetailId) return nullptr;
  const SelectedDetailItem& first = items.front();
  const OrderComboDetail* part = nullptr;
  // Both sides are optional, but comboDetailId is known to be set by now, so a part without an id
  // cannot match.
  for (const auto& candidate : first.detail->comboDetailsList)
    if (candidate.id == first.comboDetailId) {
      part = &candidate;
      break;
    }
  if (!part || !m_store || !m_store->cachedData()) return nullptr;

  std::shared_ptr<const MenuItem> item;
  for (const auto& candidate : m_store->cachedData()->menuItems)
    if (candidate && candidate->id == first.detail->menuItemID) {
      item = candidate;
      break;
    }
  if (!item) return nullptr;
  for (const auto& section : item->comboSections) {
    if (!section || section->id != part->comboSectionID) continue;
    for (const auto& comboItem : section->items)
      if (comboItem && comboItem->menuItemId == part->menuItemID) return comboItem;
    return nullptr;  // only the first section of that id counts
  }
  return nullptr;
}

std::string toString(EMenuView view) {
  switch (view) {
    case EMenuView::menuBook: return "EMenuView.menuBook";
    case EMenuView::fullModifier: return "EMenuView.fullModifier";
    case EMenuView::comboSections: return "EMenuView.comboSections";
  }
  // Reached only by a value outside the enumerators; it keeps the dot that qmlValue cuts at.
  return "EMenuView.menuBook";
}

// Only references are kept, so both flag holders must outlive this object. Holders declares them
// ahead of menuView, which gives that order.
MenuView::MenuView(FlagHolder& specialRequestView, FlagHolder& miniModifierView, QObject* parent)
    : ValueHolder([] { return EMenuView::menuBook; }, parent),
      m_specialRequestView(specialRequestView),
      m_miniModifierView(miniModifierView) {}

void MenuView::reset() {
  set(EMenuView::menuBook);
  m_specialRequestView.set(false);
  m_miniModifierView.set(false);
}

// The returned handle carries no object, only a deleter that lowers the count when its last copy
// goes. With two screens watching, the first release takes the count from 2 to 1 and the panel
// stays; the second reaches 0 and shows the menu book. Because the stored pointer is null, a held
// handle still tests as false.
std::shared_ptr<void> MenuView::watch() {
  ++m_watchers;
  // A screen may drop its handle after this holder is destroyed; the QPointer turns that release
  // into a no-op.
  QPointer<MenuView> self(this);
  return std::shared_ptr<void>(nullptr, [self](void*) {
    if (self && --self->m_watchers == 0) self->set(EMenuView::menuBook);
  });
}

QVariant MenuView::qmlValue() const {
  // In "EMenuView.fullModifier" the dot is at index 9, so the text from index 10 on is
  // "fullModifier".
  const std::string text = toString(value());
  return QString::fromStdString(text.substr(text.find('.') + 1));
}

std::string RefreshKey::freshKey() {
  // The key carries no meaning; being random, it differs from the previous one, which is what
  // watchers compare.
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// Amounts are copied as the line holds them rather than worked out again, so total is the line's
// subtotalAmount even if price times quantity differs.
OrderDetailReqBody OrderDetailRequest::bodyOf(const OrderDetail& line) {
  OrderDetailReqBody body;
  body.seat = 0;
  body.variantId = line.variantID;
  body.quantity = line.quantity;
  body.basePrice = line.price;
  body.total = line.subtotalAmount;
  body.note = line.note;
  for (const auto& modifier : line.modifierList) {
    OrderDetailReqBodyModifier m;
    m.modifierId = modifier.modifierItemID;
    m.quantity = modifier.quantity;
    m.total = modifier.subtotalAmount;
    body.modifierList.push_back(m);
  }
  return body;
}

void OrderDetailRequest::setReqBodyWithOrderDetail(const OrderDetail& line) {
  set(bodyOf(line));
}

}  // namespace kelth
