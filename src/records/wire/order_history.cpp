/*
 * Holds the record definitions for OrderHistory and for lists of it.
 */
#include "records/wire/order_history.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(OrderHistory)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::OrderHistory)
