/*
 * Checks the receipt templates as JSON records and the lookups that connect a printer to them.
 * Contract samples come first, followed by tests of defaults and number handling. The lookup tests
 * build a Lists fixture from JSON and hand its seven lists to ReceiptLists through view(). A
 * lookup starts at the printer's virtualReceiptID, finds the receipt set with that id, and then
 * follows the set's template id into the matching template list. Results point into the fixture's
 * own vectors, so the fixture has to outlive the view.
 */
#include <gtest/gtest.h>

#include "records/receipt/receipt_lists.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// In the big template samples further down, filler values follow the key's position counted from
// zero: texts and sizes carry that number, and flags are true at odd positions and false at even
// ones. In SalesReceipt, headerSpace is at position 3 and holds 3, showLogo at 4 is false and
// showStoreInfo at 5 is true. Keep the pattern when adding a key, since distinct sizes make two
// swapped fields visible.
KELTH_RECORD_CONTRACT(VirtualReceipt,
                      R"({"id":"v1","companyID":"c","name":"Bar set","salesReceiptID":"s1",)"
                      R"("kitchenReceiptID":"k1","closeOutReportID":"r1","labelFormatID":"l1",)"
                      R"("packerReceiptID":"p1","receiptTypeID":1,"orderIndex":2})")
KELTH_RECORD_CONTRACT(PrinterLanguage, R"({"printerID":"p","languageID":2,"orderIndex":5})")
KELTH_RECORD_CONTRACT(PrinterOrderType, R"({"printerID":"p","orderTypeID":3})")
KELTH_RECORD_CONTRACT(
    Printer,
    R"({"id":"p1","branchID":"b","name":"Kitchen","virtualReceiptID":"v1","copies":2,)"
    R"("selfOrderPrinter":true,"printToLocal":true,"virtualReceipt":{"id":"v1","companyID":null,)"
    R"("name":null,"salesReceiptID":"s1","kitchenReceiptID":null,"closeOutReportID":null,)"
    R"("labelFormatID":null,"packerReceiptID":null,"receiptTypeID":2,"orderIndex":null},)"
    R"("languages":[{"printerID":"p1","languageID":1,"orderIndex":null}],)"
    R"("orderTypes":[{"printerID":"p1","orderTypeID":4}]})")
KELTH_RECORD_CONTRACT(
    SalesReceipt,
    R"({"id":"id-0","companyID":"companyID-1","showHeader":false,"headerSpace":3,)"
    R"("showLogo":false,"showStoreInfo":true,"showOrderType":false,"storeInfoSize":7,)"
    R"("showCustomerInfo":false,"customerInfoSize":9,"headerText":"headerText-10",)"
    R"("showOrderNumber":true,"orderNumberSize":12,"showTable":true,"tableSize":14,)"
    R"("showNumberOfPpl":true,"showOrderTime":false,"orderTimeSize":17,)"
    R"("showCashierInfo":false,"cashierInfoSize":19,"showOrder":false,)"
    R"("showOneQty":true,"orderItemSize":22,"showAbbreviate":true,)"
    R"("separateModification":false,"modificationSize":25,"dividedLine":false,)"
    R"("splitSameItems":true,"showPaymentInfo":false,"subtotalSize":29,)"
    R"("totalAmtSize":30,"showPaymentType":true,"paymentTypeSize":32,)"
    R"("showPaymentStatus":true,"paymentStatusSize":34,"showFooter":true,)"
    R"("showPONumber":false,"showBarcode":true,"showTips":false,"orderRemark":true,)"
    R"("orderRemarkSize":40,"tipsSize":41,"footerTextSize":42,)"
    R"("footerText":"footerText-43","showOffers":false,"footerSpace":45,)"
    R"("showModGroupName":false,"showModifier":true,"showModifierPrice":false,)"
    R"("showSpecialRequest":true,"showComboModifier":false,)"
    R"("showComboModifierPrice":true,"showComboSpecialRequest":false,)"
    R"("unpaidShowBarcode":true})")
KELTH_RECORD_CONTRACT(
    KitchenReceipt,
    R"({"id":"id-0","companyID":"companyID-1","showHeader":false,"headerSpace":3,)"
    R"("customerName":false,"customerPhoneNumber":true,"showOrderNumber":false,)"
    R"("orderNumberSize":7,"showOrderType":false,"orderTypeSize":9,)"
    R"("showNumberOfPpl":false,"showTable":true,"showOrderTime":false,)"
    R"("orderTimeSize":13,"showCashierInfo":false,"cashierInfoSize":15,)"
    R"("showOneQty":false,"showAbbreviate":true,"orderItemSize":18,"dividedLine":true,)"
    R"("footerSpace":20,"cutOneByOne":true,"separateModification":false,)"
    R"("modificationSize":23,"splitSameItems":false,"showPrice":true,)"
    R"("orderRemark":false,"orderRemarkSize":27})")
KELTH_RECORD_CONTRACT(
    PackerReceipt,
    R"({"id":"id-0","companyID":"companyID-1","showHeader":false,"headerSpace":3,)"
    R"("showLogo":false,"showStoreInfo":true,"storeInfoSize":6,"showCustomerInfo":true,)"
    R"("customerInfoSize":8,"headerText":"headerText-9","showOrderNumber":false,)"
    R"("orderNumberSize":11,"showTable":false,"tableSize":13,"showNumberOfPpl":false,)"
    R"("showOrderTime":true,"orderTimeSize":16,"showCashierInfo":true,)"
    R"("cashierInfoSize":18,"showOrder":true,"orderRemark":false,"orderRemarkSize":21,)"
    R"("showOneQty":false,"orderItemSize":23,"showAbbreviate":false,)"
    R"("showItemPrice":true,"showSidesPrice":false,"showModGroupName":true,)"
    R"("separateModification":false,"modificationSize":29,"dividedLine":false,)"
    R"("splitSameItems":true,"showPaymentInfo":false,"showPaymentType":true,)"
    R"("paymentTypeSize":34,"subtotalSize":35,"totalAmtSize":36,)"
    R"("showPaymentStatus":true,"paymentStatusSize":38,"showFooter":true,)"
    R"("showPONumber":false,"footerTextSize":41,"footerText":"footerText-42",)"
    R"("showOffers":true,"footerSpace":44,"showTips":true,"tipsSize":46,)"
    R"("showComboModifier":true,"showComboModifierPrice":false,)"
    R"("showComboSpecialRequest":true,"showBarcode":false,)"
    R"("printQRCodeUnpaidOrder":true})")
KELTH_RECORD_CONTRACT(
    LabelFormat,
    R"({"id":"id-0","companyId":"companyId-1","showHeader":false,"orderNumberSize":3,)"
    R"("showLogo":false,"showOrderTime":true,"orderTimeSize":6,)"
    R"("showNumberOfOrder":true,"dividedLine":false,"showBody":true,)"
    R"("itemAbbreviate":false,"languageLayout":true,"showPrice":false,)"
    R"("modifierAbbreviate":true,"separateModifier":false,"showOrderType":true,)"
    R"("customerInfo":false,"showItemNotes":true})")
KELTH_RECORD_CONTRACT(
    CloseOutReportSetting,
    R"({"id":"id-0","companyID":"companyID-1","showHeader":false,)"
    R"("showTimeOfActions":true,"branchAddress":false,"branchPhone":true,)"
    R"("closeOutSummary":false,"salesBreakdown":true,"sales":false,)"
    R"("paymentSummary":true,"cashPayment":false,"creditCardPayment":true,)"
    R"("creditCardSale":false,"creditCardBank":true,"loyalty":false,)"
    R"("otherPayments":true,"prepaid":false,"giftCardSales":true,)"
    R"("certificateSales":false,"loyaltyReloads":true,"salesSummary":false,)"
    R"("foodSales":true,"salesCategory":false,"surcharge":true,"orderSummary":false,)"
    R"("bar":true,"barBreakdown":false,"pickUp":true,"pickUpBreakdown":false,)"
    R"("delivery":true,"deliveryBreakdown":false,"togo":true,"togoBreakdown":false,)"
    R"("dineIn":true,"dineInBreakdown":false,"otherDetails":true,)"
    R"("deletedDishBreakdown":false,"discount":true,"unpaidOrder":false,)"
    R"("voidOrderBreakdown":true,"payout":false,"tipSummary":true,)"
    R"("creditCardTips":false,"celebrationCakes":true,"taxSummary":false,)"
    R"("taxInfo":true,"averageSales":false,"review":true})")

TEST(Printer, DefaultsAndReadBackAsANewObject) {
  // The nested receipt set is given as an explicit null, which has to be accepted and written out
  // again as null. The other keys are absent and fall back to empty text, false or an empty list.
  auto p = fromJsonText<PrinterPtr>(R"({"virtualReceipt":null})");
  EXPECT_EQ(p->id, "");
  EXPECT_FALSE(p->printToLocal);
  EXPECT_FALSE(p->selfOrderPrinter);
  EXPECT_FALSE(p->isSelfOrderPrinter());
  EXPECT_TRUE(p->languages.empty());
  EXPECT_TRUE(toJson(p)["virtualReceipt"].is_null());
  EXPECT_EQ(fromJsonText<PrinterLanguage>("{}").languageID, 0);
}

// Entries with an orderIndex come first in ascending order: language 1 with index 3, then language
// 2 with index 5. Languages 3 and 4 have no index and follow in their list order, giving 1, 2, 3,
// 4.
TEST(Printer, LanguagesByOrderIndexSortAndKeepUnindexedLast) {
  auto p = fromJsonText<PrinterPtr>(
      R"({"languages":[{"languageID":2,"orderIndex":5},{"languageID":3},)"
      R"({"languageID":1,"orderIndex":3},{"languageID":4}]})");
  std::vector<std::int64_t> sorted;
  for (const auto& l : p->languagesByOrderIndex()) sorted.push_back(l.languageID);
  EXPECT_EQ(sorted, (std::vector<std::int64_t>{1, 2, 3, 4}));
  // The list itself keeps printing order for the kiosk.
  EXPECT_EQ(p->languages.front().languageID, 2);
}

TEST(TemplateDefaults, TextsReadAsEmptyOrNoneByKind) {
  // The same key has different defaults in two templates: a missing headerText is an empty string
  // in SalesReceipt but null in PackerReceipt. Code that handles both can't treat the two alike.
  EXPECT_EQ(toJson(fromJsonText<SalesReceipt>("{}"))["headerText"], "");
  EXPECT_TRUE(toJson(fromJsonText<PackerReceipt>("{}"))["headerText"].is_null());
  EXPECT_EQ(fromJsonText<KitchenReceipt>("{}").id, "");
  // Fractions in integer sizes are cut off, not rounded: 9.5 reads as 9 here, and 10.9 reads as 10
  // in the next check.
  EXPECT_EQ(fromJsonText<KitchenReceipt>(R"({"orderTypeSize":9.5})").orderTypeSize, 9);
  EXPECT_EQ(fromJsonText<SalesReceipt>(R"({"storeInfoSize":10.9})").storeInfoSize, 10);
  // Key case matters. This record uses companyId, so the companyID spelling of the other templates
  // is ignored and the field stays unset.
  EXPECT_FALSE(fromJsonText<LabelFormat>(R"({"companyID":"c"})").companyId);
  EXPECT_FALSE(fromJsonText<CloseOutReportSetting>(R"({"sales":null})").sales);
  // Setting a single flag is enough to make two records differ, so this flag takes part in
  // equality.
  EXPECT_NE(fromJsonText<SalesReceipt>(R"({"unpaidShowBarcode":true})"), SalesReceipt{});
}

// Store data: two receipt sets share id "v1" (the first wins for templates).
struct Lists {
  // Each row sets up a case for the tests below. The two runner printers share set v2, but just
  // one carries the local and self-order flags. "odd" leads to a set of type 4, "lost" names a set
  // id that isn't in the list, and "bare" names no set. The order matters too, because the
  // expected id lists follow it.
  std::vector<PrinterPtr> printers = fromJsonText<std::vector<PrinterPtr>>(
      R"([{"id":"sales","virtualReceiptID":"v1"},)"
      R"({"id":"runner-remote","virtualReceiptID":"v2"},)"
      R"({"id":"runner","virtualReceiptID":"v2","printToLocal":true,"selfOrderPrinter":true},)"
      R"({"id":"report","virtualReceiptID":"v3"},)"
      R"({"id":"packer","virtualReceiptID":"v5","selfOrderPrinter":false},)"
      R"({"id":"odd","virtualReceiptID":"v4"},{"id":"lost","virtualReceiptID":"nowhere"},)"
      R"({"id":"bare"}])");
  // The two v1 sets differ in type and sales template, so a test can tell which one was used. Set
  // v3 names a sales template that isn't in the sales list, and v4 and v5 name no templates.
  std::vector<VirtualReceipt> sets = fromJsonText<std::vector<VirtualReceipt>>(
      R"([{"id":"v1","receiptTypeID":1,"salesReceiptID":"s1","kitchenReceiptID":"k1",)"
      R"("packerReceiptID":"p1","labelFormatID":"l1","closeOutReportID":"c1"},)"
      R"({"id":"v1","receiptTypeID":3,"salesReceiptID":"s2"},)"
      R"({"id":"v2","receiptTypeID":2,"salesReceiptID":"s2"},)"
      R"({"id":"v3","receiptTypeID":3,"salesReceiptID":"missing"},)"
      R"({"id":"v4","receiptTypeID":4},{"id":"v5","receiptTypeID":5}])");
  // The second s1 entry must lose to the first. Its footer text "shadowed" would reveal a lookup
  // that took the last match.
  std::vector<SalesReceipt> sales = fromJsonText<std::vector<SalesReceipt>>(
      R"([{"id":"s1","footerText":"first"},{"id":"s2","footerText":"second"},)"
      R"({"id":"s1","footerText":"shadowed"}])");
  std::vector<KitchenReceipt> kitchen = fromJsonText<std::vector<KitchenReceipt>>(R"([{"id":"k1"}])");
  std::vector<PackerReceipt> packer = fromJsonText<std::vector<PackerReceipt>>(R"([{"id":"p1"}])");
  std::vector<LabelFormat> labels = fromJsonText<std::vector<LabelFormat>>(R"([{"id":"l1"}])");
  std::vector<CloseOutReportSetting> closeOut =
      fromJsonText<std::vector<CloseOutReportSetting>>(R"([{"id":"c1"}])");

  // The lists are passed by position, so their order here must match what ReceiptLists expects.
  ReceiptLists view() const { return {printers, sets, sales, kitchen, packer, labels, closeOut}; }
  // Takes the first printer with the id and throws if there is none. A mistyped id therefore stops
  // the test here, where a null result could have satisfied one of the checks that expect no
  // match.
  const Printer& printer(const std::string& id) const {
    for (const auto& p : printers)
      if (p->id == id) return *p;
    throw std::out_of_range(id);
  }
};

TEST(ReceiptLists, PrinterIdsPerRole) {
  // Kept in a named variable because the view made from it refers to its vectors; a temporary
  // would be destroyed at the end of the statement.
  const Lists data;
  const auto lists = data.view();
  using V = std::vector<std::string>;
  // "sales" also matches the report set that shares its id.
  EXPECT_EQ(lists.printerIdsForRole(PrinterRole::Sales), (V{"sales"}));
  // "runner-remote" leads to the same type 2 set but is left out. Unlike "runner", it sets neither
  // printToLocal nor selfOrderPrinter.
  EXPECT_EQ(lists.printerIdsForRole(PrinterRole::Runner), (V{"runner"}));
  // "sales" gets in through the second v1 set, which has type 3, and "report" through v3. Role
  // matching therefore has to consider each set with the printer's id, unlike the template
  // lookups, which stop at the first.
  EXPECT_EQ(lists.printerIdsForRole(PrinterRole::Report), (V{"sales", "report"}));
  EXPECT_EQ(lists.printerIdsForRole(PrinterRole::Packer), (V{"packer"}));
  // Type 4 and a missing type both give no role, which is why "odd" is absent from all four id
  // lists above.
  EXPECT_EQ(printerRoleOf(4), std::nullopt);
  EXPECT_EQ(printerRoleOf(std::nullopt), std::nullopt);
  EXPECT_EQ(printerRoleOf(5), PrinterRole::Packer);

  // Reduces printers to their ids, so the expected lists can be compared as plain strings, order
  // included.
  auto ids = [](const std::vector<PrinterPtr>& ps) {
    V out;
    for (const auto& p : ps) out.push_back(p->id);
    return out;
  };
  // "packer" has the flag written as false and others lack it; both count as not being a
  // self-order printer.
  EXPECT_EQ(ids(lists.selfOrderPrinters()), (V{"runner"}));
  EXPECT_EQ(ids(lists.localPrinters()), (V{"runner"}));
  // What counts is that the printer's set carries a salesReceiptID, not its role or whether the
  // template exists: "report" is listed although its set names "missing". "packer" and "odd" drop
  // out because their sets carry no such id.
  EXPECT_EQ(ids(lists.salesReceiptPrinters()), (V{"sales", "runner-remote", "runner", "report"}));
}

TEST(ReceiptLists, TemplateLookupsGoByIdAndTakeTheFirstMatch) {
  const Lists data;
  const auto lists = data.view();
  const Printer& sales = data.printer("sales");
  ASSERT_TRUE(lists.receiptSetOf(sales));
  // Type 1 proves that the first v1 set was taken, since the second has type 3.
  EXPECT_EQ(lists.receiptSetOf(sales)->receiptTypeID, 1);
  ASSERT_TRUE(lists.salesReceiptOf(sales));
  // The path is "sales" to set v1, to template id s1, to the first s1 entry. Going through the
  // second v1 set would have given "second".
  EXPECT_EQ(lists.salesReceiptOf(sales)->footerText, "first");
  // Comparing addresses shows that the lookup returns the fixture's own element, not an equal
  // copy.
  EXPECT_EQ(lists.kitchenReceiptOf(sales), &data.kitchen[0]);
  EXPECT_EQ(lists.packerReceiptOf(sales), &data.packer[0]);
  EXPECT_EQ(lists.labelFormatOf(sales), &data.labels[0]);
  EXPECT_EQ(lists.closeOutReportOf(sales), &data.closeOut[0]);

  EXPECT_FALSE(lists.salesReceiptOf(data.printer("report")));  // names no template
  EXPECT_FALSE(lists.kitchenReceiptOf(data.printer("runner")));  // set has no kitchen id
  // A set id with no match gives null at the first step, and "bare" on the next line shows the
  // same for a printer without a set id.
  EXPECT_FALSE(lists.receiptSetOf(data.printer("lost")));
  EXPECT_FALSE(lists.salesReceiptOf(data.printer("bare")));

  // "runner" is the one self-order printer in the fixture, so the path is set v2, then template
  // s2, whose footer is "second".
  ASSERT_TRUE(lists.selfOrderSalesReceipt());
  EXPECT_EQ(lists.selfOrderSalesReceipt()->footerText, "second");
  // A view without lists has no self-order printer to start from and must return null without
  // failing.
  EXPECT_FALSE(ReceiptLists{}.selfOrderSalesReceipt());
}

}  // namespace
}  // namespace kelth
