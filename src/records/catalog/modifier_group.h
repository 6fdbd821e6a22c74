/*
 * Holds modifier groups, the choices inside them and the names of both per language. A group keeps
 * its items by value, and groups are shared as ModifierGroupPtr, so an edit to the items through
 * one pointer is seen by every holder. The type text marks a special request group, and the
 * selection limits are judged against a total handed in by the caller; neither check looks at the
 * items themselves.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/catalog/image.h"

namespace kelth {

// Has the same layout as ModifierItemName apart from the owner's id, which goes under its own key.
struct ModifierGroupName {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> modifierGroupID;
  std::int64_t languageID = 0;
  std::optional<std::string> localName;
  std::optional<std::string> onlineName;
  std::optional<std::string> shortName;
  std::optional<std::int64_t> orderIndex;

  KELTH_RECORD(ModifierGroupName, KF("id", id), KF("modifierGroupID", modifierGroupID),
               KF("languageID", languageID), KF("localName", localName), KF("onlineName", onlineName),
               KF("shortName", shortName), KF("orderIndex", orderIndex))
};

struct ModifierItemName {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> modifierItemID;
  // Defaults to 0, so a row that gives no language is not taken for language 1 by
  // getNameFirstChar.
  std::int64_t languageID = 0;
  // May be unset, unlike MenuItemName::localName, so getNameFirstChar tests it before reading.
  std::optional<std::string> localName;
  std::optional<std::string> onlineName;
  std::optional<std::string> shortName;
  std::optional<std::int64_t> orderIndex;

  KELTH_RECORD(ModifierItemName, KF("id", id), KF("modifierItemID", modifierItemID),
               KF("languageID", languageID), KF("localName", localName), KF("onlineName", onlineName),
               KF("shortName", shortName), KF("orderIndex", orderIndex))
};

// One add-on choice of a modifier group; also a special request when its
// group is of kind "2".
struct ModifierItem {
  // A plain number: an item without an id has 0, which cannot be told from a real 0.
  std::int64_t id = 0;
  std::optional<std::string> branchId;
  std::optional<std::int64_t> modifierGroupID;
  // price and price2 are optional separately, and unset is not the same as 0.0.
  std::optional<double> price;
  std::optional<double> price2;
  std::optional<bool> isMandatory;
  std::optional<bool> isDefault;
  // Not optional, while the group's own isSelfOrder is and can be unset.
  bool isSelfOrder = false;
  std::optional<bool> enabled;
  std::optional<bool> isDeleted;
  std::optional<std::int64_t> orderIndex;
  std::optional<bool> isParent;
  std::optional<std::int64_t> parentId;
  std::optional<bool> noteRequired;
  std::optional<std::int64_t> imageID;
  std::optional<Image> image;
  // When a language repeats, row order matters: getNameFirstChar stops at the first row with
  // language id 1.
  std::vector<ModifierItemName> nameList;

  // The first character of the English name, as stored; empty without one.
  std::string getNameFirstChar() const;

  KELTH_RECORD(ModifierItem, KF("id", id), KF("branchId", branchId),
               KF("modifierGroupID", modifierGroupID), KF("price", price), KF("price2", price2),
               KF("isMandatory", isMandatory), KF("isDefault", isDefault), KF("isSelfOrder", isSelfOrder),
               KF("enabled", enabled), KF("isDeleted", isDeleted), KF("orderIndex", orderIndex),
               KF("isParent", isParent), KF("parentId", parentId), KF("noteRequired", noteRequired),
               KF("imageID", imageID), KF("image", image), KF("nameList", nameList))
};

// A group of add-on choices. Mutable: the self-order menus narrow and sort
// modifierItems in place on the shared store data.
struct ModifierGroup {
  // Kinds are text, not numbers. Comparing the optional type with one of these compares
  // characters, and an unset type equals none of them.
  static constexpr const char* kPlainOptions = "0";
  static constexpr const char* kQuantityOptions = "1";
  static constexpr const char* kSpecialRequests = "2";

  std::int64_t id = 0;
  std::optional<std::int64_t> parentId;
  std::optional<std::string> branchId;
  std::optional<std::string> companyID;
  // Unset, zero or negative sets no lower limit; with 2, a total of 1 fails and 2 passes.
  std::optional<std::int64_t> minSelections;
  // Measured against quantity and not distinct choices: one option taken three times counts as 3
  // and exceeds a maximum of 2.
  std::optional<std::int64_t> maxSelections;
  std::optional<std::string> icon;
  std::optional<std::string> color;
  std::optional<bool> isDisplayAmt;
  std::optional<bool> allowSameOption;
  std::optional<std::string> unicode;
  std::optional<bool> isSelfOrder;
  std::optional<bool> isDeleted;
  std::optional<bool> isParent;
  // isSpecialRequestGroup needs an explicit true here; unset counts as not active.
  std::optional<bool> isActive;
  std::optional<std::int64_t> orderIndex;
  std::optional<std::string> type;
  std::vector<ModifierGroupName> nameList;
  // Items are held by value, so removing or sorting them moves the objects: a reference or
  // iterator kept from before may be invalid or point at a different item.
  std::vector<ModifierItem> modifierItems;

  // An active group of kind "2": its items are the special requests offered.
  bool isSpecialRequestGroup() const { return type == kSpecialRequests && isActive == true; }
  // Whether a line holding this total quantity of the group's modifiers meets
  // the group's limits; a limit below 1 (or none) is no limit.
  bool withinSelectionLimits(std::int64_t totalQuantity) const;

  // A field added to the group belongs in this list as well; the static kind constants have no
  // entry.
  KELTH_MUTABLE_RECORD(ModifierGroup, KF("id", id), KF("parentId", parentId), KF("branchId", branchId),
                       KF("companyID", companyID), KF("minSelections", minSelections),
                       KF("maxSelections", maxSelections), KF("icon", icon), KF("color", color),
                       KF("isDisplayAmt", isDisplayAmt), KF("allowSameOption", allowSameOption),
                       KF("unicode", unicode), KF("isSelfOrder", isSelfOrder), KF("isDeleted", isDeleted),
                       KF("isParent", isParent), KF("isActive", isActive), KF("orderIndex", orderIndex),
                       KF("type", type), KF("nameList", nameList), KF("modifierItems", modifierItems))
};

using ModifierGroupPtr = std::shared_ptr<ModifierGroup>;

}  // namespace kelth

// The three records that this header's structs keep by value in vectors; each has its matching
// define line in modifier_group.cpp.
KELTH_RECORD_VECTOR(kelth::ModifierGroupName)
KELTH_RECORD_VECTOR(kelth::ModifierItemName)
KELTH_RECORD_VECTOR(kelth::ModifierItem)
