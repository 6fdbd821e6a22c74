/*
 * Builds the display texts and the running duration of attendances and shifts. Attendance texts
 * are turned to local time, shift texts keep the stored time, and absent values fall back to
 * defaults.
 */
#include "records/wire/shift_response.h"

#include "core/format/date_time_extension.h"
#include "core/format/double_extension.h"
#include "core/record_define.h"

namespace kelth {

namespace {

constexpr const char* kClockPattern = "MM/dd/yyyy hh:mm a";

std::string clockText(const std::optional<DateTime>& value, bool toLocal, std::string_view languageTag) {
  // An absent time is formatted as a default DateTime, not left blank.
  const DateTime time = value.value_or(DateTime{});
  return DateTimeExtension::format(toLocal ? time.toLocal() : time, kClockPattern, languageTag);
}

}  // namespace

std::int64_t Attendance::getDuration(const DateTime& now) const {
  const std::int64_t micros = now.microsSinceEpoch() - start.value_or(DateTime{}).toLocal().microsSinceEpoch();
  // With a start at 09:00:00 and now at 09:59:59 this is 59; with now 30 seconds before the start
  // it is 0.
  return micros / 60'000'000;  // integer division cuts toward zero
}

// The bracketed length comes from the stored mins, not from end minus start.
std::string Attendance::getClockIO(std::string_view languageTag) const {
  return clockText(start, true, languageTag) + " to " + clockText(end, true, languageTag) + " (" +
         IntExtension::toDurationString(mins.value_or(0)) + ")";
}

std::string AttendanceShift::getActiveShift(std::string_view languageTag) const {
  return clockText(start, false, languageTag) + " to " + clockText(end, false, languageTag) + " (" +
         IntExtension::toDurationString(duration.value_or(0)) + ")";
}

std::string AttendanceShift::getShiftRange(std::string_view languageTag) const {
  return DateTimeExtension::format(start.value_or(DateTime{}), "h:mm a", languageTag) + " - " +
         DateTimeExtension::format(end.value_or(DateTime{}), "h:mm a", languageTag);
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(Attendance)
KELTH_RECORD_DEFINE(AttendanceShift)
KELTH_RECORD_DEFINE(ShiftResponse)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::AttendanceShift)
