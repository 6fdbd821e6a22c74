/*
 * Builds a matching set of menu tables, settings, branch and order in memory, each from its own
 * function, so a test can take one piece or all of them through ReceiptStore. The pieces are tied
 * together only by ids: order lines point to items, variants and modifiers in the tables, and a
 * printer leads through its receipt set to the template. Nothing checks these links or the
 * amounts, so a change in one place has to be followed by hand in the others. The helpers at the
 * end read a builder's display list back as texts.
 */
#pragma once

// A small store for sales receipts: menu tables with names in the four
// printer languages, an OrderLookup over them (as the terminal's one reads
// the window's tables), the self-order printer with its receipt set and
// template, and a dine-in order that touches every block.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/date_time.h"
#include "printing/receipt_builder.h"
#include "printing/sales_receipt_builder.h"
#include "records/catalog/data.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/wire/cc_transaction_response.h"
#include "support/tables_lookup.h"

namespace kelth::testing {

using Names = std::map<std::int64_t, std::string>;  // language -> name

// Names are stored twice, on the item and in the table by item and language, so both ways of
// looking them up agree. The returned pointer is the stored item, which lets callers set flags
// afterwards. With no names, menuItemNameList gets no entry for the id at all. Adding an id twice
// replaces the map entry but leaves two items in the list.
inline std::shared_ptr<MenuItem> addItem(MenuTables& tables, std::int64_t id, const Names& names,
                                         std::int64_t category = 10) {
  auto item = std::make_shared<MenuItem>();
  item->id = id;
  item->menuCategoryID = category;
  for (const auto& [language, name] : names) {
    MenuItemName n;
    n.menuItemID = id;
    n.languageID = language;
    n.localName = name;
    item->nameList.push_back(n);
    tables.menuItemNameList[id][language] = name;
  }
  tables.menuItemMap[id] = item;
  tables.menuItems.push_back(item);
  return item;
}

// An id that is already there is replaced.
inline void addCategory(MenuTables& tables, std::int64_t id, bool showOnSalesReceipt) {
  MenuCategory category;
  category.id = id;
  category.showOnSalesReceipt = showOnSalesReceipt;
  tables.menuCategories[id] = category;
}

// A language left out of the names simply has no entry; nothing is filled in from another
// language.
inline void addPrefix(MenuTables& tables, const std::string& type, const Names& names) {
  SpecialRequestPrefix prefix;
  prefix.type = type;
  prefix.enabled = true;
  for (const auto& [language, name] : names) {
    SpecialRequestPrefixName n;
    n.languageID = language;
    n.localName = name;
    prefix.nameList.push_back(n);
  }
  tables.specialRequestPrefixes.push_back(prefix);
}

// Item ids of the fixture menu.
enum FixtureItem : std::int64_t {
  kNoodles = 101,
  kSpringRolls = 102,  // food-stamp item
  kOpenItem = 103,     // open item without any name
  kStaffMeal = 104,    // in a category left off sales receipts
  kLunchCombo = 105,
  kFriedRice = 106,
  kIcedTea = 107,
  kLarge = 501,  // variant
  kEgg = 601,    // modifier items
  kOnion = 602,
  kAddOns = 701,  // modifier group
};

inline std::shared_ptr<MenuTables> fixtureTables() {
  auto tables = std::make_shared<MenuTables>();
  // Category 10 is the default of addItem, so an item is shown unless it is put into 20 by name.
  addCategory(*tables, 10, true);
  addCategory(*tables, 20, false);
  addItem(*tables, kNoodles, {{1, "Beef Noodle Soup"}, {2, "牛肉麵"}, {3, "Sopa de res"}, {4, "牛肉面"}});
  addItem(*tables, kSpringRolls,
          {{1, "Spring Rolls"}, {2, "春捲"}, {3, "Rollitos"}, {4, "春卷"}})
      ->isFoodStampItem = true;
  // With no name in any language, the text for this item has to come from the order line, where
  // fixtureOrder sets "Chef Special".
  addItem(*tables, kOpenItem, {})->isOpenItem = true;
  addItem(*tables, kStaffMeal, {{1, "Staff Meal"}}, 20);
  addItem(*tables, kLunchCombo, {{1, "Lunch Combo"}, {2, "午餐"}, {3, "Combo"}, {4, "午餐"}});
  addItem(*tables, kFriedRice, {{1, "Fried Rice"}, {2, "炒飯"}, {3, "Arroz frito"}, {4, "炒饭"}});
  addItem(*tables, kIcedTea, {{1, "Iced Tea"}, {2, "冰茶"}, {3, "Té helado"}, {4, "冰茶"}});
  // Variants, modifiers and groups exist only as names. They are not in menuItemMap, so looking
  // one of them up as a menu item finds nothing.
  tables->variantsNameList[kLarge] = {{1, "Large"}, {2, "大"}, {3, "Grande"}, {4, "大"}};
  tables->modifierItemNameList[kEgg] = {{1, "Egg"}, {2, "蛋"}, {3, "Huevo"}, {4, "蛋"}};
  tables->modifierItemNameList[kOnion] = {{1, "Onion"}, {2, "洋蔥"}, {3, "Cebolla"}, {4, "洋葱"}};
  tables->modifierGroupNameList[kAddOns] = {{1, "Add-ons"}, {2, "加料"}, {3, "Extras"}, {4, "加料"}};
  // "Add" has no Simplified Chinese name: the receipt prints the prefix text.
  addPrefix(*tables, "Add", {{1, "Add"}, {2, "加"}, {3, "Con"}});
  addPrefix(*tables, "No", {{1, "No"}, {2, "不要"}, {3, "Sin"}, {4, "不要"}});
  return tables;
}

// Every switch set here is on except showModGroupName, so a test usually turns one off and looks
// for the missing text. The id must stay equal to the salesReceiptID in fixtureData.
inline SalesReceipt fixtureTemplate() {
  SalesReceipt t;
  t.id = "sr-1";
  t.showOrderNumber = true;
  t.orderNumberSize = 16;
  t.showOrderType = true;
  t.showStoreInfo = true;
  t.storeInfoSize = 10;
  t.headerText = "Thank you for dining with us";
  t.cashierInfoSize = 10;
  t.showOrderTime = true;
  t.orderTimeSize = 10;
  t.showCashierInfo = true;
  t.showCustomerInfo = true;
  t.customerInfoSize = 10;
  t.orderRemark = true;
  t.orderRemarkSize = 10;
  t.showOrder = true;
  t.orderItemSize = 11;
  t.modificationSize = 9;
  t.separateModification = true;
  t.showModGroupName = false;
  t.showComboModifier = true;
  t.showComboModifierPrice = true;
  t.showComboSpecialRequest = true;
  t.showPaymentInfo = true;
  t.subtotalSize = 10;
  t.totalAmtSize = 12;
  t.showPaymentStatus = true;
  t.paymentStatusSize = 10;
  t.showPaymentType = true;
  t.paymentTypeSize = 12;
  t.showTips = true;
  t.showBarcode = true;
  t.footerText = "See you soon!";
  t.footerTextSize = 9;
  t.footerSpace = 4;
  return t;
}

// Languages are added in the order given, and an empty list gives a printer without languages.
inline PrinterPtr fixturePrinter(std::vector<std::int64_t> languages = {1, 2, 3, 4}) {
  auto printer = std::make_shared<Printer>();
  printer->id = "p-kiosk";
  printer->selfOrderPrinter = true;
  printer->virtualReceiptID = "vr-1";
  for (auto id : languages) {
    PrinterLanguage language;
    language.languageID = id;
    printer->languages.push_back(language);
  }
  return printer;
}

// Both printers share the receipt set "vr-1", and the kitchen printer comes first without being
// marked for self-order. Code that takes the first printer, or goes by the receipt set alone,
// therefore gets the wrong one. The kiosk printer has to stay last, because
// ReceiptStore::printer() takes the last entry.
inline DataPtr fixtureData() {
  auto data = std::make_shared<Data>();
  auto other = std::make_shared<Printer>();
  other->id = "p-kitchen";
  other->virtualReceiptID = "vr-1";
  data->printers = {other, fixturePrinter()};
  VirtualReceipt set;
  // The middle link of the chain: printer "p-kiosk" names "vr-1", which names the template "sr-1".
  // Renaming one id breaks the way to the template.
  set.id = "vr-1";
  set.salesReceiptID = "sr-1";
  data->virtualReceipts = {set};
  data->salesReceipt = {fixtureTemplate()};
  TipsSetting tips;
  // The percentages and the amounts differ from each other, so a printed tip shows which of the
  // two sets was used.
  tips.tipsThreshold = 10;
  tips.tip1Perc = 15;
  tips.tip2Perc = 18;
  tips.tip3Perc = 20;
  tips.tip1Amt = 2;
  tips.tip2Amt = 3;
  tips.paymentAdjustmentType = 2;
  data->tipsSetting = tips;
  data->printerSetting = PrinterSetting{};
  return data;
}

inline Branch fixtureBranch() {
  Branch branch;
  branch.name = "Kelth Noodle House";
  branch.street = "88 Harbour Street";
  branch.city = "Springfield";
  branch.state = "IL";
  branch.zip = "62701";
  branch.phone = "217-555-0142";
  return branch;
}

// The subtotal is for the whole line and not for one piece: the noodles are 2 for 25.00. Nothing
// is multiplied here.
inline std::shared_ptr<OrderDetail> orderLine(std::int64_t item, std::int64_t quantity,
                                              double subtotal) {
  auto line = std::make_shared<OrderDetail>();
  line->menuItemID = item;
  line->quantity = quantity;
  line->subtotalAmount = subtotal;
  line->orderType = "stay";
  return line;
}

// The item id goes into requestID. By default a request is free and counts once.
inline OrderSpecialRequest request(const std::string& prefix, std::int64_t item, double price = 0,
                                   std::int64_t quantity = 1) {
  OrderSpecialRequest r;
  r.prefix = prefix;
  r.requestID = item;
  r.price = price;
  r.quantity = quantity;
  return r;
}

inline OrderModifierDetail modifier(std::int64_t item, std::int64_t group, double total,
                                    std::int64_t quantity = 1) {
  OrderModifierDetail m;
  m.modifierItemID = item;
  m.modifierGroupID = group;
  m.totalAmount = total;
  m.quantity = quantity;
  return m;
}

// A paid dine-in order at table A5: noodles with a variant, a modifier and
// special requests, spring rolls, an open item, a hidden staff meal, a combo,
// an order discount, a tax and one cash payment.
inline std::shared_ptr<Order> fixtureOrder() {
  auto order = std::make_shared<Order>();
  order->id = "ord-7f3a";
  order->orderNumber = "1042";
  order->orderType = "stay";
  order->orderStatus = "paid";
  order->tableName = "A5";
  order->numOfGuest = 2;
  order->serverName = "Mia";
  order->created = DateTime::fromFields(2026, 12, 15, 12, 34);
  order->note = "Birthday table";

  auto seat = std::make_shared<OrderSeat>();
  seat->seat = 0;
  auto noodles = orderLine(kNoodles, 2, 25.00);
  noodles->variantID = kLarge;
  noodles->modifierList = {modifier(kEgg, kAddOns, 1.50)};
  // The egg is both an added modifier and the target of a "No" request, so its name belongs to two
  // texts of this line.
  noodles->specialRequestList = {request("Add", kOnion), request("No", kEgg)};
  noodles->note = "Less spicy";
  auto rolls = orderLine(kSpringRolls, 1, 6.50);
  // Differs from the order's own "stay", so the type of a line can be told from the type of the
  // order.
  rolls->orderType = "to go";
  auto open = orderLine(kOpenItem, 1, 9.00);
  open->menuItemName = "Chef Special";
  // Costs nothing, so leaving it off the receipt does not upset the sum of the printed lines.
  auto staff = orderLine(kStaffMeal, 1, 0.00);
  auto combo = orderLine(kLunchCombo, 1, 12.00);
  OrderComboDetail rice;
  rice.menuItemID = kFriedRice;
  rice.quantity = 1;
  OrderComboDetail tea;
  tea.menuItemID = kIcedTea;
  tea.quantity = 2;
  // Only the tea has a price of its own, which gives one combo part with a price and one without.
  // The 1.00 is not added to the order's subtotal.
  tea.price = 1.00;
  combo->comboDetailsList = {rice, tea};
  seat->detailsList = {noodles, rolls, open, staff, combo};
  order->seatList = {seat};

  // The sum of the line subtotals: 25.00 + 6.50 + 9.00 + 0.00 + 12.00.
  order->subtotalAmount = 52.50;
  OrderDiscount discount;
  discount.name = "Happy Hour";
  discount.amount = 2.50;
  order->discountList = {discount};
  OrderTax tax;
  tax.name = "Sales Tax";
  tax.amount = 4.13;
  order->taxList = {tax};
  order->totalTaxAmount = 4.13;
  // 52.50 less the 2.50 discount plus 4.13 tax is 54.13, and 60.00 paid leaves 5.87 change. These
  // are plain numbers, so a changed line or discount means changing them too.
  order->totalAmount = 54.13;
  order->paidAmount = 60.00;
  order->changeAmount = 5.87;
  PaymentDetail cash;
  cash.paymentType = "cash";
  cash.paidAmount = 60.00;
  order->paymentList = {cash};
  return order;
}

// Holds one full set of fixture records. Members are initialised in the order they are declared,
// so tables must stay above lookup, which is built from it.
struct ReceiptStore {
  std::shared_ptr<MenuTables> tables = fixtureTables();
  TablesLookup lookup{tables};
  DataPtr data = fixtureData();
  Branch branch = fixtureBranch();

  // Makes a new builder from the current records on each call, so tests should change the template
  // or the tables first and then call this.
  SalesReceiptBuilder receipts() const {
    return SalesReceiptBuilder(lookup, SalesReceiptSources{data, branch, tables, "en_US"});
  }
  const SalesReceipt& salesTemplate() const { return data->salesReceipt.front(); }
  // Gives the stored template itself and not a copy, so a change made through it is part of what
  // later builders receive.
  SalesReceipt& salesTemplate() { return data->salesReceipt.front(); }
  const Printer& printer() const { return *data->printers.back(); }
};

// The texts of the display list, in drawing order.
inline std::vector<std::string> texts(const ReceiptBuilder& builder) {
  std::vector<std::string> out;
  // Rules, pictures and QR codes are passed over, so an index in the result is not an index in the
  // display list.
  for (const auto& d : builder.displayList())
    if (d.kind == ReceiptDrawing::Kind::text) out.push_back(d.text);
  return out;
}

// The first text entry equal to `text`; a default entry with part SIZE_MAX when none.
inline ReceiptDrawing entry(const ReceiptBuilder& builder, const std::string& text) {
  // The whole text has to match, and of equal texts the one drawn first wins. A price that occurs
  // twice thus gives its upper place.
  for (const auto& d : builder.displayList())
    if (d.kind == ReceiptDrawing::Kind::text && d.text == text) return d;
  ReceiptDrawing none;
  // Tests have to look at this part number before using the position, because the other fields of
  // a default entry say nothing about a drawing.
  none.part = static_cast<std::size_t>(-1);
  return none;
}

// Whether `text` is one of the drawn texts.
inline bool hasText(const std::vector<std::string>& list, const std::string& text) {
  // Compares whole texts, so a part of a longer line is not found.
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace kelth::testing
