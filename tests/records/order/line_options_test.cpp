/*
 * Checks the records that hang below an order line: combo items, modifiers and special requests.
 * After the JSON contracts, the tests parse a short JSON text or fill a record by hand, then
 * compare its read defaults or the text a method derives from it. Item, variant, modifier and
 * prefix names come from a FixtureLookup filled by names(), so the ids in the JSON must match the
 * ids there, and an id left out on purpose yields "Not found Item". Expected amounts go through
 * the same currency formatter as the code under test, so the cases fix where a price appears and
 * how large it is, not how money looks.
 */
#include <gtest/gtest.h>

#include "core/math_utils.h"
#include "records/order/order_combo_detail.h"
#include "records/order/order_modifier_detail.h"
#include "records/order/order_special_request.h"
#include "support/record_contract.h"
#include "tests/records/order/order_lookup_fixture.h"

namespace kelth {
namespace {

using testing::FixtureLookup;
using testing::groupLink;
using testing::Limits;

// The two request types spell their keys differently: one has orderDetailsID and totalAmount, the
// other modifierID and totalAmt. A sample for one can't be reused for the other, and the modifier
// sample nests the second form.
KELTH_RECORD_CONTRACT(
    OrderSpecialRequest,
    R"({"orderDetailsID":"L1","id":"r1","name":"Add Onion","quantity":2,"totalAmount":1.0,)"
    R"("price":0.5,"prefix":"Add","requestID":40,"displayName":"Add Onion"})")
KELTH_RECORD_CONTRACT(
    OrderModifierSpecialRequest,
    R"({"modifierID":9,"id":"r2","name":"No Salt","quantity":1,"totalAmt":0.0,)"
    R"("price":0.0,"prefix":"No","requestID":41,"displayName":"No Salt"})")
KELTH_RECORD_CONTRACT(
    OrderModifierDetail,
    R"({"id":"m1","name":"Cheese","detailsID":"L1","modifierItemID":30,"modifierGroupID":3,)"
    R"("menuItemQty":1,"quantity":2,"subtotalAmount":1.0,"totalAmount":1.08,"orderIndex":0,)"
    R"("specialRequestList":[{"modifierID":9,"id":"r2","name":null,"quantity":1,"totalAmt":null,)"
    R"("price":0.0,"prefix":"No","requestID":41,"displayName":null}],"displayName":"Cheese x2"})")
KELTH_RECORD_CONTRACT(
    OrderComboDetail,
    R"({"id":"c1","menuItemID":20,"orderDetailsID":"L1","comboSectionID":"S1","orderType":"stay",)"
    R"("seat":1,"addedBy":5,"canceledBy":6,"modifiedBy":7,"deletedReason":"wrong","priceOverride":2.5,)"
    R"("itemCost":1.0,"isOpenItem":false,"addedTime":"2024-01-02T03:04:05.000Z","taxAmt":0.2,)"
    R"("totalDiscountAmt":0.0,"isCakeOrder":false,"isUsingDesignFee":false,"designFee":0.0,)"
    R"("menuGroupId":4,"weight":1.5,"sendStatus":"sent","deletedBy":"Ann",)"
    R"("taxList":[{"taxID":1,"name":"VAT","taxRate":8.0,"amount":0.2,"inclusiveTax":false}],)"
    R"("modifierList":[],"specialRequestList":[],"isNotOriginalOrderType":false,"quantity":2,)"
    R"("price":1.5,"note":"no salt","notePrice":0.5,"subtotalAmount":6.0,"totalAmount":6.5,)"
    R"("orderIndex":1,"breakLine":false,"menuItemName":"Fries","menuCategoryId":8,)"
    R"("menuCategoryName":"Sides","salesCategoryId":9,"salesCategoryName":"Food","variantID":2,)"
    R"("variantName":"Large","displayName":"Fries Large"})")

std::string money(double v) { return MathUtils::currencyFormat(v); }

// Each table maps an id to its texts by language id, here 1 and 2. Item 21 and modifier 30 have
// language 1 only. Ids 0, 31, 98 and 99 are used by the tests but have no entry, which is what
// makes the "Not found Item" cases work, so don't add them here.
FixtureLookup names() {
  FixtureLookup l;
  l.items = {{20, {{1, "Fries"}, {2, "Patatas"}}}, {21, {{1, "Salmon"}}}, {22, {{1, "Combo"}}}};
  l.variants = {{2, {{1, "Large"}, {2, "Grande"}}}};
  l.modifiers = {{30, {{1, "Cheese"}}}, {40, {{1, "Onion"}, {2, "Cebolla"}}}};
  l.groups = {{3, {{1, "Sauces"}}}, {4, {{1, "Sides"}}}};
  // The prefixes are an ordered list, not a map: "Add" appears twice so that a test can show the
  // first entry is used and "Second add" is not.
  l.prefixes = {{"Add", {{1, "Add"}, {2, "Con"}}}, {"Add", {{1, "Second add"}}}};
  return l;
}

// taxList is an optional list, so "none" and "empty" are different values. Reading turns both a
// missing key and an explicit null into an empty list, which is written as []. A record built in
// code starts with none, which is written as null, and so the two records don't compare equal.
TEST(OrderComboDetail, TaxListIsEmptyWhenReadButNoneWhenBuilt) {
  auto read = fromJson<OrderComboDetail>(Json::object());
  ASSERT_TRUE(read.taxList);
  EXPECT_TRUE(read.taxList->empty());
  EXPECT_EQ(read.menuItemID, 0);
  EXPECT_EQ(read.quantity, 0);
  EXPECT_EQ(read.price, 0.0);
  EXPECT_FALSE(read.note);
  Json written = toJson(read);
  // Every key is written even when nothing was read, so this count equals the keys of the contract
  // sample above and has to change together with the record's fields.
  EXPECT_EQ(written.size(), 43u);
  EXPECT_EQ(written["taxList"], Json::array());
  EXPECT_EQ(fromJsonText<OrderComboDetail>(R"({"taxList":null})").taxList, std::vector<OrderTax>{});

  OrderComboDetail built;
  EXPECT_FALSE(built.taxList);
  EXPECT_TRUE(toJson(built)["taxList"].is_null());
  EXPECT_FALSE(built == read);
}

// The field orderDetailsID is stored under the JSON key detailsID, while the text form prints the
// field name. An orderDetailsID key in the input is ignored, even when detailsID is absent, so the
// field then stays none.
TEST(OrderModifierDetail, LineIdTravelsAsDetailsId) {
  auto m = fromJsonText<OrderModifierDetail>(R"({"detailsID":"L7","orderDetailsID":"ignored"})");
  EXPECT_EQ(m.orderDetailsID, "L7");
  Json written = toJson(m);
  EXPECT_EQ(written["detailsID"], "L7");
  EXPECT_FALSE(written.contains("orderDetailsID"));
  EXPECT_NE(toText(m).find("orderDetailsID: L7"), std::string::npos);
  EXPECT_FALSE(fromJsonText<OrderModifierDetail>(R"({"orderDetailsID":"L7"})").orderDetailsID);
}

// A request with no quantity counts as one, unlike a combo item, whose missing quantity reads as
// 0. The missing prefix becomes an empty string.
TEST(OrderSpecialRequest, EmptyObjectTakesTheRequestDefaults) {
  auto r = fromJson<OrderSpecialRequest>(Json::object());
  auto mr = fromJson<OrderModifierSpecialRequest>(Json::object());
  EXPECT_EQ(r.quantity, 1);
  EXPECT_EQ(mr.quantity, 1);
  EXPECT_EQ(r.price, 0.0);
  EXPECT_EQ(mr.price, 0.0);
  EXPECT_EQ(r.prefix, "");
  EXPECT_EQ(mr.prefix, "");
  EXPECT_EQ(r.requestID, 0);
  EXPECT_EQ(mr.requestID, 0);
}

// getName gives the item name, then the variant or a weight above zero in parentheses.
// getDetailString adds a price and, for quantities above one, a count.
TEST(OrderComboDetail, NameTexts) {
  auto lookup = names();
  struct Case {
    const char* json;
    std::string name;
    std::string detail;
  };
  // The price shown is for one unit, the subtotal divided by the quantity: 6.0 over 2 gives 3.0,
  // and 7.5 over 3 gives 2.5. It is left out when the subtotal is 0, and also at quantity 0, where
  // there is nothing to divide by. Weights keep a decimal, so 2 shows as 2.0lb.
  const Case cases[] = {
      {R"({"menuItemID":20,"variantID":2})", "Fries (Large)", "Fries (Large)"},
      {R"({"menuItemID":21,"weight":1.5})", "Salmon (1.5lb)", "Salmon (1.5lb)"},
      {R"({"menuItemID":21,"weight":2})", "Salmon (2.0lb)", "Salmon (2.0lb)"},
      {R"({"menuItemID":21,"weight":0})", "Salmon", "Salmon"},
      {R"({"menuItemID":21,"weight":-1})", "Salmon", "Salmon"},
      // Variant 0 is still a variant and is looked up.
      {R"({"menuItemID":21,"variantID":0})", "Salmon (Not found Item)", "Salmon (Not found Item)"},
      {R"({"menuItemID":99,"variantID":98})", "Not found Item (Not found Item)",
       "Not found Item (Not found Item)"},
      {R"({"menuItemID":20,"variantID":2,"subtotalAmount":6.0,"quantity":2})", "Fries (Large)",
       "Fries (Large) (" + money(3.0) + ") x2"},
      {R"({"menuItemID":20,"subtotalAmount":0,"quantity":1})", "Fries", "Fries"},
      {R"({"menuItemID":20,"subtotalAmount":5,"quantity":0})", "Fries", "Fries"},
      {R"({"menuItemID":20,"subtotalAmount":5,"quantity":1})", "Fries", "Fries (" + money(5.0) + ")"},
      {R"({"menuItemID":20,"subtotalAmount":7.5,"quantity":3})", "Fries",
       "Fries (" + money(2.5) + ") x3"},
  };
  for (const auto& c : cases) {
    auto combo = fromJsonText<OrderComboDetail>(c.json);
    EXPECT_EQ(combo.getName(lookup), c.name) << c.json;
    EXPECT_EQ(combo.getDetailString(lookup), c.detail) << c.json;
  }
}

// The language argument beats the one stored in the lookup, and it applies to the item and its
// variant alike. The last check passes 1 while the stored language is already 2.
TEST(OrderComboDetail, LanguageIsTheGivenOneElseTheStoredOne) {
  auto lookup = names();
  auto combo = fromJsonText<OrderComboDetail>(R"({"menuItemID":20,"variantID":2})");
  EXPECT_EQ(combo.getName(lookup, 2), "Patatas (Grande)");
  lookup.language = 2;
  EXPECT_EQ(combo.getName(lookup), "Patatas (Grande)");
  EXPECT_EQ(combo.getName(lookup, 1), "Fries (Large)");
}

TEST(LineOptions, NoteStrings) {
  struct Case {
    std::optional<std::string> note;
    double price;
    std::string expected;
  };
  // The price part brings its own leading space, so a price without a note gives a text that
  // starts with a blank. A missing note and an empty one give the same result, and a zero price
  // adds nothing.
  for (const auto& c : {Case{std::nullopt, 0.0, ""}, Case{"", 0.0, ""},
                        Case{std::nullopt, 1.25, " (+" + money(1.25) + ")"},
                        Case{"no salt", 0.5, "no salt (+" + money(0.5) + ")"},
                        Case{"no salt", 0.0, "no salt"}}) {
    OrderComboDetail combo;
    combo.note = c.note;
    combo.notePrice = c.price;
    EXPECT_EQ(combo.getNoteString(), c.expected);
  }
}

// Unlike a combo item, a modifier shows its subtotal undivided: 7.5 at quantity 3 stays 7.5 and is
// followed by x3, where the combo item shows 2.5.
TEST(OrderModifierDetail, DetailShowsTheWholeSubtotal) {
  auto lookup = names();
  struct Case {
    const char* json;
    std::string expected;
  };
  for (const auto& c :
       {Case{R"({"modifierItemID":30,"subtotalAmount":1.0,"quantity":2})", "Cheese (" + money(1.0) + ") x2"},
        Case{R"({"modifierItemID":30,"subtotalAmount":7.5,"quantity":3})", "Cheese (" + money(7.5) + ") x3"},
        Case{R"({"modifierItemID":30,"subtotalAmount":0,"quantity":1})", "Cheese"},
        Case{R"({"modifierItemID":31,"quantity":1})", "Not found Item"}}) {
    EXPECT_EQ(fromJsonText<OrderModifierDetail>(c.json).getDetailString(lookup), c.expected) << c.json;
  }
}

// requestID is looked up among the modifiers, so 40 gives "Onion", with the prefix text in front.
// The price is printed as stored: 0.5 at quantity 2 remains 0.5.
TEST(OrderSpecialRequest, NamedByPrefixAndModifier) {
  auto lookup = names();
  auto r = fromJsonText<OrderSpecialRequest>(R"({"prefix":"Add","requestID":40})");
  EXPECT_EQ(r.getDetailString(lookup), "Add Onion");  // the first prefix of the type wins
  EXPECT_EQ(r.getName(lookup, 2), "Con Cebolla");
  r.price = 0.5;
  r.quantity = 2;
  EXPECT_EQ(r.getDetailString(lookup), "Add Onion (" + money(0.5) + ") x2");
  // A NaN price is treated as no price, while the quantity is still shown.
  r.price = std::nan("");
  EXPECT_EQ(r.getDetailString(lookup), "Add Onion x2");
  // With no prefix key the prefix is empty and matches no entry, so the missing-name text stands
  // in its place and the modifier is still named.
  EXPECT_EQ(fromJsonText<OrderSpecialRequest>(R"({"requestID":40})").getName(lookup),
            "Not found Item Onion");

  auto mr = fromJsonText<OrderModifierSpecialRequest>(R"({"prefix":"Add","requestID":40,"price":1})");
  EXPECT_EQ(mr.getDetailString(lookup), "Add Onion (" + money(1.0) + ")");
}

// verifyModifiers returns none when all is well, otherwise a message for the first broken group in
// the order of the item's links. Item id 22 supplies the "Combo" at the end of the message.
TEST(OrderComboDetail, VerifyModifiersNamesTheFirstBrokenGroup) {
  auto lookup = names();
  struct Mod {
    std::int64_t group;
    std::int64_t quantity;
  };
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<MenuItemModifierGroup>> links;
    std::vector<Mod> mods;
    std::optional<std::string> expected;
  };
  const std::string sauces = "Sauces is required for Combo";
  const std::string sides = "Sides is required for Combo";
  // Limits are given as minimum, then maximum, and both zero and none mean no limit, so nine picks
  // pass under {0, 0}. Quantities are summed per group, not rows counted: 2 and 1 in group 3 make
  // 3, over the maximum of 2. A pick from group 4 does nothing for the minimum of group 3.
  std::vector<Case> cases = {
      {"no groups", {}, {{3, 5}}, std::nullopt},
      {"min 1 unmet", {groupLink(3, {1, 0})}, {}, sauces},
      {"min 1 met", {groupLink(3, {1, 0})}, {{3, 1}}, std::nullopt},
      {"max 2 exceeded", {groupLink(3, {0, 2})}, {{3, 2}, {3, 1}}, sauces},
      {"max 2 reached", {groupLink(3, {0, 2})}, {{3, 2}}, std::nullopt},
      {"no limits", {groupLink(3, {0, 0})}, {{3, 9}}, std::nullopt},
      {"limits none", {groupLink(3, {std::nullopt, std::nullopt})}, {}, std::nullopt},
      {"unlinked groups are not counted", {groupLink(3, {1, 0})}, {{4, 1}}, sauces},
      {"earlier group named", {groupLink(4, {1, 0}), groupLink(3, {1, 0})}, {}, sides},
  };
  // The group pointer is cleared after the link is built. Such a link is passed over, so no
  // message appears although nothing was picked; the same link with its group fails in "min 1
  // unmet".
  auto withoutGroup = groupLink(3, {1, 0});
  withoutGroup->modifierGroup = nullptr;
  cases.push_back({"link without its group", {withoutGroup}, {}, std::nullopt});

  for (const auto& c : cases) {
    MenuItem item;
    item.modifierGroups = c.links;
    OrderComboDetail combo;
    combo.menuItemID = 22;
    for (const auto& m : c.mods) {
      OrderModifierDetail d;
      d.modifierGroupID = m.group;
      d.quantity = m.quantity;
      combo.modifierList.push_back(d);
    }
    EXPECT_EQ(combo.verifyModifiers(item, lookup), c.expected) << c.what;
  }
}

TEST(OrderComboDetail, CopyWithChangesOnlyWhatIsGiven) {
  auto combo = fromJsonText<OrderComboDetail>(
      R"({"id":"c1","menuItemID":20,"note":"hot","modifierList":[{"orderIndex":2},{"orderIndex":1}]})");
  // With no changes given, the copy equals its source in every compared field.
  EXPECT_EQ(combo.copyWith(), combo);

  auto sorted = combo.modifierList;
  std::swap(sorted[0], sorted[1]);
  // A field left out of the change set keeps its value, so clearing one needs changeToNone; that
  // is how "set to none" differs from "not given". Designated initializers must follow the order
  // in which the fields are declared, so modifierList comes before note.
  auto copy = combo.copyWith({.modifierList = sorted, .note = changeToNone<std::string>()});
  EXPECT_EQ(copy.modifierList[0].orderIndex, 1);
  EXPECT_FALSE(copy.note);
  EXPECT_EQ(copy.id, "c1");
  EXPECT_EQ(copy.menuItemID, 20);
  // The source keeps its note, which shows that the change went to the copy alone.
  EXPECT_EQ(combo.note, "hot");
}

}  // namespace
}  // namespace kelth
