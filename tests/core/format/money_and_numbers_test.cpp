/*
 * Pins the rounding and text rules for money, cents and durations. Two roundings are kept apart:
 * MathUtils scales by 100 in binary before rounding, while DoubleExtension rounds the exact stored
 * value, so they can differ by a cent on the same input. Cents saturate at kMaxCents instead of
 * overflowing, and the text forms must survive inputs up to DBL_MAX.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <regex>

#include "core/format/double_extension.h"
#include "core/math_utils.h"

namespace kelth {
namespace {

TEST(MathUtils, RoundDoubleRoundsTheBinaryProduct) {
  struct Case {
    double in, out;
  };
  // Halves go away from zero after the multiplication: 2.675 * 100 becomes exactly 267.5 and gives
  // 2.68, while 1.005 * 100 lands just under 100.5 and gives 1.0. EXPECT_EQ treats -0.0 and 0.0 as
  // equal, so the sign of zero is not checked.
  for (auto c : {Case{1.005, 1.0}, Case{2.675, 2.68}, Case{0.125, 0.13}, Case{-0.125, -0.13},
                 Case{0.005, 0.01}, Case{-0.005, -0.01}, Case{1234.5, 1234.5}, Case{-2.5e-3, -0.0},
                 Case{10.0 / 3, 3.33}, Case{0, 0}}) {
    EXPECT_EQ(MathUtils::roundDouble(c.in), c.out) << c.in;
  }
}

TEST(MathUtils, CurrencyFormatIsUsMoneyText) {
  struct Case {
    double in;
    const char* out;
  };
  // The minus sign depends on the rounded cents: -0.004 loses it, -0.005 keeps it. Rounding can
  // also add a group, as 999.999 does.
  for (auto c : {Case{1234.5, "$1,234.50"}, Case{0, "$0.00"}, Case{-3, "-$3.00"},
                 Case{1234567.891, "$1,234,567.89"}, Case{-1234.5, "-$1,234.50"}, Case{-0.004, "$0.00"},
                 Case{0.005, "$0.01"}, Case{-0.005, "-$0.01"}, Case{1.005, "$1.00"},
                 Case{1000000, "$1,000,000.00"}, Case{999.999, "$1,000.00"}, Case{100, "$100.00"},
                 Case{-0.0, "$0.00"}, Case{12.3, "$12.30"}}) {
    EXPECT_EQ(MathUtils::currencyFormat(c.in), c.out) << c.in;
    EXPECT_EQ(DoubleExtension::toMoney(c.in), c.out) << c.in;
  }
  EXPECT_EQ(IntExtension::toMoney(-1500), "-$1,500.00");
}

TEST(MathUtils, CurrencyFormatOfAmountsPastTheCentsRange) {
  // x * 100 overflows here; the text still holds every digit, grouped.
  const std::string max = MathUtils::currencyFormat(DBL_MAX);
  EXPECT_EQ(max.rfind("$179,769,313,486,231,570,", 0), 0u) << max;
  EXPECT_EQ(max.substr(max.size() - 7), ",368.00");
  // Dollar sign, 309 digits, 102 commas ((309 - 1) / 3), then ".00".
  EXPECT_EQ(max.size(), 1 + 309 + 102 + 3);
  EXPECT_EQ(MathUtils::currencyFormat(-DBL_MAX), "-" + max);
  const std::regex money(R"(-?\$\d{1,3}(,\d{3})*\.\d\d)");
  for (double x : {1e307, -1e307, 1e306, 9.9e13, 1e300 / 3}) {
    const std::string text = MathUtils::currencyFormat(x);
    EXPECT_TRUE(std::regex_match(text, money)) << text;
  }
}

TEST(MathUtils, CentsAreHeldWithinTheirRange) {
  constexpr std::int64_t edge = MathUtils::kMaxCents;
  struct Case {
    double amount;
    std::int64_t cents;
  };
  // 1e17 dollars would be 1e19 cents, more than int64 holds, so the limit must apply before the
  // conversion to an integer. NaN has no nearest edge and becomes 0.
  for (const auto& c : {Case{2.40, 240}, Case{-0.005, -1}, Case{1.005, 100}, Case{1e17, edge}, Case{-1e17, -edge},
                        Case{HUGE_VAL, edge}, Case{-HUGE_VAL, -edge}, Case{std::nan(""), 0}}) {
    EXPECT_EQ(MathUtils::toCents(c.amount), c.cents) << c.amount;
  }
  EXPECT_EQ(MathUtils::addCents(240, -200), 40);
  EXPECT_EQ(MathUtils::addCents(edge, edge), edge);
  EXPECT_EQ(MathUtils::addCents(-edge, -1), -edge);
  // Values from elsewhere are held first, so the sum cannot overflow either.
  EXPECT_EQ(MathUtils::addCents(INT64_MAX, INT64_MAX), edge);
  // The result shows the order: INT64_MIN is first raised to -edge, then 5 is added.
  EXPECT_EQ(MathUtils::addCents(INT64_MIN, 5), -edge + 5);
  EXPECT_EQ(MathUtils::fromCents(edge - 10), 90071992547409.82);
}

TEST(DoubleExtension, RoundToPrecisionUsesTheExactValue) {
  struct Case {
    double in, out;
  };
  // 2.675 is stored slightly below the half and gives 2.67, unlike roundDouble; 99.995 is stored
  // slightly above and gives 100.0. Only true ties such as 0.125 go away from zero.
  for (auto c : {Case{0.125, 0.13}, Case{2.675, 2.67}, Case{1.005, 1.0}, Case{-0.125, -0.13},
                 Case{10.000000000000002, 10.0}, Case{3.3300000000000005, 3.33}, Case{0.995, 0.99},
                 Case{9.995, 9.99}, Case{99.995, 100.0}, Case{1e21, 1e21}, Case{2.5e22, 2.5e22}}) {
    EXPECT_EQ(DoubleExtension::roundToPrecision(c.in), c.out) << c.in;
  }
  EXPECT_EQ(DoubleExtension::toStringAsFixed(0.125, 2), "0.13");
  EXPECT_EQ(DoubleExtension::toStringAsFixed(999.995, 2), "1000.00");  // binary value above the half
  EXPECT_EQ(DoubleExtension::toStringAsFixed(-1.5, 0), "-2");
}

TEST(DoubleExtension, TruncateToPrecisionCutsTheShortestText) {
  struct Case {
    double in, out;
  };
  // 1.5e-7 and 1e22 guard the exponent form: cutting its digits as if it were plain decimal text
  // would give 1.5 for the first.
  for (auto c : {Case{1.239, 1.23}, Case{-1.239, -1.23}, Case{1.5, 1.5}, Case{3.0, 3.0},
                 Case{12.34 / 10, 1.23}, Case{0.1 + 0.2, 0.3}, Case{100000.129, 100000.12},
                 Case{1.5e-7, 0.0}, Case{1e22, 1e22}}) {
    EXPECT_EQ(DoubleExtension::truncateToPrecision(c.in), c.out) << c.in;
  }
}

TEST(DurationTexts, MinutesHoursAndDays) {
  struct Case {
    std::int64_t in;
    const char* out;
  };
  // Both limits are inclusive: 60 stays in minutes and 1440 in hours. 61 / 60 rounds to 1.02.
  for (auto c : {Case{45, "45 mins"}, Case{60, "60 mins"}, Case{0, "0 mins"}, Case{-5, "-5 mins"},
                 Case{61, "1.02 hrs"}, Case{90, "1.50 hrs"}, Case{1440, "24.00 hrs"}, Case{1441, ">1 Day"},
                 Case{135, "2.25 hrs"}}) {
    EXPECT_EQ(IntExtension::toDurationString(c.in), c.out) << c.in;
  }
  struct TimeCase {
    double in;
    const char* out;
  };
  // Input is minutes, rounded before the split so that 59.5 carries to "1:00", never "0:60".
  // Negative values take the floored hour with minutes counted forward: -5 is -1 hour plus 55
  // minutes.
  for (auto c : {TimeCase{65, "1:05"}, TimeCase{0, "0:00"}, TimeCase{600, "10:00"}, TimeCase{1500, "25:00"},
                 TimeCase{5, "0:05"}, TimeCase{125, "2:05"}, TimeCase{75, "1:15"}, TimeCase{59.5, "1:00"},
                 TimeCase{59.4, "0:59"}, TimeCase{119.6, "2:00"}, TimeCase{-0.4, "0:00"}, TimeCase{-5, "-1:55"},
                 TimeCase{std::nan(""), "0:00"}}) {
    EXPECT_EQ(DoubleExtension::toTimeString(c.in), c.out) << c.in;
  }
  // hours * 60 would overflow: the text is still hours and two-digit minutes.
  EXPECT_TRUE(std::regex_match(DoubleExtension::toTimeString(DBL_MAX), std::regex(R"(\d{307}:\d\d)")));
  // DBL_MAX / 60 is about 3.0e306, hence 307 hour digits.
  EXPECT_TRUE(std::regex_match(DoubleExtension::toTimeString(-DBL_MAX), std::regex(R"(-\d{307}:\d\d)")));
  EXPECT_EQ(DoubleExtension::toTimeString(HUGE_VAL), "0:00");
}

}  // namespace
}  // namespace kelth
