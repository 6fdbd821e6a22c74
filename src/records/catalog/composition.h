/*
 * Models recipes as a tree of plain values: a composition owns its names and components, and a
 * component owns its cost units and may embed its inventory item. Copying a composition therefore
 * copies the whole tree. The parent ids in the children are ordinary optional fields, and nothing
 * here checks them against the parent that holds them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/catalog/inventory_item.h"

namespace kelth {

// One name in one language. Nothing here stops two entries of a list from having the same
// languageID.
struct CompositionName {
  std::optional<std::int64_t> languageID;
  std::optional<std::int64_t> compositionID;
  std::optional<std::string> name;

  KELTH_RECORD(CompositionName, KF("languageID", languageID), KF("compositionID", compositionID),
               KF("name", name))
};

// The cost units of a recipe component for one variant.
struct ComponentCostUnit {
  std::optional<std::int64_t> componentId;
  std::optional<std::int64_t> variantId;
  std::optional<double> costUnit;

  KELTH_RECORD(ComponentCostUnit, KF("componentId", componentId), KF("variantId", variantId),
               KF("costUnit", costUnit))
};

// One inventory item in a recipe.
struct Component {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> compositionID;
  std::optional<std::int64_t> inventoryItemID;
  std::vector<ComponentCostUnit> costUnits;
  // May be empty even when inventoryItemID is set, so test it before use. It is held by value,
  // which needs the complete InventoryItem type from the include above.
  std::optional<InventoryItem> inventoryItem;

  KELTH_RECORD(Component, KF("id", id), KF("compositionID", compositionID),
               KF("inventoryItemID", inventoryItemID), KF("costUnits", costUnits),
               KF("inventoryItem", inventoryItem))
};

// A recipe of a menu item or of a category's items; carried only.
struct Composition {
  std::optional<std::int64_t> id;
  std::optional<std::string> companyId;
  std::optional<std::int64_t> compositionGroupID;
  std::optional<std::int64_t> orderIndex;
  std::optional<std::string> description;
  // This id and menuCategoryID are independent optionals; the struct does not enforce that just
  // one is set.
  std::optional<std::int64_t> menuItemID;
  std::optional<std::int64_t> menuCategoryID;
  std::optional<bool> isDeleted;
  std::vector<CompositionName> nameList;
  std::vector<Component> componentList;

  KELTH_RECORD(Composition, KF("id", id), KF("companyId", companyId),
               KF("compositionGroupID", compositionGroupID), KF("orderIndex", orderIndex),
               KF("description", description), KF("menuItemID", menuItemID),
               KF("menuCategoryID", menuCategoryID), KF("isDeleted", isDeleted), KF("nameList", nameList),
               KF("componentList", componentList))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::CompositionName)
KELTH_RECORD_VECTOR(kelth::ComponentCostUnit)
KELTH_RECORD_VECTOR(kelth::Component)
KELTH_RECORD_VECTOR(kelth::Composition)
