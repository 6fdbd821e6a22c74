#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/date_time.h"

namespace kelth {

struct DurationConstants {
  static constexpr std::int64_t DAY = 86'400'000'000;  // microseconds
};

struct DateTimeExtension {
  // The date-time by a CLDR pattern ("MM/dd/yyyy hh:mm a", "MMMM dd, h:mm a")
  // in the date language of a translation language: English for "en_US",
  // Chinese for "zh_CH", "zh-Hans" and "zh-Hant", Mexican Spanish for
  // "es-MX", United States English for any other (none loaded yet). The value
  // is written in its own kind, local or UTC, without a change of zone.
  static std::string format(const DateTime& value, std::string_view pattern,
                            std::string_view languageTag = {});
  // The date-time by a CLDR skeleton ("jm", "yMMMd"): the locale's own
  // pattern for those fields (ICU's pattern generator), then as format().
  static std::string formatSkeleton(const DateTime& value, std::string_view skeleton,
                                    std::string_view languageTag = {});
  // The locale's pattern for a skeleton ("jm" in en_US: "h:mm a"); "" when
  // ICU has none.
  static std::string patternForSkeleton(std::string_view skeleton, std::string_view languageTag = {});
  // The ICU locale of the date language ("en_US", "zh", "es_MX").
  static const char* dateLocaleFor(std::string_view languageTag);

  // Start of the day in the same kind.
  static DateTime date(const DateTime& value) { return value.date(); }
  // The same day at hour:minute, seconds and milliseconds 0; the microseconds
  // below the millisecond stay.
  static DateTime withTime(const DateTime& value, int hour, int minute);
  // True while other - value, in whole hours cut toward zero, is below 24.
  static bool isWithinHours(const DateTime& value, const DateTime& other);
};

}  // namespace kelth
