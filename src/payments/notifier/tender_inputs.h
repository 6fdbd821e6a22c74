#pragma once

// What the tender views typed, read by the road of their tender and put back
// to the initial value once that tender was sent.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "services/holders/holder.h"

namespace kelth {

struct TenderInputs {
  TextHolder compNote;
  // {"couponType": text, "value": real}; empty: none typed.
  ValueHolder<Json> coupon{[] { return Json::object(); }};
  ValueHolder<std::vector<std::int64_t>> certificates;
  TextHolder voucher;
  TextHolder giftCardNumber;
  // The balance the gift card road found; none until then.
  ValueHolder<std::optional<double>> giftCardBalance;
  // Account or phone number of the membership and house-account tenders.
  TextHolder membershipNumber;
  TextHolder thirdPartyAccount;
};

}  // namespace kelth
