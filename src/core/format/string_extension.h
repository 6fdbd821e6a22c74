#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelth {

// Operations on texts. Counts are in characters (code points of UTF-8 text).
struct StringExtension {
  // The patterns whose matches the to... operations remove.
  static constexpr const char* NOT_NUMERIC = "[^0-9]";
  static constexpr const char* NOT_ALPHANUMERIC = "[^0-9a-zA-Z]";
  static constexpr const char* NOT_ALPHA = "[^a-zA-Z]";
  static constexpr const char* NOT_NUMERIC_DECIMAL = "[^0-9.]";
  static constexpr const char* NUMERIC = "[0-9]";

  static std::string last(std::string_view text, std::int64_t count);
  static std::string first(std::string_view text, std::int64_t count);
  // True when an ASCII digit occurs anywhere ("a1" is numeric).
  static bool isNumeric(std::string_view text);
  static bool isNullOrEmpty(std::string_view text) { return text.empty(); }
  // The digits before the first "." as an integer: "12.9" 12, "-12.5" 12, "$1,234" 1234; else 0.
  static std::int64_t toInt(std::string_view text);
  static std::string toNumeric(std::string_view text);
  static std::string toAlpha(std::string_view text);
  static std::string toNumericAndDecimal(std::string_view text);
  static std::string toAlphaNumberic(std::string_view text);
  // As typed: "123", "123-4", "123-456-7890"; nothing is removed.
  static std::string formatPhoneNumber(std::string_view text);
};

struct NullableStringExtension {
  static bool isNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
  static bool isNotNullOrEmpty(const std::optional<std::string>& text) { return !isNullOrEmpty(text); }
};

struct StringUtils {
  // Exactly ten ASCII digits as "123-456-7890"; anything else gives "".
  static std::string formatPhoneNumber(std::string_view text);
};

}  // namespace kelth
