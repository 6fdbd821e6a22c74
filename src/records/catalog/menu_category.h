/*
 * Describes a catalog category and its names in several languages as plain data records. A
 * category holds its name rows by value but refers to its items through shared pointers, so
 * copying a category copies the names and shares the items. MenuItem is declared ahead of the
 * records, because the header that completes it is brought in after them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

struct MenuItem;

struct MenuCategoryName {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> parentId;
  std::optional<std::int64_t> menuCategoryID;
  // May be unset here, unlike in MenuItemName, where it defaults to 0.
  std::optional<std::int64_t> languageID;
  // Each form of the name can be missing on its own, so test it before dereferencing.
  std::optional<std::string> localName;
  std::optional<std::string> onlineName;
  std::optional<std::string> shortName;
  std::optional<std::int64_t> orderIndex;

  // Every field above has a KF entry pairing it with its key, so a field added to the struct
  // belongs in this list too.
  KELTH_RECORD(MenuCategoryName, KF("id", id), KF("parentId", parentId),
               KF("menuCategoryID", menuCategoryID), KF("languageID", languageID),
               KF("localName", localName), KF("onlineName", onlineName), KF("shortName", shortName),
               KF("orderIndex", orderIndex))
};

// A category of the catalog, described once; menus place it by id.
struct MenuCategory {
  // The optional fields keep a missing value apart from a real 0, false or empty text.
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> parentId;
  std::optional<bool> isParent;
  std::optional<std::string> companyID;
  std::optional<std::string> branchID;
  std::optional<std::int64_t> salesCategoryID;
  std::optional<std::string> icon;
  std::optional<std::string> colorCode;
  std::optional<std::int64_t> menuItemSorting;
  std::optional<bool> active;
  std::optional<bool> isUsingSchedule;
  std::optional<bool> onlineVisible;
  std::optional<bool> localVisible;
  std::optional<bool> isNoPrinter;
  std::optional<bool> isInventoryCategory;
  std::optional<bool> isUsingNote;
  std::optional<bool> isUsingPickUpDate;
  std::optional<std::string> unicode;
  std::optional<bool> isDeleted;
  std::optional<std::int64_t> orderIndex;
  std::optional<bool> isForSelfOrder;
  // A plain bool with a default: unlike the optional flags around it, it cannot tell a missing
  // value from false.
  bool showOnSalesReceipt = false;
  std::vector<MenuCategoryName> nameList;
  // Carried as received; items are shared records, compared by identity.
  std::vector<std::shared_ptr<MenuItem>> menuItems;

  KELTH_RECORD(MenuCategory, KF("id", id), KF("parentId", parentId), KF("isParent", isParent),
               KF("companyID", companyID), KF("branchID", branchID),
               KF("salesCategoryID", salesCategoryID), KF("icon", icon), KF("colorCode", colorCode),
               KF("menuItemSorting", menuItemSorting), KF("active", active),
               KF("isUsingSchedule", isUsingSchedule), KF("onlineVisible", onlineVisible),
               KF("localVisible", localVisible), KF("isNoPrinter", isNoPrinter),
               KF("isInventoryCategory", isInventoryCategory), KF("isUsingNote", isUsingNote),
               KF("isUsingPickUpDate", isUsingPickUpDate), KF("unicode", unicode),
               KF("isDeleted", isDeleted), KF("orderIndex", orderIndex),
               KF("isForSelfOrder", isForSelfOrder), KF("showOnSalesReceipt", showOnSalesReceipt),
               KF("nameList", nameList), KF("menuItems", menuItems))
};

}  // namespace kelth

// Categories carry menu items: complete them.
#include "records/catalog/menu_item.h"

// These lines stand outside the namespace, hence the qualified names; both have a matching define
// line in menu_category.cpp.
KELTH_RECORD_VECTOR(kelth::MenuCategoryName)
KELTH_RECORD_VECTOR(kelth::MenuCategory)
