#include "core/format/double_extension.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/math_utils.h"
#include "core/record.h"

namespace kelth {

std::string DoubleExtension::toMoney(double x) { return MathUtils::currencyFormat(x); }

std::string DoubleExtension::toStringAsFixed(double x, int digits) {
  if (!std::isfinite(x) || std::fabs(x) >= 1e21) return formatDouble(x);
  // Every double has a finite decimal expansion of at most 1074 fraction
  // digits; printing it whole lets the rounding see the exact value.
  std::vector<char> buf(1500);
  std::snprintf(buf.data(), buf.size(), "%.1100f", std::fabs(x));
  std::string s(buf.data());
  const size_t point = s.find('.');
  const size_t keep = point + 1 + size_t(digits);
  const bool up = s[keep] >= '5';
  s.resize(digits > 0 ? keep : point);
  if (up) {
    long i = long(s.size()) - 1;
    for (; i >= 0; --i) {
      if (s[i] == '.') continue;
      if (s[i] == '9') {
        s[i] = '0';
      } else {
        ++s[i];
        break;
      }
    }
    if (i < 0) s.insert(s.begin(), '1');
  }
  return (std::signbit(x) ? "-" : "") + s;
}

double DoubleExtension::roundToPrecision(double x) {
  if (!std::isfinite(x) || std::fabs(x) >= 1e21) return x;
  return std::strtod(toStringAsFixed(x, 2).c_str(), nullptr);
}

double DoubleExtension::truncateToPrecision(double x) {
  if (!std::isfinite(x)) return x;
  const std::string s = formatDouble(x);
  if (s.find('e') != std::string::npos) {
    // Below 1e-6 nothing is left in the first two decimals; large values have none.
    return std::fabs(x) < 1 ? std::copysign(0.0, x) : x;
  }
  const size_t i = s.find('.');
  if (i == std::string::npos || s.size() < i + 3) return x;
  return std::strtod(s.substr(0, i + 3).c_str(), nullptr);
}

std::string DoubleExtension::toTimeString(double minutes) {
  if (!std::isfinite(minutes)) return "0:00";
  const double total = std::round(minutes);
  // The remainder first: hours * 60 can overflow for the largest inputs.
  double rest = std::fmod(total, 60.0);
  if (rest < 0) rest += 60.0;  // 0 .. 59
  const double hours = (total - rest) / 60.0 + 0.0;  // no "-0"
  char buf[400];  // the hours of DBL_MAX take 307 digits
  std::snprintf(buf, sizeof buf, "%.0f:%02d", hours, int(rest));
  return buf;
}

std::string IntExtension::toMoney(std::int64_t n) { return MathUtils::currencyFormat(double(n)); }

std::string IntExtension::toDurationString(std::int64_t minutes) {
  if (minutes > 1440) return ">1 Day";
  if (minutes <= 60) return std::to_string(minutes) + " mins";
  return DoubleExtension::toStringAsFixed(double(minutes) / 60, 2) + " hrs";
}

}  // namespace kelth
