/*
 * Holds the record definitions for RewardCustomerInfo, whose keys the header lists.
 */
#include "records/wire/reward_customer_info.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(RewardCustomerInfo)
}  // namespace kelth
