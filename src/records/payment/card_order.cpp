#include "records/payment/card_order.h"

#include "core/constants/payment_constants.h"
#include "core/format/list_extension.h"
#include "core/record_define.h"

namespace kelth {

std::string CardOrder::getPaymentString() const {
  if (orderStatus == "open") return "";
  if (paymentList.size() >= 2) return "Multi-Payment";
  if (paymentList.empty()) return "Free";
  return PaymentConstants::getPaymentString(paymentList.front().paymentType);
}

std::string CardOrder::getCardNumbers() const {
  std::string out;
  for (size_t i = 0; i < detailsList.size(); ++i) {
    if (i) out += ", ";
    if (detailsList[i]) out += detailsList[i]->cardNumber;
  }
  return out;
}

double CardOrder::getTipsRemaining() const {
  return tipsAmount - ListExtension::sum(paymentList, [](const PaymentDetail& p) { return p.tipsAmount; });
}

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
