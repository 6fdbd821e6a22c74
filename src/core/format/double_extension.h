#pragma once

#include <cstdint>
#include <string>

namespace kelth {

// Operations on decimal amounts and minute counts.
struct DoubleExtension {
  static std::string toMoney(double x);
  // x written with exactly two decimals (the exact binary value rounded, an
  // exact half away from zero) and read back: 2.675 gives 2.67, 0.125 0.13.
  static double roundToPrecision(double x);
  // x cut after the second decimal digit of its shortest text: 1.239 gives 1.23.
  static double truncateToPrecision(double x);
  // Minutes as hours ":" two-digit minutes (65 gives 1:05, 1500 gives 25:00);
  // rounded to whole minutes first, so 59.5 gives 1:00, never 0:60.
  static std::string toTimeString(double minutes);
  // The exact value of x with `digits` decimals, halves away from zero;
  // magnitudes of 1e21 and more in exponent form.
  static std::string toStringAsFixed(double x, int digits);
};

struct IntExtension {
  static std::string toMoney(std::int64_t n);
  // "45 mins", "1.02 hrs", ">1 Day".
  static std::string toDurationString(std::int64_t minutes);
};

}  // namespace kelth
