#pragma once

// The staff API's clock-in records: a staff member's attendance and the shift
// it belongs to, with the texts the clock-in page shows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

struct Attendance {
  std::optional<std::string> id;
  std::optional<std::string> shiftId;
  std::optional<DateTime> start;
  std::optional<DateTime> end;  // none while clocked in
  std::optional<std::string> staffName;
  std::optional<std::int64_t> staffId;
  std::optional<std::int64_t> staffTypeId;
  std::optional<DateTime> date;
  std::optional<bool> isLate;
  std::optional<bool> isOverTime;
  std::optional<bool> isLeaveEarly;
  std::optional<std::int64_t> overMins;
  std::optional<std::int64_t> otRequestStatus;
  std::optional<std::int64_t> mins;

  // Whole minutes from the local start to `now`, cut toward zero.
  std::int64_t getDuration(const DateTime& now = DateTime::nowLocal()) const;
  // "03/14/2024 09:05 AM to 03/14/2024 05:35 PM (8.50 hrs)", in local time.
  std::string getClockIO(std::string_view languageTag = {}) const;

  KELTH_RECORD(Attendance, KF("id", id), KF("shiftId", shiftId), KF("start", start), KF("end", end),
               KF("staffName", staffName), KF("staffId", staffId), KF("staffTypeId", staffTypeId),
               KF("date", date), KF("isLate", isLate), KF("isOverTime", isOverTime),
               KF("isLeaveEarly", isLeaveEarly), KF("overMins", overMins),
               KF("otRequestStatus", otRequestStatus), KF("mins", mins))
};

// The shift an attendance belongs to. Not the scheduled shift of the store
// data: this one has a planned length and a lunch break.
struct AttendanceShift {
  std::optional<std::string> id;
  std::optional<DateTime> start;
  std::optional<DateTime> end;
  std::optional<std::int64_t> staffTypeID;
  std::optional<std::int64_t> staffID;
  std::optional<std::string> shiftTypeID;
  std::optional<std::int64_t> lunchBreak;
  std::optional<std::int64_t> duration;  // minutes

  // "03/14/2024 09:00 AM to 03/14/2024 05:30 PM (8.50 hrs)", as stored.
  std::string getActiveShift(std::string_view languageTag = {}) const;
  // "9:00 AM - 5:30 PM".
  std::string getShiftRange(std::string_view languageTag = {}) const;

  KELTH_RECORD(AttendanceShift, KF("id", id), KF("start", start), KF("end", end),
               KF("staffTypeID", staffTypeID), KF("staffID", staffID), KF("shiftTypeID", shiftTypeID),
               KF("lunchBreak", lunchBreak), KF("duration", duration))
};

// The reply of the shift, clock-in and clock-out routes.
struct ShiftResponse {
  std::optional<Attendance> attendance;
  std::optional<AttendanceShift> shift;

  KELTH_RECORD(ShiftResponse, KF("attendance", attendance), KF("shift", shift))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::AttendanceShift)
