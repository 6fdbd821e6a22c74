/*
 * Draws receipts of a fixture order and checks what ends up in the builder's display list: the
 * texts in drawing order, their fonts and pixel positions, and the rules, QR codes and pictures
 * between them. Each test makes its own store, edits that store or the order in place and draws
 * again. A draw sees the settings as they are at that moment, so edits add up from one draw to the
 * next within a test. The last two tests go through the kiosk entry, which returns a Base64 PNG or
 * nothing, and throws when store data or required settings are missing.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>

#include "core/format/double_extension.h"
#include "core/math_utils.h"
#include "printing/receipt_builder.h"
#include "printing/sales_receipt_builder.h"
#include "printing/receipt_fixture.h"

namespace kelth {
namespace {

using testing::entry;
using testing::hasText;
using testing::texts;

// Draws into a fresh builder, so a result holds no rows of an earlier draw. The caller owns the
// builder and must keep it for as long as it uses references or iterators into the display list. A
// null tx means that there is no card transaction to print.
std::unique_ptr<ReceiptBuilder> draw(const testing::ReceiptStore& store, const Order& order,
                                     const CcTransactionResponse* tx = nullptr) {
  auto builder = std::make_unique<ReceiptBuilder>();
  store.receipts().getSalesReceiptImage(*builder, store.printer(), store.salesTemplate(), order, tx);
  return builder;
}

// The texts from `first` on, as many as `expected` holds.
std::vector<std::string> after(const std::vector<std::string>& list, const std::string& first,
                               std::size_t count) {
  // The search takes the first text equal to the label, so a repeated one such as "Balance" is
  // read where it occurs first. A label that is not on the receipt gives an empty list, which then
  // fails the comparison with the expected texts.
  auto it = std::find(list.begin(), list.end(), first);
  if (it == list.end()) return {};
  const auto end = std::min(list.end(), it + static_cast<std::ptrdiff_t>(count));
  return {it, end};
}

// Counts the rules of one thickness, which is the pixelHeight of the drawing. Asking for 2 counts
// break lines and dividers apart from the rules that close the blocks.
std::size_t rules(const ReceiptBuilder& b, int stroke) {
  return static_cast<std::size_t>(std::count_if(
      b.displayList().begin(), b.displayList().end(), [&](const ReceiptDrawing& d) {
        return d.kind == ReceiptDrawing::Kind::rule && d.pixelHeight == stroke;
      }));
}

// The whole text list is compared, so an extra, missing or moved row fails here even if the
// narrower tests still pass. The checks after it look at the layout of chosen rows.
TEST(SalesReceipt, FixtureReceiptHoldsEveryBlockInOrder) {
  testing::ReceiptStore store;
  const auto b = draw(store, *testing::fixtureOrder());
  // The amounts belong together: 25.00 + 6.50 + 9.00 + 12.00 is the subtotal 52.50, less 2.50
  // discount plus 4.13 tax is 54.13, and 60.00 in cash leaves 5.87. The item count is 2 + 1 + 1 +
  // 1, without the hidden staff meal. Tips are taken from subtotal plus tax, 56.63, so 15% is 8.49
  // and the total with it 62.62.
  const std::vector<std::string> expected = {
      "#1042", "Dine-in 堂食 Cenar 堂食",
      "Kelth Noodle House", "88 Harbour Street", "Springfield IL 62701", "217-555-0142",
      "Thank you for dining with us",
      "Table: A5", "Guests: 2", "12/15/26 12:34 PM", "Server: Mia",
      "* Birthday table",
      // Noodles: quantity, food-stamp mark, price, one name row per language.
      "2", "", "$25.00",
      "Beef Noodle Soup (Large)", "牛肉麵 (大)", "Sopa de res (Grande)", "牛肉面 (大)",
      "- Add Onion 加 洋蔥 Con Cebolla Add 洋葱", "- No Egg 不要 蛋 Sin Huevo 不要 蛋",
      "Egg 蛋 Huevo 蛋 ($1.50)", "* Less spicy",
      // Spring rolls, to go within a dine-in order.
      "F", "$6.50", "Spring Rolls", "春捲", "Rollitos", "春卷", "※ To Go 外帶 Llevar 外带",
      // The open item has no English name: its typed name in every language.
      "", "$9.00", "Chef Special", "Chef Special", "Chef Special", "Chef Special",
      // The staff meal's category is left off the receipt. The combo:
      "", "$12.00", "Lunch Combo", "午餐", "Combo", "午餐",
      "Fried Rice", "炒飯", "Arroz frito", "炒饭",
      "Iced Tea ($1.00) x2", "冰茶 ($1.00) x2", "Té helado ($1.00) x2", "冰茶 ($1.00) x2",
      "Items: 5", "Subtotal", "$52.50", "Happy Hour", "-$2.50", "Sales Tax ", "$4.13",
      "Total", "$54.13", "Cash", "$60.00", "Change", "$5.87", "Paid - Cash",
      "Tip Suggestion",
      "15.0% (Tip: $8.49 Total: $62.62)\n18.0% (Tip: $10.19 Total: $64.32)\n"
      "20.0% (Tip: $11.33 Total: $65.46)",
      "See you soon!", "Powered by KelthPOS"};
  EXPECT_EQ(texts(*b), expected);

  const auto number = entry(*b, "#1042");
  EXPECT_EQ(number.fontSize, 16);
  EXPECT_TRUE(number.bold);
  EXPECT_EQ(number.alignment, Alignment::center);
  EXPECT_EQ(number.y, 0);
  EXPECT_EQ(entry(*b, "Kelth Noodle House").fontSize, 10);
  // Equal y means one row: table and guests share the first, time and server the one below.
  EXPECT_EQ(entry(*b, "Table: A5").y, entry(*b, "Guests: 2").y);
  EXPECT_TRUE(entry(*b, "Table: A5").bold);
  EXPECT_EQ(entry(*b, "Guests: 2").alignment, Alignment::right);
  EXPECT_EQ(entry(*b, "12/15/26 12:34 PM").y, entry(*b, "Server: Mia").y);
  EXPECT_GT(entry(*b, "12/15/26 12:34 PM").y, entry(*b, "Table: A5").y);

  // This lookup has to match whole texts, since "#1042" is drawn earlier and also contains a 2.
  const auto quantity = entry(*b, "2");
  const auto price = entry(*b, "$25.00");
  const auto name = entry(*b, "Beef Noodle Soup (Large)");
  EXPECT_EQ(quantity.y, name.y);
  EXPECT_EQ(price.y, name.y);
  EXPECT_EQ(price.alignment, Alignment::right);
  // The price column ends at the right edge of the receipt, 572 pixels wide.
  EXPECT_EQ(price.x + price.pixelWidth, 572);
  EXPECT_DOUBLE_EQ(name.offset, 0.1);
  EXPECT_EQ(name.width, 0.55);
  EXPECT_EQ(name.fontSize, 11);
  EXPECT_TRUE(name.bold);
  EXPECT_GT(entry(*b, "牛肉麵 (大)").y, name.y);
  const auto food = entry(*b, "F");
  EXPECT_DOUBLE_EQ(food.offset, 0.05);
  EXPECT_EQ(food.alignment, Alignment::center);
  const auto request = entry(*b, "- No Egg 不要 蛋 Sin Huevo 不要 蛋");
  // Offset and width go together: 0.14 + 0.66 ends at 0.80, and a request nested under a modifier,
  // at 0.18 with 0.62, ends at the same place. Changing one without the other moves the right
  // edge.
  EXPECT_DOUBLE_EQ(request.offset, 0.14);
  EXPECT_EQ(request.width, 0.66);
  EXPECT_EQ(request.fontSize, 9);
  EXPECT_FALSE(request.bold);
  const auto mark = entry(*b, "※ To Go 外帶 Llevar 外带");
  EXPECT_EQ(mark.fontSize, 9);
  EXPECT_DOUBLE_EQ(mark.offset, 0.1);
  // The to-go mark carries no width of its own, unlike the names and requests around it.
  EXPECT_FALSE(mark.width);
  const auto note = entry(*b, "* Less spicy");
  EXPECT_TRUE(note.bold);
  EXPECT_DOUBLE_EQ(note.offset, 0.1);
  const auto combo = entry(*b, "Fried Rice");
  EXPECT_TRUE(combo.bold);
  EXPECT_DOUBLE_EQ(combo.offset, 0.14);

  const auto subtotal = entry(*b, "Subtotal");
  // Subtotal and the larger, bold Total both end at pixel 371, so the labels line up on their
  // right edge.
  EXPECT_EQ(subtotal.x + subtotal.pixelWidth, 371);
  EXPECT_EQ(subtotal.y, entry(*b, "Items: 5").y);
  EXPECT_EQ(subtotal.y, entry(*b, "$52.50").y);
  const auto total = entry(*b, "Total");
  EXPECT_TRUE(total.bold);
  EXPECT_EQ(total.fontSize, 12);
  EXPECT_EQ(total.x + total.pixelWidth, 371);
  EXPECT_TRUE(entry(*b, "Change").bold);
  EXPECT_FALSE(entry(*b, "Cash").bold);
  const auto type = entry(*b, "Paid - Cash");
  EXPECT_TRUE(type.bold);
  EXPECT_EQ(type.alignment, Alignment::center);
  EXPECT_EQ(type.fontSize, 12);

  const auto qr = std::find_if(b->displayList().begin(), b->displayList().end(),
                               [](const ReceiptDrawing& d) { return d.kind == ReceiptDrawing::Kind::qr; });
  ASSERT_NE(qr, b->displayList().end());
  // The code holds the text ord-7f3a and the printed store name, joined by a comma.
  EXPECT_EQ(qr->text, "ord-7f3a,Kelth Noodle House");
  EXPECT_EQ(qr->x, 172);
  EXPECT_GT(qr->y, entry(*b, "Tip Suggestion").y);
  EXPECT_LT(qr->y, entry(*b, "See you soon!").y);
  EXPECT_EQ(entry(*b, "Powered by KelthPOS").alignment, Alignment::center);
  EXPECT_EQ(entry(*b, "Powered by KelthPOS").fontSize, 9);
  // No drawing leaves the receipt.
  for (const auto& d : b->displayList()) {
    EXPECT_GE(d.x, 0) << d.text;
    EXPECT_LE(d.x + d.pixelWidth, 572) << d.text;
  }
}

// The draws follow edits of one order, so its states build on each other: a print count of 2, then
// the reprint flag, then a count of 0 with the data of an online order.
TEST(SalesReceipt, ReprintMarkAndTheOrderNumberGroup) {
  testing::ReceiptStore store;
  auto order = testing::fixtureOrder();
  order->printCount = 2;
  auto b = draw(store, *order);
  // The mark is drawn before everything else. Its word depends on isReprint, "Duplicate" without
  // the flag and "Reprint" with it, and the number is printCount. The two spaces are part of the
  // text.
  EXPECT_EQ(texts(*b).front(), "Duplicate  (2)");
  EXPECT_EQ(b->displayList().front().fontSize, 8);
  EXPECT_EQ(b->displayList().front().alignment, Alignment::right);
  order->isReprint = true;
  EXPECT_EQ(texts(*draw(store, *order)).front(), "Reprint  (2)");

  // A count of 0 drops the mark although isReprint is still set. The last check of this test,
  // which finds the store name as the first text, relies on that.
  order->printCount = 0;
  order->origin = "Online Order";
  order->originPlatform = "KelthPOS";
  order->originMetaData = {"DeliveryByRestaurant"};
  order->originOrderNumber = "UE-77";
  order->originStatus = "scheduled";
  order->timeDue = DateTime::fromFields(2026, 12, 16, 18, 5);
  store.data->printers.back()->languages.resize(2);  // English and Traditional Chinese
  b = draw(store, *order);
  // The platform KelthPOS appears as its words in the two languages left, "Online Order" and "網單",
  // between asterisks. The due time comes after the status, with 18:05 written as 6:05 PM.
  EXPECT_EQ(after(texts(*b), "#1042", 7),
            (std::vector<std::string>{"#1042", "Dine-in 堂食", "***Online Order 網單***",
                                      "Delivery By Restaurant", "———#UE-77———", "Scheduled",
                                      "(12/16/26 016 6:05 PM)"}));
  EXPECT_TRUE(entry(*b, "***Online Order 網單***").bold);
  EXPECT_EQ(entry(*b, "(12/16/26 016 6:05 PM)").fontSize, 12);

  // Without the order number nothing of its group is printed.
  store.salesTemplate().showOrderNumber = false;
  // The order still carries its type, platform, origin number and status; only the template has
  // changed. The loop searches for "***" and "———" inside the texts because those marks enclose
  // other words.
  b = draw(store, *order);
  for (const auto& text : texts(*b)) {
    EXPECT_EQ(text.find("#1042"), std::string::npos);
    EXPECT_EQ(text.find("***"), std::string::npos);
    EXPECT_EQ(text.find("———"), std::string::npos);
    EXPECT_NE(text, "Dine-in 堂食");
    EXPECT_NE(text, "Scheduled");
  }
  EXPECT_EQ(texts(*b).front(), "Kelth Noodle House");
}

TEST(SalesReceipt, TableGuestsAndServerRows) {
  testing::ReceiptStore store;
  auto order = testing::fixtureOrder();
  // A bar order with a table is laid out like a dine-in order, table and guests on one row.
  order->orderType = "bar";
  order->tableName = "B2";
  order->numOfGuest = 3;
  auto b = draw(store, *order);
  EXPECT_EQ(entry(*b, "Table: B2").y, entry(*b, "Guests: 3").y);

  // A stay order without a table: no table and no guests, unless catering.
  order->orderType = "stay";
  order->tableName.reset();
  b = draw(store, *order);
  // Whole texts are compared, so this looks for the label with nothing after it: a missing table
  // name must not leave a bare "Table: " behind.
  EXPECT_FALSE(hasText(texts(*b), "Table: "));
  EXPECT_FALSE(hasText(texts(*b), "Guests: 3"));
  // Catering brings the guest count back without a table. The count keeps its right alignment
  // although nothing stands to the left of it.
  order->originPlatform = "CATERING";
  b = draw(store, *order);
  EXPECT_FALSE(hasText(texts(*b), "Table: "));
  EXPECT_EQ(entry(*b, "Guests: 3").alignment, Alignment::right);

  // Time alone moves down by itself; server alone is right-aligned.
  store.salesTemplate().showCashierInfo = false;
  b = draw(store, *order);
  EXPECT_FALSE(hasText(texts(*b), "Server: Mia"));
  EXPECT_LT(entry(*b, "Guests: 3").y, entry(*b, "12/15/26 12:34 PM").y);

  // A larger time text beside the server line: the rule stays below both.
  store.salesTemplate().showCashierInfo = true;
  store.salesTemplate().orderTimeSize = 16;
  b = draw(store, *order);
  const auto time = entry(*b, "12/15/26 12:34 PM");
  // Takes the first rule that starts below the top of the time text, which is the one closing the
  // row.
  const auto rule = std::find_if(b->displayList().begin(), b->displayList().end(), [&](const ReceiptDrawing& d) {
    return d.kind == ReceiptDrawing::Kind::rule && d.y > time.y;
  });
  ASSERT_NE(rule, b->displayList().end());
  // At least 2 pixels stay free between the bottom of the time text and the rule. If the row took
  // its height from the server line alone, the rule could run through the larger time.
  EXPECT_GE(rule->y - 2, time.y + time.pixelHeight);
}

TEST(SalesReceipt, CustomerNotesAndTaxExemption) {
  testing::ReceiptStore store;
  auto order = testing::fixtureOrder();
  order->orderType = "delivery";
  order->customerName = "Ada Wong";
  order->customerPhone = "217-555-0199";
  order->customerAddress = "12 Elm Road, Springfield";
  order->taxExemptID = "TX-9";
  // The template hides the remark, not the order: "Birthday table" is still in the fixture's data.
  store.salesTemplate().orderRemark = false;
  auto b = draw(store, *order);
  const auto list = texts(*b);
  EXPECT_EQ(after(list, "Ada Wong", 4),
            (std::vector<std::string>{"Ada Wong", "217-555-0199", "12 Elm Road, Springfield",
                                      "TAX EXEMPT: TX-9"}));
  EXPECT_FALSE(hasText(list, "* Birthday table"));
  EXPECT_TRUE(entry(*b, "TAX EXEMPT: TX-9").bold);
  EXPECT_FALSE(entry(*b, "Ada Wong").bold);
  // Each block ends with its rule.
  const auto& items = b->displayList();
  for (const char* text : {"12 Elm Road, Springfield", "TAX EXEMPT: TX-9"}) {
    // The display list is in drawing order, so the entry after a block's last text is the one that
    // closes the block. The draw at the end of the test goes into a temporary builder and leaves
    // these iterators valid.
    auto it = std::find_if(items.begin(), items.end(), [&](const ReceiptDrawing& d) { return d.text == text; });
    ASSERT_NE(it + 1, items.end());
    EXPECT_EQ((it + 1)->kind, ReceiptDrawing::Kind::rule) << text;
  }
  // Only a delivery prints the address.
  order->orderType = "to go";
  EXPECT_FALSE(hasText(texts(*draw(store, *order)), "12 Elm Road, Springfield"));
}

TEST(SalesReceipt, PrinterWithoutLanguagesPrintsNoNames) {
  testing::ReceiptStore store;
  // Names are written once for each language of the printer, so an empty list leaves them all out
  // while prices and layout stay.
  store.data->printers.back()->languages.clear();
  const auto b = draw(store, *testing::fixtureOrder());
  const auto list = texts(*b);
  EXPECT_EQ(list[1], "");  // the order-type row, without words
  for (const char* name : {"Beef Noodle Soup (Large)", "Spring Rolls", "Chef Special", "Fried Rice"})
    EXPECT_FALSE(hasText(list, name)) << name;
  EXPECT_TRUE(hasText(list, "$25.00"));
  // The egg modifier has lost its name here, and its price in parentheses is all that remains of
  // the text.
  EXPECT_TRUE(hasText(list, "($1.50)"));
}

TEST(SalesReceipt, SeatsBreakLinesAndCounts) {
  testing::ReceiptStore store;
  auto order = testing::fixtureOrder();
  auto shared = std::make_shared<OrderSeat>();
  shared->seat = 0;
  auto breakLine = testing::orderLine(testing::kNoodles, 1, 0);
  breakLine->breakLine = true;
  auto deleted = testing::orderLine(testing::kNoodles, 2, 20);
  deleted->deletedBy = "Mia";
  // The entries are a leading break, a line, two breaks in a row, a line and a deleted line. The
  // break is one object listed three times, so a change to it would show in all three places.
  shared->detailsList = {breakLine, testing::orderLine(testing::kSpringRolls, 1, 6.5), breakLine,
                         breakLine, testing::orderLine(testing::kSpringRolls, 3, 19.5), deleted};
  auto first = std::make_shared<OrderSeat>();
  first->seat = 1;
  first->detailsList = {testing::orderLine(testing::kNoodles, 0, 0)};
  order->seatList = {shared, first};
  auto b = draw(store, *order);
  const auto list = texts(*b);
  // With two seats on the order each gets a heading: seat 0 reads "Shared" and seat 1 is named by
  // its number.
  EXPECT_TRUE(hasText(list, "Shared"));
  EXPECT_TRUE(hasText(list, "Seat 1"));
  EXPECT_EQ(entry(*b, "Seat 1").alignment, Alignment::center);
  EXPECT_TRUE(entry(*b, "Seat 1").bold);
  // The deleted line counts (1 + 3 + 2) but is not drawn; seat 1's empty line adds nothing.
  EXPECT_TRUE(hasText(list, "Items: 6"));
  EXPECT_FALSE(hasText(list, "$20.00"));
  EXPECT_TRUE(hasText(list, "3"));
  // One 2-pixel rule: the leading break draws none, two breaks in a row one.
  EXPECT_EQ(rules(*b, 2), 1u);

  // Dividers between the entries of a seat.
  store.salesTemplate().dividedLine = true;
  b = draw(store, *order);
  // The shared seat's six entries have five gaps between them and seat 1's single entry has none,
  // which makes five dividers on top of the one break rule.
  EXPECT_EQ(rules(*b, 2), 1u + 5u);

  // One seat numbered 0: no heading.
  order->seatList = {shared};
  EXPECT_FALSE(hasText(texts(*draw(store, *order)), "Shared"));
}

TEST(SalesReceipt, QuantityShowsForMoreThanOneOrASplitLine) {
  testing::ReceiptStore store;
  auto order = testing::fixtureOrder();
  auto line = testing::orderLine(testing::kSpringRolls, 1, 6.5);
  order->seatList.front()->detailsList = {line};
  // A quantity of 1 is left out by default. The check depends on whole texts being compared, since
  // "#1042" also contains a 1.
  EXPECT_FALSE(hasText(texts(*draw(store, *order)), "1"));
  // The order holds this same line object, so the edit shows in the next draw. A line split in two
  // prints its 1 even with showOneQty off.
  line->splitCount = 2;
  EXPECT_TRUE(hasText(texts(*draw(store, *order)), "1"));
  // Back to an unsplit line, so that only the template switch can bring out the 1.
  line->splitCount = 1;
  store.salesTemplate().showOneQty = true;
  EXPECT_TRUE(hasText(texts(*draw(store, *order)), "1"));
}

TEST(SalesReceipt, NamesVariantsWeightsAndMissingEntries) {
  testing::ReceiptStore store;
  // With one language left, each expected text is a single name without translations joined to it.
  store.data->printers.back()->languages.resize(1);
  auto order = testing::fixtureOrder();
  auto weighed = testing::orderLine(testing::kNoodles, 1, 8);
  // The weight is printed in parentheses after the name, as "2.0" followed by the item's unit. An
  // item without a unit gets the word "unit" in its place.
  weighed->weight = 2;
  // The tables hold their items as const: an edit is a new item.
  const auto setUnitType = [&](std::optional<std::string> unit) {
    auto item = std::make_shared<MenuItem>(*store.tables->menuItemMap[testing::kNoodles]);
    item->unitType = std::move(unit);
    store.tables->menuItemMap[testing::kNoodles] = item;
  };
  setUnitType("lb");
  // Item, variant and modifier of this line are missing from the tables, and each has its own
  // fallback text. The request's onion is known but its prefix "Extra" is not, which gives "- Not
  // found Item Onion".
  auto unknown = testing::orderLine(999, 1, 3);
  unknown->variantID = 888;
  unknown->modifierList = {testing::modifier(777, testing::kAddOns, 0)};
  unknown->specialRequestList = {testing::request("Extra", testing::kOnion)};
  auto open = testing::orderLine(testing::kOpenItem, 1, 4);  // no typed name either
  order->seatList.front()->detailsList = {weighed, unknown, open};
  const auto list = texts(*draw(store, *order));
  EXPECT_TRUE(hasText(list, "Beef Noodle Soup (2.0lb)"));
  EXPECT_TRUE(hasText(list, "Misc Item (Unknown Variant)"));
  EXPECT_TRUE(hasText(list, "Not found Item"));
  EXPECT_TRUE(hasText(list, "- Not found Item Onion"));
  // An open item without a typed name gets a numbered fallback, whereas the unknown item above is
  // plain "Misc Item".
  EXPECT_TRUE(hasText(list, "Misc Item - 103"));
  setUnitType(std::nullopt);
  EXPECT_TRUE(hasText(texts(*draw(store, *order)), "Beef Noodle Soup (2.0unit)"));
}

TEST(SalesReceipt, ModifiersOnOneRowOrSeparate) {
  testing::ReceiptStore store;
  store.data->printers.back()->languages.resize(2);
  store.salesTemplate().separateModification = false;
  store.salesTemplate().showModGroupName = true;
  auto order = testing::fixtureOrder();
  auto line = testing::orderLine(testing::kNoodles, 1, 10);
  // Price 1.5 and quantity 2 are printed side by side as "($1.50) x2"; they are not multiplied.
  auto egg = testing::modifier(testing::kEgg, testing::kAddOns, 1.5, 2);
  OrderModifierSpecialRequest less;
  less.prefix = "No";
  less.requestID = testing::kOnion;
  less.price = 0.25;
  egg.specialRequestList = {less};
  line->modifierList = {egg};
  auto plain = testing::orderLine(testing::kSpringRolls, 1, 6.5);
  order->seatList.front()->detailsList = {line, plain};
  auto b = draw(store, *order);
  // On one row, group and modifier are joined language by language: "Add-ons : Egg", then "加料 :
  // 蛋". On separate rows the group names of both languages come first, "Add-ons 加料", and the
  // modifier's names follow the colon. The request stays on the shared row here and gets its own
  // there.
  EXPECT_TRUE(hasText(texts(*b), "Add-ons : Egg 加料 : 蛋 ($1.50) x2 - No Onion 不要 洋蔥 ($0.25)"));
  // The line without modifiers still writes its (empty) modifier row.
  const auto rolls = entry(*b, "春捲");
  // Refers into the builder that b owns now. Assigning the next draw to b destroys that builder,
  // so neither items nor it may be used after that.
  const auto& items = b->displayList();
  // The first text below the last name row is the modifier row. It is empty but has a height, so
  // it still takes up space on the receipt.
  auto it = std::find_if(items.begin(), items.end(), [&](const ReceiptDrawing& d) { return d.y > rolls.y && d.kind == ReceiptDrawing::Kind::text; });
  ASSERT_NE(it, items.end());
  EXPECT_EQ(it->text, "");
  EXPECT_EQ(it->fontSize, 9);
  EXPECT_DOUBLE_EQ(it->offset, 0.14);
  EXPECT_GT(it->pixelHeight, 0);

  store.salesTemplate().separateModification = true;
  b = draw(store, *order);
  EXPECT_TRUE(hasText(texts(*b), "Add-ons 加料 : Egg 蛋 ($1.50) x2"));
  const auto request = entry(*b, "- No Onion 不要 洋蔥 ($0.25)");
  EXPECT_DOUBLE_EQ(request.offset, 0.18);
  EXPECT_EQ(request.width, 0.62);
  // The price of a line's modifier follows the combo-modifier price switch.
  store.salesTemplate().showComboModifierPrice = false;
  // Only the price goes; the quantity "x2" stays.
  EXPECT_TRUE(hasText(texts(*draw(store, *order)), "Add-ons 加料 : Egg 蛋 x2"));
}

TEST(SalesReceipt, ComboItemsSplitOrCounted) {
  testing::ReceiptStore store;
  store.data->printers.back()->languages.resize(1);
  auto order = testing::fixtureOrder();
  auto line = testing::orderLine(testing::kLunchCombo, 1, 12);
  OrderComboDetail tea;
  tea.menuItemID = testing::kIcedTea;
  // Three teas within one combo line: counted as "x3" at first, and written out three times once
  // splitSameItems is on.
  tea.quantity = 3;
  tea.variantID = testing::kLarge;
  tea.note = "No ice";
  tea.modifierList = {testing::modifier(testing::kEgg, testing::kAddOns, 0.5, 2)};
  tea.specialRequestList = {testing::request("No", testing::kOnion, 0.1)};
  OrderComboDetail none;
  none.menuItemID = testing::kFriedRice;
  none.quantity = 0;
  line->comboDetailsList = {tea, none};
  order->seatList.front()->detailsList = {line};
  auto list = texts(*draw(store, *order));
  // Counting instead of asking whether the text exists also catches a tea that is printed twice.
  EXPECT_EQ(std::count(list.begin(), list.end(), "Iced Tea (Large) x3"), 1);
  EXPECT_FALSE(hasText(list, "Fried Rice"));
  EXPECT_TRUE(hasText(list, "- No Onion $0.10"));
  // Two spaces stand before the price while modifiers have their own rows, and one when they share
  // a row, as in the second half of the test. The comparison is exact, so both forms matter.
  EXPECT_TRUE(hasText(list, "Egg x2  $0.50"));
  EXPECT_TRUE(hasText(list, "* No ice"));

  store.salesTemplate().splitSameItems = true;
  store.salesTemplate().separateModification = false;
  list = texts(*draw(store, *order));
  // Every copy of the tea brings its own modifier and request rows, and "x3" is gone because a row
  // now stands for one tea. The egg keeps "x2", which is its own quantity within each tea.
  EXPECT_EQ(std::count(list.begin(), list.end(), "Iced Tea (Large)"), 3);
  EXPECT_EQ(std::count(list.begin(), list.end(), "Egg x2 $0.50"), 3);
  EXPECT_EQ(std::count(list.begin(), list.end(), "- No Onion $0.10"), 3);
  EXPECT_FALSE(hasText(list, "Iced Tea (Large) x3"));
}

TEST(SalesReceipt, VoidOrderStrikesLinesButNotCombos) {
  testing::ReceiptStore store;
  store.data->printers.back()->languages.resize(1);
  auto order = testing::fixtureOrder();
  // Voiding strikes through a line's name, price, note and discount amount. The discount's name,
  // the to-go mark, the items of a combo and the order's total are left as they are.
  order->orderStatus = "void";
  order->paidAmount = 0;
  OrderDiscount off;
  off.name = "Staff";
  off.amount = 1;
  order->seatList.front()->detailsList[0]->discountList = {off};
  const auto b = draw(store, *order);
  EXPECT_TRUE(hasText(texts(*b), "———Void Order———"));
  EXPECT_TRUE(entry(*b, "Beef Noodle Soup (Large)").lineThrough);
  EXPECT_TRUE(entry(*b, "$25.00").lineThrough);
  EXPECT_TRUE(entry(*b, "* Less spicy").lineThrough);
  EXPECT_TRUE(entry(*b, "-$1.00").lineThrough);
  EXPECT_FALSE(entry(*b, "Staff").lineThrough);
  EXPECT_FALSE(entry(*b, "※ To Go").lineThrough);
  EXPECT_FALSE(entry(*b, "Fried Rice").lineThrough);
  EXPECT_FALSE(entry(*b, "Total").lineThrough);
  // Its payment rows print though nothing was paid, without "Change".
  EXPECT_TRUE(hasText(texts(*b), "Cash"));
  EXPECT_FALSE(hasText(texts(*b), "Change"));
  // The closing status line starts with "Void" in place of "Paid" and still names the payment
  // type.
  EXPECT_TRUE(hasText(texts(*b), "Void - Cash"));
}

// An unpaid order of subtotal 25.00 and total 27.50 (2.00 of it tips).
std::shared_ptr<Order> unpaidOrder() {
  // These amounts give three different bases for a percentage: 25.00 is the subtotal, 25.50 the
  // total without tips and 27.50 the total. The results in the next test therefore tell which base
  // was used.
  auto order = testing::fixtureOrder();
  order->orderStatus = "open";
  order->subtotalAmount = 25;
  order->totalAmount = 27.5;
  order->tipsAmount = 2;
  order->paidAmount = 0;
  order->paymentList.clear();
  order->discountList.clear();
  return order;
}

TEST(SalesReceipt, PricesByTenderOfAnUnpaidOrder) {
  testing::ReceiptStore store;
  // Refers to the settings inside the store, so each assignment below changes the draws after it.
  auto& tips = *store.data->tipsSetting;
  tips.paymentAdjustmentType = 1;
  tips.cashDiscountDisplayName = "Cash Discount";
  tips.cashDiscountValue = 4;
  auto b = draw(store, *unpaidOrder());
  // Type 1 shows the cash price. The value is a percentage of the subtotal: 4% of 25.00 is 1.00,
  // and 27.50 - 1.00 leaves 26.50.
  EXPECT_EQ(after(texts(*b), "Cash Discount", 4),
            (std::vector<std::string>{"Cash Discount", "-$1.00", "Cash Total", "$26.50"}));
  EXPECT_TRUE(entry(*b, "Cash Total").bold);
  EXPECT_EQ(entry(*b, "Cash Total").fontSize, 12);
  EXPECT_TRUE(hasText(texts(*b), "Unpaid"));

  // Flag 1 turns the value into a fixed amount. A discount of 40.00 is cut to the total, 27.50, so
  // the cash total stops at 0.00 instead of going negative.
  tips.cashDiscountFlag = 1;
  tips.cashDiscountValue = 40;  // fixed, above the total
  EXPECT_EQ(after(texts(*draw(store, *unpaidOrder())), "Cash Discount", 4),
            (std::vector<std::string>{"Cash Discount", "-$27.50", "Cash Total", "$0.00"}));

  tips.paymentAdjustmentType = 0;
  tips.ccSurchargeDisplayName = "Card Fee";
  tips.ccSurchargeValue = 3;
  // Type 0 shows the card price, on another base than the cash discount: the total without tips,
  // 27.50 - 2.00 = 25.50. 3% of that is 0.765, rounded to 0.77, and 27.50 + 0.77 is 28.27.
  EXPECT_EQ(after(texts(*draw(store, *unpaidOrder())), "Card Fee", 4),
            (std::vector<std::string>{"Card Fee", "$0.77", "Credit Card Total", "$28.27"}));
  tips.ccSurchargeFlag = 1;
  EXPECT_EQ(after(texts(*draw(store, *unpaidOrder())), "Card Fee", 4),
            (std::vector<std::string>{"Card Fee", "$3.00", "Credit Card Total", "$30.50"}));

  // Paid orders and other adjustment types print no prices by tender.
  auto paid = unpaidOrder();
  // Paying 1.00 of the 27.50 is enough to drop the card price from the receipt.
  paid->paidAmount = 1;
  store.salesTemplate().showPaymentStatus = false;
  EXPECT_FALSE(hasText(texts(*draw(store, *paid)), "Card Fee"));
  tips.paymentAdjustmentType = 2;
  EXPECT_FALSE(hasText(texts(*draw(store, *unpaidOrder())), "Card Fee"));
}

TEST(SalesReceipt, AdjustmentsTaxesAndPayments) {
  testing::ReceiptStore store;
  auto order = testing::fixtureOrder();
  order->deliveryFee = 3;
  OrderPromotionDetail promotion;
  promotion.name = "Lunch Deal";
  promotion.amount = 1.25;
  order->promotionList = {promotion};
  OrderSurcharge surcharge;
  surcharge.name = "Large Party";
  surcharge.amount = 4;
  order->surchargeList = {surcharge};
  order->gratutityAmount = 6;
  order->serviceChargeAmount = 2;
  OrderTax included;
  included.name = "Tax";
  included.amount = 1.1;
  // An inclusive tax gets "(Included)" after its name. The tax without a name falls back to "Tax
  // ", whose trailing space belongs to the text, as in "Sales Tax ".
  included.inclusiveTax = true;
  OrderTax unnamed;
  unnamed.amount = 0.5;
  order->taxList = {included, unnamed};
  order->tipsAmount = 5;
  order->depositAmount = 10;
  PaymentDetail card;
  card.paymentType = "credit";
  card.paymentTypeNote = "Visa";
  card.paidAmount = 20;
  // The flag puts "Deposit" in front of this payment's row. The order's depositAmount has a
  // separate row of its own above it.
  card.isDeposit = true;
  PaymentDetail cash;
  cash.paymentType = "cash";
  cash.paidAmount = 40.1;
  order->paymentList = {card, cash};
  const auto b = draw(store, *order);
  // Total and Change are the order's stored values: 54.13 and 5.87 stay as they were although
  // fees, a surcharge and gratuity were added here. Total Paid is summed from the payments, 20.00
  // + 40.10; the fixture's single payment has no such row.
  EXPECT_EQ(after(texts(*b), "Delivery Fee", 32),
            (std::vector<std::string>{
                "Delivery Fee", "$3.00", "Lunch Deal", "-$1.25", "Happy Hour", "-$2.50",
                "Large Party", "$4.00", "Gratuity", "$6.00", "Service Charge", "$2.00",
                "Tax  (Included)", "$1.10", "Tax ", "$0.50", "Tip", "$5.00", "Total", "$54.13",
                "Deposit", "$10.00", "Deposit - Credit Card - Visa", "$20.00", "Cash", "$40.10",
                "Total Paid", "$60.10", "Change", "$5.87", "Paid - Multi-payment", "Tip Suggestion"}));
  EXPECT_TRUE(entry(*b, "Deposit").bold);
  EXPECT_EQ(entry(*b, "Deposit - Credit Card - Visa").fontSize, 10);
  EXPECT_EQ(entry(*b, "Tip").fontSize, 10);
}

TEST(SalesReceipt, TipSuggestionsByThreshold) {
  testing::ReceiptStore store;
  auto& tips = *store.data->tipsSetting;
  // Percentages and amounts of 0 are skipped, which leaves one percentage and three amounts. The
  // threshold of 50 decides which of the two sets is printed.
  tips.tip1Perc = 18;
  tips.tip2Perc = 0;
  tips.tip3Perc = 0;
  tips.tip1Amt = 2;
  tips.tip2Amt = 0;
  tips.tip3Amt = 5;
  tips.tip4Amt = 3;
  tips.tipsThreshold = 50;
  tips.isTipBeforeTax = true;
  auto order = testing::fixtureOrder();
  order->totalTaxAmount = 6;
  order->tipsAmount = 0;
  order->totalAmount = 66;

  // 60 is above the threshold, so the percentage applies: 18% of 60.00 is 10.80, and 66.00 + 10.80
  // is 76.80.
  order->subtotalAmount = 60;
  auto b = draw(store, *order);
  EXPECT_TRUE(hasText(texts(*b), "18.0% (Tip: $10.80 Total: $76.80)"));
  EXPECT_TRUE(entry(*b, "18.0% (Tip: $10.80 Total: $76.80)").bold);
  EXPECT_EQ(entry(*b, "Tip Suggestion").fontSize, 9);

  // 40 is below the threshold, so the fixed amounts are used in rising order: 2, 0, 5 and 3 become
  // 2, 3 and 5. Each is added to the total of 66.00.
  order->subtotalAmount = 40;
  EXPECT_TRUE(hasText(texts(*draw(store, *order)),
                  "Tip: $2.00 Total: $68.00\nTip: $3.00 Total: $69.00\nTip: $5.00 Total: $71.00"));

  // Tax in the base: 45.00 + 6.00 is above 50.
  tips.isTipBeforeTax = false;
  order->subtotalAmount = 45;
  // Without the tax, 45 would fall below the threshold and give fixed amounts. The base of 51.00
  // is used for the tip as well: 18% of it is 9.18, and 66.00 + 9.18 is 75.18.
  EXPECT_TRUE(hasText(texts(*draw(store, *order)), "18.0% (Tip: $9.18 Total: $75.18)"));

  store.salesTemplate().showTips = false;
  EXPECT_FALSE(hasText(texts(*draw(store, *order)), "Tip Suggestion"));
}

// An approved card sale with neither tip nor signature. Tests set those fields on their own copy
// when they need them.
CcTransactionResponse cardTransaction() {
  CcTransactionResponse tx;
  tx.nameOnCard = "ADA WONG";
  tx.cardNum = "4242";
  tx.cardType = "VISA";
  tx.authCode = "A1B2C3";
  tx.status = "Approved";
  tx.saleAmount = 54.13;
  tx.totalAmount = 54.13;
  return tx;
}

// One card pays the whole total, so there is no change to print. Pairs with cardTransaction, whose
// amounts are the same 54.13.
std::shared_ptr<Order> cardOrder() {
  auto order = testing::fixtureOrder();
  PaymentDetail card;
  card.paymentType = "credit";
  card.paidAmount = 54.13;
  order->paymentList = {card};
  order->paidAmount = 54.13;
  order->changeAmount = 0;
  return order;
}

TEST(SalesReceipt, CardBlockTipLinesAndSignature) {
  testing::ReceiptStore store;
  // Passing a transaction is not enough: the card block also needs this printer setting, which the
  // last check of the test turns off again.
  store.data->printerSetting->ccInSalesReceipt = true;
  auto tx = cardTransaction();
  auto b = draw(store, *cardOrder(), &tx);
  // The account is cardNum with "XXXX" put in front, and the labels alternate with their values
  // because both are texts on one row.
  EXPECT_EQ(after(texts(*b), "Name", 12),
            (std::vector<std::string>{"Name", "ADA WONG", "Account", "XXXX4242", "Card Type", "VISA",
                                      "Auth Code", "A1B2C3", "Transaction Type", "Approved",
                                      "Amount", "$54.13"}));
  const auto label = entry(*b, "Auth Code");
  EXPECT_TRUE(label.bold);
  EXPECT_EQ(label.fontSize, 9);
  EXPECT_EQ(label.alignment, Alignment::left);
  EXPECT_EQ(entry(*b, "A1B2C3").alignment, Alignment::right);
  // Tips on and no tip yet: the suggestions carry the boxes, then the signature.
  const auto list = texts(*b);
  // With tips on, the customer chooses among the suggestions, so the underscore lines for tip and
  // total are left out.
  EXPECT_FALSE(hasText(list, "________________"));
  const auto boxes = entry(*b, "Tip Suggestion");
  EXPECT_NE(boxes.part, static_cast<std::size_t>(-1));
  // Searching with rfind at position 0 tests for a prefix. The suggestions start with a box to
  // tick, and after a blank line comes one more box with space for a custom tip and total.
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const std::string& s) {
    return s.rfind("□ 15.0% (Tip: ", 0) == 0 &&
           s.find("\n\n□ $__________  $_________\n   Custom Tip   Total") != std::string::npos;
  }));
  EXPECT_EQ(after(list, "I AGREE TO PAY THE ABOVE TOTAL AMOUNT ACCORDING TO THE CARD ISSUER AGREEMENT", 3),
            (std::vector<std::string>{
                "I AGREE TO PAY THE ABOVE TOTAL AMOUNT ACCORDING TO THE CARD ISSUER AGREEMENT",
                "Signature", "(Merchant Copy)"}));
  // The agreement wraps within the receipt.
  const auto agreement =
      entry(*b, "I AGREE TO PAY THE ABOVE TOTAL AMOUNT ACCORDING TO THE CARD ISSUER AGREEMENT");
  EXPECT_LE(agreement.x + agreement.pixelWidth, 572);
  // A height above that of "Signature" stands for the additional lines of the wrapped text.
  EXPECT_GT(agreement.pixelHeight, entry(*b, "Signature").pixelHeight);

  // Tips off and no tip: lines to write the tip and total on.
  store.salesTemplate().showTips = false;
  b = draw(store, *cardOrder(), &tx);
  EXPECT_EQ(after(texts(*b), "Tip", 4),
            (std::vector<std::string>{"Tip", "________________", "Total", "________________"}));
  const auto amount = entry(*b, "Amount");
  // The gap leaves room above the line to be written on. At the scale in the gift card test, 224
  // pixels for 80 points, these 112 pixels are 40 points; the other 12 are the height of a rule
  // there.
  EXPECT_GE(entry(*b, "Tip").y - (amount.y + amount.pixelHeight), 12 + 112);

  // Once the transaction has a tip, amounts replace the underscores. Both come from the
  // transaction, 54.13 + 8.00 = 62.13, while the order's own total is still 54.13.
  tx.tipAmount = 8;
  tx.totalAmount = 62.13;
  b = draw(store, *cardOrder(), &tx);
  EXPECT_EQ(after(texts(*b), "Tip", 4), (std::vector<std::string>{"Tip", "$8.00", "Total", "$62.13"}));

  // A signature that is a picture is drawn; one that is no Base64 stops the receipt.
  QImage sign(200, 60, QImage::Format_ARGB32);
  sign.fill(Qt::black);
  QByteArray png;
  // The signature field takes a whole picture file in Base64. The buffer writes into png, which
  // therefore has to outlive it.
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  sign.save(&buffer, "PNG");
  tx.signature = png.toBase64().toStdString();
  b = draw(store, *cardOrder(), &tx);
  EXPECT_EQ(std::count_if(b->displayList().begin(), b->displayList().end(),
                          [](const ReceiptDrawing& d) { return d.kind == ReceiptDrawing::Kind::image; }),
            1);
  // An asterisk is outside the Base64 alphabet, so the text is refused as a whole instead of being
  // decoded without that character.
  tx.signature = "not*base64";
  EXPECT_THROW(draw(store, *cardOrder(), &tx), ReceiptFormatError);

  // Without the printer setting, or without a card payment, no card block.
  store.data->printerSetting->ccInSalesReceipt = false;
  EXPECT_FALSE(hasText(texts(*draw(store, *cardOrder(), &tx)), "Auth Code"));
}

TEST(SalesReceipt, EbtBalancesInsteadOfTipAndSignature) {
  testing::ReceiptStore store;
  store.data->printerSetting->ccInSalesReceipt = true;
  // With tips off, an ordinary card receipt prints lines for tip and total, as the card test
  // shows. That they are missing below is thus due to the transaction type "ebt".
  store.salesTemplate().showTips = false;
  auto tx = cardTransaction();
  tx.transactionType = "ebt";
  tx.cardType = "food";
  // Only the food balance is set. The cash balance must be left out, not printed as $0.00.
  tx.ebtFoodBalance = 12;
  const auto list = texts(*draw(store, *cardOrder(), &tx));
  EXPECT_TRUE(hasText(list, "EBT Food Stamp Balance: $12.00"));
  EXPECT_FALSE(hasText(list, "EBT Cash Balance: $0.00"));
  EXPECT_FALSE(hasText(list, "Tip"));
  EXPECT_FALSE(hasText(list, "(Merchant Copy)"));
}

TEST(SalesReceipt, GiftCardSignatureAndBalances) {
  testing::ReceiptStore store;
  // No card transaction is passed in this test: the signature block comes from this setting
  // together with the gift card payment.
  store.data->printerSetting->reqGiftCardSignature = true;
  auto order = testing::fixtureOrder();
  PaymentDetail gift;
  gift.paymentType = "gift card";
  gift.giftCardNumber = "6000111122221234";
  gift.giftCardBalance = 80;
  gift.paidAmount = 30;
  PaymentDetail member;
  member.paymentType = "membership";
  member.paymentTypeNote = "M-77";
  member.membershipBalanceSnapshot = 50;
  member.paidAmount = 10;
  PaymentDetail house;
  house.paymentType = "house account";
  house.paymentTypeNote = "HA-5";
  house.remainingCreditSnapshot = 100;
  house.usedCreditSnapshot = 20;
  house.paidAmount = 14.13;
  order->paymentList = {gift, member, house};
  const auto b = draw(store, *order);
  const auto list = texts(*b);
  const auto agree = entry(*b, "I AGREE TO PAY THE ABOVE TOTAL AMOUNT");
  EXPECT_EQ(agree.alignment, Alignment::center);
  EXPECT_EQ(agree.fontSize, 9);
  // 80 points (224 pixels) of space, then the 12-pixel rule, then "Signature".
  EXPECT_EQ(entry(*b, "Signature").y, agree.y + agree.pixelHeight + 224 + 12);
  // The payments carry balances from before they were made, and the receipt applies each payment
  // to them: 80 - 30 = 50 and 50 - 10 = 40. A house account moves both ways, credit 100 - 14.13 =
  // 85.87 and balance 20 + 14.13 = 34.13. The gift card shows just the last four digits of its
  // number, the other accounts their note in full.
  EXPECT_EQ(after(list, "Gift Card #", 14),
            (std::vector<std::string>{"Gift Card #", "1234", "Balance", "$50.00",
                                      "Membership Account #", "M-77", "Balance", "$40.00",
                                      "House Account #", "HA-5", "Available Credit", "$85.87",
                                      "Balance", "$34.13"}));
  EXPECT_EQ(entry(*b, "Gift Card #").fontSize, 12);
  EXPECT_EQ(entry(*b, "Balance").fontSize, 10);
  EXPECT_EQ(entry(*b, "$50.00").alignment, Alignment::right);
}

// Amounts whose cents overflow a 64-bit sum are held at the cents range,
// as every money sum of the system is.
TEST(SalesReceipt, SumsPastTheCentsRangeAreHeldAtItsEdge) {
  testing::ReceiptStore store;
  auto order = testing::fixtureOrder();
  order->paidAmount = 1;
  PaymentDetail cash;
  cash.paymentType = "cash";
  // 9.0e16 is 9.0e18 cents, which still fits a signed 64-bit integer (up to about 9.22e18), but
  // the sum of two does not. The gift card's balance passes the other end, -9.0e16 - 9.0e16.
  cash.paidAmount = 9.0e16;
  PaymentDetail gift;
  gift.paymentType = "gift card";
  gift.giftCardNumber = "1234";
  gift.giftCardBalance = -9.0e16;
  gift.paidAmount = 9.0e16;
  order->paymentList = {cash, cash, gift};
  const auto list = texts(*draw(store, *order));
  // Built from the limit itself, so the expected text follows the constant. The negative edge is
  // the same text with a minus sign in front.
  const std::string edge = DoubleExtension::toMoney(MathUtils::fromCents(MathUtils::kMaxCents));
  EXPECT_EQ(after(list, "Total Paid", 2), (std::vector<std::string>{"Total Paid", edge}));
  EXPECT_EQ(after(list, "Balance", 2), (std::vector<std::string>{"Balance", "-" + edge}));
}

TEST(SalesReceipt, QrCodeAndFooterConditions) {
  testing::ReceiptStore store;
  auto qrCount = [&](const Order& order) {
    const auto b = draw(store, order);
    return std::count_if(b->displayList().begin(), b->displayList().end(),
                         [](const ReceiptDrawing& d) { return d.kind == ReceiptDrawing::Kind::qr; });
  };
  auto order = testing::fixtureOrder();
  EXPECT_EQ(qrCount(*order), 1);
  // The steps each break one condition for the code, and the order type is put back before the
  // customer name is tried.
  order->orderType = "to go";
  EXPECT_EQ(qrCount(*order), 0);
  order->orderType = "stay";
  order->customerName = "Ada";
  EXPECT_EQ(qrCount(*order), 0);
  // An empty name counts as no customer, which the count of 1 further down confirms.
  order->customerName = "";
  order->orderStatus = "open";
  // The status alone makes the order unpaid here: the fixture's cash payment is still on it.
  EXPECT_EQ(qrCount(*order), 0);
  store.salesTemplate().unpaidShowBarcode = true;
  EXPECT_EQ(qrCount(*order), 1);
  // Switching the code off wins over unpaidShowBarcode, which is still on.
  store.salesTemplate().showBarcode = false;
  EXPECT_EQ(qrCount(*order), 0);

  // This footer already contains the closing "Powered by" words, so the line is not added a second
  // time and the footer stays the last text.
  store.salesTemplate().footerText = "Powered by KelthPOS - thank you";
  auto list = texts(*draw(store, *order));
  EXPECT_EQ(list.back(), "Powered by KelthPOS - thank you");
  // An empty footer still writes its own empty row, and the closing line follows it.
  store.salesTemplate().footerText = "";
  list = texts(*draw(store, *order));
  EXPECT_EQ((std::vector<std::string>(list.end() - 2, list.end())),
            (std::vector<std::string>{"", "Powered by KelthPOS"}));
}

TEST(SalesReceipt, TrackingNumber) {
  testing::ReceiptStore store;
  auto order = testing::fixtureOrder();
  // The number gets a row of its own with a label in front. The fixture's full text list holds no
  // such row.
  order->trackingNumber = "T-12";
  const auto b = draw(store, *order);
  const auto tracking = entry(*b, "Tracking Number: T-12");
  EXPECT_EQ(tracking.fontSize, 14);
  EXPECT_TRUE(tracking.bold);
  EXPECT_EQ(tracking.alignment, Alignment::left);
}

TEST(SalesReceipt, KioskEntryChoosesTheSelfOrderTemplate) {
  testing::ReceiptStore store;
  const auto order = testing::fixtureOrder();
  const auto base64 = store.receipts().getSalesReceiptImageForWinKiosk(*order, nullptr);
  ASSERT_TRUE(base64);
  const auto bytes = QByteArray::fromBase64(QByteArray::fromStdString(*base64));
  // QByteArray::fromBase64 skips characters outside the alphabet by default, so decoding alone
  // would accept line breaks or stray characters. Encoding again and comparing shows that the
  // string has none.
  EXPECT_EQ(bytes.toBase64().toStdString(), *base64);
  QImage image;
  ASSERT_TRUE(image.loadFromData(bytes, "PNG"));
  EXPECT_EQ(image.width(), 572);
  const auto drawn = draw(store, *order);
  EXPECT_GT(image.height(), 1000);

  // No receipt without a self-order printer, a receipt set or a template.
  auto noTemplate = store;
  // Copying the store copies only the pointer to its data. Without a Data of its own, the changes
  // below would reach the first store too.
  noTemplate.data = std::make_shared<Data>(*store.data);
  // The receipt set now asks for a template that no longer goes by that id. These changes add up:
  // the sets are cleared next, then the last printer is removed, and each call returns nothing
  // instead of throwing.
  noTemplate.data->salesReceipt.front().id = "other";
  EXPECT_FALSE(noTemplate.receipts().getSalesReceiptImageForWinKiosk(*order, nullptr));
  noTemplate.data->virtualReceipts.clear();
  EXPECT_FALSE(noTemplate.receipts().getSalesReceiptImageForWinKiosk(*order, nullptr));
  noTemplate.data->printers.pop_back();
  EXPECT_FALSE(noTemplate.receipts().getSalesReceiptImageForWinKiosk(*order, nullptr));
}

TEST(SalesReceipt, MissingStoreDataOrSettingsIsAnError) {
  testing::ReceiptStore store;
  const auto order = testing::fixtureOrder();
  // Builds a new builder for each call, so the data and branch under test are the only things that
  // differ between the calls.
  auto receipt = [&](DataPtr data, std::optional<Branch> branch) {
    return SalesReceiptBuilder(store.lookup, SalesReceiptSources{data, branch, store.tables, "en_US"})
        .getSalesReceiptImageForWinKiosk(*order, nullptr);
  };
  EXPECT_THROW(receipt(nullptr, store.branch), SalesReceiptError);
  EXPECT_THROW(receipt(store.data, std::nullopt), SalesReceiptError);
  auto noTips = std::make_shared<Data>(*store.data);
  // Resets the pointer in the copy only; the store keeps its settings for the later calls.
  noTips->tipsSetting.reset();
  EXPECT_THROW(receipt(noTips, store.branch), SalesReceiptError);
  auto noPrinterSetting = std::make_shared<Data>(*store.data);
  noPrinterSetting->printerSetting.reset();
  EXPECT_THROW(receipt(noPrinterSetting, store.branch), SalesReceiptError);
  // Without menu tables no category hides a line.
  const auto base64 =
      SalesReceiptBuilder(store.lookup, SalesReceiptSources{store.data, store.branch, nullptr, "en_US"})
          .getSalesReceiptImageForWinKiosk(*order, nullptr);
  // Menu tables may be null, while null data or a missing branch throws.
  EXPECT_TRUE(base64);
}

}  // namespace
}  // namespace kelth
