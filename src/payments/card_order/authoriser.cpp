/*
 * Picks the nick name for the record; an authorising member wins even when that member's nick name
 * is empty.
 */
#include "payments/card_order/authoriser.h"

#include "services/staff/staff_service.h"

namespace kelth {

std::string authoriserName(const StaffService* signedIn, const std::optional<Staff>& authorisedBy) {
  if (authorisedBy) return authorisedBy->nickName;
  if (signedIn && signedIn->staff()) return signedIn->staff()->nickName;
  return {};
}

}  // namespace kelth
