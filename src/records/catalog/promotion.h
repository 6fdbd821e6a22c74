/*
 * Models a promotion as plain data: a main record with its names, its day windows and its links to
 * menu categories and menu items. A link can hold a promotion in turn, so the types are recursive
 * and their order here matters: forward declarations, then the link types, then Promotion, which
 * stores them by value. The menu item header comes in last, once these types exist.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"
#include "core/record_box.h"
#include "records/catalog/menu_category.h"

namespace kelth {

// PromotionMenuItem needs only this declaration, because a shared_ptr may point to a type that is
// still incomplete.
struct MenuItem;
// The link types name Promotion before it is defined. A plain Promotion or
// std::optional<Promotion> member would not compile there, hence Box.
struct Promotion;

// The key is "name" here, where the other catalog names say "localName".
struct PromotionName {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> promotionID;
  std::optional<std::int64_t> languageID;
  std::optional<std::string> name;
  std::optional<std::int64_t> orderIndex;

  KELTH_RECORD(PromotionName, KF("id", id), KF("promotionID", promotionID), KF("languageID", languageID),
               KF("name", name), KF("orderIndex", orderIndex))
};

// One day entry with its own time window and switch. An absent enabled is a third state, distinct
// from false.
struct PromotionDay {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> promotionID;
  std::optional<std::int64_t> day;
  std::optional<DateTime> startTime;
  std::optional<DateTime> endTime;
  std::optional<bool> enabled;

  KELTH_RECORD(PromotionDay, KF("id", id), KF("promotionID", promotionID), KF("day", day),
               KF("startTime", startTime), KF("endTime", endTime), KF("enabled", enabled))
};

struct PromotionMenuCategory {
  std::optional<std::int64_t> promotionID;
  std::optional<std::int64_t> menuCategoryID;
  std::optional<std::int64_t> parentPromotionId;
  std::optional<std::int64_t> parentMenuCategoryId;
  Box<Promotion> promotion;
  // Stored by value, so MenuCategory must be complete here, while the menu item link below gets by
  // with a pointer.
  std::optional<MenuCategory> menuCategory;

  KELTH_RECORD(PromotionMenuCategory, KF("promotionID", promotionID), KF("menuCategoryID", menuCategoryID),
               KF("parentPromotionId", parentPromotionId), KF("parentMenuCategoryId", parentMenuCategoryId),
               KF("promotion", promotion), KF("menuCategory", menuCategory))
};

// The same form as a menu item's promotion link.
struct PromotionMenuItem {
  std::optional<std::int64_t> promotionID;
  std::optional<std::int64_t> menuItemID;
  std::optional<std::int64_t> parentPromotionId;
  std::optional<std::int64_t> parentMenuItemId;
  Box<Promotion> promotion;
  // Can be null even when menuItemID is set, so test it before use. Copies of the link share the
  // same MenuItem.
  std::shared_ptr<MenuItem> menuItem;

  KELTH_RECORD(PromotionMenuItem, KF("promotionID", promotionID), KF("menuItemID", menuItemID),
               KF("parentPromotionId", parentPromotionId), KF("parentMenuItemId", parentMenuItemId),
               KF("promotion", promotion), KF("menuItem", menuItem))
};

// A price rule of the branch, carried only: the local server applies it.
struct Promotion {
  std::optional<std::int64_t> id;
  std::optional<std::string> companyID;
  std::optional<std::int64_t> type;
  std::optional<DateTime> startDate;
  std::optional<DateTime> endDate;
  std::optional<bool> isSchedule;
  std::optional<std::int64_t> buyAmt;
  std::optional<std::int64_t> getAmt;
  std::optional<bool> isDollar;
  std::optional<double> pValue;
  std::optional<bool> isDeleted;
  std::optional<std::string> description;
  // The four lists are plain vectors, so in these members a list that was never filled looks the
  // same as an empty one.
  std::vector<PromotionName> nameList;
  std::vector<PromotionDay> dayList;
  std::vector<PromotionMenuCategory> menuCategories;
  std::vector<PromotionMenuItem> menuItems;

  KELTH_RECORD(Promotion, KF("id", id), KF("companyID", companyID), KF("type", type),
               KF("startDate", startDate), KF("endDate", endDate), KF("isSchedule", isSchedule),
               KF("buyAmt", buyAmt), KF("getAmt", getAmt), KF("isDollar", isDollar), KF("pValue", pValue),
               KF("isDeleted", isDeleted), KF("description", description), KF("nameList", nameList),
               KF("dayList", dayList), KF("menuCategories", menuCategories), KF("menuItems", menuItems))
};

}  // namespace kelth

// Promotion links nest menu items: complete them.
#include "records/catalog/menu_item.h"

// Written outside the namespace with qualified names; each line has its counterpart in the .cpp.
KELTH_RECORD_VECTOR(kelth::PromotionName)
KELTH_RECORD_VECTOR(kelth::PromotionDay)
KELTH_RECORD_VECTOR(kelth::PromotionMenuCategory)
KELTH_RECORD_VECTOR(kelth::PromotionMenuItem)
KELTH_RECORD_VECTOR(kelth::Promotion)
