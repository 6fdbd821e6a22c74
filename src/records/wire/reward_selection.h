#pragma once

// One reward credit of the branch and how many of it the member redeems,
// while the points-redeem dialog is open. Changed in place; never sent.

#include <cstdint>

#include "records/org/reward_setting.h"

namespace kelth {

struct RewardSelection {
  RewardSettingCredit credit;
  std::int64_t count = 0;
};

}  // namespace kelth
