/*
 * Turns the store's menus and catalog into the lists the tablet shows, and holds the stateless
 * rules for prices, badges and add taps. Loading runs in stages that depend on each other: the
 * offered menus give the left panel's blocks, the shown categories of those blocks give the item
 * pool, and a category's items are filtered out of that pool. Nothing is written back to the
 * store's records; sorting and narrowing work on copies. The add rules share one starting point,
 * the placement's active prices, whose number decides which buttons appear and whether a variant
 * step follows.
 */
#include "ui/tablet/tablet_menu.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "records/catalog/data.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "records/order/order.h"
#include "records/order/order_seat.h"

namespace kelth::tablet {

namespace {

// An absent flag counts as false, so a record that says nothing about being active or for self
// ordering is not offered.
bool menuFlag(const std::optional<bool>& flag) { return flag.value_or(false); }

// A null pointer or a missing index sorts as 0, so the comparators below need no null checks of
// their own, and such entries come ahead of those with positive indexes.
template <class P>
std::int64_t placedOrder(const P& p) {
  return p ? p->orderIndex.value_or(0) : 0;
}

// Without the schedule flag the schedules are ignored. With it, one matching schedule is enough,
// and an empty schedule list means the menu is not offered.
bool menuOfferedAt(const Menu& menu, const DateTime& now) {
  if (!menuFlag(menu.isForSelfOrder) || !menuFlag(menu.active)) return false;
  if (!menuFlag(menu.isUsingSchedule)) return true;
  return std::any_of(menu.schedules.begin(), menu.schedules.end(), [&](const MenuSchedule& s) { return s.isActive(now); });
}

// Null stands for no order, no seats or an empty first seat alike. The pointer is borrowed from
// the order and must not outlive it.
const OrderSeat* firstSeatOf(const Order* order) {
  return order && !order->seatList.empty() ? order->seatList.front().get() : nullptr;
}

// The menu must match as well as the item, so an item placed in two menus has separate lines. A
// placement without an item id compares as 0.
bool lineOfItem(const OrderDetail& line, const MenuMenuItem& placed) {
  return line.menuItemID == placed.menuItemId.value_or(0) && line.menuID == placed.menuId;
}

// A line without a send status is not new, so directAdd treats it like one already sent.
bool lineIsNew(const OrderDetail& line) { return line.sendStatus.value_or("") == "new"; }

}  // namespace

std::optional<std::int64_t> loadTabletMenu(TabletMenuLists& lists, const std::vector<std::shared_ptr<const Menu>>& menus,
                                           const std::shared_ptr<const Data>& data, const DateTime& now) {
  // The lists take hold of the data first because the blocks built below keep raw pointers into
  // its categories. `items` is deliberately not among the lists cleared here: its old content
  // decides at the end whether it is refilled.
  lists.data = data;
  lists.leftMenu.clear();
  lists.menuBookItems.clear();
  lists.modificationGroups.clear();
  lists.variantGroups.clear();

  std::vector<std::shared_ptr<const Menu>> offered;
  for (const auto& menu : menus)
    if (menu && menuOfferedAt(*menu, now)) offered.push_back(menu);
  // The sort is stable, so menus with equal indexes keep the order they came in. Indexes 2, none,
  // 1 come out as none, 1, 2.
  std::stable_sort(offered.begin(), offered.end(), [](const auto& a, const auto& b) { return placedOrder(a) < placedOrder(b); });

  std::unordered_map<std::int64_t, const MenuCategory*> categoryById;
  std::unordered_map<std::int64_t, std::shared_ptr<const MenuItem>> itemById;
  if (data) {
    // For duplicate ids the first record wins, as try_emplace leaves an existing entry alone.
    // Records without an id cannot be looked up and are skipped.
    for (const MenuCategory& c : data->menuCategories)
      if (c.id) categoryById.try_emplace(*c.id, &c);
    for (const auto& item : data->menuItems)
      if (item && item->id) itemById.try_emplace(*item->id, item);
  }

  for (const auto& menu : offered) {
    TabletMenuBlock block{menu, {}};
    // Copying the pointers lets the placements be sorted without reordering the shared menu
    // record.
    std::vector<std::shared_ptr<const MenuMenuCategory>> placements(menu->menuCategories.begin(),
                                                                    menu->menuCategories.end());
    std::stable_sort(placements.begin(), placements.end(),
                     [](const auto& a, const auto& b) { return placedOrder(a) < placedOrder(b); });
    for (const auto& placement : placements) {
      if (!placement) continue;
      const auto found = categoryById.find(placement->menuCategoryID.value_or(-1));
      // A placement without its catalog record shows nothing (and selects nothing).
      if (found == categoryById.end()) continue;
      const MenuCategory* category = found->second;
      // A hidden category stays in the block with `shown` false, because the selection at the end
      // may still land on it.
      block.categories.push_back({placement, category, menuFlag(category->active) && menuFlag(category->isForSelfOrder)});
    }
    lists.leftMenu.push_back(std::move(block));
  }

  // Walking the blocks instead of the catalog means an item must sit in an offered menu and a
  // shown category. An item placed twice gives two entries.
  for (const TabletMenuBlock& block : lists.leftMenu) {
    for (const TabletMenuCategory& c : block.categories) {
      if (!c.shown) continue;
      for (const auto& placed : c.placement->items) {
        if (!placed) continue;
        const auto item = itemById.find(placed->menuItemId.value_or(-1));
        if (item == itemById.end()) continue;
        // Sold-out items stay in this pool; categoryItems drops them.
        if (!menuFlag(item->second->active) || !menuFlag(item->second->isForSelfOrder)) continue;
        lists.menuBookItems.push_back({placed, item->second});
      }
    }
  }
  std::stable_sort(lists.menuBookItems.begin(), lists.menuBookItems.end(),
                   [](const TabletMenuEntry& a, const TabletMenuEntry& b) { return placedOrder(a.placed) < placedOrder(b.placed); });

  if (data) {
    lists.variantGroups = data->variantGroups;
    // The groups as the store data holds them after the page's narrowing.
    for (const auto& group : data->modificationGroups)
      if (group && menuFlag(group->isSelfOrder)) {
        // A group whose items are all for self ordering is shared as it is, an empty one included.
        // Otherwise a copy is narrowed, so five items with two not allowed give a copy of three
        // while the store's group keeps five.
        const bool whole = std::all_of(group->modifierItems.begin(), group->modifierItems.end(),
                                       [](const ModifierItem& m) { return m.isSelfOrder; });
        if (whole) {
          lists.modificationGroups.push_back(group);
          continue;
        }
        auto copy = std::make_shared<ModifierGroup>(*group);
        std::erase_if(copy->modifierItems, [](const ModifierItem& m) { return !m.isSelfOrder; });
        lists.modificationGroups.push_back(std::move(copy));
      }
  }

  // The first placement of the first menu, whether it is listed or not.
  std::optional<std::int64_t> selected;
  // Points into `leftMenu`, which must not change again before the pointer is used below.
  const TabletMenuCategory* first = nullptr;
  // Each offered menu gave one block in the same order, so the front block belongs to the front
  // menu.
  if (!offered.empty() && !offered.front()->menuCategories.empty()) {
    std::vector<std::shared_ptr<const MenuMenuCategory>> placements(offered.front()->menuCategories.begin(),
                                                                    offered.front()->menuCategories.end());
    std::stable_sort(placements.begin(), placements.end(),
                     [](const auto& a, const auto& b) { return placedOrder(a) < placedOrder(b); });
    // A null placement sorts as 0 and may come first; then nothing is selected.
    if (placements.front()) selected = placements.front()->menuCategoryID;
    // A placement whose catalog record is missing has no block entry, so its id is still returned
    // while `items` stays as it was.
    for (const TabletMenuCategory& c : lists.leftMenu.front().categories)
      if (selected && c.placement->menuCategoryID == selected) {
        first = &c;
        break;
      }
  }
  if (lists.items.empty() && first)
    lists.items = categoryItems(lists, first->placement->menuID.value_or(0), first->placement->menuCategoryID.value_or(0));
  return selected;
}

// Matching uses the ids on the placed item itself, with a missing id compared as 0, not the block
// the entry came from.
std::vector<TabletMenuEntry> categoryItems(const TabletMenuLists& lists, std::int64_t menuId, std::int64_t categoryId) {
  std::vector<TabletMenuEntry> out;
  for (const TabletMenuEntry& e : lists.menuBookItems) {
    if (e.placed->menuCategoryId.value_or(0) != categoryId || e.placed->menuId.value_or(0) != menuId) continue;
    if (menuFlag(e.item->isSoldOut) || !menuFlag(e.item->isForSelfOrder)) continue;
    out.push_back(e);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const TabletMenuEntry& a, const TabletMenuEntry& b) { return placedOrder(a.placed) < placedOrder(b.placed); });
  return out;
}

QString dollarText(double amount) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "$%.2f", amount);
  return QString::fromLatin1(buffer);
}

// An active price without an amount counts as 0 and still adds to the number of prices the callers
// test.
std::vector<double> activePrices(const MenuMenuItem& placed) {
  std::vector<double> out;
  for (const auto& p : placed.prices)
    if (p && menuFlag(p->isActived)) out.push_back(p->price.value_or(0));
  return out;
}

QStringList tilePriceTexts(const MenuMenuItem& placed) {
  const std::vector<double> prices = activePrices(placed);
  // Prices 5 and 7.5 give "$5.00" and "$7.50"; four active prices give only the default.
  if (prices.empty() || prices.size() > 3) return {dollarText(placed.defaultPrice.value_or(0))};
  QStringList out;
  for (double p : prices) out << dollarText(p);
  return out;
}

QStringList cardPriceTexts(const MenuMenuItem& placed) {
  const std::vector<double> prices = activePrices(placed);
  if (prices.empty()) return {dollarText(placed.defaultPrice.value_or(0))};
  QStringList out;
  for (double p : prices) out << dollarText(p);
  return out;
}

// Adds quantities, not lines: new lines of 2 and 3 give 5. The menu is not compared, so the item
// counts from whichever menu it was ordered.
std::int64_t newCountOnFirstSeat(const Order* order, std::int64_t menuItemId) {
  const OrderSeat* seat = firstSeatOf(order);
  std::int64_t count = 0;
  if (seat)
    for (const auto& line : seat->detailsList)
      if (line && line->menuItemID == menuItemId && lineIsNew(*line)) count += line->quantity;
  return count;
}

// Sent lines count too: 2 new and 1 sent give 3 here, but 2 in newCountOnFirstSeat.
std::int64_t countOnFirstSeat(const Order* order, std::int64_t menuItemId) {
  const OrderSeat* seat = firstSeatOf(order);
  std::int64_t count = 0;
  if (seat)
    for (const auto& line : seat->detailsList)
      if (line && line->menuItemID == menuItemId) count += line->quantity;
  return count;
}

// Looping over the groups, not the item's links, returns a group once even when the item links to
// it twice.
std::vector<std::shared_ptr<VariantGroup>> currentVariantGroup(const std::vector<std::shared_ptr<VariantGroup>>& groups,
                                                                const MenuItem* item) {
  std::vector<std::shared_ptr<VariantGroup>> out;
  if (!item) return out;
  for (const auto& group : groups) {
    if (!group || !group->id) continue;
    const bool named = std::any_of(item->variantGroups.begin(), item->variantGroups.end(), [&](const auto& link) {
      return link && link->variantGroupID == group->id;
    });
    if (named) out.push_back(group);
  }
  return out;
}

// The result is borrowed from its group, so the groups must outlive its use.
const VariantItem* variantOfPrice(const std::vector<std::shared_ptr<VariantGroup>>& groups, std::int64_t variantId) {
  for (const auto& group : groups) {
    if (!group) continue;
    for (const auto& v : group->variantList)
      if (v && v->id == variantId) return v.get();
  }
  return nullptr;
}

std::vector<AddButton> addButtons(const MenuMenuItem& placed, const std::vector<std::shared_ptr<VariantGroup>>& groups,
                                  std::int64_t language) {
  std::vector<const MenuMenuItemPrice*> active;
  for (const auto& p : placed.prices)
    if (p && menuFlag(p->isActived)) active.push_back(p.get());
  if (active.empty() || active.size() > 2) return {AddButton{std::nullopt, {}}};
  std::vector<AddButton> out;
  for (const MenuMenuItemPrice* p : active) {
    const std::int64_t id = p->variantId.value_or(0);
    // An unknown variant still gets its button, which keeps one button per active price.
    const VariantItem* v = variantOfPrice(groups, id);
    out.push_back({id, v ? ItemNameUtil::languageChange(v->nameList, language, true) : "Unknown Item"});
  }
  return out;
}

// `entry.placed` must be set, while a missing item only rules out the direct road.
std::optional<DirectAdd> directAdd(const TabletMenuEntry& entry, bool hasVariantGroup,
                                   const std::vector<std::shared_ptr<OrderDetail>>& selected) {
  const bool direct = (activePrices(*entry.placed).empty() || !hasVariantGroup) && entry.item &&
                      entry.item->modifierGroups.empty();
  if (!direct) return std::nullopt;
  DirectAdd out;
  int matches = 0;
  for (const auto& line : selected) {
    if (!line || !lineOfItem(*line, *entry.placed)) continue;
    if (lineIsNew(*line)) {
      ++matches;
      out.raise = line;
    } else {
      out.ignoreGrouping = true;
    }
  }
  // With one new and one sent line the new line is raised and the grouping flag is reset. With two
  // new lines there is no single one to raise, so a line is added, grouped apart only if a sent
  // one was seen too.
  if (matches != 1) out.raise = nullptr;
  if (out.raise) out.ignoreGrouping = false;
  return out;
}

std::shared_ptr<VariantGroup> variantStepGroup(const TabletMenuEntry& entry,
                                               const std::vector<std::shared_ptr<VariantGroup>>& groups) {
  std::vector<const MenuMenuItemPrice*> active;
  for (const auto& p : entry.placed->prices)
    if (p && menuFlag(p->isActived)) active.push_back(p.get());
  if (active.empty()) return nullptr;
  // The first active price alone decides the group; the other prices only count towards the test
  // below.
  const VariantItem* v = variantOfPrice(groups, active.front()->variantId.value_or(0));
  if (!v) return nullptr;
  for (const auto& group : groups) {
    if (!group || group->id != v->variantGroupID) continue;
    // Two active prices in a group of two variants need no step, as addButtons gives each its own
    // button. Three active prices, or a group of four variants, do.
    if (group->variantList.size() > 3 || active.size() == 3) return group;
    return nullptr;
  }
  return nullptr;
}

bool variantAddOpensOptions(const TabletMenuEntry& entry) {
  return menuFlag(entry.placed->multiPrice) && entry.item &&
         (!entry.item->modifierGroups.empty() || !entry.item->comboSections.empty());
}

}  // namespace kelth::tablet
