/*
 * Rounds money amounts to two decimals, converts them to bounded whole cents and writes them as
 * dollar text. Cents are for decisions and sums; currencyFormat works on the double directly and
 * so also shows amounts beyond the cents range.
 */
#include "core/math_utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kelth {

double MathUtils::roundDouble(double x) {
  const double factor = 100.0;
  return std::round(x * factor) / factor;
}

std::int64_t MathUtils::toCents(double amount) {
  const double cents = std::round(amount * 100.0);
  // The NaN and range checks must come before the cast, since converting a double that does not
  // fit the integer type is undefined behaviour. Infinities end at the two limits.
  if (std::isnan(cents)) return 0;
  if (cents >= double(kMaxCents)) return kMaxCents;
  if (cents <= -double(kMaxCents)) return -kMaxCents;
  return static_cast<std::int64_t>(cents);
}

std::int64_t MathUtils::addCents(std::int64_t a, std::int64_t b) {
  // With both operands held to 2^53, the sum is at most 2^54 and cannot overflow 64 bits before
  // the last clamp.
  a = std::clamp(a, -kMaxCents, kMaxCents);
  b = std::clamp(b, -kMaxCents, kMaxCents);
  return std::clamp(a + b, -kMaxCents, kMaxCents);
}

std::string MathUtils::currencyFormat(double x) {
  if (std::isnan(x)) return "$NaN";
  if (std::isinf(x)) return x > 0 ? "$∞" : "-$∞";
  // Past the cents range x * 100 overflows; such amounts have no fraction
  // left to round anyway.
  double r = roundDouble(x);
  if (!std::isfinite(r)) r = x;
  // to_chars: the C locale's "." whatever locale the application set.
  char buf[400];  // DBL_MAX takes 309 digits
  const auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(r), std::chars_format::fixed, 2);
  if (written.ec != std::errc()) return r < 0 ? "-$?" : "$?";
  std::string digits(buf, written.ptr);
  const size_t point = digits.find('.');
  if (point == std::string::npos) return (r < 0 ? "-$" : "$") + digits;
  std::string grouped;
  for (size_t i = 0; i < point; ++i) {
    // A comma goes in where the digits left before the point are a multiple of three: for 1234.50
    // `point` is 4, so it falls at i = 1 and gives "1,234". The test on `i` keeps 123 from
    // starting with a comma.
    if (i > 0 && (point - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  // The sign comes from the rounded value: -0.001 rounds to negative zero, which is not below
  // zero, so the text is "$0.00".
  std::string out = r < 0 ? "-$" : "$";
  return out + grouped + digits.substr(point);
}

}  // namespace kelth
