/*
 * Expands the record and vector definition macros for the OrderTax struct.
 */
#include "records/order/order_tax.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(OrderTax)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::OrderTax)
