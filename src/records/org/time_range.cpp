#include "records/org/time_range.h"
#include "core/record_define.h"

namespace kelth {

namespace {

constexpr std::int64_t kSecond = 1'000'000;

// A slot edge is the hour and minute it reads as (its own kind), the way the
// back office set it; seconds do not count.
std::int64_t edgeOfDay(const DateTime& t) {
  return (std::int64_t(t.hour()) * 60 + t.minute()) * 60 * kSecond;
}

// The order's wall-clock time of day, so 22:00:30 is after 22:00.
std::int64_t localTimeOfDay(const DateTime& t) {
  const DateTime local = t.toLocal();
  return ((std::int64_t(local.hour()) * 60 + local.minute()) * 60 + local.second()) * kSecond +
         std::int64_t(local.millisecond()) * 1000 + local.microsecond();
}

}  // namespace

bool TimeRange::contains(const DateTime& orderTime) const {
  if (!start || !end) return true;
  const std::int64_t from = edgeOfDay(*start);
  const std::int64_t to = edgeOfDay(*end);
  const std::int64_t t = localTimeOfDay(orderTime);
  if (from < to) return from < t && t < to;
  if (from > to) return t > from || t < to;  // past midnight
  return false;                              // an empty window holds nothing
}

bool TimeRange::passes(std::span<const TimeRange> chosen, const std::optional<DateTime>& orderTime) {
  if (chosen.empty()) return true;
  for (const auto& slot : chosen)
    if (!slot.start || !slot.end) return true;
  if (!orderTime) return false;
  for (const auto& slot : chosen)
    if (slot.contains(*orderTime)) return true;
  return false;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(TimeRange)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::TimeRange)
