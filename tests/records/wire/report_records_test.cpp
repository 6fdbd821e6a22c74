/*
 * Checks the JSON form of the payout and order summary records and the way a print request is
 * built from them. Each record type is paired with one full sample text, and the tests below cover
 * what a full sample can't show: absent keys, cut fractions, row order and derived values. The
 * orders from summaryRows() feed both PrintOrderSummaryReq::rowsOf and
 * PrintOrderSummaryReq::fromSummary, so changing one of them changes the expected rows and the
 * expected totals together.
 */
#include <gtest/gtest.h>

#include "records/wire/payout.h"
#include "records/wire/print_order_summary_req.h"
#include "records/wire/summary.h"
#include "records/wire/summary_order.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// isDeleted is true in this sample, so a reader that ignored the key would give false and not
// match the text.
KELTH_RECORD_CONTRACT(Payout,
                      R"({"id":"p1","payoutBy":"ann","payoutTime":"2024-03-14T09:00:00.000Z","paymentType":"cash",)"
                      R"("payoutCategory":"Supplies","description":"Ice","payoutTo":"waiters","amount":12.5,)"
                      R"("modifiedBy":"bob","terminal":"Till 1","isDeleted":true,)"
                      R"("lastModified":"2024-03-14T09:01:00.000Z"})")
KELTH_RECORD_CONTRACT(Summary,
                      R"({"allOrderCount":4,"closeOrderCount":2,"openOrderCount":1,"voidOrderCount":1,)"
                      R"("numberOfGuests":9,"orderTotals":120.5,"paidAmount":100.0,"tipsAmount":8.0,)"
                      R"("unpaidAmount":20.5,"voidAmount":12.0})")
KELTH_RECORD_CONTRACT(SummaryOrder,
                      R"({"orderNumber":"105","server":"Ann","orderType":"dine in","orderStatus":"paid",)"
                      R"("payments":["cash"],"tableName":"T1","terminal":"Till 1",)"
                      R"("orderTime":"2024-03-14T12:00:00.000Z","subtotal":10.0,"tax":0.8,"tip":1.0,)"
                      R"("discount":0.0,"total":11.8,"paid":11.8,"amountDue":0.0,"orders":[],"guestNum":2,)"
                      R"("id":"o105"})")
KELTH_RECORD_CONTRACT(OrderSummaryDetail,
                      R"({"orderNumber":"105-1","subtotal":10.0,"tax":0.8,"tips":1.0,"discount":0.0,)"
                      R"("total":11.8,"payment":"Cash"})")
KELTH_RECORD_CONTRACT(PrintOrderSummaryReq,
                      R"({"count":1,"total":11.8,"paid":11.8,"unpaid":0.0,"void":0.0,"tips":1.0,"cash":11.8,)"
                      R"("credit":0.0,"details":[{"orderNumber":"105","subtotal":null,"tax":null,"tips":null,)"
                      R"("discount":null,"total":11.8,"payment":"Cash"}]})")

TEST(Payout, DeletedFlagDefaultsToFalse) {
  // Only id is present, so this also needs the other payout fields to accept being absent.
  EXPECT_FALSE(fromJsonText<Payout>(R"({"id":"p1"})").isDeleted);
}

TEST(SummaryOrder, PartsStayAbsentOrEmptyAsReceived) {
  // An absent list and an empty list are different states: a missing key is written back as null,
  // while [] stays []. Reading a missing list as empty would break the first check.
  EXPECT_TRUE(toJson(fromJsonText<SummaryOrder>("{}"))["orders"].is_null());
  EXPECT_EQ(toJson(fromJsonText<SummaryOrder>(R"({"orders":[]})"))["orders"], Json::array());
  // The nested orders are SummaryOrder records too, and a fractional guest count is cut, not
  // rounded: 2.7 gives 2, where rounding would give 3.
  const auto nested = fromJsonText<SummaryOrder>(R"({"orders":[{"orderNumber":"1","guestNum":2.7}]})");
  EXPECT_EQ((*nested.orders)[0].guestNum, 2);
}

TEST(PrintOrderSummaryReq, TextFormLabelsTheVoidAmount) {
  PrintOrderSummaryReq req;
  // void is a C++ keyword, so the member has a longer name than its JSON key. The text form shows
  // the member name, the JSON form the key "void".
  req.printOrderSummaryReqVoid = 3.5;
  EXPECT_NE(toText(req).find("printOrderSummaryReqVoid: 3.5"), std::string::npos);
  EXPECT_EQ(toJson(req)["void"], 3.5);
}

TEST(PrintOrderSummaryReq, RowOrderIsPartOfEquality) {
  // The values are positional: the four empty braces leave the amounts between the order number
  // and the total unset. A field added before the total would shift them.
  OrderSummaryDetail a{"1", {}, {}, {}, {}, 5.0, "Cash"};
  OrderSummaryDetail b{"2", {}, {}, {}, {}, 5.0, "Cash"};
  PrintOrderSummaryReq x;
  x.details = {a, b};
  PrintOrderSummaryReq y;
  y.details = {b, a};
  EXPECT_NE(x, y);
  y.details = {a, b};
  EXPECT_EQ(x, y);
  // Equal records must hash alike. The hashes of the unequal pair are not compared, because
  // different records may collide.
  EXPECT_EQ(recordHash(x), recordHash(y));
}

// The totals add up to 151.55, with the void and combined orders included. Order 105 has three
// parts, 106 has one, the others have no orders list, and 111 has no payments either.
std::vector<SummaryOrder> summaryRows() {
  return fromJsonText<std::vector<SummaryOrder>>(R"([
    {"orderNumber":"105","orderStatus":"paid","payments":["cash","credit"],"total":30.0,"orders":[
      {"orderNumber":"105","subtotal":9.0,"total":10.0,"payments":["cash"]},
      {"orderNumber":"105","subtotal":9.5,"total":10.5,"payments":["credit"]},
      {"orderNumber":"105","subtotal":8.5,"total":9.5,"payments":["credit"]}]},
    {"orderNumber":"106","orderStatus":"paid","payments":["cash"],"total":0.1,"orders":[
      {"orderNumber":"106","total":0.1}]},
    {"orderNumber":"107","orderStatus":"void","payments":["cash"],"total":50.0},
    {"orderNumber":"108","orderStatus":"combined","payments":["credit"],"total":60.0},
    {"orderNumber":"109","orderStatus":"paid","payments":["cash"],"total":0.2},
    {"orderNumber":"110","orderStatus":"paid","payments":["credit"],"total":7.25},
    {"orderNumber":"111","orderStatus":"open","total":4.0}
  ])");
}

TEST(PrintOrderSummaryReq, RowsNumberThePartsOfMultiPartOrders) {
  // Joins the payment kinds with commas, so cash and credit give "cash,credit". An order without
  // payments, such as 111, falls back to an empty list and gives an empty text.
  const auto paymentText = [](const SummaryOrder& o) {
    std::string out;
    for (const auto& p : o.payments.value_or(std::vector<std::string>{})) out += (out.empty() ? "" : ",") + p;
    return out;
  };
  const auto rows = PrintOrderSummaryReq::rowsOf(summaryRows(), paymentText);
  std::vector<std::string> numbers;
  for (const auto& r : rows) numbers.push_back(r.orderNumber);
  // Only an order with several parts gets numbered rows. The void order 107 and the combined order
  // 108 give no row, while the open order 111 does.
  EXPECT_EQ(numbers, (std::vector<std::string>{"105-1", "105-2", "105-3", "106", "109", "110", "111"}));
  // The second row holds the part's own values: 10.5 and "credit", where the whole of order 105
  // would give 30.0 and "cash,credit".
  EXPECT_EQ(rows[1].subtotal, 9.5);
  EXPECT_EQ(rows[1].total, 10.5);
  EXPECT_EQ(rows[1].payment, "credit");
  EXPECT_EQ(rows[3].total, 0.1);  // one part: the order's own row
}

TEST(PrintOrderSummaryReq, TotalsFromTheSummaryAndSingleKindPayments) {
  Summary summary;
  summary.allOrderCount = 7;
  summary.orderTotals = 151.55;
  summary.paidAmount = 147.55;
  summary.unpaidAmount = 4.0;
  summary.voidAmount = 50.0;
  summary.tipsAmount = 2.0;
  // The tips value 2.0 appears in none of the rows, so it can come only from the summary. The
  // third argument may be null, and the seven detail rows are still built.
  const auto req = PrintOrderSummaryReq::fromSummary(summary, summaryRows(), nullptr);
  EXPECT_EQ(req.count, 7);
  EXPECT_EQ(req.total, 151.55);
  EXPECT_EQ(req.paid, 147.55);
  EXPECT_EQ(req.unpaid, 4.0);
  EXPECT_EQ(req.printOrderSummaryReqVoid, 50.0);
  EXPECT_EQ(req.tips, 2.0);
  // 106 and 109 alone by cash (0.1 + 0.2 exactly); 105 paid two ways counts for neither.
  EXPECT_EQ(req.cash, 0.3);
  // Only order 110 counts here: 108 is also paid by credit alone, but it is combined. In the same
  // way the void order 107 adds nothing to cash. The cash check above is exact, and a plain double
  // sum of 0.1 and 0.2 would miss it with 0.30000000000000004.
  EXPECT_EQ(req.credit, 7.25);
  EXPECT_EQ(req.details.size(), 7u);
}

}  // namespace
}  // namespace kelth
