/*
 * Works out what the kiosk menu offers at a given moment and builds the short texts shown for
 * items, prices and order lines. prepareKioskMenu filters menus, then their placed categories,
 * then the items placed in those, and leaves one sorted item list with an index list per category.
 * The remaining functions are independent of it and of each other's results, and read an order or
 * a placed item without changing it. No state is kept between calls; the prepared menu holds the
 * catalog data its raw category pointers point into.
 */
#include "ui/kiosk/kiosk_menu_rules.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "core/format/short_list.h"
#include "core/math_utils.h"
#include "records/catalog/data.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/order/order_seat.h"
#include "ui/controls/options/menu_rules.h"

namespace kelth {

namespace {

// An absent flag counts as false, so a record without its active or self-order flag stays hidden.
bool on(const std::optional<bool>& flag) { return flag.value_or(false); }

// A null pointer and an absent index both sort as 0, ahead of positive indexes.
template <class T>
std::int64_t orderOf(const T& p) {
  return p ? p->orderIndex.value_or(0) : 0;
}

// The sort is stable, so records with equal indexes keep their catalog order.
template <class List>
void sortByOrder(List& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return orderOf(a) < orderOf(b); });
}

// The schedules matter only when the menu says it uses them. If it does but has none, any_of over
// the empty list is false and the menu is not offered.
bool menuOffered(const Menu& menu, const DateTime& now) {
  if (!on(menu.active)) return false;
  if (on(menu.isUsingSchedule)) {
    const bool scheduled = std::any_of(menu.schedules.begin(), menu.schedules.end(),
                                       [&](const MenuSchedule& s) { return s.isActive(now); });
    if (!scheduled) return false;
  }
  return on(menu.isForSelfOrder);
}

// Null for an order without seats and for a null first seat, so callers need just one test. The
// order keeps ownership.
const OrderSeat* firstSeat(const Order& order) {
  return order.seatList.empty() ? nullptr : order.seatList.front().get();
}

std::string modifierLabel(const MenuTables& tables, std::int64_t modifierId, std::int64_t quantity,
                          std::int64_t language) {
  std::string label = ItemNameUtil::getModifierName(tables, modifierId, language);
  if (quantity >= 2) label += "* " + std::to_string(quantity);
  return label;
}

std::string withoutParentheses(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '(' || c == ')'; }), text.end());
  return text;
}

}  // namespace

// Without data or menus the result is empty but still usable. Otherwise the catalog must stay
// unchanged while this runs, because the maps and sort entries hold pointers into its vectors.
KioskMenu prepareKioskMenu(const std::shared_ptr<const Data>& data, const DateTime& now) {
  KioskMenu out;
  out.data = data;
  if (!data || !data->menus) return out;

  for (const auto& menu : *data->menus)
    if (menu && menuOffered(*menu, now)) out.menus.push_back(menu);
  sortByOrder(out.menus);

  // The first catalog record of an id, as the lookups of the menu take it.
  std::unordered_map<std::int64_t, const MenuCategory*> categoryById;
  categoryById.reserve(data->menuCategories.size());
  for (const MenuCategory& c : data->menuCategories)
    if (c.id) categoryById.try_emplace(*c.id, &c);
  std::unordered_map<std::int64_t, const MenuItemPtr*> itemById;
  itemById.reserve(data->menuItems.size());
  for (const auto& item : data->menuItems)
    if (item && item->id) itemById.try_emplace(*item->id, &item);

  // Plain entries while sorting; the shared pointers are copied once at the end.
  struct Kept {
    std::int64_t order;
    const MenuMenuItemPtr* placed;
    const MenuItemPtr* item;
  };
  std::vector<Kept> kept;
  kept.reserve(data->menuItems.size());
  for (const auto& menu : out.menus) {
    // Pointers to the placements are sorted instead of the placements themselves, which keeps the
    // shared menu in its own order.
    std::vector<const MenuMenuCategoryPtr*> placements;
    placements.reserve(menu->menuCategories.size());
    for (const auto& p : menu->menuCategories) placements.push_back(&p);
    std::stable_sort(placements.begin(), placements.end(),
                     [](const MenuMenuCategoryPtr* a, const MenuMenuCategoryPtr* b) { return orderOf(*a) < orderOf(*b); });
    for (const MenuMenuCategoryPtr* slot : placements) {
      const auto& placement = *slot;
      if (!placement || !placement->menuCategoryID) continue;
      const auto found = categoryById.find(*placement->menuCategoryID);
      if (found == categoryById.end()) continue;
      const MenuCategory* category = found->second;
      // Skipping a category here also drops the items placed in it, whatever their own flags say.
      if (!on(category->active) || !on(category->isForSelfOrder)) continue;
      out.categories.push_back({placement, category});
      for (const auto& placed : placement->items) {
        if (!placed || !placed->menuItemId) continue;
        const auto item = itemById.find(*placed->menuItemId);
        if (item == itemById.end()) continue;
        const MenuItem& m = **item->second;
        // Active and self-order must be set, while scale and sold-out must not be; an absent value
        // therefore hides the item in the first pair and lets it through in the second.
        if (!on(m.active) || !on(m.isForSelfOrder) || on(m.useScale) || on(m.isSoldOut)) continue;
        kept.push_back({placed->orderIndex.value_or(0), &placed, item->second});
      }
    }
  }
  // This order spans all menus and categories. If one category places A at 2 and B at 1, and a
  // later one places C at 1, the result is B, C, A.
  std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.order < b.order; });

  // An item counts for every placement of its own menu and category id, as
  // the category change filters them.
  std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>> byPlace;
  out.items.reserve(kept.size());
  for (const Kept& k : kept) {
    const MenuMenuItem& p = **k.placed;
    // The size before the push is the position the item is about to take. Positions are added in
    // ascending order, so each category's list stays sorted by orderIndex.
    byPlace[{p.menuId.value_or(0), p.menuCategoryId.value_or(0)}].push_back(out.items.size());
    out.items.push_back({*k.placed, *k.item});
  }
  // Sized to match the categories, so a category without items has an empty list at its position.
  out.itemsByCategory.resize(out.categories.size());
  for (std::size_t i = 0; i < out.categories.size(); ++i) {
    const MenuMenuCategory& placement = *out.categories[i].placement;
    const auto found = byPlace.find({placement.menuID.value_or(0), placement.menuCategoryID.value_or(0)});
    // Copied, not moved: two placements with the same menu and category ids each need the full
    // list.
    if (found != byPlace.end()) out.itemsByCategory[i] = found->second;
  }
  return out;
}

std::int64_t itemCountOnFirstSeat(const Order& order, std::int64_t menuItemId) {
  const OrderSeat* seat = firstSeat(order);
  if (!seat) return 0;
  std::int64_t count = 0;
  for (const auto& line : seat->detailsList)
    if (line && line->menuItemID == menuItemId) count += line->quantity;
  return count;
}

// Only the presence of lines is tested, so a line of quantity 0 counts here although it adds
// nothing to firstSeatQuantity.
bool firstSeatHasLines(const Order& order) {
  const OrderSeat* seat = firstSeat(order);
  return seat && !seat->detailsList.empty();
}

std::int64_t firstSeatQuantity(const Order& order) {
  const OrderSeat* seat = firstSeat(order);
  if (!seat) return 0;
  std::int64_t count = 0;
  for (const auto& line : seat->detailsList)
    if (line) count += line->quantity;
  return count;
}

// The placement's multiPrice is tested before the null check, so it applies even when the catalog
// item is missing.
bool needsCustomisation(const MenuMenuItem& placed, const MenuItem* item) {
  if (on(placed.multiPrice)) return true;
  if (!item) return false;
  for (const auto& link : item->modifierGroups)
    if (link && link->modifierGroup && on(link->modifierGroup->isSelfOrder)) return true;
  return !item->comboSections.empty();
}

std::vector<std::string> tilePrices(const MenuMenuItem& placed) {
  std::vector<std::string> active;
  for (const auto& price : placed.prices)
    if (price && on(price->isActived)) active.push_back(MathUtils::currencyFormat(price->price.value_or(0)));
  // With 4 active prices the row would be too long by this rule, so the single default price
  // replaces all of them.
  if (active.empty() || active.size() > 3) return {MathUtils::currencyFormat(placed.defaultPrice.value_or(0))};
  return active;
}

int categoryGlyph(const std::optional<std::string>& unicode) {
  // Six hexadecimal digits reach at most 0xFFFFFF, so the sum below cannot overflow an int.
  if (!unicode || unicode->empty() || unicode->size() > 6) return 0;
  int code = 0;
  for (char c : *unicode) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return 0;
    // "1F354" runs through 1, 31, 499 and 7989 to 127828. A prefix such as "0x" fails at the x and
    // gives 0.
    code = code * 16 + digit;
  }
  // Six digits can still exceed the last Unicode code point: "110000" is one past it and gives 0.
  return code <= 0x10FFFF ? code : 0;
}

// Only ASCII letters change; a text starting with a multi-byte UTF-8 character comes back as it
// was.
std::string capitalised(const std::string& text) {
  if (text.empty()) return text;
  std::string out = text;
  if (out[0] >= 'a' && out[0] <= 'z') out[0] = char(out[0] - 'a' + 'A');
  return out;
}

std::string twoDecimals(double amount) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", amount);
  return buffer;
}

std::vector<std::string> modifierGroupLines(const OrderDetail& line, const MenuTables& tables,
                                            std::int64_t language) {
  // The map sorts by group id, so this list remembers the order of first appearance. Modifiers of
  // groups 7, 3, 7 give two lines, 7 before 3, with both labels of 7 on the first.
  std::vector<std::int64_t> order;
  std::map<std::int64_t, std::vector<std::string>> labels;
  for (const auto& m : line.modifierList) {
    auto [it, fresh] = labels.try_emplace(m.modifierGroupID);
    if (fresh) order.push_back(m.modifierGroupID);
    it->second.push_back(modifierLabel(tables, m.modifierItemID, m.quantity, language));
  }
  std::vector<std::string> out;
  // Parentheses are removed from the joined labels, including those inside a modifier's own name,
  // but not from the group name.
  for (std::int64_t group : order)
    out.push_back(ItemNameUtil::getModifierGroupName(tables, group, language) + ": " +
                  withoutParentheses(shortListText(labels[group])));
  return out;
}

std::vector<ComboLineText> comboLines(const OrderDetail& line, const MenuTables& tables, std::int64_t language) {
  // Sorting pointers leaves the line's own combo list unchanged and avoids copying its records.
  std::vector<const OrderComboDetail*> parts;
  for (const auto& c : line.comboDetailsList) parts.push_back(&c);
  std::stable_sort(parts.begin(), parts.end(), [](const OrderComboDetail* a, const OrderComboDetail* b) {
    return a->orderIndex.value_or(0) < b->orderIndex.value_or(0);
  });
  std::vector<ComboLineText> out;
  for (const OrderComboDetail* c : parts) {
    ComboLineText t;
    t.name = ItemNameUtil::getItemName(tables, c->menuItemID, language);
    if (c->quantity >= 2) t.name += " *" + std::to_string(c->quantity);
    // A zero or negative subtotal shows no amount.
    if (c->subtotalAmount > 0) t.amount = "+ $" + twoDecimals(c->subtotalAmount);
    if (c->variantID) t.variant = c->variantName.value_or("");
    if (!c->modifierList.empty()) {
      std::vector<std::string> labels;
      for (const auto& m : c->modifierList) {
        std::string label = modifierLabel(tables, m.modifierItemID, m.quantity, language);
        // The modifier's total follows its label directly, without a space, and only when above 0.
        if (m.totalAmount > 0) label += MathUtils::currencyFormat(m.totalAmount);
        labels.push_back(std::move(label));
      }
      t.modifiers = shortListText(labels);
    }
    out.push_back(std::move(t));
  }
  return out;
}

// A screen of 1080 by 1920 gives 1080 / 1470, about 0.73.
double itemGridCellRatio(double screenWidth, double screenHeight) {
  // A screen no taller than the bars gets square cells rather than none.
  const double height = screenHeight - 450;
  if (screenWidth <= 0 || height <= 0) return 1.0;
  return screenWidth / height;
}

}  // namespace kelth
