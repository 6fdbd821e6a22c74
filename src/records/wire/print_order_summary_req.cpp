/*
 * Builds the sales-summary printout from a summary and its orders. fromSummary copies the ready
 * totals, with 0 for absent ones, but works out cash and credit from the orders and takes the rows
 * from rowsOf. Rows and both sums pass each outer order through counted, so they leave out the
 * same orders.
 */
#include "records/wire/print_order_summary_req.h"

#include <cmath>
#include "core/math_utils.h"
#include "core/record_define.h"

namespace kelth {

namespace {

// An order without a status is kept, since the empty text matches neither word.
bool counted(const SummaryOrder& order) {
  const std::string status = order.orderStatus.value_or("");
  return status != "void" && status != "combined";
}

OrderSummaryDetail rowOf(const SummaryOrder& order, std::string number,
                         const PrintOrderSummaryReq::PaymentText& paymentText) {
  OrderSummaryDetail row;
  row.orderNumber = std::move(number);
  row.subtotal = order.subtotal;
  row.tax = order.tax;
  row.tips = order.tip;
  row.discount = order.discount;
  row.total = order.total;
  // Calling an empty std::function throws std::bad_function_call, so without a formatter the
  // payment text stays empty.
  row.payment = paymentText ? paymentText(order) : std::string();
  return row;
}

// Sums in whole cents so that many small totals add up exactly.
double totalPaidBy(const std::vector<SummaryOrder>& orders, const char* kind) {
  std::int64_t cents = 0;
  for (const auto& order : orders) {
    // The list must hold exactly one entry and it must equal kind, so an order paid by cash and
    // credit adds to neither sum.
    if (!counted(order) || !order.payments || order.payments->size() != 1 || order.payments->front() != kind)
      continue;
    // Totals of 19.99 and 0.01 are added as 1999 and 1, and the 2000 cents come back as 20.00. An
    // absent total adds 0.
    cents = MathUtils::addCents(cents, MathUtils::toCents(order.total.value_or(0.0)));
  }
  return MathUtils::fromCents(cents);
}

}  // namespace

std::vector<OrderSummaryDetail> PrintOrderSummaryReq::rowsOf(const std::vector<SummaryOrder>& orders,
                                                             const PaymentText& paymentText) {
  std::vector<OrderSummaryDetail> rows;
  for (const auto& order : orders) {
    if (!counted(order)) continue;
    const std::string number = order.orderNumber.value_or("");
    // Order "12" with three parts gives rows "12-1", "12-2" and "12-3" and none for the order
    // itself. With one part or none it gives the single row "12", filled from the outer order.
    if (order.orders && order.orders->size() >= 2) {
      for (std::size_t i = 0; i < order.orders->size(); ++i)
        rows.push_back(rowOf((*order.orders)[i], number + "-" + std::to_string(i + 1), paymentText));
    } else {
      rows.push_back(rowOf(order, number, paymentText));
    }
  }
  return rows;
}

PrintOrderSummaryReq PrintOrderSummaryReq::fromSummary(const Summary& summary,
                                                       const std::vector<SummaryOrder>& orders,
                                                       const PaymentText& paymentText) {
  PrintOrderSummaryReq req;
  req.count = summary.allOrderCount.value_or(0);
  req.total = summary.orderTotals.value_or(0.0);
  req.paid = summary.paidAmount.value_or(0.0);
  req.unpaid = summary.unpaidAmount.value_or(0.0);
  // The member cannot be called void, a C++ keyword; its wire key is still "void".
  req.printOrderSummaryReqVoid = summary.voidAmount.value_or(0.0);
  req.tips = summary.tipsAmount.value_or(0.0);
  req.cash = totalPaidBy(orders, "cash");
  req.credit = totalPaidBy(orders, "credit");
  req.details = rowsOf(orders, paymentText);
  return req;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(OrderSummaryDetail)
KELTH_RECORD_DEFINE(PrintOrderSummaryReq)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::OrderSummaryDetail)
