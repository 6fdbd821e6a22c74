/*
 * Expands the record definition macro for OrderType, without a vector one.
 */
#include "records/order/order_type.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(OrderType)
}  // namespace kelth
