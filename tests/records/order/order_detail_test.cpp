/*
 * Checks an order line and the seat that holds it. After the JSON contracts come the texts shown
 * for a seat or line, the sharing of lines between copied seats, and the rules that decide whether
 * a line may be ordered. Two fixtures serve these tests: menuNames() supplies the names, and
 * storeData() adds the items with their sections and groups that the verify methods check against.
 * A verify method returns none when the line is fine and a message otherwise.
 */
#include <gtest/gtest.h>

#include "core/math_utils.h"
#include "records/order/order_seat.h"
#include "support/record_contract.h"
#include "tests/records/order/order_lookup_fixture.h"

namespace kelth {
namespace {

using testing::comboSection;
using testing::FixtureLookup;
using testing::groupLink;
using testing::Limits;

// The updateTime here has no trailing Z, unlike addedTime and sendTime, so the sample carries both
// forms of time. The seat sample below holds a nested line with every key present, most of them
// null, zero or empty.
KELTH_RECORD_CONTRACT(
    OrderDetail,
    R"({"id":"L1","orderType":"stay","menuID":1,"menuItemID":20,"menuCategory":"Mains",)"
    R"("salesCategory":"Food","variantID":2,"quantity":2,"splitCount":1,"weight":0.0,"note":"rare",)"
    R"("breakLine":false,"menuName":"Dinner","variantName":"Large","menuItemName":"Burger",)"
    R"("price":9.5,"notePrice":0.0,"priceOverride":8.0,"subtotalAmount":16.0,"taxAmount":1.3,)"
    R"("totalAmount":17.3,"addedBy":"Ann","itemCost":4.0,"totalDiscountAmount":0.0,)"
    R"("addedTime":"2024-01-02T03:04:05.000Z","sendStatus":"sent","sendTime":"2024-01-02T03:05:00.000Z",)"
    R"("comboDetailsList":[],"taxList":[{"taxID":1,"name":"VAT","taxRate":8.0,"amount":1.3,"inclusiveTax":false}],)"
    R"("discountList":[],"specialRequestList":[],"promotionList":[],"modifierList":[],)"
    R"("deletedReason":null,"deletedBy":null,"splitRatio":0.5,"updateTime":"2024-01-02T03:06:00.000",)"
    R"("displayName":"Burger Large"})")
KELTH_RECORD_CONTRACT(OrderSeat,
                      R"({"seat":2,"name":"Window","updateTime":"2024-01-02T03:04:05.000Z",)"
                      R"("detailsList":[{"id":"L1","orderType":null,"menuID":null,"menuItemID":20,)"
                      R"("menuCategory":null,"salesCategory":null,"variantID":null,"quantity":1,)"
                      R"("splitCount":0,"weight":0.0,"note":null,"breakLine":false,"menuName":null,)"
                      R"("variantName":null,"menuItemName":null,"price":null,"notePrice":0.0,)"
                      R"("priceOverride":null,"subtotalAmount":0.0,"taxAmount":null,"totalAmount":null,)"
                      R"("addedBy":null,"itemCost":null,"totalDiscountAmount":null,"addedTime":null,)"
                      R"("sendStatus":"new","sendTime":null,"comboDetailsList":[],"taxList":[],)"
                      R"("discountList":[],"specialRequestList":[],"promotionList":[],"modifierList":[],)"
                      R"("deletedReason":null,"deletedBy":null,"splitRatio":null,"updateTime":null,)"
                      R"("displayName":null}]})")

std::shared_ptr<OrderDetail> line(const char* json) {
  // Lines are read into shared pointers, the form in which a seat keeps them.
  return fromJsonText<std::shared_ptr<OrderDetail>>(json);
}

TEST(OrderDetail, EmptyObjectWritesAllKeys) {
  auto d = line("{}");
  // All 38 keys are written even for an empty object. Adding or removing a field changes this
  // number and both contract samples above.
  EXPECT_EQ(toJson(d).size(), 38u);
  EXPECT_EQ(d->menuItemID, 0);
  EXPECT_EQ(d->weight, 0.0);
  EXPECT_FALSE(d->sendStatus);
}

TEST(OrderSeat, TextFormIsTheSeatHeading) {
  struct Case {
    std::int64_t seat;
    std::optional<std::string> name;
    const char* expected;
  };
  // Seat numbers of zero or below are the shared seat, whose name is ignored: -1 with "Bar" is
  // still "Shared". For other seats an empty name counts as no name, so no dangling dash appears.
  for (const auto& c : {Case{0, std::nullopt, "Shared"}, Case{-1, "Bar", "Shared"},
                        Case{3, "", "Seat 3"}, Case{3, std::nullopt, "Seat 3"},
                        Case{3, "Bar", "Seat 3 - Bar"}, Case{2, "Window", "Seat 2 - Window"}}) {
    OrderSeat seat;
    seat.seat = c.seat;
    seat.name = c.name;
    EXPECT_EQ(toText(seat), c.expected);
  }
}

TEST(OrderSeat, CopyWithSharesTheLines) {
  auto seat = fromJsonText<std::shared_ptr<OrderSeat>>(R"({"seat":1,"detailsList":[{"id":"a"},{"id":"b"}]})");
  auto same = seat->copyWith();
  // These are shared pointers, so this compares addresses: the copy is a new seat with the same
  // content, yet its list points at the very same lines.
  EXPECT_NE(same, seat);
  EXPECT_EQ(toJson(same), toJson(seat));
  EXPECT_EQ(same->detailsList[0], seat->detailsList[0]);

  // The list belongs to the copy and the lines in it do not. Dropping a line from the copy leaves
  // two in the source, but a quantity changed through the copy shows up in the source as well.
  auto unsent = seat->copyWith({.detailsList = std::vector{seat->detailsList[1]}});
  ASSERT_EQ(unsent->detailsList.size(), 1u);
  EXPECT_EQ(unsent->detailsList[0]->id, "b");
  EXPECT_EQ(seat->detailsList.size(), 2u);
  unsent->detailsList[0]->quantity = 5;  // the line itself is shared
  EXPECT_EQ(seat->detailsList[1]->quantity, 5);
}

// The tables for names and for menu items are separate. Items 20 to 24 have names, but only 20 and
// 22 are in the menu table, and 22 alone is an open item. Items 21, 22 and 24 have no text in
// language 2.
FixtureLookup menuNames() {
  FixtureLookup l;
  l.items = {{20, {{1, "Burger"}, {2, "Hamburguesa"}}}, {21, {{1, "Salmon"}}}, {22, {{1, "Open"}}},
             {23, {{1, "Combo"}, {2, "Combinado"}}}, {24, {{1, "Fries"}}}};
  l.variants = {{2, {{1, "Large"}, {2, "Grande"}}}};
  l.groups = {{3, {{1, "Sauces"}, {2, "Salsas"}}}, {4, {{1, "Toppings"}}}};
  auto open = testing::menuItem(22);
  open->isOpenItem = true;
  l.menu = {{20, testing::menuItem(20)}, {22, open}};
  return l;
}

TEST(OrderDetail, GetName) {
  auto lookup = menuNames();
  struct Case {
    const char* json;
    std::optional<std::int64_t> language;
    const char* expected;
  };
  // The variant comes before the weight when a line has both. Two failures are told apart: an id
  // without an entry gives "Not found Item", while an item without a text in the asked language,
  // such as 21 in language 2, gives "Unknown Item". An empty typed name doesn't replace the menu
  // name of an open item.
  for (const auto& c : {
           Case{R"({"menuItemID":20,"variantID":2})", std::nullopt, "Burger (Large)"},
           Case{R"({"menuItemID":20,"variantID":2})", 2, "Hamburguesa (Grande)"},
           Case{R"({"menuItemID":21,"weight":1.25})", std::nullopt, "Salmon (1.25lb)"},
           Case{R"({"menuItemID":21,"weight":2})", std::nullopt, "Salmon (2.0lb)"},
           Case{R"({"menuItemID":21,"weight":0})", std::nullopt, "Salmon"},
           Case{R"({"menuItemID":20,"variantID":2,"weight":0.5})", std::nullopt, "Burger (Large) (0.5lb)"},
           // An open item shows the name typed for it, other items their menu name.
           Case{R"({"menuItemID":22,"menuItemName":"Cake"})", std::nullopt, "Cake"},
           Case{R"({"menuItemID":22,"menuItemName":""})", std::nullopt, "Open"},
           Case{R"({"menuItemID":20,"menuItemName":"Cake"})", std::nullopt, "Burger"},
           Case{R"({"menuItemID":21,"menuItemName":"Cake"})", std::nullopt, "Salmon"},
           Case{R"({"menuItemID":99})", std::nullopt, "Not found Item"},
           Case{R"({"menuItemID":21})", 2, "Unknown Item"},
       }) {
    EXPECT_EQ(line(c.json)->getName(lookup, c.language, "to go"), c.expected) << c.json;
  }
  // With no language argument the stored one is used.
  lookup.language = 2;
  EXPECT_EQ(line(R"({"menuItemID":20})")->getName(lookup), "Hamburguesa");
}

TEST(OrderDetail, IsDeleted) {
  struct Case {
    const char* json;
    bool deleted;
  };
  // Either sign is enough: a quantity of zero or below, or a deletedBy that isn't empty. An empty
  // deletedBy doesn't count as a deletion.
  for (const auto& c : {Case{R"({"quantity":0})", true}, Case{R"({"quantity":-1})", true},
                        Case{R"({"quantity":2,"deletedBy":""})", false},
                        Case{R"({"quantity":2})", false},
                        Case{R"({"quantity":2,"deletedBy":"Ann"})", true}}) {
    EXPECT_EQ(line(c.json)->isDeleted(), c.deleted) << c.json;
  }
}

TEST(OrderDetail, DelaySendBadge) {
  // The current time is passed in to the method, so the countdown texts don't depend on the real
  // clock.
  const DateTime now = DateTime::fromFields(2024, 3, 14, 15, 18, 0);
  const DateTime at1505 = DateTime::fromFields(2024, 3, 14, 15, 5, 0);
  const DateTime at1530 = DateTime::fromFields(2024, 3, 14, 15, 30, 0);
  struct Case {
    std::optional<std::string> status;
    std::optional<DateTime> sendTime;
    std::string expected;
  };
  // "hold" wins over any send time, and without a time the other statuses give no badge. With a
  // time, "new" counts down and the rest, even a missing status, read as sent. Minutes are cut
  // off: 15:18 to 15:30 is 12, and 90 seconds is 1. Under a minute, or already past, gives <1.
  for (const auto& c : {
           Case{"hold", std::nullopt, "Hold"},
           Case{"hold", at1505, "Hold"},
           Case{"new", std::nullopt, ""},
           Case{"sent", std::nullopt, ""},
           Case{"modified", at1505, "Sent 3:05 PM"},
           Case{"sent", at1505, "Sent 3:05 PM"},
           Case{std::nullopt, at1505, "Sent 3:05 PM"},
           Case{"sent", at1505.toUtc(), "Sent 3:05 PM"},  // shown in local time
           Case{"new", at1530, "3:30 PM (in 12 mins)"},
           Case{"new", now.addSeconds(30), "3:18 PM (in <1 mins)"},
           Case{"new", now.addSeconds(90), "3:19 PM (in 1 mins)"},
           Case{"new", at1505, "3:05 PM (in <1 mins)"},  // already past
       }) {
    OrderDetail d;
    d.sendStatus = c.status;
    d.sendTime = c.sendTime;
    EXPECT_EQ(d.GetDelaySendString(now), c.expected) << c.status.value_or("<none>");
  }
}

TEST(OrderDetail, NoteString) {
  const std::string one = MathUtils::currencyFormat(1.0);
  EXPECT_EQ(line(R"({"note":"","notePrice":0})")->getNoteString(), "");
  // The leading blank belongs to the price part, so it stays when there is no note.
  EXPECT_EQ(line(R"({"notePrice":1})")->getNoteString(), " (+" + one + ")");
  EXPECT_EQ(line(R"({"note":"well done","notePrice":1})")->getNoteString(), "well done (+" + one + ")");
  EXPECT_EQ(line(R"({"note":"well done"})")->getNoteString(), "well done");
}

// The store data for the checks: a combo (23) with two sections and a
// modifier group, a burger (20) whose sauces allow one choice, fries (24)
// that need a topping.
FixtureLookup storeData() {
  auto lookup = menuNames();
  auto combo = testing::menuItem(23);
  // Limits are minimum, then maximum, with 0 for none: "Main" needs at least two items, while
  // "Drink" is optional and takes at most two.
  combo->comboSections = {comboSection("S1", "Main", {2, 0}), comboSection("S2", "Drink", {0, 2})};
  combo->modifierGroups = {groupLink(4, {0, 1})};
  auto burger = testing::menuItem(20);
  burger->modifierGroups = {groupLink(3, {0, 1})};
  auto fries = testing::menuItem(24);
  fries->modifierGroups = {groupLink(4, {1, 0})};
  // Item 21 has one section with zero limits and one with none at all, so a line for it passes
  // without any combo items.
  auto open = testing::menuItem(21);
  open->comboSections = {comboSection("S9", "Any", {0, 0}),
                         comboSection("S8", "Unset", {std::nullopt, std::nullopt})};
  // The position matters: a test below takes the burger as element 1.
  lookup.storeItems = std::vector<std::shared_ptr<const MenuItem>>{combo, burger, fries, open};
  return lookup;
}

TEST(OrderDetail, VerifyOrderDetails) {
  auto lookup = storeData();
  const char* main2 = R"({"comboSectionID":"S1","menuItemID":20,"quantity":2})";
  const std::string mainJson = std::string("[") + main2 + "]";
  struct Case {
    const char* what;
    std::string json;
    std::optional<std::string> expected;
  };
  // Each failing case breaks one rule and meets the others, so the message shows which check
  // fired. For the drink maximum, Main has its two items and the fries have their topping, leaving
  // only 3 drinks over the limit of 2. Quantities are summed over rows: two toppings of 1 exceed
  // the combo's maximum of 1. A combo item's own modifier groups are checked too, and the message
  // then names that item, "Fries", not the combo.
  const std::vector<Case> cases = {
      {"break line needs no item", R"({"breakLine":true,"menuItemID":99})", std::nullopt},
      {"unknown item", R"({"menuItemID":99})", "unknown menu item"},
      {"section minimum unmet", R"({"menuItemID":23,"comboDetailsList":[{"comboSectionID":"S1","menuItemID":20,"quantity":1}]})",
       "Main is required for Combo"},
      {"section minimum met", R"({"menuItemID":23,"comboDetailsList":)" + mainJson + "}", std::nullopt},
      {"section maximum exceeded",
       R"({"menuItemID":23,"comboDetailsList":[)" + std::string(main2) +
           R"(,{"comboSectionID":"S2","menuItemID":24,"quantity":3,"modifierList":[{"modifierGroupID":4,"quantity":1}]}]})",
       "Drink is required for Combo"},
      {"sections without limits", R"({"menuItemID":21})", std::nullopt},
      {"line modifiers over the maximum",
       R"({"menuItemID":23,"comboDetailsList":)" + mainJson +
           R"(,"modifierList":[{"modifierGroupID":4,"quantity":1},{"modifierGroupID":4,"quantity":1}]})",
       "Toppings is required for Combo"},
      {"combo item unknown",
       R"({"menuItemID":23,"comboDetailsList":[{"comboSectionID":"S1","menuItemID":77,"quantity":2}]})",
       "unknown combo item"},
      {"combo item's own modifiers",
       R"({"menuItemID":23,"comboDetailsList":[{"comboSectionID":"S1","menuItemID":24,"quantity":2}]})",
       "Toppings is required for Fries"},
      {"combo item's modifiers met",
       R"({"menuItemID":23,"comboDetailsList":[{"comboSectionID":"S1","menuItemID":24,"quantity":2,"modifierList":[{"modifierGroupID":4,"quantity":1}]}]})",
       std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(line(c.json.c_str())->verifyOrderDetails(lookup), c.expected) << c.what;

  // menuNames() leaves storeItems unset. Item 20 has a name and a menu entry there, but the check
  // goes by the store's items and so still reports it as unknown.
  FixtureLookup noStore = menuNames();
  EXPECT_EQ(line(R"({"menuItemID":20})")->verifyOrderDetails(noStore), "unknown menu item");
}

TEST(OrderDetail, VerifyModifiersNamesTheGroupInTheStoredLanguage) {
  auto lookup = storeData();
  auto burger = (*lookup.storeItems)[1];
  // A single row with quantity 2 already breaks the maximum of one, since quantities count and not
  // rows.
  auto d = line(R"({"menuItemID":20,"modifierList":[{"modifierGroupID":3,"quantity":2}]})");
  EXPECT_EQ(d->verifyModifiers(*burger, lookup), "Sauces is required for Burger");
  // This method takes no language, so the stored one decides the group and the item name together,
  // while the words between them stay in English.
  lookup.language = 2;
  EXPECT_EQ(d->verifyModifiers(*burger, lookup), "Salsas is required for Hamburguesa");
  d->modifierList[0].quantity = 1;
  EXPECT_EQ(d->verifyModifiers(*burger, lookup), std::nullopt);
}

}  // namespace
}  // namespace kelth
