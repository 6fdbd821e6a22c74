/*
 * Instantiates the record support for the row type and its vector.
 */
#include "records/wire/summary_order.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(SummaryOrder)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::SummaryOrder)
