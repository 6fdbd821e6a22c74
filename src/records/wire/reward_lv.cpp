/*
 * Holds the record definitions for InStoreBenefit, RewardLv and benefit lists.
 */
#include "records/wire/reward_lv.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(InStoreBenefit)
KELTH_RECORD_DEFINE(RewardLv)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::InStoreBenefit)
