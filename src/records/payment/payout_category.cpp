/*
 * Expands the record definitions for PayoutCategory and for vectors of it.
 */
#include "records/payment/payout_category.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(PayoutCategory)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::PayoutCategory)
