/*
 * Checks the store's whole data set as one JSON document, then two users of such records: the
 * image lookup for menu items and the option page record. Data is read with fromJson, inspected,
 * and written again with toJson to check key order, defaults, dropped keys and a stable round
 * trip. A wrong kind at any of the tested depths makes the whole read throw, so no half-filled set
 * comes back. The sets are held by shared pointer and compare by identity, which is why contents
 * are compared through their JSON.
 */
#include <gtest/gtest.h>

#include "records/catalog/data.h"
#include "records/catalog/item_image_utils.h"
#include "records/catalog/option_page_data.h"
#include "standin/sample_store_data.h"

namespace kelth {
namespace {

// Every value of `expected` that is not null is in `actual` (lists element by
// element): what the writer adds for absent fields is null or empty.
void expectContains(const Json& actual, const Json& expected, const std::string& path = "Data") {
  if (expected.is_object()) {
    ASSERT_TRUE(actual.is_object()) << path;
    for (const auto& [key, value] : expected.items()) {
      // A null in the expected data is skipped before the lookup, so the writer may leave that key
      // out or give it a default.
      if (value.is_null()) continue;
      // This check must come before the access below, because operator[] on a const JSON object
      // has undefined behaviour for a missing key. A failed ASSERT leaves only the current call,
      // so the caller goes on with its other keys.
      ASSERT_TRUE(actual.contains(key)) << path << "." << key;
      expectContains(actual[key], value, path + "." + key);
    }
  } else if (expected.is_array()) {
    ASSERT_TRUE(actual.is_array()) << path;
    // Equal sizes keep the index within both lists. The path grows with each level, for example
    // Data.menus[0].id, and names the spot that differs.
    ASSERT_EQ(actual.size(), expected.size()) << path;
    for (size_t i = 0; i < expected.size(); ++i)
      expectContains(actual[i], expected[i], path + "[" + std::to_string(i) + "]");
  } else {
    EXPECT_EQ(actual, expected) << path;
  }
}

TEST(Data, EmptyObjectWrites36EmptyListsAnd19NullsInOrder) {
  auto data = fromJson<DataPtr>(Json::object());
  // menus can be absent as a whole, while menuItems is a plain list that is merely empty. That is
  // why menus counts among the nulls below and not among the lists.
  EXPECT_FALSE(data->menus);
  EXPECT_TRUE(data->menuItems.empty());
  EXPECT_FALSE(data->company);
  EXPECT_FALSE(data->isRewardCompany);
  EXPECT_FALSE(data->googleMapKey);

  const Json written = toJson(data);
  const std::vector<std::string> order = {
      "menus", "menuCategories", "menuItems", "modificationGroups", "variantGroups", "salesCategories",
      "specialRequestPrefixes", "staffTypes", "staffs", "shifts", "compositions", "inventoryItems",
      "posDisplaySetting", "posOtherSetting", "posHomeSetting", "posDeliverySetting", "tipsSetting",
      "printerSetting", "selfOrderSetting", "tableOrderSetting", "surchargeSetting", "discountSetting",
      "clockInOutSettings", "virtualReceipts", "salesReceipt", "packerReceipt", "kitchenReceipt", "labelFormat",
      "closeOutReportSetting", "voidReasons", "payoutCategories", "paymentTypes", "paymentTypesBranch",
      "paymentTypesCustom", "orderTypes", "images", "company", "branches", "promotions", "taxes", "taxSection",
      "printers", "shiftSlots", "certificates", "floorSections", "floorSectionTableTypes",
      "surchargeSuggestionSettingSurcharge", "surchargeSuggestionSettingDiscount", "kelthOnlineOrderSettings",
      "deliverectSetting", "onlineOrderSettings", "isRewardCompany", "isOnlineOrderBranch", "googleMapKey",
      "deleteItemReasons"};
  ASSERT_EQ(written.size(), 55u);
  std::vector<std::string> keys;
  int lists = 0, nulls = 0;
  for (const auto& [key, value] : written.items()) {
    keys.push_back(key);
    if (value.is_array() && value.empty()) ++lists;
    if (value.is_null()) ++nulls;
  }
  EXPECT_EQ(keys, order);
  // 36 empty lists and 19 nulls add up to the 55 keys, so no key has another kind of default.
  EXPECT_EQ(lists, 36);
  EXPECT_EQ(nulls, 19);
  EXPECT_TRUE(written["menus"].is_null());
}

TEST(Data, MenusNullIsNoneWhileEmptyListIsKept) {
  EXPECT_FALSE(fromJson<DataPtr>(Json::parse(R"({"menus":null})"))->menus);
  auto data = fromJson<DataPtr>(Json::parse(R"({"menus":[]})"));
  // Without this check the next line would dereference an empty value if [] were read as none.
  ASSERT_TRUE(data->menus);
  EXPECT_TRUE(data->menus->empty());
  EXPECT_EQ(toJson(data)["menus"], Json::array());
}

TEST(Data, AnyWrongKindFailsTheWholeRead) {
  const char* bad[] = {
      R"({"taxes":[{"id":1},5]})",
      R"({"taxes":{"id":1}})",
      R"({"menuItems":[null]})",
      R"({"isRewardCompany":1})",
      R"({"googleMapKey":7})",
      R"({"company":"c-1"})",
      R"({"floorSections":[{"tableList":[{"seatTime":"not a time"}]}]})",
      R"({"menus":[{"menuCategories":[{"items":[{"menuItemId":"7"}]}]}]})",
  };
  // The samples put the wrong value at different depths, from a top-level flag to a menuItemId
  // given as text inside menus, categories and items. The valid tax before the 5 does not save the
  // first read.
  for (const char* json : bad) EXPECT_THROW(fromJson<DataPtr>(Json::parse(json)), RecordReadError) << json;
  EXPECT_EQ(fromJson<DataPtr>(Json::parse(R"({"isRewardCompany":false})"))->isRewardCompany, false);
}

TEST(Data, UnknownKeysAreDroppedAndNotWrittenBack) {
  // menuItem is one letter short of the real key menuItems, so it is dropped like any unknown key
  // and raises no error.
  auto data = fromJson<DataPtr>(Json::parse(R"({"googleMapKey":"k","futureThing":[1,2],"menuItem":[]})"));
  const Json written = toJson(data);
  EXPECT_EQ(written.size(), 55u);
  EXPECT_FALSE(written.contains("futureThing"));
  EXPECT_FALSE(written.contains("menuItem"));
  EXPECT_EQ(written["googleMapKey"], "k");
}

TEST(Data, SampleStoreDataRoundTripsUnchanged) {
  const Json sample = standin::sampleStoreData();
  auto data = fromJson<DataPtr>(sample);
  const Json written = toJson(data);
  // This first check is one-sided, since the writer adds keys that the sample may not have. The
  // second read starts from the written form, where nothing is left to add, so there the texts
  // must match exactly.
  expectContains(written, sample);
  // Read back, the set writes exactly the same again.
  EXPECT_EQ(toJson(fromJson<DataPtr>(written)).dump(), written.dump());
  ASSERT_TRUE(data->menus);
  EXPECT_EQ(data->menus->size(), 3u);
  EXPECT_EQ(data->floorSections.size(), 3u);
  EXPECT_NE(fromJson<DataPtr>(sample), data);  // compared by identity
}

TEST(Data, MapKeyIsMaskedInTheTextForm) {
  auto data = fromJson<DataPtr>(Json::parse(R"({"googleMapKey":"AIza-map-secret"})"));
  // Masking belongs to the text form only: the record keeps the key, and toJson writes it in full,
  // as the unknown-keys test shows with k.
  const std::string text = toText(data);
  EXPECT_EQ(text.find("AIza-map-secret"), std::string::npos);
  EXPECT_NE(text.find("googleMapKey: ***"), std::string::npos);
  EXPECT_EQ(data->googleMapKey, "AIza-map-secret");  // kept as it came
}

TEST(ItemImageUtils, ImageUrlThroughTheItemsImageId) {
  EXPECT_EQ(ItemImageUtils::getMenuItemImageUrl(nullptr, 1), "");
  // Item 1 and image 10 each appear twice, and the first match wins both times: item 1 leads to
  // image 10 and so to a/b.png. The later item 1 points to image 11, which has no record.
  auto data = fromJson<DataPtr>(Json::parse(R"({
      "menuItems":[{"id":1,"imageID":10},{"id":2,"imageID":11},{"id":3},{"id":4,"imageID":12},{"id":1,"imageID":11}],
      "images":[{"id":10,"imageUrl":"a/b.png"},{"id":12,"imageUrl":null},{"id":10,"imageUrl":"later.png"}]})"));
  EXPECT_EQ(ItemImageUtils::getMenuItemImageUrl(data.get(), 1), "a/b.png");
  EXPECT_EQ(ItemImageUtils::getMenuItemImageUrl(data.get(), 2), "");  // image record missing
  EXPECT_EQ(ItemImageUtils::getMenuItemImageUrl(data.get(), 3), "");  // no image id
  EXPECT_EQ(ItemImageUtils::getMenuItemImageUrl(data.get(), 4), "");  // image without URL
  EXPECT_EQ(ItemImageUtils::getMenuItemImageUrl(data.get(), 9), "");  // no such item
}

TEST(OptionPageData, WritesEveryKeyAndComparesTheSameRecords) {
  auto item = std::make_shared<MenuItem>();
  item->id = 7;
  auto group = std::make_shared<ModifierGroup>();
  group->id = 3;
  OptionPageData page;
  page.menuItem = item;
  page.modifierGroup = group;
  const Json written = toJson(page);
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"menuItem", "isVariant", "variantGroup", "priceList", "modifierGroup"}));
  EXPECT_TRUE(written["variantGroup"].is_null());
  EXPECT_TRUE(written["priceList"].is_null());
  EXPECT_EQ(written["menuItem"]["id"], 7);
  EXPECT_EQ(written["modifierGroup"]["id"], 3);

  auto prices = std::vector<MenuMenuItemPricePtr>{std::make_shared<MenuMenuItemPrice>()};
  auto variants = std::make_shared<VariantGroup>();
  // Both pages hold the same price record, so they are equal and hash alike. Page c has a price
  // with the same contents but in a new object, which is enough to make it differ.
  OptionPageData a{item, true, variants, prices, nullptr};
  OptionPageData b{item, true, variants, prices, nullptr};
  EXPECT_EQ(a, b);
  EXPECT_EQ(recordHash(a), recordHash(b));
  OptionPageData c{item, true, variants, std::vector<MenuMenuItemPricePtr>{std::make_shared<MenuMenuItemPrice>()},
                   nullptr};
  EXPECT_NE(a, c);  // a price list of other price records
  EXPECT_NE(a, page);
  EXPECT_EQ(toJson(a)["priceList"].size(), 1u);
}

}  // namespace
}  // namespace kelth
