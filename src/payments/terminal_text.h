#pragma once

// Number and letter-case readings shared by the card-terminal codecs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelth {

// A decimal number: optional sign, digits with an optional point, optional
// exponent, white space around it allowed. None for anything else and for a
// value beyond the range of a double.
std::optional<double> decimalOf(std::string_view text);
inline double decimalOrZero(std::string_view text) { return decimalOf(text).value_or(0.0); }
// A whole number in decimal digits with an optional sign; 0 for anything else.
std::int64_t wholeOrZero(std::string_view text);
std::string asciiLower(std::string_view text);

}  // namespace kelth
