/*
 * Converts between a count of microseconds since the epoch and calendar fields, ISO text and Qt's
 * date type. The count and a UTC flag are the whole state: fields are worked out on each call
 * through toQt, which picks the zone by the flag, and subMillis supplies what Qt's milliseconds
 * cannot hold. Parsing collects fields with Cursor, then builds the value through fromMicros when
 * the text names a zone and through fromFields when it does not.
 */
#include "core/date_time.h"

#include <QTimeZone>
#include <cctype>
#include <cstdio>

namespace kelth {
namespace {

// Rounds towards minus infinity, where C++ division rounds towards zero, so instants before 1970
// fall in the right millisecond: -1 by 1000 gives quotient 0 and remainder -1, the signs differ,
// and the result is -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

QDateTime toQt(std::int64_t micros, bool utc) {
  const std::int64_t ms = floorDiv(micros, 1000);
  return QDateTime::fromMSecsSinceEpoch(ms, utc ? QTimeZone::utc() : QTimeZone::systemTimeZone());
}

// Stays in 0..999 before the epoch too: for -1 the floor is -1, and -1 + 1000 gives 999.
int subMillis(std::int64_t micros) { return int(micros - floorDiv(micros, 1000) * 1000); }

struct Cursor {
  std::string_view s;
  size_t i = 0;
  bool done() const { return i >= s.size(); }
  char peek() const { return done() ? '\0' : s[i]; }
  // Takes exactly n digits or fails with the position and out unchanged, since both are set only
  // after the loop.
  bool digits(int n, int& out) {
    if (i + n > s.size()) return false;
    int v = 0;
    for (int k = 0; k < n; ++k) {
      char c = s[i + k];
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      v = v * 10 + (c - '0');
    }
    i += n;
    out = v;
    return true;
  }
  bool accept(char c) {
    if (peek() == c) {
      ++i;
      return true;
    }
    return false;
  }
};

}  // namespace

DateTime DateTime::fromMicros(std::int64_t microsSinceEpoch, bool utc) {
  DateTime d;
  d.m_micros = microsSinceEpoch;
  d.m_utc = utc;
  return d;
}

DateTime DateTime::fromQDateTime(const QDateTime& dt) {
  return fromMicros(dt.toMSecsSinceEpoch() * 1000, dt.timeSpec() == Qt::UTC);
}

DateTime DateTime::nowLocal() { return fromQDateTime(QDateTime::currentDateTime()); }
DateTime DateTime::nowUtc() { return fromQDateTime(QDateTime::currentDateTimeUtc()); }

DateTime DateTime::fromFields(int year, int month, int day, int hour, int minute, int second,
                              int millisecond, int microsecond, bool utc) {
  // Out-of-range time parts roll over on the wall clock (as naive UTC), and
  // only then is a local wall time placed in the zone, so a day that crosses
  // a DST change keeps the hours asked for.
  const std::int64_t days = QDate(year, month, day).toJulianDay() - QDate(1970, 1, 1).toJulianDay();
  // Only the time parts may be out of range; year, month and day must form a valid date, which
  // parseIso checks first. Hour 24 on 1 January adds 86400000 ms and so lands on 2 January at
  // 00:00.
  const std::int64_t wallMs =
      days * 86400000LL + ((std::int64_t(hour) * 60 + minute) * 60 + second) * 1000LL + millisecond;
  if (utc) return fromMicros(wallMs * 1000 + microsecond, true);
  const QDateTime naive = QDateTime::fromMSecsSinceEpoch(wallMs, QTimeZone::utc());
  const QDateTime local(naive.date(), naive.time(), QTimeZone::systemTimeZone());
  // The microseconds are added after the zone conversion because QDateTime has no place for them.
  return fromMicros(local.toMSecsSinceEpoch() * 1000 + microsecond, false);
}

std::optional<DateTime> DateTime::parseIso(std::string_view text) {
  Cursor c{text};
  int year = 0, month = 0, day = 0;
  bool negativeYear = c.accept('-');
  if (!negativeYear) c.accept('+');
  if (!c.digits(4, year)) return std::nullopt;
  if (negativeYear) year = -year;
  bool dash = c.accept('-');
  if (!c.digits(2, month)) return std::nullopt;
  // The two dashes go together: "2024-01-31" and "20240131" are read, "2024-0131" is not.
  if (dash && !c.accept('-')) return std::nullopt;
  if (!c.digits(2, day)) return std::nullopt;
  int hour = 0, minute = 0, second = 0;
  std::int64_t fracMicros = 0;
  bool hasZone = false;
  int offsetMinutes = 0;
  if (c.peek() == 'T' || c.peek() == 't' || c.peek() == ' ') {
    ++c.i;
    if (!c.digits(2, hour)) return std::nullopt;
    bool colon = c.accept(':');
    if (!c.digits(2, minute)) return std::nullopt;
    // The style between hour and minute binds the seconds: "10:15:30" and "101530" pass, while
    // "10:1530" leaves "30" unread and fails the end check below.
    if (colon ? c.accept(':') : std::isdigit(static_cast<unsigned char>(c.peek()))) {
      if (!c.digits(2, second)) return std::nullopt;
      if (c.peek() == '.' || c.peek() == ',') {
        ++c.i;
        int n = 0;
        std::int64_t scale = 100000;
        while (std::isdigit(static_cast<unsigned char>(c.peek()))) {
          // Digits past the sixth are read but dropped. ".25" adds 2 * 100000 and 5 * 10000,
          // giving 250000 microseconds.
          if (n < 6) fracMicros += (c.peek() - '0') * scale;
          scale /= 10;
          ++n;
          ++c.i;
        }
        if (n == 0) return std::nullopt;
      }
    }
    if (c.peek() == 'Z' || c.peek() == 'z') {
      ++c.i;
      hasZone = true;
    } else if (c.peek() == '+' || c.peek() == '-') {
      bool neg = c.peek() == '-';
      ++c.i;
      int oh = 0, om = 0;
      if (!c.digits(2, oh)) return std::nullopt;
      c.accept(':');
      if (!c.done() && !c.digits(2, om)) return std::nullopt;
      offsetMinutes = (oh * 60 + om) * (neg ? -1 : 1);
      hasZone = true;
    }
  }
  if (!c.done()) return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 24 || minute > 59 || second > 59)
    return std::nullopt;
  QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  DateTime out;
  if (hasZone) {
    std::int64_t days = date.toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    // The offset is subtracted to reach UTC: 10:00 at +02:00 is 36000 - 7200 = 28800 seconds, or
    // 08:00.
    std::int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    out = fromMicros(secs * 1000000 + fracMicros, true);
  } else {
    out = fromFields(year, month, day, hour, minute, second, int(fracMicros / 1000), int(fracMicros % 1000), false);
  }
  // Only the years toIso writes in four digits (an offset or 24:00 can carry
  // a value past them), so every value read is read back from its own text.
  if (out.year() < 1 || out.year() > 9999) return std::nullopt;
  return out;
}

DateTime DateTime::addDays(int days) const {
  // Qt adds the days on the calendar, so a local value keeps its wall-clock hour across a DST
  // change, where adding 86400 seconds a day would shift it. The part below a millisecond is lost
  // in toQt and put back afterwards.
  QDateTime q = toQt(m_micros, m_utc).addDays(days);
  return fromMicros(q.toMSecsSinceEpoch() * 1000 + subMillis(m_micros), m_utc);
}

DateTime DateTime::date() const {
  return fromFields(year(), month(), day(), 0, 0, 0, 0, 0, m_utc);
}

int DateTime::year() const { return toQt(m_micros, m_utc).date().year(); }
int DateTime::month() const { return toQt(m_micros, m_utc).date().month(); }
int DateTime::day() const { return toQt(m_micros, m_utc).date().day(); }
int DateTime::hour() const { return toQt(m_micros, m_utc).time().hour(); }
int DateTime::minute() const { return toQt(m_micros, m_utc).time().minute(); }
int DateTime::second() const { return toQt(m_micros, m_utc).time().second(); }
int DateTime::millisecond() const { return toQt(m_micros, m_utc).time().msec(); }
int DateTime::microsecond() const { return subMillis(m_micros); }
int DateTime::weekday() const { return toQt(m_micros, m_utc).date().dayOfWeek(); }

QDateTime DateTime::toQDateTime() const { return toQt(m_micros, m_utc); }

namespace {
std::string format(const DateTime& d, char sep, bool withZone) {
  QDateTime q = d.toQDateTime();
  QDate date = q.date();
  QTime time = q.time();
  char buf[64];
  int y = date.year();
  // A year outside 0..9999 gets a sign and at least six digits, as in "+012345".
  if (y >= 0 && y <= 9999)
    std::snprintf(buf, sizeof buf, "%04d", y);
  else
    std::snprintf(buf, sizeof buf, "%+07d", y);
  std::string out = buf;
  std::snprintf(buf, sizeof buf, "-%02d-%02d%c%02d:%02d:%02d.%03d", date.month(), date.day(), sep,
                time.hour(), time.minute(), time.second(), time.msec());
  out += buf;
  // Microseconds appear only when not zero, so the fraction has three or six digits: ".250" or
  // ".250007".
  if (d.microsecond() != 0) {
    std::snprintf(buf, sizeof buf, "%03d", d.microsecond());
    out += buf;
  }
  if (withZone && d.isUtc()) out += 'Z';
  return out;
}
}  // namespace

std::string DateTime::toIso() const { return format(*this, 'T', true); }
std::string DateTime::toString() const { return format(*this, ' ', true); }

std::string DateTime::toQueryString() const {
  // The server reads this form as its local time, so a UTC value is moved there.
  QDateTime q = toLocal().toQDateTime();
  return q.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
}

}  // namespace kelth
