/*
 * Expands the record macros for the reward setting and its credit entries.
 */
#include "records/org/reward_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(RewardSettingCredit)
KELTH_RECORD_DEFINE(RewardSetting)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::RewardSettingCredit)
