/*
 * Checks the order-type and platform words of a receipt against tables of input, language number
 * and expected text. Languages 1 to 4 have words of their own; for 0 and 5 the two lookups fall
 * back differently, the order type as it was given and the platform in upper case. A missing value
 * gives "N/A" in both.
 */
#include <gtest/gtest.h>

#include "printing/receipt_order_strings.h"

namespace kelth {
namespace {

struct OrderTypeCase {
  std::optional<std::string> type;
  bool table;
  std::int64_t language;
  std::string expected;
};

// Order types are matched by case: "to go" has a row and "To Go" has none. The table flag decides
// "stay" in language 1, "Dine-in" with a table and "Stay" without.
TEST(ReceiptOrderStrings, OrderTypeWordsByLanguage) {
  const OrderTypeCase cases[] = {
      {"stay", true, 3, "Cenar"},
      {"stay", false, 1, "Stay"},
      {"stay", true, 1, "Dine-in"},
      {"stay", false, 2, "堂食"},
      {"to go", false, 2, "外帶"},
      {"to go", false, 3, "Llevar"},
      {"to go", false, 4, "外带"},
      {"delivery", false, 2, "外送"},
      {"pickup", true, 4, "店取"},
      {"bar", true, 3, "Bar"},
      {"sale", false, 3, "Minorista"},
      {"sale", false, 1, "Retail"},
      // Not a row, or not a language: the type itself.
      {"dinein", true, 1, "dinein"},
      {"To Go", false, 1, "To Go"},
      {"to go", false, 5, "to go"},
      {"to go", false, 0, "to go"},
      {std::nullopt, false, 2, "N/A"},
      {std::nullopt, false, 9, "N/A"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReceiptOrderStrings::getOrderTypeString(c.type, c.table, c.language), c.expected)
        << c.type.value_or("<none>") << " table " << c.table << " language " << c.language;
}

// "QR Order" has no row, so it comes back as "QR ORDER" even in language 1.
TEST(ReceiptOrderStrings, PlatformWordsAreMatchedUpperCased) {
  const std::tuple<std::optional<std::string>, std::int64_t, std::string> cases[] = {
      {"catering", 2, "團體餐"},
      {"Catering", 4, "团餐"},
      {"CATERING", 1, "Catering"},
      {"KelthPOS", 1, "Online Order"},
      {"kelthpos", 2, "網單"},
      {"KELTHPOS", 3, "Pedido en línea"},
      {"KelthPOS", 4, "线上订单"},
      {"catering", 0, "CATERING"},
      {"kelthpos", 5, "KELTHPOS"},
      {"QR Order", 1, "QR ORDER"},
      {std::nullopt, 1, "N/A"},
      {std::nullopt, 7, "N/A"},
  };
  for (const auto& [platform, language, expected] : cases)
    EXPECT_EQ(ReceiptOrderStrings::getPlatformString(platform, language), expected)
        << platform.value_or("<none>") << " language " << language;
}

}  // namespace
}  // namespace kelth
