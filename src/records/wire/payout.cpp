/*
 * Holds the record definitions for Payout and for lists of it.
 */
#include "records/wire/payout.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(Payout)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::Payout)
