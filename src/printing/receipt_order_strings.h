#pragma once

// The receipt's words for order types and online platforms in the four
// printer languages (1 English, 2 Traditional Chinese, 3 Spanish,
// 4 Simplified Chinese). Fixed here, not taken from the translation files.

#include <cstdint>
#include <optional>
#include <string>

namespace kelth {

struct ReceiptOrderStrings {
  // The word of the order type (compared exactly); "stay" reads "Dine-in" for
  // a table order. Any other type or language: the type itself, "N/A" for none.
  static std::string getOrderTypeString(const std::optional<std::string>& orderType,
                                        bool isTableOrder, std::int64_t languageId);
  // The word of the platform (compared upper-cased). Any other platform or
  // language: the platform upper-cased, "N/A" for none.
  static std::string getPlatformString(const std::optional<std::string>& platform,
                                       std::int64_t languageId);
};

}  // namespace kelth
