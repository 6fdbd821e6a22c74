#pragma once

// The kiosk menu's pure rules: which menus, categories and items a guest
// sees, the narrowing of modifier groups to their self-order items, what a
// tile and the footer say, and the short texts of a line's options.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/date_time.h"
#include "ui/controls/options/self_order_menu.h"

namespace kelth {

struct Data;
struct Menu;
struct MenuCategory;
struct MenuItem;
struct MenuMenuCategory;
struct MenuMenuItem;
struct MenuTables;
struct Order;
struct OrderComboDetail;
struct OrderDetail;

// A placed category with the catalog category of its id.
struct KioskCategory {
  std::shared_ptr<const MenuMenuCategory> placement;
  const MenuCategory* category = nullptr;  // inside the data the menu was prepared from
};

// A placed item with the catalog item of its id.
struct KioskMenuItem {
  std::shared_ptr<const MenuMenuItem> placed;
  std::shared_ptr<const MenuItem> item;
};

struct KioskMenu {
  std::shared_ptr<const Data> data;  // keeps the category pointers alive
  std::vector<std::shared_ptr<const Menu>> menus;
  std::vector<KioskCategory> categories;
  std::vector<KioskMenuItem> items;  // every kept item, by orderIndex
  // Per category (by position): the positions in `items` of its items.
  std::vector<std::vector<std::size_t>> itemsByCategory;
};

// The menus offered at `now` and what of them the kiosk shows. Nothing of
// `data` is changed: the sorts and links are the menu's own.
KioskMenu prepareKioskMenu(const std::shared_ptr<const Data>& data, const DateTime& now);

// The summed quantity of the item's lines on the order's first seat; 0
// without a seat.
std::int64_t itemCountOnFirstSeat(const Order& order, std::int64_t menuItemId);
// Whether the first seat holds a line.
bool firstSeatHasLines(const Order& order);
// The sum of the quantities on the first seat.
std::int64_t firstSeatQuantity(const Order& order);

// Whether a line just added of the item opens the customisation page:
// multiPrice, a self-order modifier group, or a combo section.
bool needsCustomisation(const MenuMenuItem& placed, const MenuItem* item);

// The price row: each active price when there are 1 to 3, else the default.
std::vector<std::string> tilePrices(const MenuMenuItem& placed);

// The code point of a category's hexadecimal `unicode`; 0 (no glyph) when
// missing or not hexadecimal.
int categoryGlyph(const std::optional<std::string>& unicode);

// The footer's order type: first letter upper case ("to go" -> "To go").
std::string capitalised(const std::string& text);
// An amount with exactly two decimals and no grouping ("2500.00").
std::string twoDecimals(double amount);

// The options summary of a line: one text per modifier group on it, in the
// order of its first modifier ("Group: a, b* 2").
std::vector<std::string> modifierGroupLines(const OrderDetail& line, const MenuTables& tables,
                                            std::int64_t language);

// One combo line of the description card.
struct ComboLineText {
  std::string name;      // "Name", " *3" after it for 2 or more
  std::string amount;    // "+ $1.50", "" for none
  std::string variant;   // "" for none
  std::string modifiers; // the short list of its modifiers, "" for none
};
std::vector<ComboLineText> comboLines(const OrderDetail& line, const MenuTables& tables, std::int64_t language);

// The grid's cell ratio: the width over the height less 450 (design units).
double itemGridCellRatio(double screenWidth, double screenHeight);

}  // namespace kelth
