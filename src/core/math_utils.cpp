#include "core/math_utils.h"

#include <cmath>
#include <cstdio>

namespace kelth {

double MathUtils::roundDouble(double x) {
  const double factor = 100.0;
  return std::round(x * factor) / factor;
}

std::string MathUtils::currencyFormat(double x) {
  if (std::isnan(x)) return "$NaN";
  if (std::isinf(x)) return x > 0 ? "$∞" : "-$∞";
  const double r = roundDouble(x);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.2f", std::fabs(r));
  std::string digits(buf);
  const size_t point = digits.find('.');
  std::string grouped;
  for (size_t i = 0; i < point; ++i) {
    if (i > 0 && (point - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  std::string out = r < 0 ? "-$" : "$";
  return out + grouped + digits.substr(point);
}

}  // namespace kelth
