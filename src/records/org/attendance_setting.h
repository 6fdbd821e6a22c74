#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

// The store's clock-in and clock-out rules.
struct AttendanceSetting {
  std::optional<std::string> id;
  std::optional<bool> clockInWithoutShift;
  std::optional<bool> printReportAtClockOut;
  std::optional<bool> autoClockOut;
  std::optional<DateTime> autoClockOutTime;
  std::optional<std::int64_t> gracePeriod;
  // Minutes after the shift's end before a clock-out counts as overtime.
  std::optional<std::int64_t> threshold;

  KELTH_RECORD(AttendanceSetting, KF("id", id), KF("clockInWithoutShift", clockInWithoutShift),
               KF("printReportAtClockOut", printReportAtClockOut),
               KF("autoClockOut", autoClockOut), KF("autoClockOutTime", autoClockOutTime),
               KF("gracePeriod", gracePeriod), KF("threshold", threshold))
};

}  // namespace kelth
