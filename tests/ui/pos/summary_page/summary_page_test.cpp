// The sales summary page against the stand-in with the back-office sample:
// the load behind its indicator, the rows (numeric order, split orders and
// their sub-orders, the payment and order-type cells), the preview opened
// without actions, the footer by tab, the printed summary, and the filter
// bar writing its holders.

#include <gtest/gtest.h>

#include "payments/card_order/terminal_ids_provider.h"
#include "records/catalog/data.h"
#include "records/org/time_range.h"
#include "services/tables/summary_report.h"
#include "support/wait_for.h"
#include "tests/ui/pos/back_office/back_office_support.h"
#include "ui/controls/multi_select_list.h"
#include "ui/pos/summary_page/summary_page_controller.h"

namespace kelth {
namespace {

using testing::BackOfficeBed;

// The page gets pointers to the report, filters and terminals, and the report reads the filters
// and the bed's clock. The members are declared in that order of dependence, so the page is
// destroyed first and the bed last.
class SummaryPage : public ::testing::Test {
 protected:
  SummaryPage() {
    // The shell resets them on the way in.
    filters.resetAll();
  }
  // Anything a test changes in the server's orders must be changed before this call, since the
  // load starts here. The page has to report loading as soon as open returns, before events run;
  // only then is the end of the load awaited.
  void open() {
    SummaryPageDeps d;
    d.env = bed.bed.env();
    d.report = &report;
    d.filters = &filters;
    d.terminals = &terminals;
    d.store = bed.context->storeData();
    d.terminalSettings = bed.context->posTerminalSettingsProvider();
    d.translator = bed.context->translations();
    d.dialogs = bed.dialogMaker();
    // The dependencies are built on each call, so a preview gets fresh ones when it is opened.
    d.preview = [this] { return orderPreviewDeps(*bed.context); };
    page.open(std::move(d));
    ASSERT_TRUE(page.loading());
    ASSERT_TRUE(bed.settleUntil([&] { return !page.loading(); }));
  }
  // The receipt cell of each shown row.
  std::vector<std::string> receipts() const {
    // Reads the first cell of the rows on show, so the parts of a split order appear only while it
    // is expanded.
    std::vector<std::string> out;
    for (int i = 0; i < page.orders()->count(); ++i) out.push_back(page.orders()->cellsAt(i).at(0).toStdString());
    return out;
  }
  // "key=value" of a footer bar.
  static std::vector<std::string> items(const QVariantList& bar) {
    // A red item gets "!" at its end, so one string comparison covers key, value and colour.
    std::vector<std::string> out;
    for (const QVariant& v : bar) {
      const QVariantMap m = v.toMap();
      out.push_back((m["key"].toString() + "=" + m["value"].toString() + (m["red"].toBool() ? "!" : "")).toStdString());
    }
    return out;
  }
  Json printed() {
    // The wait ends at the first summary print found in the log, so this suits tests that print
    // once, as those here do.
    EXPECT_TRUE(bed.settleUntil([&] { return bed.prints("/api/printv2/summary") > 0; }));
    return Json::parse(bed.bed.printServer.requestsTo("POST", "/api/printv2/summary").back().body);
  }

  BackOfficeBed bed;
  SummaryFilters filters;
  SummaryReport report{bed.bed.env(), &filters, [this] { return bed.clock(); }};
  TerminalIdsProvider terminals{bed.bed.env()};
  SummaryPageController page;
};

TEST_F(SummaryPage, LoadsOnceAndListsTheOrdersByNumberWithSplitOrdersThroughTheirParts) {
  open();
  EXPECT_EQ(bed.requests("GET", "/api/report/summary/orders"), 1u);
  EXPECT_EQ(page.tab(), "all");
  // Sorted as numbers: as text, "10" would come before "9". "57 (3)" is one row that stands for an
  // order split into three parts.
  EXPECT_EQ(receipts(), (std::vector<std::string>{"9", "10", "12", "14", "15", "16", "18", "57 (3)"}));
  // Order type, status and payment cells.
  const QStringList nine = page.orders()->cellsAt(0);
  // Takes the five cells after the receipt number; the amount follows in cell 6.
  EXPECT_EQ(nine.mid(1, 5), (QStringList{"Mia", "Dine In", "Paid", "T4", "Cash"}));
  EXPECT_EQ(page.orders()->cellsAt(4).at(5), "Multiple");  // cash and card
  EXPECT_EQ(page.orders()->cellsAt(5).at(2), "Bar");
  EXPECT_EQ(page.orders()->cellsAt(3).at(3), "Combined");
  EXPECT_EQ(nine.at(6), "$42.00");

  // The split order expands into its parts and collapses again.
  page.tapOrderRow(7);
  EXPECT_EQ(receipts(), (std::vector<std::string>{"9", "10", "12", "14", "15", "16", "18", "57 (3)", "57-1", "57-2",
                                                  "57-3"}));
  EXPECT_EQ(page.orders()->cellsAt(9).mid(1, 5), (QStringList{"Mia", "Dine In", "Paid", "T7", "Credit"}));
  EXPECT_TRUE(bed.dialogs->opened.empty());
  page.tapOrderRow(7);
  // These eight rows count as ten orders: seven unsplit ones and the three parts of 57. Closed are
  // 9, 10, 15, 18 and the parts, seven in all; 16 is open and 12 void. Order 14 is combined, so it
  // adds to the total and to no other count.
  EXPECT_EQ(page.orders()->count(), 8);

  // Counts: the split order as its three parts, the combined one in the total only.
  EXPECT_EQ(items(page.countItems()),
            (std::vector<std::string>{"summaryPage.totalOrders=10", "summaryPage.closedOrders=7",
                                      "summaryPage.openOrders=1", "summaryPage.voidOrders=1"}));
  // Paid above its total adds only the total (order 18: $16.24 of $30.00).
  const auto amounts = items(page.amountItems());
  // Order 18 was paid $30.00 against a total of $16.24, so it adds 16.24 here. The "!" is the red
  // mark added by items().
  EXPECT_EQ(amounts.at(1), "summaryPage.totalPaid=$234.90!");
}

TEST_F(SummaryPage, ARowOpensThePreviewWithoutActionsAndASubOrderItsOwnId) {
  open();
  // The handler runs in place of the first dialog's body and looks at the controller handed to it.
  // Returning no value closes the dialog without a result.
  bed.dialogs->bodies.push_back([](const BodyDialog& d) {
    auto* preview = d.properties.value("controller").value<OrderPreviewController*>();
    EXPECT_NE(preview, nullptr);
    // EXPECT_NE does not stop the handler, so the pointer is tested again before it is used.
    if (preview) {
      EXPECT_FALSE(preview->showActions());
      EXPECT_TRUE(preview->showBalance());  // the order list's preview
    }
    return std::optional<QVariant>();
  });
  page.tapOrderRow(0);
  ASSERT_TRUE(bed.settleUntil([&] { return bed.dialogs->opened.size() == 1; }));
  EXPECT_EQ(bed.dialogs->opened[0].body, "Pos/order_column/OrderPreview.qml");
  EXPECT_TRUE(bed.dialogs->opened[0].barrierDismissible);
  // The first tap only expands order 57, which makes row 8 its part 57-1. That is why three taps
  // open two dialogs.
  page.tapOrderRow(7);
  page.tapOrderRow(8);
  ASSERT_TRUE(bed.settleUntil([&] { return bed.dialogs->opened.size() == 2; }));
  // Each preview loads its own order: the row's, then the sub-order's.
  const auto asked = [&](const std::string& id) {
    // Searches both path and query, so the check does not depend on where the request carries the
    // order id.
    for (const auto& r : bed.bed.server.requests())
      if (r.path.find(id) != std::string::npos || r.query.find(id) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(bed.settleUntil([&] { return asked("ord-9") && asked("ord-57-1"); }));
}

TEST_F(SummaryPage, PrintSendsTheShownSummaryInTheWireOrder) {
  open();
  page.print();
  const Json body = printed();
  std::vector<std::string> keys;
  // The expected keys are not in alphabetical order, so this comparison relies on Json keeping
  // keys in the order in which they were parsed.
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"count", "total", "paid", "unpaid", "void", "tips", "cash", "credit",
                                            "details"}));
  // The count is 10 while details has eight entries: the void order 12 and the combined order 14
  // are counted but not listed, and 57 appears as its three parts.
  EXPECT_EQ(body["count"], 10);
  // Single-payment orders only: 9 and the open 16 in cash, 10 by card; 15 (both) in neither.
  EXPECT_DOUBLE_EQ(body["cash"].get<double>(), 74.2);
  EXPECT_DOUBLE_EQ(body["credit"].get<double>(), 22.03);
  std::vector<std::string> numbers;
  std::vector<std::string> payments;
  for (const Json& d : body["details"]) {
    numbers.push_back(d["orderNumber"]);
    payments.push_back(d["payment"]);
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"9", "10", "15", "16", "18", "57-1", "57-2", "57-3"}));
  // The printed summary writes "Credit Card" where the list on screen shows "Credit", so the two
  // texts are not interchangeable.
  EXPECT_EQ(payments, (std::vector<std::string>{"Cash", "Credit Card", "Multiple", "Cash", "Gift Card", "Cash",
                                                "Credit Card", "Gift Card"}));
  // Entry 5 is 57-1, the first part of the split order.
  EXPECT_DOUBLE_EQ(body["details"][5]["total"].get<double>(), 35.48);  // the part's own amounts
  // No printer set: the bare id.
  EXPECT_EQ(bed.bed.printServer.requestsTo("POST", "/api/printv2/summary").back().queryValue("printer_id"), "");
}

TEST_F(SummaryPage, TabsFilterByStatusAndTheFooterFollowsTheTab) {
  open();
  // The tab writes the status into the shared filter holder, and both the rows and the footer are
  // then worked out from the filtered orders.
  page.selectTab("void");
  EXPECT_EQ(filters.status.value(), "void");
  EXPECT_EQ(receipts(), (std::vector<std::string>{"12"}));
  EXPECT_EQ(items(page.countItems()),
            (std::vector<std::string>{"summaryPage.totalOrders=1", "summaryPage.voidOrders=1"}));
  EXPECT_EQ(items(page.amountItems()), (std::vector<std::string>{"summaryPage.totalVoid=$27.06", "summaryPage.guests=1"}));
  page.print();
  // Void orders are left out of the printed details and total, so this tab prints an empty list
  // and 0, although its footer shows $27.06.
  const Json body = printed();
  EXPECT_TRUE(body["details"].empty());
  EXPECT_EQ(body["total"], 0.0);

  page.selectTab("open");
  EXPECT_EQ(receipts(), (std::vector<std::string>{"16"}));
  EXPECT_EQ(items(page.countItems()),
            (std::vector<std::string>{"summaryPage.totalOrders=1", "summaryPage.openOrders=1"}));

  // The payout tab: no bar, no print, the day's payouts with a voided one.
  page.selectTab("payout");
  EXPECT_TRUE(page.payoutTab());
  // The orders list is emptied on this tab; the payouts are in a list of their own.
  EXPECT_EQ(page.orders()->count(), 0);
  // Three payouts are listed but the footer counts two. The voided $18.50 is left out of the sums
  // as well: 60.00 in cash and 25.00 otherwise make 85.00.
  ASSERT_EQ(page.payouts()->count(), 3);
  EXPECT_EQ(page.payouts()->cellsAt(1), (QStringList{"Ana", "10:45 AM", "Supplies", "Cash", "Bakery", "$18.50", "Void"}));
  EXPECT_EQ(page.payouts()->cellsAt(2).at(3), "Voucher");
  EXPECT_EQ(items(page.countItems()), (std::vector<std::string>{"pos.summaryPage.payout.payoutCount=2"}));
  EXPECT_EQ(items(page.amountItems()),
            (std::vector<std::string>{"pos.summaryPage.payout.cashPayment=$60.00",
                                      "pos.summaryPage.payout.otherPayment=$25.00",
                                      "pos.summaryPage.payout.total=$85.00!"}));
  // A tap on a payout marks the row as selected.
  page.tapPayoutRow(1);
  EXPECT_EQ(page.payouts()->selected(), 1);
}

TEST_F(SummaryPage, NoOrdersShowsTheHeaderAloneAndGuestsZero) {
  // The orders are removed before the page opens, so the load itself succeeds and brings back
  // nothing. The count bar is then empty, while the amount bar keeps its guests item.
  bed.bed.server.store().table("orders") = Json::object();
  open();
  EXPECT_EQ(page.orders()->count(), 0);
  EXPECT_TRUE(page.countItems().isEmpty());
  EXPECT_EQ(items(page.amountItems()), (std::vector<std::string>{"summaryPage.guests=0"}));
}

TEST_F(SummaryPage, OneSubOrderIsNoSplit) {
  // A split group of one check.
  Json single = bed.bed.server.store().table("orders")["ord-9"];
  // The order is the first and sole member of its own group, which looks like a split by its
  // fields alone.
  single.update({{"id", "ord-30"}, {"orderNumber", "30"}, {"orderGroupID", "ord-30"}, {"orderGroupSequenceNumber", 1}});
  bed.bed.server.store().table("orders") = Json{{"ord-30", single}};
  open();
  EXPECT_EQ(receipts(), (std::vector<std::string>{"30"}));
  // There are no parts to show, so the row refuses to expand. Its number also has no "(1)" behind
  // it.
  EXPECT_FALSE(page.orders()->toggle(0));
  page.print();
  const Json body = printed();
  // The order is printed and counted once, under its own number, rather than as a part of itself.
  ASSERT_EQ(body["details"].size(), 1u);
  EXPECT_EQ(body["details"][0]["orderNumber"], "30");
  EXPECT_EQ(body["count"], 1);
}

TEST_F(SummaryPage, FilterBoxesWriteTheirHoldersInItemOrderAndFilterAgain) {
  open();
  SummaryFilterBar& bar = *page.filter();
  // Employees: the staff's nick names.
  EXPECT_EQ(bar.employee().list()->labels(), (QStringList{"Mia", "Leo", "Ana", "Self order", "Sam"}));
  bar.employee().list()->toggle(1);
  // Leo is ticked before Mia, yet the holder gets Mia first: the values follow the order of the
  // list, not of the taps.
  bar.employee().list()->toggle(0);
  EXPECT_EQ(filters.server.value(), (std::vector<std::string>{"Mia", "Leo"}));
  EXPECT_EQ(receipts(), (std::vector<std::string>{"9", "10", "14", "16", "18", "57 (3)"}));
  // Payments: "Cash", then the branch's types but "Account", by type id.
  EXPECT_EQ(bar.payment().list()->labels(), (QStringList{"Cash", "Credit Card", "Gift Card", "EBT"}));
  // The holder gets these values and not the labels: "Credit Card" on screen filters as "credit".
  EXPECT_EQ(bar.payment().values(), (std::vector<std::string>{"cash", "credit", "gift card", "ebt"}));
  bar.payment().list()->toggle(1);
  EXPECT_EQ(filters.payment.value(), (std::vector<std::string>{"credit"}));
  // The payment filter works on top of the employee filter still in force. A split order stays
  // when one of its parts matches.
  EXPECT_EQ(receipts(), (std::vector<std::string>{"10", "57 (3)"}));  // 57 also paid partly in cash
  bar.payment().list()->clear();
  EXPECT_TRUE(filters.payment.value().empty());
  // Clearing the payments brings back the employees' list and not the full one, so the boxes are
  // independent of each other.
  EXPECT_EQ(receipts(), (std::vector<std::string>{"9", "10", "14", "16", "18", "57 (3)"}));

  // The terminal list, once fetched.
  ASSERT_TRUE(bed.settleUntil([&] { return bar.terminal().list()->labels().size() == 3; }));
  EXPECT_EQ(bar.terminal().values(), (std::vector<std::string>{"Till 1", "Till 2", "Bar"}));
  EXPECT_EQ(bar.orderType().values(), (std::vector<std::string>{"stay", "to go", "pickup", "delivery", "bar"}));
}

TEST_F(SummaryPage, AChosenSlotStaysFromAllToOpenAndANewBarShowsTheHeldChoices) {
  open();
  SummaryFilterBar* bar = page.filter();
  ASSERT_EQ(bar->timeSlot().list()->labels(), (QStringList{"Lunch", "Dinner"}));
  bar->timeSlot().list()->toggle(0);  // 11:00 to 14:00
  ASSERT_TRUE(bar->chosenSlots());
  // Orders 16 and 18 drop out, as they lie outside the slot.
  EXPECT_EQ(receipts(), (std::vector<std::string>{"9", "10", "12", "14", "15", "57 (3)"}));
  // Order 16 is open but at 14:10.
  page.selectTab("open");
  // Slot and status apply together. The one open order is outside the slot, so nothing is left.
  EXPECT_TRUE(receipts().empty());

  bar->employee().list()->toggle(0);
  page.selectTab("payout");
  // Going through the payout tab gives the page a new filter bar. From here on bar is the earlier
  // one and serves only for the comparison below; the choices are read through page.filter().
  page.selectTab("all");
  ASSERT_NE(page.filter(), bar);
  EXPECT_TRUE(page.filter()->employee().list()->ticked(0));
  // The employee choice comes back from its holder, but the slot does not survive the change of
  // bar. Order 18, hidden by the slot before, is therefore listed again below.
  EXPECT_FALSE(page.filter()->chosenSlots());
  EXPECT_EQ(receipts(), (std::vector<std::string>{"9", "18", "57 (3)"}));
}

TEST(SummaryPageFilterItems, PaymentTypesByTypeIdAndEmptySources) {
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {1, "cash"},   {2, "voucher"},      {3, "credit"},     {4, "certificate"}, {5, "gift card"},
      {6, "coupon"}, {7, "house comp"},   {8, "third party account"}, {9, "membership"},
      {10, "house account"}, {11, "citcon"}, {12, "ebt"}, {0, "cash"}, {13, "cash"}, {-4, "cash"}};
  // Ids outside 1 to 12, here 0, 13 and -4, fall back to "cash" rather than to an empty text.
  for (const auto& [id, text] : cases) EXPECT_EQ(SummaryFilterBar::paymentTypeOf(id), text) << id;
  // "Cash" does not come from the store data, so it remains the single entry both without any data
  // and with data that has no payment types.
  const auto none = SummaryFilterBar::paymentItems(nullptr);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].second, "cash");
  EXPECT_EQ(SummaryFilterBar::paymentItems(std::make_shared<Data>().get()).size(), 1u);
}

}  // namespace
}  // namespace kelth
