#pragma once

// The tender kinds by the id the store data, the staff rights and the
// payment pages share. The id orders the tender buttons and picks the road
// a tender takes.

#include <optional>

namespace kelth {

enum class TenderTypeId : int {
  cash = 1,
  voucher = 2,
  creditCard = 3,
  certificate = 4,
  giftCard = 5,
  coupon = 6,
  comp = 7,
  thirdPartyAccount = 8,
  membership = 9,
  houseAccount = 10,
  citcon = 11,
  ebt = 12,
};

// None for an id outside 1..12, which has no road.
std::optional<TenderTypeId> tenderTypeFromId(int id);

// The translation key of the tender's name; "paymentName.cash" for an id
// outside 1..12.
const char* tenderNameKey(int id);

}  // namespace kelth
