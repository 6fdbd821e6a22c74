/*
 * Supplies the out-of-line record definitions for the order discount and surcharge requests.
 */
#include "records/wire/order_discount_request.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(OrderDiscountRequest)
KELTH_RECORD_DEFINE(OrderSurchargeRequest)
}  // namespace kelth
