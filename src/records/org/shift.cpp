/*
 * Expands the record and vector definition macros for schedule shifts.
 */
#include "records/org/shift.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(Shift)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::Shift)
