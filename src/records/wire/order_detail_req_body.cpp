/*
 * Supplies the out-of-line record definitions for the replaced line and its element kinds.
 */
#include "records/wire/order_detail_req_body.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(OrderDetailReqBodySpecialRequest)
KELTH_RECORD_DEFINE(OrderDetailReqBodyComboDetails)
KELTH_RECORD_DEFINE(OrderDetailReqBodyDiscount)
KELTH_RECORD_DEFINE(OrderDetailReqBodyModifier)
KELTH_RECORD_DEFINE(OrderDetailReqBody)
}  // namespace kelth

// Only the four element kinds need vector support, since the body itself is not held in a list
// here.
KELTH_RECORD_VECTOR_DEFINE(kelth::OrderDetailReqBodySpecialRequest)
KELTH_RECORD_VECTOR_DEFINE(kelth::OrderDetailReqBodyComboDetails)
KELTH_RECORD_VECTOR_DEFINE(kelth::OrderDetailReqBodyDiscount)
KELTH_RECORD_VECTOR_DEFINE(kelth::OrderDetailReqBodyModifier)
