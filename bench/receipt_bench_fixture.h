/*
 * Assembles in one constructor what a receipt needs: name tables, printer and layout settings, a
 * branch, an order and its card transaction. The parts are tied by ids, with order lines naming
 * items and modifiers held in the tables and the printer leading to the layout. Benchmarks read
 * the members directly and may adjust the order after construction, before they print it.
 */
#pragma once

// An order of 40 lines on a receipt (with modifiers, two
// tenders, a card transaction) with the store data that prints it: the
// fixture of the receipt benchmarks. Longer orders repeat the 40 items.

#include <memory>

#include "records/catalog/data.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/wire/cc_transaction_response.h"
#include "support/tables_lookup.h"

namespace kelth::bench {

using testing::TablesLookup;

struct ReceiptFixture {
  // Must stay declared before lookup: members are initialised in declaration order, and lookup is
  // built from this pointer.
  std::shared_ptr<MenuTables> tables = std::make_shared<MenuTables>();
  TablesLookup lookup{tables};
  DataPtr data = std::make_shared<Data>();
  Branch branch;
  std::shared_ptr<Order> order = std::make_shared<Order>();
  CcTransactionResponse transaction;

  explicit ReceiptFixture(int lines = 40) {
    MenuCategory category;
    category.id = 1;
    category.showOnSalesReceipt = true;
    tables->menuCategories[1] = category;
    // Items and modifier names share the ids 1 to 40, which lets an order line use one id for
    // both.
    for (std::int64_t id = 1; id <= 40; ++id) {
      auto item = std::make_shared<MenuItem>();
      item->id = id;
      item->menuCategoryID = 1;
      MenuItemName name;
      name.languageID = 1;
      name.localName = "Menu item number " + std::to_string(id);
      item->nameList.push_back(name);
      tables->menuItemMap[id] = item;
      tables->modifierItemNameList[id] = {{1, "Modifier " + std::to_string(id)}};
    }
    // The layout is reached in two steps: virtualReceiptID "vr" names the virtual receipt, whose
    // salesReceiptID "sr" names the sales receipt. The strings must match on both sides of each
    // step.
    auto printer = std::make_shared<Printer>();
    printer->id = "kiosk";
    printer->selfOrderPrinter = true;
    printer->virtualReceiptID = "vr";
    PrinterLanguage english;
    english.languageID = 1;
    printer->languages = {english};
    data->printers = {printer};
    VirtualReceipt set;
    set.id = "vr";
    set.salesReceiptID = "sr";
    data->virtualReceipts = {set};
    SalesReceipt t;
    t.id = "sr";
    t.showOrderNumber = t.showOrderType = t.showStoreInfo = t.showOrderTime = true;
    t.showCashierInfo = t.showOrder = t.separateModification = t.showComboModifierPrice = true;
    t.showPaymentInfo = t.showPaymentStatus = t.showPaymentType = t.showTips = true;
    t.showBarcode = true;
    t.orderNumberSize = 14;
    t.storeInfoSize = t.cashierInfoSize = t.orderTimeSize = t.subtotalSize = 9;
    t.paymentStatusSize = t.totalAmtSize = t.paymentTypeSize = 10;
    t.orderItemSize = 9;
    t.modificationSize = 7;
    t.footerText = "Thank you";
    t.footerTextSize = 8;
    data->salesReceipt = {t};
    TipsSetting tips;
    tips.tip1Perc = 15;
    tips.tip2Perc = 18;
    tips.tip3Perc = 20;
    data->tipsSetting = tips;
    PrinterSetting printing;
    printing.ccInSalesReceipt = true;
    data->printerSetting = printing;
    branch.name = "Kelth Noodle House";
    branch.street = "88 Harbour Street";

    order->id = "ord-bench";
    order->orderNumber = "2001";
    order->orderType = "stay";
    order->orderStatus = "paid";
    order->tableName = "A1";
    // A fixed time rather than the current one, so the order's date is the same in every run.
    order->created = DateTime::fromFields(2026, 12, 15, 12, 0);
    auto seat = std::make_shared<OrderSeat>();
    for (int n = 0; n < lines; ++n) {
      // Wraps back to the first item after the fortieth: n = 39 gives id 40 and n = 40 gives id 1.
      // Any line count therefore stays within the filled tables.
      const std::int64_t id = 1 + n % 40;
      auto line = std::make_shared<OrderDetail>();
      line->menuItemID = id;
      line->quantity = 1;
      line->orderType = "stay";
      line->subtotalAmount = 4.5;
      OrderModifierDetail modifier;
      modifier.modifierItemID = id;
      modifier.totalAmount = 0.5;
      line->modifierList = {modifier};
      seat->detailsList.push_back(line);
    }
    order->seatList = {seat};
    // Fixed for the default order, where 40 lines of 4.5 make 180. The amounts do not grow with
    // the lines argument.
    order->subtotalAmount = 180;
    order->totalAmount = 194.4;
    order->paidAmount = 194.4;
    PaymentDetail card;
    card.paymentType = "credit";
    card.paidAmount = 100;
    PaymentDetail cash;
    cash.paymentType = "cash";
    cash.paidAmount = 94.4;
    // The two tenders, 100 by card and 94.4 in cash, add up to the paid 194.4, and the
    // transaction's sale amount equals the card share. Change these figures together.
    order->paymentList = {card, cash};
    transaction.nameOnCard = "ADA WONG";
    transaction.cardNum = "4242";
    transaction.status = "Approved";
    transaction.saleAmount = 100;
  }
};

}  // namespace kelth::bench
