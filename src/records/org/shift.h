/*
 * Describes one scheduled shift as plain data, with its time span, its display details and the ids
 * that tie it to staff and branch.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

// A shift of the store's schedule; carried with the store data.
struct Shift {
  std::optional<std::string> id;
  // Start and end are separately optional and nothing here checks their order, so test both before
  // working out a length.
  std::optional<DateTime> start;
  std::optional<DateTime> end;
  std::optional<std::string> title;
  std::optional<std::string> color;
  std::optional<bool> allDay;
  std::optional<bool> customValue;
  std::optional<std::int64_t> staffTypeID;
  std::optional<std::int64_t> staffID;
  std::optional<std::string> branchID;
  std::optional<std::string> shiftTypeID;

  KELTH_RECORD(Shift, KF("id", id), KF("start", start), KF("end", end), KF("title", title),
               KF("color", color), KF("allDay", allDay), KF("customValue", customValue),
               KF("staffTypeID", staffTypeID), KF("staffID", staffID), KF("branchID", branchID),
               KF("shiftTypeID", shiftTypeID))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::Shift)
