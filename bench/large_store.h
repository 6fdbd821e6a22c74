/*
 * Generates a deterministic store as JSON text, with numeric ids computed from loop counters so
 * that items can point into the other tables by arithmetic. storeText builds groups, variants,
 * items, categories and images in turn and joins them under the top-level keys at the end. A
 * change to an id base or a count has to be carried through to the item loop, which repeats some
 * of them as plain numbers. largeStoreText keeps one copy of the result for callers that only read
 * it.
 */
#pragma once

// The large store of the benchmarks: 5,000 items in 50 categories of one
// menu, with modifier groups, variants, printers, pictures and a combo every
// tenth item (two sections of four parts), as the local server's JSON text.

#include <cstdint>
#include <string>

#include "core/record.h"

namespace kelth::bench {

inline constexpr int kItems = 5000;
inline constexpr int kCategories = 50;
inline constexpr int kModifierGroups = 60;
inline constexpr int kModifiersPerGroup = 8;
inline constexpr int kVariantGroups = 20;
inline constexpr int kComboEvery = 10;

// idKey names the field that points back to the owner, and nameKey the one that holds the text,
// which variants keep under fullName. Row ids are the owner's id times 10 plus 1 or 2, so owner
// 2000 gives 20001 and 20002.
inline Json names(const char* idKey, std::int64_t id, const std::string& en, const std::string& zh,
           const char* nameKey = "localName") {
  return Json::array({{{"id", id * 10 + 1}, {idKey, id}, {"languageID", 1}, {nameKey, en}},
                      {{"id", id * 10 + 2}, {idKey, id}, {"languageID", 2}, {nameKey, zh}}});
}

inline std::string storeText() {
  Json d = Json::object();
  Json groups = Json::array();
  for (int g = 0; g < kModifierGroups; ++g) {
    const std::int64_t id = 2000 + g;
    Json items = Json::array();
    // Counts down so that array order is the reverse of orderIndex: the first modifier of group
    // 2000 is 200007 with orderIndex 7. Code that needs them by orderIndex has to sort.
    for (int m = kModifiersPerGroup - 1; m >= 0; --m) {
      const std::int64_t mid = id * 100 + m;
      items.push_back({{"id", mid}, {"branchId", "b-1"}, {"modifierGroupID", id}, {"price", 0.25 * m},
                       {"enabled", true}, {"orderIndex", m},
                       {"nameList", names("modifierItemID", mid, "Topping " + std::to_string(mid), "配料")}});
    }
    groups.push_back({{"id", id}, {"branchId", "b-1"}, {"isActive", true}, {"orderIndex", g},
                      {"type", g == 0 ? "2" : "0"}, {"maxSelections", 3},
                      {"nameList", names("modifierGroupID", id, "Group " + std::to_string(id), "组")},
                      {"modifierItems", items}});
  }
  Json variants = Json::array();
  for (int v = 0; v < kVariantGroups; ++v) {
    const std::int64_t id = 3000 + v;
    Json list = Json::array();
    for (int i = 0; i < 3; ++i) {
      const std::int64_t vid = id * 10 + i;
      list.push_back({{"id", vid}, {"variantGroupID", id}, {"isEnabled", true}, {"orderIndex", i},
                      {"nameList", names("variantID", vid, "Size " + std::to_string(i), "大小", "fullName")}});
    }
    variants.push_back({{"id", id}, {"isActive", true}, {"variantList", list}});
  }
  Json items = Json::array();
  for (int i = 0; i < kItems; ++i) {
    const std::int64_t id = 100000 + i;
    Json item = {{"id", id},
                 {"companyID", "c-1"},
                 {"branchID", "b-1"},
                 {"isOpenItem", false},
                 {"orderIndex", i},
                 {"menuCategoryID", 1 + i % kCategories},
                 {"imageID", 9000 + i % 100},
                 {"defaultPrice", 9.95},
                 {"active", true},
                 {"nameList", names("menuItemID", id, "Dish number " + std::to_string(i), "菜式")},
                 {"modifierGroups", Json::array()},
                 {"printers", Json::array({{{"menuItemID", id}, {"printerID", "p-1"}}})},
                 {"variantGroups", Json::array({{{"menuItemID", id}, {"variantGroupID", 3000 + i % kVariantGroups}}})},
                 {"priceList", Json::array({{{"menuItemID", id}, {"orderTypeID", 1}, {"price", 9.95}}})},
                 {"taxes", Json::array({{{"menuItemId", id}, {"taxId", 1}}})},
                 {"comboSections", Json::array()},
                 {"askForQuantity", false}};
    // Three neighbouring groups, wrapping at the end of the range: the item at index 59 links
    // 2059, 2000 and 2001 with orderIndex 3, 2 and 1, again against array order.
    for (int k = 0; k < 3; ++k)
      item["modifierGroups"].push_back(
          {{"menuItemID", id}, {"modifierGroupID", 2000 + (i + k) % kModifierGroups}, {"orderIndex", 3 - k}});
    // Parts are the four items that follow, so the combo at index 10 holds indexes 11 to 14, the
    // same in both sections. With a combo only at every tenth index, no part is itself a combo.
    if (i % kComboEvery == 0) {
      for (int s = 0; s < 2; ++s) {
        Json parts = Json::array();
        for (int p = 0; p < 4; ++p)
          parts.push_back({{"sectionId", "cs"}, {"menuItemId", 100000 + (i + p + 1) % kItems}, {"price", 0.0},
                           {"prices", Json::array()}, {"orderIndex", p}});
        item["comboSections"].push_back({{"id", "cs-" + std::to_string(id) + "-" + std::to_string(s)},
                                         {"menuItemId", id}, {"orderIndex", s}, {"items", parts}});
      }
    }
    items.push_back(std::move(item));
  }
  Json categories = Json::array();
  Json placed = Json::array();
  for (int c = 1; c <= kCategories; ++c) {
    categories.push_back({{"id", c}, {"active", true}, {"orderIndex", c},
                          {"nameList", Json::array({{{"languageID", 1}, {"localName", "Category"}}})}});
    Json cell = Json::array();
    // Picks the items whose menuCategoryID is c: category 3 takes indexes 2, 52 and so on up to
    // 4952, 100 in all. orderIndex falls as i rises, so an ascending sort reverses the cell.
    for (int i = c - 1; i < kItems; i += kCategories)
      cell.push_back({{"menuId", 1}, {"menuItemId", 100000 + i}, {"orderIndex", kItems - i}});
    placed.push_back({{"menuID", 1}, {"menuCategoryID", c}, {"orderIndex", kCategories - c}, {"items", cell}});
  }
  Json images = Json::array();
  // These 100 ids are the ones the items reach with 9000 + i % 100, so each picture is shared by
  // 50 items. Both places must change together.
  for (int i = 0; i < 100; ++i) images.push_back({{"id", 9000 + i}, {"imageUrl", "images/" + std::to_string(i) + ".png"}});
  d["menus"] = Json::array({{{"id", 1}, {"active", true}, {"menuCategories", placed}}});
  d["menuCategories"] = categories;
  d["menuItems"] = items;
  d["modificationGroups"] = groups;
  d["variantGroups"] = variants;
  d["images"] = images;
  d["printers"] = Json::array({{{"id", "p-1"}, {"name", "Kitchen"}}});
  d["branches"] = Json::array({{{"id", "b-1"}, {"companyID", "c-1"}}});
  return d.dump();
}

// storeText builds the text anew on each call; this builds it once per program and hands out a
// reference that stays valid until exit.
inline const std::string& largeStoreText() {
  static const std::string t = storeText();
  return t;
}

}  // namespace kelth::bench
