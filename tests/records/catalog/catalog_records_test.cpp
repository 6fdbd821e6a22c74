/*
 * Checks how catalogue records read from JSON, write back, compare and copy, and the small rules
 * built on them, such as item names, selection limits and discount labels. The usual path sends a
 * short JSON text through fromJson or fromJsonText, then looks at the record or at what toJson
 * makes of it. Starting from an empty object shows which absent fields come out as null and which
 * as 0, false, an empty text or an empty list. The tests share helpers but no state, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include "records/catalog/composition.h"
#include "records/catalog/discount_surcharge.h"
#include "records/catalog/menu.h"
#include "records/catalog/special_request_prefix.h"
#include "records/catalog/suggestion.h"

namespace kelth {
namespace {

// Iterating a JSON object visits its values, and nested ones are not entered:
// {"a":null,"b":{"c":null}} counts 1. Paired with size(), the count shows how many fields have a
// default other than null.
size_t nullCount(const Json& j) {
  size_t n = 0;
  for (const auto& v : j) n += v.is_null() ? 1 : 0;
  return n;
}

TEST(CatalogRecords, EmptyObjectsWriteEveryKeyWithTheirOwnAbsentValues) {
  const Json tax = toJson(fromJson<Tax>(Json::object()));
  // 14 keys with 13 nulls leave one other value, the empty list checked below. A field added to
  // the written form changes these numbers, so they have to move with it.
  EXPECT_EQ(tax.size(), 14u);
  EXPECT_EQ(nullCount(tax), 13u);
  EXPECT_EQ(tax["excludedOrderTypes"], Json::array());

  const Json group = toJson(fromJson<ModifierGroupPtr>(Json::object()));
  EXPECT_EQ(group.size(), 19u);
  EXPECT_EQ(group["id"], 0);
  EXPECT_EQ(nullCount(group), 16u);

  EXPECT_TRUE(toJson(fromJson<VariantGroupPtr>(Json::object()))["id"].is_null());
  EXPECT_EQ(toJson(fromJson<VariantItemPtr>(Json::object()))["id"], 0);
  EXPECT_EQ(fromJson<ModifierItem>(Json::object()).isSelfOrder, false);

  const Json prefix = toJson(fromJson<SpecialRequestPrefix>(Json::object()));
  EXPECT_EQ(prefix.size(), 7u);
  EXPECT_EQ(nullCount(prefix), 6u);

  const Json promotion = toJson(fromJson<Promotion>(Json::object()));
  EXPECT_EQ(promotion.size(), 16u);
  EXPECT_EQ(nullCount(promotion), 12u);

  const Json section = toJson(fromJson<ComboSectionPtr>(Json::object()));
  EXPECT_EQ(section.size(), 10u);
  EXPECT_EQ(nullCount(section), 9u);

  const Json inventory = toJson(fromJson<InventoryItem>(Json::object()));
  EXPECT_EQ(inventory.size(), 14u);
  EXPECT_EQ(nullCount(inventory), 13u);

  // The whole text is compared, so the key order and the spelling iD2 are fixed along with the
  // nulls.
  EXPECT_EQ(toJsonText(fromJsonText<Suggestion>(R"({"iD2":7})")),
            R"({"iD2":7,"branchID":null,"companyID":null,"amt1":null,"amt2":null,"amt3":null,"amt4":null,)"
            R"("amt5":null,"perc1":null,"perc2":null,"perc3":null,"perc4":null,"perc5":null,"isDiscount":null})");
  EXPECT_FALSE(fromJsonText<Suggestion>(R"({"id":7})").id2);
}

// The default depends on the record: names of items, groups and variants fall back to language 0,
// while names of menus, categories, prefixes, promotions and compositions keep null. One shared
// default would break one of the two sets.
TEST(CatalogRecords, LanguageIdReadsZeroOnlyWhereItsRecordSaysSo) {
  EXPECT_EQ(toJson(fromJson<MenuItemName>(Json::object()))["languageID"], 0);
  EXPECT_EQ(toJson(fromJson<MenuItemName>(Json::object()))["localName"], "");
  EXPECT_EQ(toJson(fromJson<ModifierGroupName>(Json::object()))["languageID"], 0);
  EXPECT_EQ(toJson(fromJson<ModifierItemName>(Json::object()))["languageID"], 0);
  EXPECT_EQ(toJson(fromJson<VariantGroupName>(Json::object()))["languageID"], 0);
  EXPECT_EQ(toJson(fromJson<VariantItemName>(Json::object()))["languageID"], 0);
  EXPECT_TRUE(toJson(fromJson<MenuName>(Json::object()))["languageID"].is_null());
  EXPECT_TRUE(toJson(fromJson<MenuCategoryName>(Json::object()))["languageID"].is_null());
  EXPECT_TRUE(toJson(fromJson<SpecialRequestPrefixName>(Json::object()))["languageID"].is_null());
  EXPECT_TRUE(toJson(fromJson<PromotionName>(Json::object()))["languageID"].is_null());
  EXPECT_TRUE(toJson(fromJson<CompositionName>(Json::object()))["languageID"].is_null());
}

TEST(CatalogRecords, NumbersAndKeySpellings) {
  // A whole number is accepted for a floating field, and an integer field cuts 2.9 to 2 instead of
  // rounding to 3. A null list reads as an empty one.
  auto tax = fromJsonText<Tax>(R"({"rate":8,"orderIndex":2.9,"excludedOrderTypes":null})");
  EXPECT_EQ(tax.rate, 8.0);
  EXPECT_EQ(tax.orderIndex, 2);
  EXPECT_TRUE(tax.excludedOrderTypes.empty());
  EXPECT_EQ(fromJsonText<ModifierGroupPtr>(R"({"minSelections":2.9,"id":7.0})")->minSelections, 2);
  EXPECT_EQ(fromJsonText<ComboSectionPtr>(R"({"minSelections":2.7})")->minSelections, 2);
  EXPECT_EQ(fromJsonText<PromotionName>(R"({"languageID":2.0})").languageID, 2);
  // Each record keeps its own spelling; the other one is not read.
  EXPECT_FALSE(fromJsonText<SpecialRequestPrefix>(R"({"branchId":"b"})").branchID);
  EXPECT_FALSE(fromJsonText<Composition>(R"({"companyID":"c"})").companyId);
  EXPECT_EQ(fromJsonText<InventoryItem>(R"({"companyID":"c"})").companyID, "c");
  EXPECT_EQ(fromJsonText<ComboSectionPtr>(R"({"$id":"12"})")->serverId, "12");
}

TEST(CatalogRecords, ValueListsCompareElementByElement) {
  const char* text = R"({"id":1,"excludedOrderTypes":[{"taxId":1,"orderTypeId":2}]})";
  auto a = fromJsonText<Tax>(text);
  auto b = fromJsonText<Tax>(text);
  EXPECT_EQ(a, b);
  EXPECT_EQ(recordHash(a), recordHash(b));
  // Changing one member of one list element must be enough to break equality; comparing list
  // lengths alone would miss it.
  b.excludedOrderTypes[0].orderTypeId = 3;
  EXPECT_FALSE(a == b);

  const char* component = R"({"id":1,"inventoryItem":{"id":3,"costPriceList":[{"id":4,"stockUnitCost":1}]}})";
  EXPECT_EQ(fromJsonText<Component>(component), fromJsonText<Component>(component));
}

TEST(CatalogRecords, MenuItemFromNothingHasItsFixedDefaults) {
  const Json empty = toJson(fromJson<MenuItemPtr>(Json::object()));
  ASSERT_EQ(empty.size(), 43u);
  EXPECT_EQ(empty["isOpenItem"], false);
  EXPECT_EQ(empty["askForQuantity"], false);
  size_t lists = 0;
  for (const auto& v : empty) lists += v.is_array() ? 1 : 0;
  EXPECT_EQ(lists, 8u);  // every list field of the item reads and writes as []
  // 43 keys less two false flags and eight lists leave 33 nulls, so no further default can appear
  // unnoticed.
  EXPECT_EQ(nullCount(empty), 43u - 2u - 8u);
  // An item made in code must write the same as one read from {}, which ties the member defaults
  // to the reader's.
  EXPECT_EQ(toJson(std::make_shared<MenuItem>()), empty);
}

TEST(CatalogRecords, MenuItemNames) {
  // Language 1 appears twice to show that its first entry wins, language 2 has no shortName, and
  // language 3 has an empty one.
  auto item = fromJsonText<MenuItemPtr>(
      R"({"nameList":[{"languageID":2,"localName":"Hamburguesa"},{"languageID":1,"localName":"Burger","shortName":"Bgr"},)"
      R"({"languageID":1,"localName":"Second"},{"languageID":3,"localName":"Long","shortName":""}]})");
  auto lang = [](std::int64_t id) { return PrinterLanguage{std::nullopt, id, std::nullopt}; };
  EXPECT_EQ(item->getName(lang(1), false), "Burger");
  EXPECT_EQ(item->getName(lang(1), true), "Bgr");
  EXPECT_EQ(item->getName(lang(2), true), "Hamburguesa");
  // An empty shortName counts as given, so there is no fallback to Long; only a missing one falls
  // back to localName, as for language 2.
  EXPECT_EQ(item->getName(lang(3), true), "");
  EXPECT_EQ(item->getName(lang(4), false), "Misc Item");
  EXPECT_EQ(MenuItem{}.getName(lang(1), false), "Misc Item");

  // The match uses the first entry in language 1 and respects case, so Second fails although it is
  // stored under that language too. An item without names does not match even an empty text.
  EXPECT_TRUE(item->hasMatchingEnglishName("Burger"));
  EXPECT_FALSE(item->hasMatchingEnglishName("burger"));
  EXPECT_FALSE(item->hasMatchingEnglishName("Second"));
  EXPECT_FALSE(MenuItem{}.hasMatchingEnglishName(""));
}

// The first entry in language 1 decides, so No onion before Onion gives N. If there is no such
// entry, or its name is empty or missing, the result is an empty text.
TEST(CatalogRecords, ModifierFirstCharacter) {
  struct Case {
    const char* names;
    const char* first;
  };
  for (auto c : {Case{R"([{"languageID":2,"localName":"Salsa"},{"languageID":3,"localName":"Sauce"}])", ""},
                 Case{R"([{"languageID":1,"localName":"extra cheese"}])", "e"},
                 Case{R"([{"languageID":1,"localName":"No onion"},{"languageID":1,"localName":"Onion"}])", "N"},
                 Case{R"([{"languageID":1,"localName":""}])", ""},
                 Case{R"([{"languageID":1}])", ""},
                 Case{R"([{"languageID":1,"localName":"\u00c9clair"}])", "\u00c9"}}) {
    auto item = fromJson<ModifierItem>(Json{{"nameList", Json::parse(c.names)}});
    EXPECT_EQ(item.getNameFirstChar(), c.first) << c.names;
  }
}

TEST(CatalogRecords, ModifierGroupLimitsAndKinds) {
  struct Case {
    std::optional<std::int64_t> min, max;
    std::int64_t total;
    bool ok;
  };
  // A maximum of 0 sets no upper limit: 0 and 0 accept a total of 9, while 1 and 0 reject 0 but
  // accept 1. A maximum of 2 is inclusive, so 2 passes and 3 fails. Missing limits do not restrict
  // the total.
  for (auto c : {Case{0, 0, 0, true}, Case{0, 0, 9, true}, Case{1, 0, 0, false}, Case{1, 0, 1, true},
                 Case{0, 2, 2, true}, Case{0, 2, 3, false}, Case{std::nullopt, std::nullopt, 5, true},
                 Case{-1, -1, 0, true}}) {
    ModifierGroup g;
    g.minSelections = c.min;
    g.maxSelections = c.max;
    EXPECT_EQ(g.withinSelectionLimits(c.total), c.ok) << c.min.value_or(-9) << " " << c.max.value_or(-9);
  }
  EXPECT_FALSE(fromJsonText<ModifierGroupPtr>(R"({"type":"2"})")->isSpecialRequestGroup());
  EXPECT_TRUE(fromJsonText<ModifierGroupPtr>(R"({"type":"2","isActive":true})")->isSpecialRequestGroup());
  EXPECT_FALSE(fromJsonText<ModifierGroupPtr>(R"({"type":"1","isActive":true})")->isSpecialRequestGroup());
}

// Items linked through their combo items, each to the next: a chain or a
// lattice of `count` items, `links` combo items per item.
std::vector<MenuItemPtr> linkedItems(int count, int links) {
  std::vector<MenuItemPtr> items;
  // The items are all made first because the second loop points each one at its successor, which
  // must already exist.
  for (int i = 0; i < count; ++i) {
    items.push_back(std::make_shared<MenuItem>());
    items.back()->id = i;
  }
  for (int i = 0; i + 1 < count; ++i) {
    auto section = std::make_shared<ComboSection>();
    for (int k = 0; k < links; ++k) {
      auto combo = std::make_shared<ComboItem>();
      combo->menuItemId = i + 1;
      combo->menuItem = items[static_cast<std::size_t>(i + 1)];
      section->items.push_back(combo);
    }
    items[static_cast<std::size_t>(i)]->comboSections = {section};
  }
  return items;
}

// A linked item is written in full once; the links inside it are written as
// null, so a long chain or a lattice of links writes in bounded size.
TEST(CatalogRecords, ALinkedComboItemIsWrittenWithoutFollowingItsOwnLinks) {
  const auto chain = linkedItems(3000, 1);
  const Json first = toJson(chain.front());
  // Item 0 writes item 1 in full, but inside item 1 the combo item keeps only menuItemId 2 and a
  // null menuItem. The id is what remains to identify the next item.
  const Json& linked = first["comboSections"][0]["items"][0]["menuItem"];
  EXPECT_EQ(linked["id"], 1);
  EXPECT_EQ(linked["comboSections"][0]["items"][0]["menuItemId"], 2);
  EXPECT_TRUE(linked["comboSections"][0]["items"][0]["menuItem"].is_null());
  EXPECT_LT(toText(*chain.front()).size(), 20'000u);

  // Both combo items of a section point to the same next item, so paths double at each step.
  // Following them all would write the last of the 40 items 2^39 times.
  const auto lattice = linkedItems(40, 2);
  EXPECT_LT(toJsonText(lattice.front()).size(), 20'000u);
  EXPECT_LT(toJsonText(lattice).size(), 40u * 20'000u);
}

TEST(CatalogRecords, ComboItemPricesAreEmptyWhenReadButNoneWhenMade) {
  // A combo item made in code has no price list, while reading gives an empty one whether the key
  // is missing or null. The two therefore write different JSON.
  EXPECT_TRUE(toJson(ComboItem{})["prices"].is_null());
  EXPECT_EQ(toJson(fromJson<ComboItemPtr>(Json::object()))["prices"], Json::array());
  EXPECT_EQ(toJson(fromJsonText<ComboItemPtr>(R"({"prices":null})"))["prices"], Json::array());
  auto item = fromJsonText<ComboItemPtr>(R"({"menuItem":{}})");
  ASSERT_TRUE(item->menuItem);
  EXPECT_FALSE(item->menuItem->id);
  EXPECT_THROW(fromJsonText<ComboItemPtr>(R"({"prices":[1]})"), RecordReadError);
}

TEST(CatalogRecords, ComboPriceTurnsIntoAMenuPriceThroughItsJson) {
  auto combo = fromJsonText<ComboItemPrice>(
      R"({"menuItemId":3,"sectionId":"s","variantName":"L","variantId":9,"price":1.5,"orderIndex":2,"enabled":true})");
  // The conversion works through key names the two records have in common, since the JSON written
  // by one is read by the other. Renaming a key on one side would silently leave that field unset.
  auto price = fromJson<MenuMenuItemPricePtr>(toJson(combo));
  EXPECT_EQ(price->menuItemId, 3);
  EXPECT_EQ(price->variantId, 9);
  EXPECT_EQ(price->price, 1.5);
  EXPECT_EQ(price->enabled, true);
  EXPECT_FALSE(price->menuId);
  EXPECT_FALSE(price->isActived);
}

TEST(CatalogRecords, MenusLinkSharedRecordsThatPagesChangeInPlace) {
  auto menu = fromJsonText<MenuPtr>(
      R"({"id":1,"menuCategories":[{"menuCategoryID":5,"items":[{"menuItemId":2,"orderIndex":2},)"
      R"({"menuItemId":3,"orderIndex":1}]}]})");
  auto& items = menu->menuCategories[0]->items;
  EXPECT_TRUE(toJson(items[0])["menuItem"].is_null());
  auto held = items[0];
  std::sort(items.begin(), items.end(), [](auto& a, auto& b) { return a->orderIndex < b->orderIndex; });
  EXPECT_EQ(menu->menuCategories[0]->items[1], held);  // the same object, moved
  // The change is made through held but read from the menu. That works because the list holds
  // shared pointers; records stored by value would leave the menu without the item.
  held->menuItem = std::make_shared<MenuItem>();
  held->menuItem->id = 2;
  EXPECT_EQ(toJson(menu)["menuCategories"][0]["items"][1]["menuItem"]["id"], 2);

  auto category = fromJsonText<MenuCategory>(R"({"id":5})");
  EXPECT_FALSE(category.showOnSalesReceipt);
  EXPECT_EQ(toJson(category)["showOnSalesReceipt"], false);
}

TEST(CatalogRecords, PromotionsKeepTheirZoneAndNestRecursively) {
  // A time without a zone is written back without one, and a trailing Z is kept. The fraction has
  // three digits here and six where the input carries microseconds.
  auto local = fromJsonText<Promotion>(R"({"startDate":"2024-03-01T08:30:00"})");
  EXPECT_EQ(toJson(local)["startDate"], "2024-03-01T08:30:00.000");
  auto utc = fromJsonText<Promotion>(R"({"startDate":"2024-03-01T08:30:00.000123Z"})");
  EXPECT_EQ(toJson(utc)["startDate"], "2024-03-01T08:30:00.000123Z");
  EXPECT_THROW(fromJsonText<Promotion>(R"({"startDate":20240301})"), RecordReadError);
  EXPECT_THROW(fromJsonText<Promotion>(R"({"startDate":"soon"})"), RecordReadError);

  // The sample nests promotion, item link, promotion, category link and promotion, and also leads
  // back through the linked item's promotionList. Unlike combo item links, this nesting is written
  // to its full depth.
  const char* nested =
      R"({"id":1,"menuItems":[{"promotionID":1,"menuItemID":2,"promotion":{"id":1,"menuCategories":[)"
      R"({"promotion":{"id":1,"description":"deep"}}]},"menuItem":{"id":2,"promotionList":[{"promotionID":1,)"
      R"("promotion":{"id":1,"pValue":10}}]}}]})";
  auto p = fromJsonText<Promotion>(nested);
  const auto& link = p.menuItems.at(0);
  ASSERT_TRUE(link.promotion);
  EXPECT_EQ(link.promotion->menuCategories.at(0).promotion->description, "deep");
  EXPECT_EQ(link.menuItem->promotionList.at(0).promotion->pValue, 10.0);
  EXPECT_EQ(fromJson<Promotion>(toJson(p)).menuItems[0].promotion->menuCategories[0].promotion->description,
            "deep");

  // A copy is deep: changing it leaves the original alone.
  Promotion copy = p;
  // A copy that shared the linked promotion would show 9 in p as well.
  copy.menuItems[0].promotion->id = 9;
  EXPECT_EQ(p.menuItems[0].promotion->id, 1);

  // Promotion item links and item promotion links share one form.
  const Json link1 = toJson(fromJsonText<PromotionMenuItem>(R"({"promotionID":1})"));
  const Json link2 = toJson(fromJsonText<MenuItemPromotion>(R"({"promotionID":1})"));
  // Comparing the dumped texts makes key order count too.
  EXPECT_EQ(link1.dump(), link2.dump());
}

TEST(DiscountSurcharge, CopyWithReplacesOnlyWhatIsGiven) {
  const DiscountSurcharge v{"amount", 5, "Late Fee"};
  // An empty argument keeps the old value, while 0.0 counts as given, so the rate goes from 5 to
  // 0.
  EXPECT_EQ(v.copyWith({}, 0.0), (DiscountSurcharge{"amount", 0, "Late Fee"}));
  EXPECT_EQ(v.copyWith("percent", {}, "X"), (DiscountSurcharge{"percent", 5, "X"}));
  EXPECT_EQ(v.copyWith(), v);
}

TEST(DiscountSurcharge, EditorValues) {
  auto money = [](double v) { return "$" + formatDouble(v); };
  // Percentages are entered in whole percent and stored as fractions, 15 becoming 0.15, while
  // amounts are stored as entered. The last argument selects the fixed name.
  EXPECT_EQ(DiscountSurcharge::fromEntry(true, 15, "surcharge"),
            (DiscountSurcharge{"percent", 0.15, "Order Surcharge"}));
  EXPECT_EQ(DiscountSurcharge::fromEntry(false, 3.5, "itemDiscount"),
            (DiscountSurcharge{"amount", 3.5, "Item Discount"}));
  EXPECT_EQ(DiscountSurcharge::fromEntry(false, 0, "orderDiscount"),
            (DiscountSurcharge{"amount", 0, "Order Discount"}));

  DiscountSetting lunch;
  lunch.name = "Lunch";
  lunch.rate = 10;
  lunch.rateType = 1;
  EXPECT_EQ(DiscountSurcharge::fromPreset(lunch, money), (DiscountSurcharge{"percent", 0.1, "Lunch (10 %)"}));
  lunch.rate = 12.9;
  EXPECT_EQ(DiscountSurcharge::fromPreset(lunch, money).name, "Lunch (12 %)");

  SurchargeSetting fee;
  fee.name = "Fee";
  fee.rate = 5;
  fee.rateType = 2;  // anything but 1 is an amount
  EXPECT_EQ(DiscountSurcharge::fromPreset(fee, money), (DiscountSurcharge{"amount", 5, "Fee ($5.0)"}));
  fee.rateType.reset();
  EXPECT_EQ(DiscountSurcharge::fromPreset(fee, money).type, "amount");

  // The rate keeps the half percent as 0.125; only the label cuts 12.5 to 12.
  EXPECT_EQ(DiscountSurcharge::employeeDiscount(12.5),
            (DiscountSurcharge{"percent", 0.125, "Employee Discount (12 %)"}));
  StaffType manager;
  manager.employeeDiscount = 20;
  EXPECT_EQ(DiscountSurcharge::employeeDiscount(manager),
            (DiscountSurcharge{"percent", 0.2, "Employee Discount (20 %)"}));
  // The raw string needs the delimiter j because its text contains a closing parenthesis followed
  // by a quote, which would end a plain one.
  EXPECT_EQ(toJsonText(DiscountSurcharge{"percent", 0.1, "Lunch (10 %)"}),
            R"j({"type":"percent","rate":0.1,"name":"Lunch (10 %)"})j");
}

}  // namespace
}  // namespace kelth
