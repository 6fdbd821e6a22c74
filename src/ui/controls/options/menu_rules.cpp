/*
 * Filters the catalog for display and builds the short texts that tiles and option groups show.
 * The three filters go level by level, from menus to the categories of one menu to the items of
 * one category; each keeps the incoming order and shares the records instead of copying them.
 * Flags that are absent count as false throughout. The functions keep no state, so they can be
 * called in any order.
 */
#include "menu_rules.h"

#include <algorithm>

#include "core/math_utils.h"
#include "records/catalog/menu.h"

namespace kelth {

std::vector<std::shared_ptr<const Menu>> visibleMenus(const std::vector<std::shared_ptr<const Menu>>& menus,
                                                      const DateTime& now) {
  std::vector<std::shared_ptr<const Menu>> out;
  for (const auto& menu : menus) {
    if (!menu || !menu->active.value_or(false) || menu->menuCategories.empty()) continue;
    // One active schedule is enough. A menu that uses schedules but has none is hidden, since
    // none_of is true for an empty list.
    if (menu->isUsingSchedule.value_or(false) &&
        std::none_of(menu->schedules.begin(), menu->schedules.end(), [&](const MenuSchedule& s) { return s.isActive(now); }))
      continue;
    if (!menu->localVisible.value_or(false)) continue;
    out.push_back(menu);
  }
  return out;
}

std::vector<std::shared_ptr<const MenuMenuCategory>> visibleCategories(const Menu& menu) {
  std::vector<std::shared_ptr<const MenuMenuCategory>> out;
  for (const auto& placed : menu.menuCategories) {
    if (!placed || !placed->menuCategory || placed->items.empty()) continue;
    const MenuCategory& category = *placed->menuCategory;
    if (!category.active.value_or(false) || !category.localVisible.value_or(false)) continue;
    out.push_back(placed);
  }
  return out;
}

std::vector<std::shared_ptr<const MenuMenuItem>> visibleItems(const MenuMenuCategory& category) {
  std::vector<std::shared_ptr<const MenuMenuItem>> out;
  for (const auto& placed : category.items)
    if (placed && placed->menuItem && placed->menuItem->active.value_or(false)) out.push_back(placed);
  return out;
}

// The default price counts only when there are no variants at all: if variants exist but none is
// active or enabled, the text is empty. Variants at 9 and 7 show 7 first, then 9.
std::string tilePriceText(double defaultPrice, const std::vector<std::shared_ptr<MenuMenuItemPrice>>& prices) {
  if (prices.empty()) return MathUtils::currencyFormat(defaultPrice);
  std::vector<double> shown;
  for (const auto& p : prices)
    if (p && (p->isActived.value_or(false) || p->enabled.value_or(false))) shown.push_back(p->price.value_or(0));
  std::sort(shown.begin(), shown.end());
  std::string out;
  for (double price : shown) {
    if (!out.empty()) out += "|";
    out += MathUtils::currencyFormat(price);
  }
  return out;
}

std::string tileBadge(const MenuItem& item) {
  const bool weighed = item.useScale.value_or(false);
  // Combos are settled first, so a weighed combo gets "C" and not the scale glyph.
  if (item.type == MenuItem::kComboType) return weighed || !item.comboSections.empty() ? "C" : "";
  if (weighed) {
    std::string glyph;
    // U+F36C in UTF-8.
    glyph += char(0xEF);
    glyph += char(0x8D);
    glyph += char(0xAC);
    return glyph;
  }
  return "";
}

// Limits 1 and 3 give a range, 0 and 2 "up to" 2, 2 and 2 a single number. A minimum above the
// maximum, such as 3 and 2, matches no case and gives "".
std::string limitText(std::int64_t min, std::int64_t max, const std::function<std::string(const char*)>& tr,
                      bool optionalWhenNone) {
  if (min > 0 && min < max) return " (" + tr("choose") + " " + std::to_string(min) + " - " + std::to_string(max) + ")";
  if (min == 0 && max >= 1) return " (" + tr("chooseUpTo") + " " + std::to_string(max) + ")";
  if (min == max && min > 0) return " (" + tr("choose") + " " + std::to_string(max) + ")";
  if (min == 0 && max == 0 && optionalWhenNone) return " (" + tr("optional") + ")";
  return "";
}

// Indexes without an entry count as met. The map runs in ascending order, so the first failure
// found is the lowest: with count 3 and failures at 1, 2 and 5, met becomes true, false, false and
// the answer is 1.
int applyMet(const std::map<int, bool>& reached, std::size_t count, std::vector<bool>& met) {
  met.assign(count, true);
  int firstShort = -1;
  for (const auto& [index, ok] : reached) {
    if (index < 0 || index >= int(count)) continue;
    met[std::size_t(index)] = ok;
    if (!ok && firstShort < 0) firstShort = index;
  }
  return firstShort;
}

std::string loadableImageUrl(std::string url) {
  // rfind from position 0 can match only at the very start, which makes it a prefix test; it is
  // case-sensitive.
  if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) return url;
  return {};
}

std::string catalogColor(const std::optional<std::string>& color) {
  if (!color || color->empty()) return "";
  std::string hex = (*color)[0] == '#' ? color->substr(1) : *color;
  // Exactly six hex digits pass, so a three-digit short form or one with alpha gives "".
  if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return "";
  return "#" + hex;
}

}  // namespace kelth
