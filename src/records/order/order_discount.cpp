/*
 * Expands the record and vector definition macros for the OrderDiscount struct.
 */
#include "records/order/order_discount.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(OrderDiscount)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::OrderDiscount)
