#pragma once

#include <cstdint>
#include <string>

#include "core/translations.h"

namespace kelth {

struct PaymentConstants {
  // The English label of a payment type ("certificate" gives "Gift-Certificate").
  static std::string getPaymentString(const std::string& paymentType);
  // The translated name of a tender type id; cash for 1 and any id not known.
  static std::string getTranslate(std::int64_t typeId, const Translator& tr);
  // The translation key getTranslate uses.
  static const char* translationKey(std::int64_t typeId);
};

// The labels of payout payment types ("house comp" gives "Comp").
struct PaymentTypeUtils {
  static std::string getPaymentType(const std::string& paymentType);
};

}  // namespace kelth
