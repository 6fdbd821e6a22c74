#pragma once

// A small kiosk catalog for the menu tests: menus offered or not (a
// Monday-morning schedule), categories and items that qualify or not, prices
// for the price row, modifier groups with and without the self-order mark, a
// variant group with a default price and a combo.

#include <cstdint>
#include <string>

#include "core/record.h"

namespace kelth::testing {

// The caller passes the name of the id field because it differs by owner, such as menuItemID or
// modifierGroupID. Language 1 carries the English text and language 2 the Chinese one.
inline Json kioskNames(const char* key, std::int64_t id, const std::string& en, const std::string& zh) {
  return Json::array({{{key, id}, {"languageID", 1}, {"localName", en}}, {{key, id}, {"languageID", 2}, {"localName", zh}}});
}

// Extra fields are copied last and so win over the defaults: item 105 passes defaultPrice 7.25,
// which replaces the 5.0 set here.
inline Json kioskPlaced(std::int64_t menu, std::int64_t category, std::int64_t item, std::int64_t orderIndex,
                        Json extra = Json::object()) {
  Json p = {{"menuId", menu}, {"menuItemId", item}, {"menuCategoryId", category}, {"orderIndex", orderIndex},
            {"defaultPrice", 5.0}};
  for (auto it = extra.begin(); it != extra.end(); ++it) p[it.key()] = it.value();
  return p;
}

// Variant ids count up from 900 in list order, so three prices get 900, 901 and 902. None of them
// belongs to variant group 70, whose variants are 71 and 72; a test about real variants has to
// write its price list by hand, as item 107 does.
inline Json kioskPrices(std::int64_t item, std::initializer_list<std::pair<double, bool>> prices) {
  Json list = Json::array();
  std::int64_t variant = 900;
  for (const auto& [price, active] : prices)
    list.push_back({{"menuItemId", item}, {"variantId", variant++}, {"price", price}, {"isActived", active}});
  return list;
}

// A plain item that qualifies for self order unless an extra says otherwise. Extras replace a
// whole top-level value and are not merged into it, so a passed modifierGroups array takes the
// place of the empty one.
inline Json kioskItem(std::int64_t id, const std::string& name, Json extra = Json::object()) {
  Json item = {{"id", id},          {"active", true},       {"isForSelfOrder", true},
               {"nameList", kioskNames("menuItemID", id, name, name + " zh")},
               {"modifierGroups", Json::array()}, {"variantGroups", Json::array()}, {"comboSections", Json::array()}};
  for (auto it = extra.begin(); it != extra.end(); ++it) item[it.key()] = it.value();
  return item;
}

// The category's own orderIndex is its id, which would put Tea (10) before Mains (11). The
// placements in menu 1 say the opposite, so a test can tell which of the two orders is used.
inline Json kioskCategory(std::int64_t id, const std::string& name, bool selfOrder = true) {
  return {{"id", id}, {"active", true}, {"isForSelfOrder", selfOrder}, {"orderIndex", id}, {"unicode", "f005"},
          {"nameList", kioskNames("menuCategoryID", id, name, name + " zh")}};
}

// Monday 14 December 2026, 08:00 is inside the breakfast menu's schedule.
inline Json kioskFixtureStore() {
  Json d = Json::object();
  d["branches"] = Json::array({{{"id", "b-2001"}, {"companyID", "c-1001"}, {"name", "Fixture"}}});
  // Category 12 is not for self order, yet menu 1 places it with item 112, so both have to be
  // filtered out through the category.
  d["menuCategories"] = Json::array({kioskCategory(10, "Tea"), kioskCategory(11, "Mains"),
                                     kioskCategory(12, "Staff only", false), kioskCategory(13, "Breakfast")});
  // Group 201 is unmarked although its one modifier is marked, while group 202 is marked but holds
  // the unmarked 2022. Narrowing therefore leaves 201 alone and cuts 202 from three modifiers to
  // two: 2021 and 2023.
  d["modificationGroups"] = Json::array(
      {{{"id", 201}, {"isSelfOrder", false}, {"isActive", true}, {"orderIndex", 2}, {"type", "0"},
        {"nameList", kioskNames("modifierGroupID", 201, "Sauce", "醬")},
        {"modifierItems", Json::array({{{"id", 2011}, {"isSelfOrder", true}, {"orderIndex", 1},
                                        {"nameList", kioskNames("modifierItemID", 2011, "Chili", "辣")}}})}},
       {{"id", 202}, {"isSelfOrder", true}, {"isActive", true}, {"orderIndex", 1}, {"type", "0"},
        {"nameList", kioskNames("modifierGroupID", 202, "Toppings", "配料")},
        {"modifierItems", Json::array({{{"id", 2021}, {"isSelfOrder", true}, {"orderIndex", 1},
                                        {"nameList", kioskNames("modifierItemID", 2021, "Egg", "蛋")}},
                                       {{"id", 2022}, {"isSelfOrder", false}, {"orderIndex", 2},
                                        {"nameList", kioskNames("modifierItemID", 2022, "Staff pick", "員工")}},
                                       {{"id", 2023}, {"isSelfOrder", true}, {"orderIndex", 3},
                                        {"nameList", kioskNames("modifierItemID", 2023, "Corn (sweet)", "粟米")}}})}}});
  // These variants have names in language 1 alone, unlike the other named records here.
  d["variantGroups"] = Json::array(
      {{{"id", 70}, {"isActive", true}, {"orderIndex", 1},
        {"variantList", Json::array({{{"id", 71}, {"variantGroupID", 70}, {"orderIndex", 1},
                                      {"nameList", Json::array({{{"languageID", 1}, {"fullName", "Small"}}})}},
                                     {{"id", 72}, {"variantGroupID", 70}, {"orderIndex", 2},
                                      {"nameList", Json::array({{{"languageID", 1}, {"fullName", "Large"}}})}}})}}});
  auto groupLink = [](std::int64_t item, std::int64_t group, std::int64_t order) {
    return Json{{"menuItemID", item}, {"modifierGroupID", group}, {"orderIndex", order}};
  };
  // Items 101, 102 and 103 differ from the plain item by a single flag, so a wrong result points
  // at one rule. Item 109 lists its Main section first but gives it the higher orderIndex, and its
  // part 999 names an item that does not exist.
  d["menuItems"] = Json::array({
      kioskItem(100, "Plain"),
      kioskItem(101, "Sold out", {{"isSoldOut", true}}),
      kioskItem(102, "By weight", {{"useScale", true}}),
      kioskItem(103, "Counter only", {{"isForSelfOrder", false}}),
      kioskItem(104, "Four prices"),
      kioskItem(105, "No prices"),
      kioskItem(106, "Staff sauce", {{"modifierGroups", Json::array({groupLink(106, 201, 1)})}}),
      kioskItem(107, "Noodles",
                {{"description", "Hand-pulled"},
                 {"modifierGroups", Json::array({groupLink(107, 201, 1), groupLink(107, 202, 2)})},
                 {"variantGroups", Json::array({{{"menuItemID", 107}, {"variantGroupID", 70}, {"orderIndex", 1}}})}}),
      kioskItem(108, "Multi"),
      kioskItem(109, "Combo",
                {{"comboSections",
                  Json::array({{{"id", "s-main"}, {"menuItemId", 109}, {"sectionName", "Main"}, {"orderIndex", 2},
                                {"items", Json::array({{{"sectionId", "s-main"}, {"menuItemId", 100}, {"orderIndex", 1}},
                                                       {{"sectionId", "s-main"}, {"menuItemId", 999}, {"orderIndex", 2}}})}},
                               {{"id", "s-drink"}, {"menuItemId", 109}, {"sectionName", "Drink"}, {"orderIndex", 1},
                                {"items", Json::array({{{"sectionId", "s-drink"}, {"menuItemId", 110}, {"orderIndex", 1}}})}}})}}),
      kioskItem(110, "Green tea"),
      kioskItem(111, "Porridge"),
      kioskItem(112, "Hidden by category"),
      kioskItem(113, "Late tea"),
  });
  // Items 101, 102 and 103 take order indexes 1, 2 and 4 around the plain item's 3, so once they
  // are dropped the plain item leads. It must stay the first element here, because a test erases
  // its orderIndex by position.
  Json mains = Json::array({
      kioskPlaced(1, 11, 100, 3, {{"prices", kioskPrices(100, {{1.0, true}, {2.0, true}, {3.0, true}})}}),
      kioskPlaced(1, 11, 101, 1),
      kioskPlaced(1, 11, 102, 2),
      kioskPlaced(1, 11, 103, 4),
      kioskPlaced(1, 11, 104, 5, {{"prices", kioskPrices(104, {{1.0, true}, {2.0, true}, {3.0, true}, {4.0, true}})}}),
      kioskPlaced(1, 11, 105, 6, {{"defaultPrice", 7.25}, {"prices", kioskPrices(105, {{1.0, false}})}}),
      kioskPlaced(1, 11, 106, 7),
      kioskPlaced(1, 11, 107, 8,
                  {{"prices", Json::array({{{"menuItemId", 107}, {"variantId", 71}, {"price", 8.0}, {"isActived", true},
                                            {"isDefault", true}},
                                           {{"menuItemId", 107}, {"variantId", 72}, {"price", 10.0}, {"isActived", true}}})}}),
      kioskPlaced(1, 11, 108, 9, {{"multiPrice", true}}),
      kioskPlaced(1, 11, 109, 10),
  });
  auto placement = [](std::int64_t menu, std::int64_t category, std::int64_t order, Json items) {
    return Json{{"menuID", menu}, {"menuCategoryID", category}, {"orderIndex", order}, {"items", items}};
  };
  // The period runs from 06:00 to 10:30 on Mondays, so a clock at Monday 08:00 falls inside it and
  // one at Tuesday noon misses both the day and the hours.
  Json monday = Json::array({{{"menuId", 2}, {"dayOfWeek", "monday"},
                              {"timePeriods", Json::array({{{"startTime", "06:00"}, {"endTime", "10:30"}}})}}});
  // By orderIndex the offered menus come out as 2, 1 and 5. Menus 3 and 4 have index 0, so if the
  // self-order or the active check let one through it would show up at the very front. Tests
  // address menu 1 as element 0 and the scheduled menu as element 1, so new menus belong at the
  // end.
  d["menus"] = Json::array({
      {{"id", 1}, {"active", true}, {"isForSelfOrder", true}, {"orderIndex", 2},
       {"menuCategories", Json::array({placement(1, 10, 2, Json::array({kioskPlaced(1, 10, 110, 1)})),
                                       placement(1, 11, 1, mains),
                                       placement(1, 12, 3, Json::array({kioskPlaced(1, 12, 112, 1)}))})}},
      {{"id", 2}, {"active", true}, {"isForSelfOrder", true}, {"isUsingSchedule", true}, {"orderIndex", 1},
       {"schedules", monday},
       {"menuCategories", Json::array({placement(2, 13, 1, Json::array({kioskPlaced(2, 13, 111, 1)}))})}},
      {{"id", 3}, {"active", true}, {"isForSelfOrder", false}, {"orderIndex", 0},
       {"menuCategories", Json::array({placement(3, 10, 1, Json::array({kioskPlaced(3, 10, 110, 1)}))})}},
      {{"id", 4}, {"active", false}, {"isForSelfOrder", true}, {"orderIndex", 0},
       {"menuCategories", Json::array({placement(4, 10, 1, Json::array({kioskPlaced(4, 10, 110, 1)}))})}},
      {{"id", 5}, {"active", true}, {"isForSelfOrder", true}, {"orderIndex", 3},
       {"menuCategories", Json::array({placement(5, 10, 1, Json::array({kioskPlaced(5, 10, 113, 1)}))})}},
  });
  return d;
}

}  // namespace kelth::testing
