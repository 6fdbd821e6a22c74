/*
 * Expands the record definitions for VoidReason and for vectors of it.
 */
#include "records/org/void_reason.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(VoidReason)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::VoidReason)
