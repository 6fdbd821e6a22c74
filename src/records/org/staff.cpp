/*
 * Answers what a staff member may do, by way of the first linked staff type, and builds the
 * display name.
 */
#include "records/org/staff.h"

#include <QString>
#include "core/record_define.h"

namespace kelth {

const StaffType* Staff::rightsType() const {
  // The empty test comes first because front() on an empty vector is undefined.
  if (permissionsList.empty() || !permissionsList.front().staffType) return nullptr;
  // Points into permissionsList; changing that list can invalidate it.
  return &*permissionsList.front().staffType;
}

bool Staff::hasPermission(StaffPermission permission) const {
  const StaffType* type = rightsType();
  return type && type->grants(permission);
}

std::string Staff::getFullName() const {
  const std::string joined = firstName.value_or("") + " " + lastName.value_or("");
  // Trimming turns " Lee" into "Lee" when firstName is none.
  return QString::fromStdString(joined).trimmed().toStdString();
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(StaffStaffType)
KELTH_RECORD_DEFINE(Staff)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::StaffStaffType)
KELTH_RECORD_VECTOR_DEFINE(kelth::Staff)
