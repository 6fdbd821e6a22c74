/*
 * Expands the record and vector definition macros for the OrderSurcharge struct.
 */
#include "records/order/order_surcharge.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(OrderSurcharge)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::OrderSurcharge)
