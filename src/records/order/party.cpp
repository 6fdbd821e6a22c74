/*
 * Derives the texts shown for a party and its orders: time seated, overall status and short order
 * number. Nothing is cached, so each call reads the current fields.
 */
#include "records/order/party.h"

#include <algorithm>
#include <array>

#include "core/format/double_extension.h"
#include "core/record_define.h"

namespace kelth {

std::string PartyOrder::getDuration(const DateTime& now) const {
  if (!seatTime) return "";
  const std::int64_t micros = now.microsSinceEpoch() - seatTime->microsSinceEpoch();
  // Whole minutes toward zero; a seat time ahead of the clock counts as none.
  const std::int64_t minutes = std::max<std::int64_t>(0, micros / 60'000'000);
  // The division drops seconds: 90 seconds give 1 minute, and 75 minutes read "1:15".
  return DoubleExtension::toTimeString(double(minutes));
}

std::string Party::getStatus() const {
  static constexpr std::array<const char*, 4> kByPriority = {"seated", "sent", "check", "paid"};
  // Priority is the outer loop, so a "seated" order wins even when it comes after a "paid" one. An
  // order without a status matches nothing.
  for (const char* status : kByPriority)
    for (const auto& o : orders)
      if (o.orderStatus == status) return status;
  return "share";
}

std::string Party::getOrderNumber() const {
  if (orders.empty()) return "";
  const std::string num = orders.front().orderNum.value_or("");
  // Without a space, find returns npos and substr keeps the whole number.
  std::string out = num.substr(0, num.find(' '));
  if (partySize) out += " (" + std::to_string(*partySize) + ")";
  return out;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(PartyOrder)
KELTH_RECORD_DEFINE(Party)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::PartyOrder)
KELTH_RECORD_VECTOR_DEFINE(kelth::Party)
