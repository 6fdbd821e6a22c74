#pragma once

#include <cstdint>
#include <string>

namespace kelth {

// The one money form of the system and its 2-decimal rounding.
struct MathUtils {
  // x * 100 in double precision, to the nearest integer with halves away from
  // zero, divided by 100: 1.005 gives 1.0 (the product is just below the half).
  static double roundDouble(double x);
  // United States money text whatever the display language: "$1,234.50",
  // "-$3.00"; an amount that rounds to zero has no sign.
  static std::string currencyFormat(double x);

  // Money decisions in whole cents (2.40 - 2.00 is 0.40). The one rule for
  // amounts out of range: cents are held within +-kMaxCents (2^53, where
  // every cent is still exact as a double), amounts and sums alike, so no
  // amount a server sends can overflow the arithmetic. NaN counts as zero.
  static constexpr std::int64_t kMaxCents = std::int64_t(1) << 53;
  static std::int64_t toCents(double amount);
  static std::int64_t addCents(std::int64_t a, std::int64_t b);
  static double fromCents(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }
};

}  // namespace kelth
