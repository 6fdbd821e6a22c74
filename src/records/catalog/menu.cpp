/*
 * Decides whether a menu schedule is in force at a given moment and supplies the record
 * definitions for menu.h. MenuSchedule::isActive brings the moment to local time, matches the
 * weekday by name, then tries the periods in turn until one is active. A period's text times are
 * parsed and placed on the current date, so that the comparison is made between instants.
 */
#include "records/catalog/menu.h"

#include <array>
#include <charconv>
#include <string_view>
#include "core/record_define.h"

namespace kelth {

namespace {

// Monday comes first so that index + 1 equals the weekday number isActive compares with.
constexpr std::array<std::string_view, 7> kDayNames = {"monday", "tuesday",  "wednesday", "thursday",
                                                       "friday", "saturday", "sunday"};

struct HourMinute {
  int hour = 0;
  int minute = 0;
};

// Reads an unsigned decimal integer that must be the whole text.
std::optional<int> readNumber(std::string_view s) {
  // At most six digits, so the value stays within 999999 and hour * 60 + minute in todayAt cannot
  // overflow a 32-bit int.
  if (s.empty() || s.size() > 6) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// "HH:mm"; parts after the second colon (seconds) are ignored.
std::optional<HourMinute> readTime(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string_view s = *text;
  auto colon = s.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view rest = s.substr(colon + 1);
  auto h = readNumber(s.substr(0, colon));
  // Ranges are not checked here: "24:00" reads as 24 and 0, and todayAt rolls it over.
  auto m = readNumber(rest.substr(0, rest.find(':')));
  if (!h || !m) return std::nullopt;
  return HourMinute{*h, *m};
}

// Today's date at a wall-clock time; hours and minutes past their range roll
// over into the following day or hour.
DateTime todayAt(const DateTime& now, int hour, int minute, int second = 0) {
  // 25:30 gives 1530 minutes: one day on with 90 left over, so 01:30 tomorrow.
  const int total = hour * 60 + minute;
  const DateTime day = now.date().addDays(total / (24 * 60));
  const int rem = total % (24 * 60);
  return DateTime::fromFields(day.year(), day.month(), day.day(), rem / 60, rem % 60, second);
}

bool after(const DateTime& a, const DateTime& b) { return a.microsSinceEpoch() > b.microsSinceEpoch(); }

bool periodActive(const DateTime& now, const TimePeriod& period) {
  auto s = readTime(period.startTime);
  auto e = readTime(period.endTime);
  if (!s || !e) return false;
  const DateTime start = todayAt(now, s->hour, s->minute);
  const DateTime end = todayAt(now, e->hour, e->minute);
  // With 22:00 to 02:00 the shift is two hours: the start becomes 20:00 and a now of 23:00 becomes
  // 21:00, which lies inside. A now of 01:00 becomes 23:00 of the day before and fails, as it does
  // in the plain test below.
  if (after(start, end)) {
    // Past midnight: counted from the start until the end of the schedule's own day.
    const std::int64_t shift = (std::int64_t(e->hour) * 60 + e->minute) * 60 * 1000000;
    const DateTime shiftedStart = start.addMicros(-shift);
    const DateTime shiftedNow = now.addMicros(-shift);
    if (after(shiftedNow, todayAt(now, shiftedStart.hour(), shiftedStart.minute())) &&
        after(todayAt(now, 23, 59, 59), shiftedNow))
      return true;
  }
  // Both ends are exclusive: 11:00 to 14:00 is inactive at exactly 11:00:00, and equal times never
  // match.
  return after(now, start) && after(end, now);
}

}  // namespace

bool MenuSchedule::isActive(const DateTime& when) const {
  // Weekday and clock must both be local, so a UTC moment is converted before either is read.
  const DateTime now = when.isUtc() ? when.toLocal() : when;
  if (!dayOfWeek) return false;
  int position = -1;
  for (size_t i = 0; i < kDayNames.size(); ++i)
    if (*dayOfWeek == kDayNames[i]) position = int(i);
  // An unknown or differently cased name leaves position at -1; "wednesday" gives 2 and matches
  // weekday 3.
  if (position < 0 || position + 1 != now.weekday()) return false;
  if (!timePeriods) return false;
  for (const auto& p : *timePeriods)
    if (periodActive(now, p)) return true;
  return false;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(MenuName)
KELTH_RECORD_DEFINE(TimePeriod)
KELTH_RECORD_DEFINE(MenuSchedule)
KELTH_RECORD_DEFINE(MenuMenuItem)
KELTH_RECORD_DEFINE(MenuMenuCategory)
KELTH_RECORD_DEFINE(Menu)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::MenuName)
KELTH_RECORD_VECTOR_DEFINE(kelth::TimePeriod)
KELTH_RECORD_VECTOR_DEFINE(kelth::MenuSchedule)
