#pragma once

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
};

}  // namespace kelth
