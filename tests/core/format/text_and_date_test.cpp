/*
 * Checks the text, list and date helpers against tables of inputs and exact expected output. The
 * string cases settle how cutting, filtering and phone shaping treat short, empty and non-ASCII
 * text. The date cases run in a fixture that pins the process time zone to New York, because local
 * times and their UTC counterparts depend on it, and that puts the old zone back after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "core/format/date_time_extension.h"
#include "core/format/list_extension.h"
#include "core/format/string_extension.h"

namespace kelth {
namespace {

TEST(StringExtension, FirstLastAndNumericTests) {
  EXPECT_EQ(StringExtension::last("1234", 10), "1234");
  EXPECT_EQ(StringExtension::last("4111111111111111", 4), "1111");
  EXPECT_EQ(StringExtension::last("1234", 0), "");
  // A negative count acts like zero and gives empty text, while a count longer than the text gives
  // all of it.
  EXPECT_EQ(StringExtension::last("1234", -1), "");
  EXPECT_EQ(StringExtension::last("", 4), "");
  EXPECT_EQ(StringExtension::last("añob", 3), "ñob");  // characters, not bytes
  EXPECT_EQ(StringExtension::first("1702000000000123", 13), "1702000000000");
  EXPECT_EQ(StringExtension::first("ab", 5), "ab");
  EXPECT_EQ(StringExtension::first("ab", 0), "");
  EXPECT_EQ(StringExtension::first("辣味x", 1), "辣");
  // One digit among letters is enough here, so a true answer does not mean that the whole text
  // parses as a number.
  EXPECT_TRUE(StringExtension::isNumeric("a1"));
  EXPECT_FALSE(StringExtension::isNumeric(""));
  EXPECT_FALSE(StringExtension::isNumeric("xyz"));
  EXPECT_TRUE(NullableStringExtension::isNullOrEmpty(std::nullopt));
  EXPECT_TRUE(NullableStringExtension::isNullOrEmpty(std::string()));
  EXPECT_TRUE(NullableStringExtension::isNotNullOrEmpty(std::string("a")));
}

TEST(StringExtension, FiltersAndToInt) {
  // The filter keeps every digit, so the extension's 9 lands directly behind the ten digits of the
  // number.
  EXPECT_EQ(StringExtension::toNumeric("(555) 123-4567 ext.9"), "55512345679");
  // The letter filters drop ñ along with spaces and marks: only plain ASCII letters come through.
  EXPECT_EQ(StringExtension::toAlpha("Ann-Marie 2ñ"), "AnnMarie");
  EXPECT_EQ(StringExtension::toNumericAndDecimal("$1,234.50"), "1234.50");
  EXPECT_EQ(StringExtension::toAlphaNumberic("O'Brien #12 ñ"), "OBrien12");
  struct Case {
    const char* in;
    std::int64_t out;
  };
  // The sign is lost, so -12.5 gives 12, and the grouping comma is skipped. The fraction is cut
  // off, not rounded, and a second point ends the number. Twenty nines do not fit 64 bits and give
  // 0 instead of the nearest limit, while the largest 64-bit value still comes through whole.
  for (auto c : {Case{"12.9", 12}, Case{"-12.5", 12}, Case{"$1,234", 1234}, Case{"xyz", 0}, Case{"", 0},
                 Case{".", 0}, Case{"99999999999999999999", 0}, Case{"9223372036854775807", INT64_MAX},
                 Case{"1.2.3", 1}}) {
    EXPECT_EQ(StringExtension::toInt(c.in), c.out) << c.in;
  }
}

TEST(PhoneShapes, AsTypedAndStrict) {
  struct Case {
    const char* in;
    const char* typed;
    const char* strict;
  };
  // The typed shape cuts after the third and sixth character, whatever they are: "123-456-7890"
  // splits into "123", "-45" and "6-7890", hence the doubled hyphen. The strict shape answers with
  // empty text unless it gets exactly ten digits, so ten characters with a letter among them fail
  // too.
  for (auto c : {Case{"", "", ""}, Case{"12", "12", ""}, Case{"123", "123", ""}, Case{"1234", "123-4", ""},
                 Case{"123456", "123-456", ""}, Case{"1234567", "123-456-7", ""},
                 Case{"1234567890", "123-456-7890", "123-456-7890"},
                 Case{"12345678901", "123-456-78901", ""}, Case{"123-456-7890", "123--45-6-7890", ""},
                 Case{"12345a7890", "123-45a-7890", ""}}) {
    EXPECT_EQ(StringExtension::formatPhoneNumber(c.in), c.typed) << c.in;
    EXPECT_EQ(StringUtils::formatPhoneNumber(c.in), c.strict) << c.in;
  }
}

TEST(ListExtension, SumKeepsTheKindOfTheTerms) {
  std::vector<int> counts{1, 2, 3};
  // The callback's return type decides the type of the sum, not the element type of the list: ints
  // can be added up as 64-bit or as double.
  auto n = ListExtension::sum(counts, [](int v) { return std::int64_t(v); });
  static_assert(std::is_same_v<decltype(n), std::int64_t>);
  EXPECT_EQ(n, 6);
  EXPECT_DOUBLE_EQ(ListExtension::sum(counts, [](int v) { return v * 0.5; }), 3.0);
  EXPECT_EQ(ListExtension::sum(std::vector<int>{}, [](int v) { return v; }), 0);
}

class DateTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The text is copied, since the setenv below may invalidate the pointer that getenv returned.
    if (const char* tz = std::getenv("TZ")) m_old = tz;
    // Tells an unset TZ from one set to empty text, which m_old alone cannot do.
    m_had = std::getenv("TZ") != nullptr;
    setenv("TZ", "America/New_York", 1);
    // The C library takes up a changed TZ for its local time only after this call, so the teardown
    // needs it as well.
    tzset();
  }
  void TearDown() override {
    if (m_had)
      setenv("TZ", m_old.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::string m_old;
  bool m_had = false;
};

TEST_F(DateTexts, CldrPatternsInEachDateLanguage) {
  const auto d = DateTime::fromFields(2024, 1, 2, 13, 5, 9);
  struct Case {
    const char* pattern;
    const char* language;
    const char* out;
  };
  // Hour 13 gives 1 with "h" and 01 with "hh". Empty language text falls back to English, and tags
  // work with a hyphen or an underscore.
  for (auto c : {
           Case{"MMMM dd, h:mm a", "en_US", "January 02, 1:05 PM"},
           Case{"MMMM dd, h:mm a", "", "January 02, 1:05 PM"},
           Case{"MM/dd/yyyy hh:mm a", "en_US", "01/02/2024 01:05 PM"},
           Case{"MM/dd/yyyy hh:mm:ss a", "en_US", "01/02/2024 01:05:09 PM"},
           Case{"MM-dd-yyyy hh:mm a", "en_US", "01-02-2024 01:05 PM"},
           Case{"MM-dd-yyyy", "es-MX", "01-02-2024"},
           Case{"M/d/yy hh:mm a", "en_US", "1/2/24 01:05 PM"},
           Case{"M/d/yyyy", "en_US", "1/2/2024"},
           Case{"MMM dd, yyyy", "en_US", "Jan 02, 2024"},
           Case{"MM/dd", "zh-Hans", "01/02"},
           Case{"h:mm a", "en_US", "1:05 PM"},
           Case{"MMMM dd", "zh_CH", "一月 02"},
           Case{"MMMM dd", "zh-Hant", "一月 02"},
           Case{"MMMM dd", "es-MX", "enero 02"},
           Case{"EEEE", "es-MX", "martes"},
           Case{"h:mm a", "zh-Hans", "1:05 下午"},
       }) {
    EXPECT_EQ(DateTimeExtension::format(d, c.pattern, c.language), c.out) << c.pattern << " " << c.language;
  }
  // Spanish marks the afternoon in its own way; whatever ICU's form, it is not English.
  EXPECT_NE(DateTimeExtension::format(d, "a", "es-MX"), "PM");
}

TEST_F(DateTexts, SkeletonsTakeTheLocalesOwnPattern) {
  const auto d = DateTime::fromFields(2024, 1, 2, 19, 5, 9);
  // ICU may put a narrow no-break space before the day period; the fields are what count.
  std::string jm = DateTimeExtension::formatSkeleton(d, "jm", "en_US");
  // The narrow space is three bytes in UTF-8, so three bytes give way to one plain space. Each
  // pass removes one, which ends the loop.
  for (auto pos = jm.find("\u202f"); pos != std::string::npos; pos = jm.find("\u202f")) jm.replace(pos, 3, " ");
  EXPECT_EQ(jm, "7:05 PM");
  // Both sides keep ICU's own spacing, so this holds whichever space ICU chooses.
  EXPECT_EQ(DateTimeExtension::formatSkeleton(d, "jm", "en_US"),
            DateTimeExtension::format(d, DateTimeExtension::patternForSkeleton("jm", "en_US"), "en_US"));
  // The 24-hour habit of a locale shows through "j".
  EXPECT_EQ(DateTimeExtension::patternForSkeleton("Hm", "en_US"), "HH:mm");
  EXPECT_EQ(DateTimeExtension::formatSkeleton(d, "yMMMd", "en_US"), "Jan 2, 2024");
}

TEST_F(DateTexts, WrittenInTheValuesOwnKind) {
  // Formatting never shifts the value: the UTC one prints 19:30 as 07:30 PM. Only toLocal moves
  // it, by five hours in early March, to 02:30 PM.
  const auto utc = *DateTime::parseIso("2024-03-05T19:30:00Z");
  EXPECT_EQ(DateTimeExtension::format(utc, "MMM dd - hh:mm a"), "Mar 05 - 07:30 PM");
  EXPECT_EQ(DateTimeExtension::format(utc.toLocal(), "MMM dd - hh:mm a"), "Mar 05 - 02:30 PM");
  // Summer time, and a value before the epoch.
  EXPECT_EQ(DateTimeExtension::format(*DateTime::parseIso("2024-07-01T00:15:00"), "MM/dd HH:mm"), "07/01 00:15");
  // One millisecond before the epoch is a negative count, which must still split into the last
  // moment of 1969.
  EXPECT_EQ(DateTimeExtension::format(*DateTime::parseIso("1969-12-31T23:59:59.999Z"), "yyyy HH:mm:ss.SSS"),
            "1969 23:59:59.999");
}

TEST_F(DateTexts, DayTimeAndHourWindow) {
  const auto d = DateTime::fromFields(2024, 3, 10, 18, 5, 1, 2, 3);
  EXPECT_EQ(DateTimeExtension::date(d).toIso(), "2024-03-10T00:00:00.000");
  // Setting the time clears seconds and milliseconds but keeps the 3 microseconds, and the value
  // stays local or UTC as it was.
  EXPECT_EQ(DateTimeExtension::withTime(d, 9, 30).toIso(), "2024-03-10T09:30:00.000003");
  const auto utc = d.toUtc();
  EXPECT_EQ(DateTimeExtension::withTime(utc, 1, 2).toIso(), "2024-03-10T01:02:00.000003Z");
  const auto created = DateTime::fromFields(2024, 1, 1, 12, 0);
  // The window is open at its end: 23 h 59 min is inside, 24 h is not. It has no lower limit, so a
  // moment 100 hours before creation counts as inside.
  EXPECT_TRUE(DateTimeExtension::isWithinHours(created, created.addSeconds(23 * 3600 + 59 * 60)));
  EXPECT_FALSE(DateTimeExtension::isWithinHours(created, created.addSeconds(24 * 3600)));
  EXPECT_TRUE(DateTimeExtension::isWithinHours(created, created.addSeconds(-100 * 3600)));
  EXPECT_EQ(DurationConstants::DAY, 86'400'000'000LL);
}

}  // namespace
}  // namespace kelth
