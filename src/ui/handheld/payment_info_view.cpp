/*
 * Turns an invoice's amounts into the cell maps that the handheld's block draws. totalOnly() and
 * of() fill the figures, sharedBy() returns a divided copy, and cells() formats whatever the
 * struct holds.
 */
#include "ui/handheld/payment_info_view.h"

#include <QVariantMap>

#include "core/math_utils.h"
#include "records/order/order.h"

namespace kelth::handheld {

namespace {

QVariantMap infoCell(const char* key, const std::string& value, const char* tone, double size, bool bold) {
  return {{"key", QString::fromLatin1(key)}, {"value", QString::fromStdString(value)}, {"tone", QString::fromLatin1(tone)},
          {"size", size},  {"bold", bold}, {"empty", false}};
}

}  // namespace

PaymentInfoView PaymentInfoView::totalOnly(double total) {
  PaymentInfoView v;
  v.total = total;
  return v;
}

PaymentInfoView PaymentInfoView::of(const Order& order) {
  PaymentInfoView v;
  v.discount = order.totalDiscountAmount.value_or(0);
  v.surcharge = order.totalSurchargeAmount.value_or(0);
  v.serviceFee = order.serviceChargeAmount;
  v.tax = order.totalTaxAmount;
  v.subTotal = order.subtotalAmount;
  // Tips and gratuity share one cell: 3.00 and 2.00 show as 5.00.
  v.tip = order.tipsAmount + order.gratutityAmount;
  v.balance = order.balanceAmount;
  v.total = order.totalAmount;
  return v;
}

PaymentInfoView PaymentInfoView::sharedBy(int count) const {
  PaymentInfoView v = *this;
  // A count below 1 is taken as 1, so 0 does not divide by zero. Nothing is rounded here: 10.0
  // shared by 3 stays 3.333... until cells() formats it.
  const double n = count < 1 ? 1.0 : double(count);
  for (double* f : {&v.discount, &v.surcharge, &v.serviceFee, &v.tax, &v.subTotal, &v.tip, &v.balance, &v.total})
    *f /= n;
  return v;
}

QVariantList PaymentInfoView::cells() const {
  const char* plain = lightText ? "light" : "plain";
  const double small = plainSize();
  const double large = emphasisedSize();
  auto money = [](double v) { return MathUtils::currencyFormat(v); };
  QVariantList out;
  out << infoCell("discount", "-" + money(discount), "error", small, false)
      << infoCell("surcharge", money(surcharge), plain, small, false)
      << infoCell("serviceFee", money(serviceFee), plain, small, false)
      << infoCell("tax", money(tax), plain, small, false) << infoCell("subTotal", money(subTotal), plain, small, false)
      << infoCell("tip", money(tip), plain, small, false);
  if (balance > 0) {
    out << infoCell("balance", money(balance), plain, large, true);
  } else {
    // A balance of 0 or less still yields a cell, marked empty, so the total stays the eighth
    // entry and keeps its place in the last pair.
    QVariantMap none = infoCell("balance", "", plain, large, true);
    none["empty"] = true;
    out << none;
  }
  out << infoCell("total", money(total), "total", large, true);
  return out;
}

}  // namespace kelth::handheld
