/*
 * Checks lookups of catalog names by record ID and language, the shortening of item names, and the
 * labels and widths that depend on a language. The table lookups read one fixture of nested maps
 * and tell apart three outcomes: a stored text, an ID without a text in the asked language, and an
 * ID that is absent. The language cases instead move one settings record or one translations
 * object through several states and read the answer after each change, so a result must follow the
 * latest state.
 */
#include <gtest/gtest.h>

#include "core/translations.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/language_utils.h"

namespace kelth {
namespace {

// The outer key is the record ID and the inner key the language ID, 1 for English and 2 for
// Chinese. The gaps matter: item 2 and modifier 5 have no text in language 2 and group 9 has none
// in language 1, which is what reaches the "Unknown" answers. Filling a gap would break those
// checks.
MenuTables sampleTables() {
  MenuTables t;
  t.menuItemNameList[1] = {{1, "  Beef Noodle Soup "}, {2, " 牛肉面 "}};
  t.menuItemNameList[2] = {{1, "Coke"}};
  t.modifierItemNameList[5] = {{1, " Tofu "}};
  t.variantsNameList[7] = {{1, "Large"}, {2, "大"}};
  t.modifierGroupNameList[9] = {{2, "加料"}};
  SpecialRequestPrefix add;
  add.type = "Add";
  add.enabled = true;
  // The third value is the language that the lookup matches. Two entries share language 1, so "Add
  // it" has to stay ahead of "Later".
  add.nameList = {SpecialRequestPrefixName{std::nullopt, 1, 2, "加", std::nullopt, std::nullopt, std::nullopt},
                  SpecialRequestPrefixName{std::nullopt, 1, 1, "Add it", std::nullopt, std::nullopt, std::nullopt},
                  SpecialRequestPrefixName{std::nullopt, 1, 1, "Later", std::nullopt, std::nullopt, std::nullopt}};
  SpecialRequestPrefix no;
  no.type = "No";
  no.nameList = {SpecialRequestPrefixName{std::nullopt, 2, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
  t.specialRequestPrefixes = {add, no};
  return t;
}

TEST(ItemNameUtil, TableLookupsGiveTheFixedTexts) {
  const MenuTables t = sampleTables();
  using U = ItemNameUtil;
  EXPECT_EQ(U::getItemName(t, 1, 1), "Beef Noodle Soup");  // trimmed
  EXPECT_EQ(U::getItemName(t, 1, 2), "牛肉面");
  EXPECT_EQ(U::getItemName(t, 2, 2), "Unknown Item");  // never the English name
  EXPECT_EQ(U::getItemName(t, 3, 1), "Not found Item");
  EXPECT_EQ(U::getModifierName(t, 5, 1), " Tofu ");  // kept as stored
  EXPECT_EQ(U::getModifierName(t, 5, 2), "Unknown Modifier");
  // An absent ID gives the same "Item" text for modifiers, variants and groups; only the
  // missing-language text names the kind of record.
  EXPECT_EQ(U::getModifierName(t, 6, 1), "Not found Item");
  EXPECT_EQ(U::getVariantName(t, 7, 2), "大");
  EXPECT_EQ(U::getVariantName(t, 7, 3), "Unknown Variant");
  EXPECT_EQ(U::getVariantName(t, 8, 1), "Not found Item");
  EXPECT_EQ(U::getModifierGroupName(t, 9, 2), "加料");
  EXPECT_EQ(U::getModifierGroupName(t, 9, 1), "Unknown Group");
  EXPECT_EQ(U::getModifierGroupName(t, 10, 1), "Not found Item");
}

TEST(ItemNameUtil, PrefixNames) {
  const MenuTables t = sampleTables();
  EXPECT_EQ(ItemNameUtil::getPrefixName(t, "Add", 1), "Add it");  // first entry of the language
  EXPECT_EQ(ItemNameUtil::getPrefixName(t, "Add", 2), "加");
  EXPECT_EQ(ItemNameUtil::getPrefixName(t, "Add", 3), "Add");  // no name in the language: the prefix text
  EXPECT_EQ(ItemNameUtil::getPrefixName(t, "No", 1), "No");    // an entry without a name
  // The prefix type is matched with case, so "add" does not find "Add" and counts as absent.
  EXPECT_EQ(ItemNameUtil::getPrefixName(t, "add", 1), "Not found Item");
  EXPECT_EQ(ItemNameUtil::getPrefixName(t, "Extra", 1), "Not found Item");
  // Before the first load every lookup finds nothing.
  const MenuTables empty;
  EXPECT_FALSE(empty.menus());
  EXPECT_EQ(ItemNameUtil::getPrefixName(empty, "Add", 1), "Not found Item");
  EXPECT_EQ(ItemNameUtil::getItemName(empty, 1, 1), "Not found Item");
}

MenuItemName itemName(std::int64_t language, std::string name) {
  MenuItemName n;
  n.languageID = language;
  n.localName = std::move(name);
  return n;
}

TEST(ItemNameUtil, LanguageChangeAndShortNames) {
  std::vector<VariantGroupName> variantNames(2);
  variantNames[0].languageID = 1;
  variantNames[0].fullName = "Size";
  // This entry matches language 2 but has no full name, so it gives the same fallback as a
  // language with no entry at all.
  variantNames[1].languageID = 2;
  EXPECT_EQ(ItemNameUtil::languageChange(variantNames, 1, true), "Size");
  EXPECT_EQ(ItemNameUtil::languageChange(variantNames, 2, true), "Unknown Item");

  std::vector<MenuCategoryName> categoryNames(2);
  categoryNames[0].languageID = 1;
  categoryNames[0].localName = "Noodles";
  categoryNames[1].languageID = 1;
  categoryNames[1].localName = "Later";
  EXPECT_EQ(ItemNameUtil::languageChange(categoryNames, 1), "Noodles");
  EXPECT_EQ(ItemNameUtil::languageChange(categoryNames, 2), "Unknown Item");

  struct Case {
    std::vector<MenuItemName> names;
    std::int64_t language;
    const char* expected;
  };
  // Language 1 takes the upper-case initials of at most three words, and a double space adds no
  // empty word. Language 2 takes the first three characters, also in upper case. A missing name is
  // shortened like any other text: "Unknown Item" becomes "UNK" in language 2 and "UI" in language
  // 1.
  const Case cases[] = {
      {{itemName(1, "Coke")}, 1, "C"},
      {{itemName(1, "Iced Lemon Tea Large")}, 1, "ILT"},
      {{itemName(1, "beef  noodle")}, 1, "BN"},
      {{itemName(1, "Coke"), itemName(2, "冻柠茶大杯")}, 2, "冻柠茶"},
      {{itemName(2, "es")}, 2, "ES"},
      {{itemName(1, "Coke")}, 2, "UNK"},
      {{}, 1, "UI"},
  };
  for (const auto& c : cases) EXPECT_EQ(ItemNameUtil::getShortName(c.names, c.language), c.expected) << c.expected;
}

TEST(LanguageUtils, SecondLanguageLabel) {
  EXPECT_EQ(LanguageUtils::getSecondLanguage(nullptr), "繁體");
  Data data;
  EXPECT_EQ(LanguageUtils::getSecondLanguage(&data), "繁體");
  // The setting now exists without a second language, which still gives the default label. It must
  // be created before the loop below writes through it.
  data.posDisplaySetting.emplace();
  EXPECT_EQ(LanguageUtils::getSecondLanguage(&data), "繁體");
  const std::pair<const char*, const char*> labels[] = {
      {"zh-Hans", "简体"}, {"es-MX", "Español"}, {"zh-Hant", "繁體"}, {"fr", "繁體"}};
  for (const auto& [language, label] : labels) {
    data.posDisplaySetting->secondLanguage = language;
    EXPECT_EQ(LanguageUtils::getSecondLanguage(&data), label) << language;
  }
}

TEST(LanguageUtils, CodeAndTabletHeaderWidthFollowTheLoadedTranslations) {
  Translations translations;
  // Each row holds the language to load, the expected code and the unscaled width. A code is cut
  // at an underscore, so "en_US" gives "en", but a hyphenated one stays whole. With the factor
  // 0.5, Spanish gives 230 and the others 150.
  const std::tuple<const char*, const char*, double> cases[] = {
      {"en_US", "en", 300}, {"zh_CH", "zh", 300}, {"zh-Hans", "zh-Hans", 300},
      {"zh-Hant", "zh-Hant", 300}, {"es-MX", "es-MX", 460}};
  for (const auto& [language, code, width] : cases) {
    ASSERT_TRUE(translations.load(language)) << language;
    EXPECT_EQ(LanguageUtils::getCurrentLanguageCode(translations), code);
    EXPECT_DOUBLE_EQ(LanguageUtils::getTabletHeaderButtonWidth(translations, 0.5), width * 0.5);
  }
}

}  // namespace
}  // namespace kelth
