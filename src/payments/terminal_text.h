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

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view bytes);
// The text with every ill-formed UTF-8 sequence replaced by U+FFFD, so a
// terminal's stray bytes never reach a response whose JSON form needs UTF-8.
std::string utf8OrReplaced(std::string_view bytes);
// An amount of an approval the rest of the system can hold: finite and
// within the cents range of MathUtils.
bool isReadableAmount(double amount);

}  // namespace kelth
