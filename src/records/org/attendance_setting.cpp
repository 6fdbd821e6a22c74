/*
 * Expands the record definition macro for the AttendanceSetting struct.
 */
#include "records/org/attendance_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(AttendanceSetting)
}  // namespace kelth
