/*
 * Formats date-times with ICU in the date language of a language tag, and does small day and hour
 * arithmetic. formatSkeleton() first turns a skeleton into the locale's pattern, then takes the
 * same path as format(). Formatters and patterns are kept in two process-wide caches, each behind
 * its own mutex.
 */
#include "core/format/date_time_extension.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <QDateTime>
#include <map>
#include <memory>
#include <mutex>

namespace kelth {
namespace {

// Rounds toward negative infinity, where plain division cuts toward zero. For times before 1970
// this matters: -1500 / 1000 gives -1 with remainder -500, corrected to -2.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Formatters are costly to build and lists format many rows with one pattern.
class FormatterCache {
 public:
  // The lock is held through the formatting as well, because the cached formatter is shared
  // between threads.
  std::string format(const char* locale, std::string_view pattern, double wallMillis) {
    std::lock_guard lock(m_mutex);
    // The separator keeps locale and pattern apart, so two different pairs do not run together
    // into one key.
    std::string key = std::string(locale) + '\x1f' + std::string(pattern);
    auto it = m_formatters.find(key);
    if (it == m_formatters.end()) {
      UErrorCode status = U_ZERO_ERROR;
      auto f = std::make_unique<icu::SimpleDateFormat>(
          icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), int32_t(pattern.size()))),
          icu::Locale(locale), status);
      // A failed formatter is not stored; the call answers an empty string and the next one tries
      // again.
      if (U_FAILURE(status)) return {};
      // Fields are handed over as wall-clock time, so the formatter works in GMT.
      f->setTimeZone(*icu::TimeZone::getGMT());
      it = m_formatters.emplace(std::move(key), std::move(f)).first;
    }
    icu::UnicodeString out;
    it->second->format(wallMillis, out);
    std::string text;
    out.toUTF8String(text);
    return text;
  }

 private:
  std::mutex m_mutex;
  std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>> m_formatters;
};

FormatterCache& cache() {
  static FormatterCache c;
  return c;
}

// A generator per locale: building one reads the locale's whole calendar data.
class PatternCache {
 public:
  std::string pattern(const char* locale, std::string_view skeleton) {
    std::lock_guard lock(m_mutex);
    std::string key = std::string(locale) + '\x1f' + std::string(skeleton);
    if (auto it = m_patterns.find(key); it != m_patterns.end()) return it->second;
    auto& generator = m_generators[locale];
    if (!generator) {
      UErrorCode status = U_ZERO_ERROR;
      generator.reset(icu::DateTimePatternGenerator::createInstance(icu::Locale(locale), status));
      // An empty slot makes the next new skeleton of this locale try to build the generator again.
      if (U_FAILURE(status)) generator.reset();
    }
    std::string text;
    if (generator) {
      UErrorCode status = U_ZERO_ERROR;
      const icu::UnicodeString best = generator->getBestPattern(
          icu::UnicodeString::fromUTF8(icu::StringPiece(skeleton.data(), int32_t(skeleton.size()))), status);
      if (U_SUCCESS(status)) best.toUTF8String(text);
    }
    // An empty result is stored too, so a skeleton that failed once stays empty for the life of
    // the process.
    m_patterns.emplace(std::move(key), text);
    return text;
  }

 private:
  std::mutex m_mutex;
  std::map<std::string, std::unique_ptr<icu::DateTimePatternGenerator>> m_generators;
  std::map<std::string, std::string> m_patterns;
};

PatternCache& patterns() {
  static PatternCache c;
  return c;
}

}  // namespace

const char* DateTimeExtension::dateLocaleFor(std::string_view languageTag) {
  if (languageTag == "zh_CH" || languageTag == "zh-Hans" || languageTag == "zh-Hant") return "zh";
  if (languageTag == "es-MX") return "es_MX";
  return "en_US";
}

std::string DateTimeExtension::format(const DateTime& value, std::string_view pattern,
                                      std::string_view languageTag) {
  const std::int64_t ms = floorDiv(value.microsSinceEpoch(), 1000);
  // Adding the offset at that instant makes GMT output show local time: 12:00 UTC at offset -5 h
  // is passed on as 07:00.
  const std::int64_t offsetMs = value.isUtc() ? 0 : std::int64_t(value.toQDateTime().offsetFromUtc()) * 1000;
  return cache().format(dateLocaleFor(languageTag), pattern, double(ms + offsetMs));
}

std::string DateTimeExtension::patternForSkeleton(std::string_view skeleton, std::string_view languageTag) {
  return patterns().pattern(dateLocaleFor(languageTag), skeleton);
}

std::string DateTimeExtension::formatSkeleton(const DateTime& value, std::string_view skeleton,
                                              std::string_view languageTag) {
  const std::string pattern = patternForSkeleton(skeleton, languageTag);
  if (pattern.empty()) return {};
  return format(value, pattern, languageTag);
}

DateTime DateTimeExtension::withTime(const DateTime& value, int hour, int minute) {
  return DateTime::fromFields(value.year(), value.month(), value.day(), hour, minute, 0, 0,
                              value.microsecond(), value.isUtc());
}

bool DateTimeExtension::isWithinHours(const DateTime& value, const DateTime& other) {
  // The divisor is one hour in microseconds. A gap of 23 h 59 min gives 23 and is within; exactly
  // 24 h is not.
  const std::int64_t hours = (other.microsSinceEpoch() - value.microsSinceEpoch()) / 3'600'000'000LL;
  return hours < 24;
}

}  // namespace kelth
