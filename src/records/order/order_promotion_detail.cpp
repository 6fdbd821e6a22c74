/*
 * Expands the record and vector definition macros for the OrderPromotionDetail struct.
 */
#include "records/order/order_promotion_detail.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(OrderPromotionDetail)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::OrderPromotionDetail)
