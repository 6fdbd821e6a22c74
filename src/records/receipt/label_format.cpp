/*
 * Expands the core record definition macros for LabelFormat and its vector.
 */
#include "records/receipt/label_format.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(LabelFormat)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::LabelFormat)
