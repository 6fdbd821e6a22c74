/*
 * Turns payment types into text for display by two routes. String types go through fixed lookup
 * tables to English labels, one table for payments and one for payouts, while numeric type ids
 * become translation keys that a Translator resolves. Each lookup has a fallback, so an unlisted
 * type still yields a text or a key.
 */
#include "core/constants/payment_constants.h"

#include <map>

namespace kelth {

std::string PaymentConstants::getPaymentString(const std::string& paymentType) {
  static const std::map<std::string, std::string> labels{
      {"cash", "Cash"},
      {"credit", "Credit Card"},
      {"gift card", "Gift Card"},
      {"coupon", "Coupon"},
      {"house comp", "House Comp"},
      {"third party account", "Third Party Account"},
      {"house account", "House Account"},
      {"membership", "Membership"},
      {"citcon", "Citcon"},
      {"voucher", "Voucher"},
      {"certificate", "Gift-Certificate"},
  };
  auto it = labels.find(paymentType);
  // The match is exact and an unlisted type comes back as given: "ebt" has no entry and stays
  // "ebt".
  return it == labels.end() ? paymentType : it->second;
}

const char* PaymentConstants::translationKey(std::int64_t typeId) {
  switch (typeId) {
    case 2: return "paymentName.voucher";
    case 3: return "paymentName.credit";
    case 4: return "paymentName.certificate";
    case 5: return "paymentName.giftCard";
    case 6: return "paymentName.coupon";
    case 7: return "paymentName.comp";
    case 8: return "paymentName.3rdParty";
    case 9: return "paymentName.membership";
    case 10: return "paymentName.houseAccount";
    case 11: return "paymentName.citcon";
    case 12: return "paymentName.ebt";
    default: return "paymentName.cash";
  }
}

std::string PaymentConstants::getTranslate(std::int64_t typeId, const Translator& tr) {
  return tr.tr(translationKey(typeId));
}

std::string PaymentTypeUtils::getPaymentType(const std::string& paymentType) {
  // Not interchangeable with the table in getPaymentString: "certificate" has no hyphen here, and
  // "membership" has no entry, so it comes back unchanged.
  static const std::map<std::string, std::string> labels{
      {"cash", "Cash"},   {"credit", "Credit Card"}, {"gift card", "Gift Card"},
      {"coupon", "Coupon"}, {"house comp", "Comp"},  {"voucher", "Voucher"},
      {"certificate", "Gift Certificate"},
  };
  auto it = labels.find(paymentType);
  return it == labels.end() ? paymentType : it->second;
}

}  // namespace kelth
