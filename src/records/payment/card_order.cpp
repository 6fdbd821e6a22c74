/*
 * Derives a card order's payment label, card numbers and outstanding tip from its current fields,
 * storing none of the results.
 */
#include "records/payment/card_order.h"

#include <cmath>
#include <cstdint>

#include "core/constants/payment_constants.h"
#include "core/format/list_extension.h"
#include "core/record_define.h"

namespace kelth {

std::string CardOrder::getPaymentString() const {
  if (orderStatus == "open") return "";
  if (paymentList.size() >= 2) return "Multi-Payment";
  // Has to come before front(), which is undefined on an empty vector.
  if (paymentList.empty()) return "Free";
  return PaymentConstants::getPaymentString(paymentList.front().paymentType);
}

std::string CardOrder::getCardNumbers() const {
  std::string out;
  for (size_t i = 0; i < detailsList.size(); ++i) {
    if (i) out += ", ";
    // A null line adds no number but keeps its separator: A, null, B gives "A, , B".
    if (detailsList[i]) out += detailsList[i]->cardNumber;
  }
  return out;
}

double CardOrder::getTipsRemaining() const {
  // In whole cents, so that 0.30 - 0.10 - 0.10 is 0.10. Amounts past what
  // cents can hold (no real tip) stay in floating point rather than overflow.
  constexpr double kMaxAmount = 9.0e13;
  // NaN and infinity fail this comparison too, so they never reach llround.
  const auto fits = [&](double amount) { return std::fabs(amount) < kMaxAmount; };
  bool inCents = fits(tipsAmount);
  for (const auto& payment : paymentList) inCents = inCents && fits(payment.tipsAmount);
  if (!inCents)
    return tipsAmount - ListExtension::sum(paymentList, [](const PaymentDetail& p) { return p.tipsAmount; });
  // A tip of 5.00 with tenders taking 2.00 and 1.50 is 500 - 200 - 150 = 150, so 1.50; the result
  // is negative if tenders took more.
  std::int64_t remaining = std::llround(tipsAmount * 100.0);
  for (const auto& payment : paymentList) remaining -= std::llround(payment.tipsAmount * 100.0);
  return static_cast<double>(remaining) / 100.0;
}

// Takes no type: it looks for the exact text "cash".
bool CardOrder::doesPaymentOfTypeExist() const {
  for (const auto& p : paymentList)
    if (p.paymentType == "cash") return true;
  return false;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(CardOrderDetail)
KELTH_RECORD_DEFINE(CardOrder)
}  // namespace kelth
