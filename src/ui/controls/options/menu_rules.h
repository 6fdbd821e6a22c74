#pragma once

// The menu side's pure rules: which menus, categories and items show, what
// an item tile says, and the limit texts of option groups and combo sections.

#include <cstdint>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"

namespace kelth {

struct Menu;
struct MenuItem;
struct MenuMenuCategory;
struct MenuMenuItem;
struct MenuMenuItemPrice;

// Active, with categories, on schedule at `now` and shown on this terminal.
std::vector<std::shared_ptr<const Menu>> visibleMenus(const std::vector<std::shared_ptr<const Menu>>& menus,
                                                      const DateTime& now);
// Active, not empty and shown on this terminal (absent counts as hidden).
std::vector<std::shared_ptr<const MenuMenuCategory>> visibleCategories(const Menu& menu);
// Placed items whose item is active.
std::vector<std::shared_ptr<const MenuMenuItem>> visibleItems(const MenuMenuCategory& category);

// The default price, or the active variant prices ascending joined by "|".
std::string tilePriceText(double defaultPrice, const std::vector<std::shared_ptr<MenuMenuItemPrice>>& prices);
// "C" for a weighed or sectioned combo, the scale glyph for another weighed
// item, else "".
std::string tileBadge(const MenuItem& item);
inline constexpr int kScaleGlyph = 0xF36C;

// " (choose 1 - 2)" ... by the group's or section's minimum and maximum;
// `optionalText` for both 0 (the combo sections), else nothing.
std::string limitText(std::int64_t min, std::int64_t max, const std::function<std::string(const char*)>& tr,
                      bool optionalWhenNone);

// The "met" flags of groups or sections from a requirement check (index ->
// reached; indexes outside `count` ignored); answers the first short one, -1.
int applyMet(const std::map<int, bool>& reached, std::size_t count, std::vector<bool>& met);

// The address of a catalog picture that a tile may fetch: a whole http(s)
// address; "" for a bare path, which names nothing the tile can load.
std::string loadableImageUrl(std::string url);

// A colour text "#rrggbb" of a catalog colour with or without "#"; "" for none.
std::string catalogColor(const std::optional<std::string>& color);

}  // namespace kelth
