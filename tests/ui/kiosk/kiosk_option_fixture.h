/*
 * Builds the JSON catalogue for the option-step tests by extending the base kiosk fixture. Small
 * builders make modifier items and groups, and kioskOptionStore appends groups, variants and menu
 * items, then places the items in the second category of the first menu. The parts are tied
 * together by id alone: a link names an item and a group, a price names an item and a variant, and
 * a placed entry names its item. A changed id must therefore be changed wherever it is used, in
 * the tests too. The result is returned by value, so a test may alter its own copy.
 */
#pragma once

// The option-step items on top of the kiosk menu fixture: a multi-price
// latte (cup sizes, then a required extras group with quantities), an
// optional request group, a request group with a minimum of 2, a group of
// an unknown type, and a meal whose main section asks for two of three
// choices (one with per-variant prices, one whose item has a group not
// marked for self order, one with neither).

#include <cstdint>
#include <string>

#include "tests/ui/kiosk/kiosk_menu_fixture.h"

namespace kelth::testing {

// The second argument goes into orderIndex and the third into price: (3102, 2, 1.5) is second in
// order and costs 1.5.
inline Json optionItem(std::int64_t id, std::int64_t price, double value) {
  return {{"id", id}, {"isSelfOrder", true}, {"orderIndex", price}, {"price", value},
          {"nameList", kioskNames("modifierItemID", id, "item " + std::to_string(id), "項 " + std::to_string(id))}};
}

// The minimum and maximum are Json values so that a caller can pass null, and the group is then
// marked for self order unless told otherwise.
inline Json optionGroup(std::int64_t id, const char* type, Json min, Json max, bool allowSame, const std::string& name,
                        Json items, bool selfOrder = true) {
  // Later ids come first: the items list them the other way round.
  Json g = {{"id", id}, {"isSelfOrder", selfOrder}, {"isActive", true}, {"orderIndex", 400 - id}, {"type", type},
            {"allowSameOption", allowSame}, {"nameList", kioskNames("modifierGroupID", id, name, name + " zh")},
            {"modifierItems", items}};
  // A null leaves the key out altogether, which is not the same input as a 0.
  if (!min.is_null()) g["minSelections"] = min;
  if (!max.is_null()) g["maxSelections"] = max;
  return g;
}

inline Json kioskOptionStore() {
  Json d = kioskFixtureStore();
  // Takes the name before the order and the price, and replaces the generated "item 3102" style of
  // name with a readable one.
  auto item = [](std::int64_t id, const std::string& name, std::int64_t orderIndex, double price) {
    Json i = optionItem(id, orderIndex, price);
    i["nameList"] = kioskNames("modifierItemID", id, name, name + " zh");
    return i;
  };
  // A reference, because pushing into a copy would leave the returned catalogue without the new
  // groups.
  Json& groups = d["modificationGroups"];
  // Bacon is listed first but has orderIndex 2, so a view that kept the array order would show it
  // before Cheese.
  groups.push_back(optionGroup(310, "1", 1, 3, true, "Extras",
                               Json::array({item(3102, "Bacon", 2, 1.5), item(3101, "Cheese", 1, 0)})));
  // One name has 6 characters and the other 19, one price is 0 and the other 0.5: both sides of
  // the tile's font rule and of its price rule.
  groups.push_back(optionGroup(320, "0", 0, 2, false, "Ice",
                               Json::array({item(3201, "No ice", 1, 0), item(3202, "Extra shot of syrup", 2, 0.5)})));
  groups.push_back(optionGroup(330, "0", 2, 0, false, "Seasoning",
                               Json::array({item(3301, "Salt", 1, 0), item(3302, "Pepper", 2, 0)})));
  // The nullptr leaves maxSelections out, and the type is neither the "0" nor the "1" of the other
  // groups.
  groups.push_back(optionGroup(340, "2", 1, nullptr, false, "Notes", Json::array({item(3401, "Note", 1, 0)})));
  groups.push_back(optionGroup(350, "1", 1, 1, true, "Sauces",
                               Json::array({item(3501, "Ketchup", 1, 0), item(3502, "Mayo", 2, 0.25)}), false));
  d["variantGroups"].push_back(
      {{"id", 80}, {"isActive", true}, {"orderIndex", 2},
       {"nameList", Json::array({{{"languageID", 1}, {"fullName", "Cup"}}, {{"languageID", 2}, {"fullName", "杯"}}})},
       {"variantList", Json::array({{{"id", 81}, {"variantGroupID", 80}, {"orderIndex", 1},
                                     {"nameList", Json::array({{{"languageID", 1}, {"fullName", "Small cup"}}})}},
                                    {{"id", 82}, {"variantGroupID", 80}, {"orderIndex", 2},
                                     {"nameList", Json::array({{{"languageID", 1}, {"fullName", "Large cup"}}})}}})}});
  // Numbers the links from 1 in the order given: {330, 320} puts 330 at 1 and 320 at 2.
  auto links = [](std::int64_t itemId, std::initializer_list<std::int64_t> ids) {
    Json out = Json::array();
    std::int64_t order = 1;
    for (std::int64_t g : ids) out.push_back({{"menuItemID", itemId}, {"modifierGroupID", g}, {"orderIndex", order++}});
    return out;
  };
  Json& items = d["menuItems"];
  items.push_back(kioskItem(200, "Latte",
                            {{"modifierGroups", links(200, {310})},
                             {"variantGroups", Json::array({{{"menuItemID", 200}, {"variantGroupID", 80}}})}}));
  items.push_back(kioskItem(201, "Soda", {{"modifierGroups", links(201, {320})}}));
  items.push_back(kioskItem(202, "Fries", {{"modifierGroups", links(202, {330, 320})}}));
  items.push_back(kioskItem(203, "Odd", {{"modifierGroups", links(203, {340, 320})}}));
  items.push_back(kioskItem(205, "Burger"));
  items.push_back(kioskItem(206, "Wrap", {{"modifierGroups", links(206, {350})}}));
  // Image 7 is resolved through the images table set just below, so the two ids must agree.
  items.push_back(kioskItem(207, "Salad", {{"imageID", 7}}));
  d["images"] = Json::array({{{"id", 7}, {"imageUrl", "https://cdn.example/salad.png"}}});
  // The four prices are enabled, enabled, disabled and without the key, which leaves two sizes to
  // offer.
  Json prices = Json::array({{{"menuItemId", 205}, {"variantId", 81}, {"variantName", "Single"}, {"price", 0.0}, {"enabled", true}},
                             {{"menuItemId", 205}, {"variantId", 82}, {"variantName", "Double"}, {"price", 2.5}, {"enabled", true}},
                             {{"menuItemId", 205}, {"variantId", 83}, {"variantName", "Triple"}, {"price", 4.0}, {"enabled", false}},
                             {{"menuItemId", 205}, {"variantId", 84}, {"variantName", "Quad"}, {"price", 5.0}}});
  // The choices are listed as Burger, Wrap, Salad, but their orderIndex values 2, 1, 3 make it
  // Wrap, Burger, Salad.
  items.push_back(kioskItem(
      204, "Meal",
      {{"comboSections",
        Json::array({{{"id", "s-meal"}, {"menuItemId", 204}, {"sectionName", "Main"}, {"minSelections", 2},
                      {"maxSelections", 3}, {"orderIndex", 1},
                      {"items", Json::array({{{"sectionId", "s-meal"}, {"menuItemId", 205}, {"orderIndex", 2}, {"price", 1.0},
                                              {"prices", prices}},
                                             {{"sectionId", "s-meal"}, {"menuItemId", 206}, {"orderIndex", 1}, {"price", 0.0}},
                                             {{"sectionId", "s-meal"}, {"menuItemId", 207}, {"orderIndex", 3}, {"price", 0.5}}})}}})}}));
  // Variant 82 has two prices, and variant 71 does not belong to the cup group, so the tile rule
  // has a duplicate and a stranger to drop.
  Json latte = kioskPlaced(1, 11, 200, 20,
                           {{"multiPrice", true},
                            {"prices", Json::array({{{"menuItemId", 200}, {"variantId", 81}, {"price", 4.0}, {"isActived", true},
                                                     {"isDefault", true}},
                                                    {{"menuItemId", 200}, {"variantId", 82}, {"price", 5.0}, {"isActived", true}},
                                                    {{"menuItemId", 200}, {"variantId", 82}, {"price", 9.0}, {"isActived", true}},
                                                    {{"menuItemId", 200}, {"variantId", 71}, {"price", 3.0}, {"isActived", true}}})}});
  Json& mains = d["menus"][0]["menuCategories"][1]["items"];
  mains.push_back(latte);
  // The last argument runs on from the latte's 20: 201 gives 21 and 207 gives 27.
  for (std::int64_t id : {201, 202, 203, 204}) mains.push_back(kioskPlaced(1, 11, id, id - 180));
  for (std::int64_t id : {205, 206, 207}) mains.push_back(kioskPlaced(1, 11, id, id - 180));
  return d;
}

}  // namespace kelth::testing
