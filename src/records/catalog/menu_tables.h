#pragma once

// The in-memory lookup tables of the menu catalog, built from one store data
// set after each load and never persisted. A set is built whole and then
// published at once, so a reader never sees new categories beside old items.
// The tables hold the store data's own record objects, not copies, as const:
// readers never change the shared catalog.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/catalog/data.h"

namespace kelth {

// Catalog id -> language id -> name.
using NameTable = std::unordered_map<std::int64_t, std::map<std::int64_t, std::string>>;

struct MenuTables {
  // The store data the tables were built from.
  std::shared_ptr<const Data> source;

  std::unordered_map<std::int64_t, MenuCategory> menuCategories;
  std::optional<std::vector<std::shared_ptr<const Menu>>> menuList;  // the store data's menus, none before the first fill
  std::vector<std::shared_ptr<const MenuItem>> menuItems;  // distinct placed items, first appearance first
  std::unordered_map<std::int64_t, std::shared_ptr<const MenuItem>> menuItemMap;
  std::vector<std::shared_ptr<const MenuMenuItem>> menuBookItems;  // every placed item of every menu, walk order
  NameTable menuItemNameList;
  NameTable variantsNameList;  // full names
  NameTable modifierGroupNameList;
  NameTable modifierItemNameList;
  std::vector<SpecialRequestPrefix> specialRequestPrefixes;           // enabled ones, in reply order
  std::vector<std::shared_ptr<const ModifierGroup>> specialRequestGroups;  // active groups of kind "2"

  const std::optional<std::vector<std::shared_ptr<const Menu>>>& menus() const { return menuList; }
};

}  // namespace kelth
