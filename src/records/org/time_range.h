#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

// A named time-of-day window (a shift slot) of the sales summary's filter;
// only the hour and minute of start and end count.
struct TimeRange {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> parentId;
  std::optional<bool> isParent;
  std::optional<std::string> branchId;
  std::optional<std::string> companyId;
  std::optional<std::string> name;
  std::optional<DateTime> start;
  std::optional<DateTime> end;
  std::optional<std::int64_t> orderIndex;

  // Whether the order's local time of day lies strictly between the slot's
  // start and end times of day, whatever the dates; a slot whose end comes
  // before its start runs past midnight. A slot without start or end holds
  // every time.
  bool contains(const DateTime& orderTime) const;

  // The time-slot filter: with no slot chosen, or a chosen slot lacking start
  // or end, every order passes; otherwise an order needs a time inside one of
  // the chosen slots.
  static bool passes(std::span<const TimeRange> chosen, const std::optional<DateTime>& orderTime);

  KELTH_RECORD(TimeRange, KF("id", id), KF("parentId", parentId), KF("isParent", isParent),
               KF("branchId", branchId), KF("companyId", companyId), KF("name", name),
               KF("start", start), KF("end", end), KF("orderIndex", orderIndex))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::TimeRange)
