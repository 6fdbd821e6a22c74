/*
 * Supplies the out-of-line record definitions for the order create and void requests.
 */
#include "records/wire/create_order_request.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(CreateOrderRequest)
KELTH_RECORD_DEFINE(DeleteOrderRequest)
}  // namespace kelth
