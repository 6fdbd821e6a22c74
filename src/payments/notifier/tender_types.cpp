/*
 * Range-checks a raw tender id before it is cast to the enum or used as a table index.
 */
#include "payments/notifier/tender_types.h"

namespace kelth {

std::optional<TenderTypeId> tenderTypeFromId(int id) {
  if (id < 1 || id > 12) return std::nullopt;
  return static_cast<TenderTypeId>(id);
}

const char* tenderNameKey(int id) {
  // Entries follow the TenderTypeId values, shifted by one: id 5 reads kKeys[4], the gift card.
  static constexpr const char* kKeys[] = {
      "paymentName.cash",       "paymentName.voucher",  "paymentName.credit",   "paymentName.certificate",
      "paymentName.giftCard",   "paymentName.coupon",   "paymentName.comp",     "paymentName.3rdParty",
      "paymentName.membership", "paymentName.houseAccount", "paymentName.citcon", "paymentName.ebt",
  };
  if (id < 1 || id > 12) return kKeys[0];
  return kKeys[id - 1];
}

}  // namespace kelth
