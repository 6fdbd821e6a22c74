#pragma once

// The tablet menu's lists and pure rules: which menus, categories and items
// the table-side app offers, the items of a category, what a tile and a card
// say, the badges, and the road an add tap takes. The lists live in the
// shell for the run; the page fills them. Sorts and links are the lists' own
// (the store data's records are never changed).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"

namespace kelth {

struct Data;
struct Menu;
struct MenuCategory;
struct MenuItem;
struct MenuMenuCategory;
struct MenuMenuItem;
struct ModifierGroup;
struct Order;
struct OrderDetail;
struct VariantGroup;
struct VariantItem;

namespace tablet {

// A placed item with its catalog item.
struct TabletMenuEntry {
  std::shared_ptr<const MenuMenuItem> placed;
  std::shared_ptr<const MenuItem> item;
};

// A placed category with its catalog category (inside `TabletMenuLists::data`).
struct TabletMenuCategory {
  std::shared_ptr<const MenuMenuCategory> placement;
  const MenuCategory* category = nullptr;
  // Active and for self ordering: listed as a row.
  bool shown = false;
};

// A menu of the category panel with its placed categories in order; a
// placement whose catalog record is missing is left out.
struct TabletMenuBlock {
  std::shared_ptr<const Menu> menu;
  std::vector<TabletMenuCategory> categories;
};

struct TabletMenuLists {
  std::shared_ptr<const Data> data;  // keeps the category pointers alive
  std::vector<TabletMenuBlock> leftMenu;
  std::vector<TabletMenuEntry> menuBookItems;
  // The selected category's items; emptied when the menu page closes.
  std::vector<TabletMenuEntry> items;
  std::vector<std::shared_ptr<const ModifierGroup>> modificationGroups;
  std::vector<std::shared_ptr<VariantGroup>> variantGroups;
  // The settings store's `logoUrl`, read at its first use in the run.
  std::optional<std::string> logoUrl;
  // The page that filled `items` last; only it empties them.
  const void* itemsOwner = nullptr;
};

// Fills the lists from the menus and the store data at `now`; `items` only
// when empty. Answers the selected category: the first placed category of
// the first menu, whether shown or not; none without one.
std::optional<std::int64_t> loadTabletMenu(TabletMenuLists& lists,
                                           const std::vector<std::shared_ptr<const Menu>>& menus,
                                           const std::shared_ptr<const Data>& data, const DateTime& now);

// The items of a placed category: of that menu and category, not sold out,
// for self ordering, by orderIndex.
std::vector<TabletMenuEntry> categoryItems(const TabletMenuLists& lists, std::int64_t menuId, std::int64_t categoryId);

// "$" and two decimals, without grouping.
QString dollarText(double amount);
// The active prices' amounts, in list order.
std::vector<double> activePrices(const MenuMenuItem& placed);
// The tile's price line: each of 1 to 3 active prices, else the default.
QStringList tilePriceTexts(const MenuMenuItem& placed);
// The card's prices: every active price, else the default.
QStringList cardPriceTexts(const MenuMenuItem& placed);

// The tile's badge: the quantities of the item's new lines on the first seat.
std::int64_t newCountOnFirstSeat(const Order* order, std::int64_t menuItemId);
// The card's badge: every line of the item on the first seat.
std::int64_t countOnFirstSeat(const Order* order, std::int64_t menuItemId);

// The entries of `groups` that the item names, in `groups` order.
std::vector<std::shared_ptr<VariantGroup>> currentVariantGroup(const std::vector<std::shared_ptr<VariantGroup>>& groups,
                                                                const MenuItem* item);
// The variant item an active price names: the first of every group's
// variants with that id; none when no variant has it.
const VariantItem* variantOfPrice(const std::vector<std::shared_ptr<VariantGroup>>& groups, std::int64_t variantId);

// One button of an add control: a variant button names its variant, the
// single button names none.
struct AddButton {
  std::optional<std::int64_t> variantId;
  std::string label;
};
// One button per active price for 1 or 2 of them, else the single button
// ("kiosk.categoriesPage.addToOrder", translated by the caller).
std::vector<AddButton> addButtons(const MenuMenuItem& placed, const std::vector<std::shared_ptr<VariantGroup>>& groups,
                                  std::int64_t language);

// What the single button does with the selected lines.
struct DirectAdd {
  // The one selected new line of the item: its quantity is raised.
  std::shared_ptr<OrderDetail> raise;
  // No such line: a new one, grouped apart when a selected line of the item was sent.
  bool ignoreGrouping = false;
};
// The direct road (no options page) of the single button: no active price
// or no variant group, and no modifier group. None: the options road.
std::optional<DirectAdd> directAdd(const TabletMenuEntry& entry, bool hasVariantGroup,
                                   const std::vector<std::shared_ptr<OrderDetail>>& selected);

// The options page after the single button's add: with the variant step
// (its group) or without (none).
std::shared_ptr<VariantGroup> variantStepGroup(const TabletMenuEntry& entry,
                                               const std::vector<std::shared_ptr<VariantGroup>>& groups);
// Whether a variant button's add goes on to the options page.
bool variantAddOpensOptions(const TabletMenuEntry& entry);

}  // namespace tablet
}  // namespace kelth
