/*
 * Expands the definition macros for the prefix and its names, singly and as vectors.
 */
#include "records/catalog/special_request_prefix.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(SpecialRequestPrefixName)
KELTH_RECORD_DEFINE(SpecialRequestPrefix)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::SpecialRequestPrefixName)
KELTH_RECORD_VECTOR_DEFINE(kelth::SpecialRequestPrefix)
