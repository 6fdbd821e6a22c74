#pragma once

#include <optional>
#include <string>

#include "records/org/staff.h"

namespace kelth {

class StaffService;

// The nick name a void or refund record carries: the member the rights gate
// named, else the signed-in one ("" when nobody is signed in).
std::string authoriserName(const StaffService* signedIn, const std::optional<Staff>& authorisedBy);

}  // namespace kelth
