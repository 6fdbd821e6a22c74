/*
 * Prepares the lists the kiosk's option steps work from and keeps a description card in step with
 * the selected order line. The page controller filters and orders the catalog data once, in its
 * constructor, and passes the result on to the option controller, so the lists have to be ready
 * before that child is made. The card works the other way round: it reads the holders afresh on
 * each change signal, and its fields are written in rebuild alone. Its quantity and delete actions
 * therefore just send a request and leave the displayed values as they are.
 */
#include "ui/kiosk/modifications_page.h"

#include <algorithm>
#include <unordered_set>

#include "core/detached_task.h"
#include "core/math_utils.h"
#include "records/catalog/data.h"
#include "records/catalog/item_image_utils.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order_detail.h"
#include "services/holders/holders.h"
#include "services/order/modifier_service.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/navigator.h"
#include "ui/controls/options/menu_rules.h"
#include "ui/kiosk/kiosk_menu_rules.h"
#include "ui/kiosk/kiosk_pages.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/kiosk/option_view.h"

namespace kelth {

namespace {

QString descText(const std::string& s) { return QString::fromStdString(s); }

// The sort is stable, so elements with the same orderIndex keep their incoming order; a missing
// index counts as 0 and sorts before 1. The comparison dereferences both elements, so null entries
// have to be gone before this is called.
template <class List>
void sortByOrderIndex(List& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return a->orderIndex.value_or(0) < b->orderIndex.value_or(0);
  });
}

// The item attached to the placement wins; the store data is searched by menuItemId only when none
// is attached. Callers must handle null, which comes back for no placement, no id or no match.
std::shared_ptr<const MenuItem> catalogItem(const MenuMenuItem* placed, const Data* data) {
  if (!placed) return nullptr;
  if (placed->menuItem) return placed->menuItem;
  if (!data || !placed->menuItemId) return nullptr;
  for (const auto& item : data->menuItems)
    if (item && item->id == placed->menuItemId) return item;
  return nullptr;
}

// The one element that matches, none for no match or several.
template <class List, class Match>
auto uniqueMatch(const List& list, Match match) -> typename List::value_type {
  typename List::value_type found{};
  for (const auto& e : list) {
    if (!e || !match(*e)) continue;
    // A second match ends the search with an empty result instead of keeping the first, so
    // ambiguous data never picks an arbitrary element.
    if (found) return {};
    found = e;
  }
  return found;
}

// The pointer is borrowed from the holder's list, so use it at once and fetch it again after any
// wait. It is null for an empty selection.
const OrderDetail* firstSelected(const KioskShell* shell) {
  if (!shell || !shell->deps().holders) return nullptr;
  const auto& lines = shell->deps().holders->selectedOrderDetails.value();
  return lines.empty() ? nullptr : lines.front().get();
}

}  // namespace

ModificationLists prepareModifications(const MenuMenuItem* placed, const OrderDetail* firstLine, const Data* data,
                                       const MenuTables* tables) {
  ModificationLists out;
  const auto item = catalogItem(placed, data);
  if (!item || !data) return out;

  // Collecting the linked ids first lets one pass over the store data pick the groups, and a group
  // the item links to twice is not added twice for that.
  std::unordered_set<std::int64_t> groupIds;
  for (const auto& link : item->modifierGroups)
    if (link && link->modifierGroupID) groupIds.insert(*link->modifierGroupID);
  // A group without an isSelfOrder flag counts as not meant for self-order and is left out.
  for (const auto& group : data->modificationGroups)
    if (group && group->isSelfOrder.value_or(false) && groupIds.count(group->id)) out.modifierGroups.push_back(group);
  sortByOrderIndex(out.modifierGroups);

  std::unordered_set<std::int64_t> variantGroupIds;
  for (const auto& link : item->variantGroups)
    if (link && link->variantGroupID) variantGroupIds.insert(*link->variantGroupID);
  for (const auto& group : data->variantGroups)
    if (group && group->id && variantGroupIds.count(*group->id)) out.variantGroups.push_back(group);
  sortByOrderIndex(out.variantGroups);

  // A line that already has a variant is left alone, so reopening the page does not replace an
  // earlier choice with the default.
  if (!out.variantGroups.empty() && firstLine && !firstLine->variantID && !placed->prices.empty()) {
    const auto price = uniqueMatch(placed->prices, [](const MenuMenuItemPrice& p) { return p.isDefault.value_or(false); });
    if (price && price->variantId) {
      std::vector<VariantItemPtr> variants;
      for (const auto& group : out.variantGroups)
        for (const auto& v : group->variantList)
          if (v && v->id == *price->variantId) variants.push_back(v);
      // The id has to turn up exactly once in the item's own variant groups. If the default price
      // names variant 12 and 12 is in no group, or in two, defaultVariant stays empty.
      if (variants.size() == 1) out.defaultVariant = variants.front()->id;
    }
  }

  // Sorting needs a copy, because the catalog item is shared and const. Nulls are erased before
  // the sort, whose comparison would dereference them.
  std::vector<ComboSectionPtr> sections(item->comboSections.begin(), item->comboSections.end());
  std::erase(sections, nullptr);
  sortByOrderIndex(sections);
  for (const auto& section : sections) {
    KioskComboSection s;
    s.section = section;
    for (const auto& comboItem : section->items) {
      if (!comboItem) continue;
      KioskComboChoice choice;
      choice.item = comboItem;
      // A choice whose menu item is not found, or is found twice, stays in the list with a null
      // menuItem, so users of the list have to check it.
      if (tables && comboItem->menuItemId)
        choice.menuItem = uniqueMatch(tables->menuItems, [&](const MenuItem& m) { return m.id == comboItem->menuItemId; });
      s.items.push_back(std::move(choice));
    }
    out.comboSections.push_back(std::move(s));
  }
  return out;
}

ItemDescViewController::ItemDescViewController(KioskShell* shell, QObject* parent) : QObject(parent), m_shell(shell) {
  if (shell && shell->deps().holders) {
    Holders& h = *shell->deps().holders;
    connect(&h.selectedOrderDetails, &Holder::changed, this, &ItemDescViewController::rebuild);
    connect(&h.selectedMenuItem, &Holder::changed, this, &ItemDescViewController::rebuild);
    connect(&h.languageCode, &Holder::changed, this, &ItemDescViewController::rebuild);
  }
  // The signals report later changes only, so the first fill is done by hand.
  rebuild();
}

void ItemDescViewController::rebuild() {
  const KioskShellDeps* d = m_shell ? &m_shell->deps() : nullptr;
  const Data* data = d && d->store ? d->store->cachedData().get() : nullptr;
  const MenuTables* tables = d && d->store ? d->store->menuTables().get() : nullptr;
  const std::int64_t language = d && d->holders ? d->holders->languageCode.value() : 1;
  const auto placed = d && d->holders ? d->holders->selectedMenuItem.value() : nullptr;
  const OrderDetail* line = firstSelected(m_shell);

  // Everything is cleared first; otherwise an item without a picture or description would go on
  // showing those of the item before it.
  m_imageUrl.clear();
  m_name.clear();
  m_description.clear();
  if (placed && placed->menuItemId) {
    const std::int64_t id = *placed->menuItemId;
    const auto item = catalogItem(placed.get(), data);
    if (item && item->imageID) m_imageUrl = descText(loadableImageUrl(ItemImageUtils::getMenuItemImageUrl(data, id)));
    if (item && item->description) m_description = descText(*item->description);
    if (tables) m_name = descText(ItemNameUtil::getItemName(*tables, id, language));
  }
  m_variant.clear();
  m_groupLines.clear();
  m_comboLines.clear();
  if (line && tables) {
    if (line->variantID) m_variant = descText(ItemNameUtil::getVariantName(*tables, *line->variantID, language));
    for (const std::string& text : modifierGroupLines(*line, *tables, language)) m_groupLines.push_back(descText(text));
    // The qualifier is needed: inside the class, plain comboLines finds the getter, which takes no
    // arguments.
    for (const ComboLineText& c : kelth::comboLines(*line, *tables, language))
      m_comboLines.push_back(QVariantMap{
          {"name", descText(c.name)}, {"amount", descText(c.amount)}, {"variant", descText(c.variant)}, {"modifiers", descText(c.modifiers)}});
  }
  // Without a line the quantity is 0, which also makes canReduce false, and the total shows a
  // formatted zero.
  m_quantity = line ? line->quantity : 0;
  m_total = descText(MathUtils::currencyFormat(line ? line->subtotalAmount : 0));
  Q_EMIT changed();
}

void ItemDescViewController::addQty() {
  if (!m_shell || !m_shell->deps().orderService) return;
  // The request carries the new absolute quantity, counted from the last rebuild: a card showing 2
  // sends 3.
  startDetached(m_shell->deps().orderService->setQuantity(m_quantity + 1), "kiosk quantity up");
}

void ItemDescViewController::reduceQty() {
  // Stepping down ends at 1: a quantity of 2 sends 1, and at 1 nothing is sent. Taking the line
  // away goes through removeClick.
  if (m_quantity <= 1 || !m_shell || !m_shell->deps().orderService) return;
  startDetached(m_shell->deps().orderService->setQuantity(m_quantity - 1), "kiosk quantity down");
}

bool ItemDescViewController::removeClick() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->remove();
  }, "kiosk remove item");
}

QCoro::Task<> ItemDescViewController::remove() {
  QPointer<ItemDescViewController> self(this);
  if (!m_shell) co_return;
  const bool yes = co_await kioskConfirm(*m_shell, QStringLiteral("kiosk.option.removeItem"));
  // The controller or the shell may be destroyed while the question is open, so everything after
  // the wait goes through self.
  if (!yes || !self || !self->m_shell) co_return;
  KioskShell& shell = *self->m_shell;
  if (OrderService* orders = shell.deps().orderService) startDetached(orders->deleteItem(), "kiosk remove item");
  // The page's route is held by its screen holder, the page controller's parent.
  QObject* page = self->parent() ? self->parent()->parent() : nullptr;
  shell.navigator().closeWithResult(page, {});
}

ModificationsPageController::ModificationsPageController(KioskShell* shell, bool editing, QObject* parent)
    : QObject(parent), m_editing(editing) {
  const KioskShellDeps* d = shell ? &shell->deps() : nullptr;
  const auto placed = d && d->holders ? d->holders->selectedMenuItem.value() : nullptr;
  const Data* data = d && d->store ? d->store->cachedData().get() : nullptr;
  const MenuTables* tables = d && d->store ? d->store->menuTables().get() : nullptr;
  m_lists = prepareModifications(placed.get(), firstSelected(shell), data, tables);
  if (m_lists.defaultVariant && d && d->variants)
    startDetached(d->variants->setVariant(*m_lists.defaultVariant), "kiosk default variant");
  // The card must be a direct child of this controller, since its remove() climbs two parents to
  // reach the object that holds the page's route.
  m_desc = new ItemDescViewController(shell, this);
  m_options = new OptionViewController(shell, m_lists, editing, this);
}

KioskScreen modificationsScreen(KioskShell& shell, bool editing) {
  KioskScreen s;
  s.name = "ModificationsPage";
  s.page = kioskPage("ModificationsPage");
  s.properties = {{"editing", editing}};
  // The controller is made when the factory runs, not here. If the shell is gone by then the
  // pointer is null, which the constructor accepts, leaving empty lists.
  s.controller = [shell = QPointer(&shell), editing]() -> std::unique_ptr<QObject> {
    return std::make_unique<ModificationsPageController>(shell.data(), editing);
  };
  return s;
}

}  // namespace kelth
