/*
 * Builds the JSON store that the tablet menu tests load, with one small helper for each kind of
 * record and one function that puts the tables together. Categories, items and groups are
 * described once, and the menus then place items by id and give them their prices. Records are
 * tied together by these ids alone, so an id changed in one table has to be changed wherever
 * another refers to it. Helpers with an `extra` argument write defaults first and let its keys
 * replace them, so a call spells out only what makes its record special.
 */
#pragma once

// A small catalog for the tablet menu: a breakfast menu on Monday mornings
// before a lunch menu without schedule, a menu not for self ordering,
// categories listed or not, items with zero to four active prices, variant
// groups of three and four variants, modifier groups with and without the
// self-order mark, pictures present, missing and absent.

#include <cstdint>
#include <string>

#include "core/record.h"

namespace kelth::testing {

// `key` is the name of the field that holds the owner's id, which differs by table, such as
// menuItemID or menuCategoryID. The second language is the first with " zh" added: "Tea" gives
// "Tea" and "Tea zh", so a test can tell which one is shown.
inline Json tabletNames(const char* key, std::int64_t id, const std::string& en) {
  return Json::array({{{key, id}, {"languageID", 1}, {"localName", en}}, {{key, id}, {"languageID", 2}, {"localName", en + " zh"}}});
}

inline Json tabletPlaced(std::int64_t menu, std::int64_t category, std::int64_t item, std::int64_t orderIndex,
                         Json extra = Json::object()) {
  Json p = {{"menuId", menu}, {"menuItemId", item}, {"menuCategoryId", category}, {"orderIndex", orderIndex},
            {"defaultPrice", 9.0}, {"multiPrice", false}, {"prices", Json::array()}};
  // Replaces whole values and does not merge into them: a "prices" list in `extra` takes the place
  // of the empty one, and a defaultPrice of 4.5 the place of 9.0.
  for (auto it = extra.begin(); it != extra.end(); ++it) p[it.key()] = it.value();
  return p;
}

// An inactive price stays in the list and is only marked, so code that counts prices has to look
// at the mark and not at the length.
inline Json tabletPrice(std::int64_t item, std::int64_t variant, double price, bool active = true) {
  return {{"menuItemId", item}, {"variantId", variant}, {"price", price}, {"isActived", active}};
}

// A plain item is active, meant for self ordering and without groups. Tests of sold-out,
// staff-only or grouped items change just that one field through `extra`.
inline Json tabletItem(std::int64_t id, const std::string& name, Json extra = Json::object()) {
  Json item = {{"id", id}, {"active", true}, {"isForSelfOrder", true}, {"nameList", tabletNames("menuItemID", id, name)},
               {"modifierGroups", Json::array()}, {"variantGroups", Json::array()}, {"comboSections", Json::array()}};
  for (auto it = extra.begin(); it != extra.end(); ++it) item[it.key()] = it.value();
  return item;
}

inline Json tabletVariants(std::int64_t item, std::int64_t group) {
  // The outer braces are the array's and the next pair makes its single object. With one level
  // fewer, Json::array would give a list of key and value pairs instead of a record.
  return Json::array({{{"menuItemID", item}, {"variantGroupID", group}, {"orderIndex", 1}}});
}

inline Json tabletModifiers(std::int64_t item, std::int64_t group) {
  return Json::array({{{"menuItemID", item}, {"modifierGroupID", group}, {"orderIndex", 1}}});
}

inline Json tabletVariantGroup(std::int64_t id, std::initializer_list<std::pair<std::int64_t, const char*>> variants) {
  Json list = Json::array();
  // Variants are numbered from 1 in the order they are passed, so 71, 72 and 73 get 1, 2 and 3.
  // The group itself is ordered by its id.
  std::int64_t order = 1;
  for (const auto& [vid, name] : variants)
    list.push_back({{"id", vid}, {"variantGroupID", id}, {"orderIndex", order++},
                    {"nameList", Json::array({{{"languageID", 1}, {"fullName", name}},
                                              {{"languageID", 2}, {"fullName", std::string(name) + " zh"}}})}});
  return {{"id", id}, {"isActive", true}, {"orderIndex", id}, {"variantList", list}};
}

// The id doubles as the category's own orderIndex. The place within a menu is given separately, by
// the placement.
inline Json tabletCategory(std::int64_t id, const std::string& name, Json extra = Json::object()) {
  Json c = {{"id", id}, {"active", true}, {"isForSelfOrder", true}, {"orderIndex", id},
            {"nameList", tabletNames("menuCategoryID", id, name)}};
  for (auto it = extra.begin(); it != extra.end(); ++it) c[it.key()] = it.value();
  return c;
}

// Monday 14 December 2026, 08:00 is inside the breakfast menu's schedule.
inline Json tabletFixtureStore() {
  Json d = Json::object();
  d["branches"] = Json::array({{{"id", "b-2001"}, {"companyID", "c-1001"}, {"name", "Fixture"}}});
  // Category 12 is inactive although the lunch menu places an item in it, so it tests that the
  // category's own mark counts. Category 13 is used by the breakfast menu only.
  d["menuCategories"] = Json::array({tabletCategory(10, "Drinks"), tabletCategory(11, "Mains"),
                                     tabletCategory(12, "Closed", {{"active", false}}),
                                     tabletCategory(13, "Morning")});
  // The self-order mark is set on groups and on their items separately, and the two disagree on
  // purpose of the data: group 201 is not marked but its item 2011 is, while group 202 is marked
  // and holds 2022, which is not.
  d["modificationGroups"] = Json::array(
      {{{"id", 201}, {"isSelfOrder", false}, {"isActive", true}, {"orderIndex", 2}, {"type", "0"},
        {"nameList", tabletNames("modifierGroupID", 201, "Sauce")},
        {"modifierItems", Json::array({{{"id", 2011}, {"isSelfOrder", true}, {"orderIndex", 1},
                                        {"nameList", tabletNames("modifierItemID", 2011, "Chili")}}})}},
       {{"id", 202}, {"isSelfOrder", true}, {"isActive", true}, {"orderIndex", 1}, {"type", "0"},
        {"nameList", tabletNames("modifierGroupID", 202, "Toppings")},
        {"modifierItems", Json::array({{{"id", 2021}, {"isSelfOrder", true}, {"orderIndex", 1},
                                        {"nameList", tabletNames("modifierItemID", 2021, "Egg")}},
                                       {{"id", 2022}, {"isSelfOrder", false}, {"orderIndex", 2},
                                        {"nameList", tabletNames("modifierItemID", 2022, "Staff pick")}}})}}});
  // Two sizes of group: three variants in 70 and four in 80, enough for the items below with three
  // and with four active prices.
  d["variantGroups"] = Json::array({tabletVariantGroup(70, {{71, "Small"}, {72, "Large"}, {73, "Huge"}}),
                                    tabletVariantGroup(80, {{81, "Cup"}, {82, "Mug"}, {83, "Jug"}, {84, "Vat"}})});
  // The load links an item to the picture of its imageID.
  d["images"] = Json::array({{{"id", 5}, {"imageUrl", "http://127.0.0.1:9/pictured.png"}}});
  // Item 108 points to image 5, which has a record. Item 109 points to image 6, which has none,
  // and the others name no image, so all three picture cases occur.
  d["menuItems"] = Json::array({
      tabletItem(100, "Plain"),
      tabletItem(101, "Sold out", {{"isSoldOut", true}}),
      tabletItem(102, "Counter only", {{"isForSelfOrder", false}}),
      tabletItem(103, "One size", {{"variantGroups", tabletVariants(103, 70)}}),
      tabletItem(104, "Two sizes", {{"variantGroups", tabletVariants(104, 70)}, {"modifierGroups", tabletModifiers(104, 202)}}),
      tabletItem(105, "Three sizes", {{"variantGroups", tabletVariants(105, 70)}}),
      tabletItem(106, "Four sizes", {{"variantGroups", tabletVariants(106, 80)}}),
      tabletItem(107, "Toppings", {{"modifierGroups", tabletModifiers(107, 202)}, {"description", "With a choice"}}),
      tabletItem(108, "Pictured", {{"imageID", 5}}),
      tabletItem(109, "Logo fallback", {{"imageID", 6}}),
      tabletItem(120, "Tea"),
      tabletItem(130, "Porridge"),
  });
  // Active prices run from none to four. Item 100 has only its default of 4.5, and 103 lists two
  // prices but one is off, so it counts as one. Items 104, 105 and 106 have two, three and four.
  // Only 104 sets multiPrice.
  Json mains = Json::array({
      tabletPlaced(1, 11, 100, 1, {{"defaultPrice", 4.5}}),
      tabletPlaced(1, 11, 101, 2),
      tabletPlaced(1, 11, 102, 3),
      tabletPlaced(1, 11, 103, 4, {{"prices", Json::array({tabletPrice(103, 71, 5.0), tabletPrice(103, 72, 6.0, false)})}}),
      tabletPlaced(1, 11, 104, 5, {{"multiPrice", true},
                                   {"prices", Json::array({tabletPrice(104, 71, 5.0), tabletPrice(104, 72, 6.0)})}}),
      tabletPlaced(1, 11, 105, 6, {{"prices", Json::array({tabletPrice(105, 71, 5.0), tabletPrice(105, 72, 6.0),
                                                            tabletPrice(105, 73, 7.0)})}}),
      tabletPlaced(1, 11, 106, 7, {{"prices", Json::array({tabletPrice(106, 81, 1.0), tabletPrice(106, 82, 2.0),
                                                            tabletPrice(106, 83, 3.0), tabletPrice(106, 84, 1234.5)})}}),
      tabletPlaced(1, 11, 107, 8),
      tabletPlaced(1, 11, 108, 9),
      tabletPlaced(1, 11, 109, 10),
      tabletPlaced(1, 11, 999, 11),  // no catalog record
  });
  // The placement spells its keys menuID and menuCategoryID, while the items inside it use menuId
  // and menuCategoryId. Both spellings are part of the data and must stay as they are.
  auto placement = [](std::int64_t menu, std::int64_t category, std::int64_t order, Json items) {
    return Json{{"menuID", menu}, {"menuCategoryID", category}, {"orderIndex", order}, {"items", items}};
  };
  Json monday = Json::array({{{"menuId", 2}, {"dayOfWeek", "monday"},
                              {"timePeriods", Json::array({{{"startTime", "06:00"}, {"endTime", "10:30"}}})}}});
  // Array order and orderIndex differ, so a reader has to sort. Breakfast (1) comes before lunch
  // (2) although it is listed later, and within lunch the mains (1) come before the drinks (2).
  // The counter menu has the lowest index, 0, but is not for self ordering.
  d["menus"] = Json::array({
      {{"id", 1}, {"active", true}, {"isForSelfOrder", true}, {"orderIndex", 2}, {"isUsingSchedule", false},
       {"schedules", Json::array()}, {"nameList", tabletNames("menuID", 1, "Lunch")},
       {"menuCategories", Json::array({placement(1, 10, 2, Json::array({tabletPlaced(1, 10, 120, 1)})),
                                       placement(1, 11, 1, mains),
                                       placement(1, 12, 3, Json::array({tabletPlaced(1, 12, 120, 1)}))})}},
      {{"id", 2}, {"active", true}, {"isForSelfOrder", true}, {"isUsingSchedule", true}, {"orderIndex", 1},
       {"schedules", monday}, {"nameList", tabletNames("menuID", 2, "Breakfast")},
       {"menuCategories", Json::array({placement(2, 13, 1, Json::array({tabletPlaced(2, 13, 130, 1)}))})}},
      {{"id", 3}, {"active", true}, {"isForSelfOrder", false}, {"orderIndex", 0},
       {"nameList", tabletNames("menuID", 3, "Counter")},
       {"menuCategories", Json::array({placement(3, 10, 1, Json::array({tabletPlaced(3, 10, 120, 1)}))})}},
  });
  return d;
}

}  // namespace kelth::testing
