#pragma once

// The body of the sales-summary printout: the totals and one row per order
// (or per numbered part of a multi-part order).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/wire/summary.h"
#include "records/wire/summary_order.h"

namespace kelth {

struct OrderSummaryDetail {
  std::string orderNumber;
  std::optional<double> subtotal;
  std::optional<double> tax;
  std::optional<double> tips;
  std::optional<double> discount;
  std::optional<double> total;
  std::string payment;

  KELTH_RECORD(OrderSummaryDetail, KF("orderNumber", orderNumber), KF("subtotal", subtotal), KF("tax", tax),
               KF("tips", tips), KF("discount", discount), KF("total", total), KF("payment", payment))
};

struct PrintOrderSummaryReq {
  std::int64_t count = 0;
  double total = 0.0;
  double paid = 0.0;
  double unpaid = 0.0;
  double printOrderSummaryReqVoid = 0.0;
  double tips = 0.0;
  double cash = 0.0;
  double credit = 0.0;
  std::vector<OrderSummaryDetail> details;

  // How the summary page writes one row's payments.
  using PaymentText = std::function<std::string(const SummaryOrder&)>;

  // The printout of a summary and its rows: orders that are void or
  // combined are left out; a part of a multi-part order is numbered
  // "<order number>-<position from 1>"; cash and credit add the totals of the
  // orders paid by that one kind alone.
  static PrintOrderSummaryReq fromSummary(const Summary& summary, const std::vector<SummaryOrder>& orders,
                                          const PaymentText& paymentText);
  static std::vector<OrderSummaryDetail> rowsOf(const std::vector<SummaryOrder>& orders,
                                                const PaymentText& paymentText);

  KELTH_RECORD(PrintOrderSummaryReq, KF("count", count), KF("total", total), KF("paid", paid),
               KF("unpaid", unpaid), KF("void", printOrderSummaryReqVoid), KF("tips", tips), KF("cash", cash),
               KF("credit", credit), KF("details", details))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::OrderSummaryDetail)
