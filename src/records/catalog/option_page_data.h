#pragma once

#include <optional>
#include <vector>

#include "core/record.h"
#include "records/catalog/menu_item.h"
#include "records/catalog/modifier_group.h"
#include "records/catalog/variant_group.h"

namespace kelth {

// One page of the table-side tablet's option steps: the variant page or one
// modifier page of an item. Built by the pages from the catalog and only
// written; the catalog records it names compare by identity.
struct OptionPageData {
  MenuItemPtr menuItem;
  bool isVariant = false;
  VariantGroupPtr variantGroup;                               // variant page only
  std::optional<std::vector<MenuMenuItemPricePtr>> priceList; // variant page only
  ModifierGroupPtr modifierGroup;                             // modifier page only

  KELTH_RECORD(OptionPageData, KF("menuItem", menuItem), KF("isVariant", isVariant),
               KF("variantGroup", variantGroup), KF("priceList", priceList),
               KF("modifierGroup", modifierGroup))
};

}  // namespace kelth
