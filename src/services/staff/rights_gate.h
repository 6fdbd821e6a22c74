#pragma once

// Where a guarded action asks whether it may go on. The answer names who
// authorised it, since the server's records of such actions name the
// authoriser: the signed-in member, or the member whose PIN was entered.

#include <QCoroTask>

#include <optional>

#include "records/org/staff.h"
#include "records/org/staff_permission.h"

namespace kelth {

struct Authorisation {
  bool allowed = false;
  std::optional<Staff> authorisedBy;  // none when refused

  explicit operator bool() const { return allowed; }
};

class RightsGate {
 public:
  virtual ~RightsGate() = default;
  // The right, asking for a PIN when the signed-in member lacks it.
  virtual QCoro::Task<Authorisation> allow(StaffPermission permission) = 0;
  // The tender (a TenderTypeId), the same way.
  virtual QCoro::Task<Authorisation> allowPayment(int tenderTypeId) = 0;
};

}  // namespace kelth
