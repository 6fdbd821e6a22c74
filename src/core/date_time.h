#pragma once

#include <QDateTime>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelth {

// An instant with microsecond precision that remembers whether it is UTC or
// local time (QDateTime keeps milliseconds only, and the wire keeps the kind).
class DateTime {
 public:
  DateTime() = default;
  static DateTime fromMicros(std::int64_t microsSinceEpoch, bool utc);
  static DateTime fromQDateTime(const QDateTime& dt);
  static DateTime nowLocal();
  static DateTime nowUtc();
  // Local wall-clock fields; the UTC flag picks how they are read.
  static DateTime fromFields(int year, int month, int day, int hour = 0, int minute = 0,
                             int second = 0, int millisecond = 0, int microsecond = 0,
                             bool utc = false);

  // ISO-8601: a date, optionally "T" or a space and a time with optional
  // seconds and fraction, optionally "Z" or a numeric offset; "-" and ":" may
  // be left out. A zone gives a UTC value (offset applied), none a local value.
  static std::optional<DateTime> parseIso(std::string_view text);

  std::int64_t microsSinceEpoch() const { return m_micros; }
  bool isUtc() const { return m_utc; }

  DateTime toUtc() const { return fromMicros(m_micros, true); }
  DateTime toLocal() const { return fromMicros(m_micros, false); }
  DateTime addMicros(std::int64_t us) const { return fromMicros(m_micros + us, m_utc); }
  static constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
  DateTime addSeconds(std::int64_t s) const { return addMicros(s * 1000000); }
  DateTime addDays(int days) const;
  // Start of the day in its own kind: fields below the day set to zero.
  DateTime date() const;

  // Broken-down fields in the value's own kind.
  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;
  int microsecond() const;
  int weekday() const;  // 1 Monday .. 7 Sunday

  QDateTime toQDateTime() const;

  // yyyy-MM-ddTHH:mm:ss.mmm[uuu][Z]
  std::string toIso() const;
  // As toIso with a space for the "T" (the developer text form).
  std::string toString() const;
  // yyyy-MM-dd HH:mm:ss.SSS in local time, the query form of the local server.
  std::string toQueryString() const;

  // The same instant and the same kind.
  friend bool operator==(const DateTime& a, const DateTime& b) {
    return a.m_micros == b.m_micros && a.m_utc == b.m_utc;
  }
  friend bool operator<(const DateTime& a, const DateTime& b) { return a.m_micros < b.m_micros; }

 private:
  std::int64_t m_micros = 0;
  bool m_utc = false;
};

}  // namespace kelth
