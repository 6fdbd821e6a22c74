#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// Default preparation times (minutes) of online orders and the default
// delivery fee (none counts as 0).
struct PosDeliverySetting {
  std::optional<std::string> branchID;
  std::int64_t defaultPickupPrepTime = 0;
  std::int64_t defaultDeliveryPrepTime = 0;
  std::optional<double> defaultDeliveryFee;

  KELTH_RECORD(PosDeliverySetting, KF("branchID", branchID),
               KF("defaultPickupPrepTime", defaultPickupPrepTime),
               KF("defaultDeliveryPrepTime", defaultDeliveryPrepTime),
               KF("defaultDeliveryFee", defaultDeliveryFee))
};

}  // namespace kelth
