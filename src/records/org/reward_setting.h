#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// A reward points can buy: one unit costs `points` and gives `amount` of
// prepaid money.
struct RewardSettingCredit {
  std::string id;
  std::string title;
  double amount = 0.0;
  std::int64_t points = 0;

  KELTH_RECORD(RewardSettingCredit, KF("id", id), KF("title", title), KF("amount", amount),
               KF("points", points))
};

struct RewardSetting {
  std::vector<RewardSettingCredit> rewardCredits;

  KELTH_RECORD(RewardSetting, KF("rewardCredits", rewardCredits))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::RewardSettingCredit)
