/*
 * Checks how DateTime reads, converts, computes with and writes points in time down to the
 * microsecond. A value holds an instant and a kind, local or UTC, and both take part in equality
 * and in the written form. Each test that depends on local time first sets a ScopedZone, so the
 * results don't depend on the machine's own zone. The last test carries values through a record's
 * JSON and text forms.
 */
#include <gtest/gtest.h>

#include "core/date_time.h"
#include "core/record.h"
#include "core/record_define.h"
#include "support/scoped_zone.h"

namespace kelth {
namespace {

using testing::ScopedZone;

TEST(DateTime, ReadsTheIsoFormsOfTheWire) {
  ScopedZone zone("America/New_York");
  struct Case {
    const char* in;
    const char* out;  // written form
  };
  // Without an offset a time stays local and is written without Z; with one it becomes UTC.
  // 03:04:05+02:00 loses two hours and gives 01:04:05Z, and 23:30 at -01 moves into the next day.
  // Fractions are written with three digits, or six when microseconds are present, and a seventh
  // digit is cut off, not rounded.
  for (auto c : {
           Case{"2024-01-02T03:04:05Z", "2024-01-02T03:04:05.000Z"},
           Case{"2024-01-02T03:04:05", "2024-01-02T03:04:05.000"},
           Case{"2024-01-02 03:04:05", "2024-01-02T03:04:05.000"},
           Case{"2024-01-02", "2024-01-02T00:00:00.000"},
           Case{"2024-01-02T03:04", "2024-01-02T03:04:00.000"},
           Case{"2024-01-02T03:04:05.5", "2024-01-02T03:04:05.500"},
           Case{"2024-01-02T03:04:05.123456", "2024-01-02T03:04:05.123456"},
           Case{"2024-01-02T03:04:05.1234567Z", "2024-01-02T03:04:05.123456Z"},
           Case{"2024-01-02T03:04:05.000001Z", "2024-01-02T03:04:05.000001Z"},
           Case{"2024-01-02T03:04:05,25Z", "2024-01-02T03:04:05.250Z"},
           Case{"2024-01-02T03:04:05+02:00", "2024-01-02T01:04:05.000Z"},
           Case{"2024-01-02T03:04:05-0530", "2024-01-02T08:34:05.000Z"},
           Case{"2024-01-02T23:30:00-01", "2024-01-03T00:30:00.000Z"},
           Case{"20240102T030405Z", "2024-01-02T03:04:05.000Z"},
           Case{"20240102", "2024-01-02T00:00:00.000"},
       }) {
    auto d = DateTime::parseIso(c.in);
    ASSERT_TRUE(d) << c.in;
    EXPECT_EQ(d->toIso(), c.out) << c.in;
  }
  // Fields out of range are refused instead of rolled over, so 30 February doesn't become 1 March.
  // A bare decimal point and a one-digit offset are refused too.
  for (const char* bad : {"", "yesterday", "2024-13-02", "2024-02-30", "2024-01-02T25:00",
                          "2024-01-02T03:60", "2024-01-02T03:04:05.", "2024-01-02X", "2024/01/02",
                          "2024-01-02T03:04:05+2"}) {
    EXPECT_FALSE(DateTime::parseIso(bad)) << bad;
  }
}

TEST(DateTime, ReadsOnlyWhatItCanWriteBack) {
  ScopedZone zone("America/St_Johns");  // -03:30, DST -02:30
  // Found by fuzzing: these read, but their written text did not.
  for (const char* outside : {"-0001-01-01T00:00Z", "9999-12-31T23:30:00-01:00", "0000-06-01T00:00Z",
                              "0001-01-01T00:30+01:00", "9999-12-31T24:00Z"}) {
    // The range applies after the offset is taken in: 9999-12-31T23:30 at -01:00 is already the
    // year 10000 in UTC, and 0001-01-01T00:30 at +01:00 falls back into the year 0.
    EXPECT_FALSE(DateTime::parseIso(outside)) << outside;
  }
  // The last two are awkward local times: 02:30 on 10 March is skipped by the spring change, and
  // 01:30 on 3 November occurs twice. The written text may therefore differ from the input; what
  // has to hold is that it reads back as an equal value.
  for (const char* edge : {"0001-01-01T00:00Z", "9999-12-31T23:59:59.999999Z", "9999-12-31T22:30:00-01:00",
                           "0001-01-01T00:00", "9999-12-31T23:59:59.999", "2024-03-10T02:30", "2024-11-03T01:30"}) {
    const auto d = DateTime::parseIso(edge);
    ASSERT_TRUE(d) << edge;
    const auto back = DateTime::parseIso(d->toIso());
    ASSERT_TRUE(back) << edge << " wrote " << d->toIso();
    EXPECT_EQ(*back, *d) << edge;
  }
}

TEST(DateTime, LocalAndUtcAreDifferentValuesOfOneInstant) {
  ScopedZone zone("America/New_York");
  auto local = *DateTime::parseIso("2024-07-01T12:00:00");  // EDT, UTC-4
  auto utc = *DateTime::parseIso("2024-07-01T16:00:00Z");
  EXPECT_FALSE(local.isUtc());
  EXPECT_TRUE(utc.isUtc());
  EXPECT_EQ(local.microsSinceEpoch(), utc.microsSinceEpoch());
  // The same instant is not enough for equality; the kinds have to match too. The conversions
  // below make them match.
  EXPECT_FALSE(local == utc);
  EXPECT_EQ(local.toUtc(), utc);
  EXPECT_EQ(utc.toLocal(), local);
  EXPECT_EQ(utc.toLocal().toIso(), "2024-07-01T12:00:00.000");
  EXPECT_EQ(local.hour(), 12);
  EXPECT_EQ(utc.hour(), 16);
  // Winter: UTC-5.
  EXPECT_EQ(DateTime::parseIso("2024-01-15T12:00:00")->toUtc().toIso(), "2024-01-15T17:00:00.000Z");
}

TEST(DateTime, MicrosecondsSurviveFieldsArithmeticAndTextForms) {
  ScopedZone zone("America/New_York");
  auto d = DateTime::fromFields(2024, 3, 5, 14, 30, 7, 12, 345);
  EXPECT_EQ(d.millisecond(), 12);
  EXPECT_EQ(d.microsecond(), 345);
  EXPECT_EQ(d.toIso(), "2024-03-05T14:30:07.012345");
  EXPECT_EQ(d.toString(), "2024-03-05 14:30:07.012345");
  EXPECT_EQ(d.toUtc().toString(), "2024-03-05 19:30:07.012345Z");
  // 12345 plus 655 microseconds is 13000, a whole 13 milliseconds, so the written form shrinks to
  // three digits.
  EXPECT_EQ(d.addMicros(655).toIso(), "2024-03-05T14:30:07.013");
  // Across the spring change (10 March 2024) a day stays a calendar day.
  EXPECT_EQ(d.addDays(7).toIso(), "2024-03-12T14:30:07.012345");
  // 5 March 2024 is a Tuesday, which is 2 when Monday counts as 1.
  EXPECT_EQ(d.weekday(), 2);
  // Before the epoch the sub-millisecond part stays non-negative.
  auto old = *DateTime::parseIso("1969-12-31T23:59:59.999999Z");
  // One microsecond before the epoch is split into -1 millisecond plus 999 microseconds, not into
  // a negative remainder.
  EXPECT_EQ(old.microsSinceEpoch(), -1);
  EXPECT_EQ(old.microsecond(), 999);
  EXPECT_EQ(old.toIso(), "1969-12-31T23:59:59.999999Z");
}

TEST(DateTime, StartOfDayKeepsTheKind) {
  ScopedZone zone("America/New_York");
  // The clocks change on this day, so local midnight lies 17 hours and 5 minutes before 18:05, not
  // 18. Subtracting the hour field would miss it.
  auto local = DateTime::fromFields(2024, 3, 10, 18, 5, 1, 2, 3);
  EXPECT_EQ(local.date().toIso(), "2024-03-10T00:00:00.000");
  // The final true makes the fields UTC. At this moment it is still 9 March in New York, so the
  // day has to be cut in UTC.
  auto utc = DateTime::fromFields(2024, 3, 10, 2, 5, 1, 2, 3, true);
  EXPECT_EQ(utc.date().toIso(), "2024-03-10T00:00:00.000Z");
}

TEST(DateTime, QueryFormIsLocalWithMilliseconds) {
  ScopedZone zone("America/New_York");
  // The 789 microseconds are dropped, not rounded up. In the next line a UTC value loses five
  // hours, because this form is written in local time without any mark of the zone.
  EXPECT_EQ(DateTime::fromFields(2024, 1, 2, 3, 4, 5, 6, 789).toQueryString(), "2024-01-02 03:04:05.006");
  EXPECT_EQ(DateTime::parseIso("2024-01-02T13:04:05.5Z")->toQueryString(), "2024-01-02 08:04:05.500");
}

struct Stamp {
  DateTime at;
  std::optional<DateTime> due;
  KELTH_RECORD(Stamp, KF("at", at), KF("due", due))
};
KELTH_RECORD_DEFINE(Stamp)

TEST(DateTime, RecordFieldRoundTripsKindAndMicros) {
  ScopedZone zone("America/New_York");
  const char* text = R"({"at":"2024-01-02T03:04:05.000001Z","due":"2024-01-02T03:04:05.120"})";
  auto s = fromJsonText<Stamp>(text);
  // One field is UTC with six digits and the other local with three; an exact match of the text
  // shows that kind and precision survive.
  EXPECT_EQ(toJsonText(s), text);
  EXPECT_EQ(toText(s), "Stamp(at: 2024-01-02 03:04:05.000001Z, due: 2024-01-02 03:04:05.120)");
  // 22:04:05 in New York is 03:04:05 UTC on the next day. The missing due is accepted because the
  // field is optional.
  auto other = fromJsonText<Stamp>(R"({"at":"2024-01-01T22:04:05.000001"})");  // same instant, local
  EXPECT_EQ(other.at.microsSinceEpoch(), s.at.microsSinceEpoch());
  EXPECT_FALSE(other.at == s.at);
}

}  // namespace
}  // namespace kelth
