/*
 * Expands the record definition macro for the EBT balance result.
 */
#include "records/payment/ebt_balance_inquiry.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(EbtBalanceInquiry)
}  // namespace kelth
