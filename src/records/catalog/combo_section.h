#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

struct MenuItem;

// The price of one variant of a combo item inside the combo.
struct ComboItemPrice {
  std::optional<std::int64_t> menuItemId;
  std::optional<std::string> sectionId;
  std::optional<std::string> variantName;
  std::optional<std::int64_t> variantId;
  std::optional<double> price;
  std::optional<std::int64_t> orderIndex;
  std::optional<bool> enabled;

  KELTH_RECORD(ComboItemPrice, KF("menuItemId", menuItemId), KF("sectionId", sectionId),
               KF("variantName", variantName), KF("variantId", variantId), KF("price", price),
               KF("orderIndex", orderIndex), KF("enabled", enabled))
};

// One item offered in a combo section. Mutable: the kiosk replaces menuItem.
// A read item has a price list (maybe empty); one made empty has none.
struct ComboItem {
  std::optional<std::string> sectionId;
  std::optional<std::int64_t> menuItemId;
  std::optional<double> price;
  std::optional<std::vector<ComboItemPrice>> prices;
  std::optional<std::int64_t> orderIndex;
  std::shared_ptr<MenuItem> menuItem;
  std::optional<bool> isOpenItem;
  std::optional<bool> useScale;

  KELTH_MUTABLE_RECORD(ComboItem, KF("sectionId", sectionId), KF("menuItemId", menuItemId),
                       KF("price", price), KF("prices", prices, kEmptyWhenAbsent),
                       KF("orderIndex", orderIndex), KF("menuItem", menuItem, kLink),
                       KF("isOpenItem", isOpenItem), KF("useScale", useScale))
};

using ComboItemPtr = std::shared_ptr<ComboItem>;

// One section of a combo item. Mutable: the combo pages sort sections and
// items and drop inactive items in place.
struct ComboSection {
  std::optional<std::string> id;
  std::optional<std::string> serverId;  // "$id": carried, read by nothing
  std::optional<std::int64_t> menuItemId;
  std::optional<std::string> sectionName;
  std::optional<std::string> sectionDescription;
  std::optional<std::int64_t> minSelections;
  std::optional<std::int64_t> maxSelections;
  std::optional<bool> allowSameOption;
  std::optional<std::int64_t> orderIndex;
  std::vector<ComboItemPtr> items;

  KELTH_MUTABLE_RECORD(ComboSection, KF("id", id), KF("$id", serverId), KF("menuItemId", menuItemId),
                       KF("sectionName", sectionName), KF("sectionDescription", sectionDescription),
                       KF("minSelections", minSelections), KF("maxSelections", maxSelections),
                       KF("allowSameOption", allowSameOption), KF("orderIndex", orderIndex),
                       KF("items", items))
};

using ComboSectionPtr = std::shared_ptr<ComboSection>;

}  // namespace kelth

// Combo items hold menu items, which hold combo sections: complete both.
#include "records/catalog/menu_item.h"

KELTH_RECORD_VECTOR(kelth::ComboItemPrice)
