#pragma once

// The in-memory lookup tables of the menu catalog, built from one store data
// set after each load and never persisted. A set is built whole and then
// published at once, so a reader never sees new categories beside old items.
// The tables hold the store data's own record objects, not copies.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/catalog/data.h"

namespace kelth {

// Catalog id -> language id -> name.
using NameTable = std::unordered_map<std::int64_t, std::map<std::int64_t, std::string>>;

struct MenuTables {
  // The store data the tables were built from; `menus` is its own list.
  DataPtr source;

  std::unordered_map<std::int64_t, MenuCategory> menuCategories;
  std::vector<MenuItemPtr> menuItems;  // distinct placed items, first appearance first
  std::unordered_map<std::int64_t, MenuItemPtr> menuItemMap;
  std::vector<MenuMenuItemPtr> menuBookItems;  // every placed item of every menu, walk order
  NameTable menuItemNameList;
  NameTable variantsNameList;  // full names
  NameTable modifierGroupNameList;
  NameTable modifierItemNameList;
  std::vector<SpecialRequestPrefix> specialRequestPrefixes;  // enabled ones, in reply order
  std::vector<ModifierGroupPtr> specialRequestGroups;        // active groups of kind "2"

  // None before the first fill.
  const std::optional<std::vector<MenuPtr>>& menus() const;
};

}  // namespace kelth
