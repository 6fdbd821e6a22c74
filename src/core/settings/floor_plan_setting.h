#pragma once

// Which details the floor plan shows on an occupied table.

#include <optional>

#include "core/record.h"

namespace kelth {

struct FloorPlanSetting {
  std::optional<bool> duration;
  std::optional<bool> seqNum;
  std::optional<bool> time;
  std::optional<bool> waiter;
  std::optional<bool> amountDue;
  KELTH_MUTABLE_RECORD(FloorPlanSetting, KF("duration", duration), KF("seqNum", seqNum), KF("time", time),
                       KF("waiter", waiter), KF("amountDue", amountDue))
};

}  // namespace kelth
