/*
 * Holds the record definitions for OrderTransferDetailRequest, whose keys the header lists.
 */
#include "records/wire/order_transfer_detail_request.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(OrderTransferDetailRequest)
}  // namespace kelth
