#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/record.h"
#include "records/catalog/menu_category.h"
#include "records/catalog/menu_item.h"

namespace kelth {

struct MenuName {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> menuID;
  std::optional<std::int64_t> languageID;
  std::optional<std::string> localName;
  std::optional<std::string> onlineName;
  std::optional<std::string> shortName;
  std::optional<std::int64_t> orderIndex;

  KELTH_RECORD(MenuName, KF("id", id), KF("menuID", menuID), KF("languageID", languageID),
               KF("localName", localName), KF("onlineName", onlineName), KF("shortName", shortName),
               KF("orderIndex", orderIndex))
};

// One period of a schedule's day, "HH:mm" on the local 24-hour clock; an end
// before the start runs past midnight.
struct TimePeriod {
  std::optional<std::string> startTime;
  std::optional<std::string> endTime;

  KELTH_RECORD(TimePeriod, KF("startTime", startTime), KF("endTime", endTime))
};

// When a menu is offered on one weekday.
struct MenuSchedule {
  std::optional<std::int64_t> menuId;
  std::optional<std::string> dayOfWeek;
  std::optional<std::vector<TimePeriod>> timePeriods;

  // Whether the schedule is active at `now` (taken as local time). A schedule
  // without periods or with a time that does not read is not active.
  bool isActive(const DateTime& now) const;
  bool isActive() const { return isActive(DateTime::nowLocal()); }

  KELTH_RECORD(MenuSchedule, KF("menuId", menuId), KF("dayOfWeek", dayOfWeek),
               KF("timePeriods", timePeriods))
};

// An item placed on a menu with this menu's prices. Mutable: the menu load
// links menuItem.
struct MenuMenuItem {
  std::optional<std::int64_t> menuId;
  std::optional<std::int64_t> menuItemId;
  std::optional<std::int64_t> orderIndex;
  std::optional<std::int64_t> parentMenuId;
  std::optional<std::int64_t> parentMenuItemId;
  std::optional<std::int64_t> menuCategoryId;
  std::optional<double> defaultPrice;
  std::optional<bool> multiPrice;
  MenuItemPtr menuItem;
  std::vector<MenuMenuItemPricePtr> prices;

  KELTH_MUTABLE_RECORD(MenuMenuItem, KF("menuId", menuId), KF("menuItemId", menuItemId),
                       KF("orderIndex", orderIndex), KF("parentMenuId", parentMenuId),
                       KF("parentMenuItemId", parentMenuItemId), KF("menuCategoryId", menuCategoryId),
                       KF("defaultPrice", defaultPrice), KF("multiPrice", multiPrice),
                       KF("menuItem", menuItem), KF("prices", prices))
};

using MenuMenuItemPtr = std::shared_ptr<MenuMenuItem>;

// A category placed on a menu. Mutable: the menu load links menuCategory and
// sorts items in place.
struct MenuMenuCategory {
  std::optional<std::int64_t> menuID;
  std::optional<std::int64_t> menuCategoryID;
  std::optional<std::int64_t> orderIndex;
  std::optional<std::int64_t> parentMenuId;
  std::optional<std::int64_t> parentMenuCategoryId;
  std::optional<MenuCategory> menuCategory;
  std::vector<MenuMenuItemPtr> items;

  KELTH_MUTABLE_RECORD(MenuMenuCategory, KF("menuID", menuID), KF("menuCategoryID", menuCategoryID),
                       KF("orderIndex", orderIndex), KF("parentMenuId", parentMenuId),
                       KF("parentMenuCategoryId", parentMenuCategoryId), KF("menuCategory", menuCategory),
                       KF("items", items))
};

using MenuMenuCategoryPtr = std::shared_ptr<MenuMenuCategory>;

// One menu of the branch. Mutable: the menu load sorts menuCategories in place.
struct Menu {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> parentId;
  std::optional<bool> isParent;
  std::optional<bool> onlineVisible;
  std::optional<bool> localVisible;
  std::optional<bool> active;
  std::optional<bool> isDeleted;
  std::optional<bool> isForSelfOrder;
  std::optional<std::string> branchID;
  std::optional<std::string> companyID;
  std::optional<std::int64_t> orderIndex;
  std::optional<std::string> colorCode;
  std::optional<std::string> icon;
  std::optional<bool> isUsingSchedule;
  std::optional<bool> is3LevelMenu;
  std::optional<std::string> unicode;
  std::vector<MenuName> nameList;
  std::vector<MenuSchedule> schedules;
  std::vector<MenuMenuCategoryPtr> menuCategories;
  std::vector<MenuMenuItemPtr> menuItems;

  KELTH_MUTABLE_RECORD(Menu, KF("id", id), KF("parentId", parentId), KF("isParent", isParent),
                       KF("onlineVisible", onlineVisible), KF("localVisible", localVisible),
                       KF("active", active), KF("isDeleted", isDeleted), KF("isForSelfOrder", isForSelfOrder),
                       KF("branchID", branchID), KF("companyID", companyID), KF("orderIndex", orderIndex),
                       KF("colorCode", colorCode), KF("icon", icon), KF("isUsingSchedule", isUsingSchedule),
                       KF("is3LevelMenu", is3LevelMenu), KF("unicode", unicode), KF("nameList", nameList),
                       KF("schedules", schedules), KF("menuCategories", menuCategories),
                       KF("menuItems", menuItems))
};

using MenuPtr = std::shared_ptr<Menu>;

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::MenuName)
KELTH_RECORD_VECTOR(kelth::TimePeriod)
KELTH_RECORD_VECTOR(kelth::MenuSchedule)
