/*
 * Expands the record and vector definition macros for AdImage and Branch.
 */
#include "records/org/branch.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(AdImage)
KELTH_RECORD_DEFINE(Branch)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::AdImage)
KELTH_RECORD_VECTOR_DEFINE(kelth::Branch)
