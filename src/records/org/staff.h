#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"
#include "records/org/staff_permission.h"
#include "records/org/staff_type.h"

namespace kelth {

// A staff member's link to a staff type, with a full copy of that type.
struct StaffStaffType {
  std::optional<std::int64_t> staffId;
  std::optional<std::int64_t> staffTypeId;
  std::optional<StaffType> staffType;

  KELTH_RECORD(StaffStaffType, KF("staffId", staffId), KF("staffTypeID", staffTypeId),
               KF("staffType", staffType))
};

// A staff member. Carries the sign-in PIN: never log one whole except
// through its text form, which masks the PIN and the employee card.
struct Staff {
  std::optional<std::int64_t> id;
  std::optional<std::string> companyID;
  std::optional<std::string> branchID;
  std::string nickName;
  std::optional<std::string> firstName;
  std::optional<std::string> lastName;
  std::optional<std::int64_t> fileID;
  std::optional<std::string> posPin;
  std::optional<std::string> employeeCard;
  std::optional<bool> isUsingFingerprint;
  std::optional<bool> active;
  std::optional<bool> isDeleted;
  std::optional<bool> isNeedClockIn;
  std::optional<bool> isSuperUser;
  std::optional<bool> isSelfOrderUser;
  // The member's rights are those of the first entry's staff type.
  std::vector<StaffStaffType> permissionsList;

  // The staff type of the first link, or null when there is no link or the
  // link carries no staff type.
  const StaffType* rightsType() const;

  // Whether the member holds the permission. Fails closed: no link, no staff
  // type in the first link, a position that is no permission or an access
  // level that is not set all answer false.
  bool hasPermission(StaffPermission permission) const;

  // First and last name joined by a space, trimmed.
  std::string getFullName() const;

  KELTH_RECORD(Staff, KF("id", id), KF("companyID", companyID), KF("branchID", branchID),
               KF("nickName", nickName), KF("firstName", firstName), KF("lastName", lastName),
               KF("fileID", fileID), KF("posPin", posPin, kSecret),
               KF("employeeCard", employeeCard, kSecret),
               KF("isUsingFingerprint", isUsingFingerprint), KF("active", active),
               KF("isDeleted", isDeleted), KF("isNeedClockIn", isNeedClockIn),
               KF("isSuperUser", isSuperUser), KF("isSelfOrderUser", isSelfOrderUser),
               KF("permissionsList", permissionsList))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::StaffStaffType)
KELTH_RECORD_VECTOR(kelth::Staff)
