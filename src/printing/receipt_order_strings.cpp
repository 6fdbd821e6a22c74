/*
 * Finds a fixed word by key and language number in small constant tables. A key or language the
 * tables lack is no error: the caller gets its own text back, and "N/A" when there was no text at
 * all.
 */
#include "printing/receipt_order_strings.h"

#include <QString>

#include <array>
#include <string_view>

namespace kelth {

namespace {

using Words = std::array<const char*, 4>;

struct Row {
  std::string_view key;
  Words words;
};

constexpr Row kOrderTypes[] = {
    {"delivery", {"Delivery", "外送", "Delivery", "外送"}},
    {"pickup", {"Pickup", "店取", "Pickup", "店取"}},
    {"to go", {"To Go", "外帶", "Llevar", "外带"}},
    {"bar", {"Bar", "酒吧", "Bar", "酒吧"}},
    {"sale", {"Retail", "零售", "Minorista", "零售"}},
};
constexpr Words kDineIn = {"Dine-in", "堂食", "Cenar", "堂食"};
constexpr Words kStay = {"Stay", "堂食", "Cenar", "堂食"};

constexpr Row kPlatforms[] = {
    {"CATERING", {"Catering", "團體餐", "Catering", "团餐"}},
    {"KELTHPOS", {"Online Order", "網單", "Pedido en línea", "线上订单"}},
};

// Guards the array index: language numbers start at 1 and each row has four words, so 3 reads
// index 2, while 0 or 5 would read outside the row.
bool knownLanguage(std::int64_t languageId) { return languageId >= 1 && languageId <= 4; }

}  // namespace

std::string ReceiptOrderStrings::getOrderTypeString(const std::optional<std::string>& orderType,
                                                    bool isTableOrder, std::int64_t languageId) {
  if (!orderType) return "N/A";
  if (knownLanguage(languageId)) {
    const auto index = static_cast<std::size_t>(languageId - 1);
    // "stay" has two possible rows of words, so it is decided here and has no entry in
    // kOrderTypes.
    if (*orderType == "stay") return (isTableOrder ? kDineIn : kStay)[index];
    for (const Row& row : kOrderTypes)
      if (row.key == *orderType) return row.words[index];
  }
  return *orderType;
}

std::string ReceiptOrderStrings::getPlatformString(const std::optional<std::string>& platform,
                                                   std::int64_t languageId) {
  if (!platform) return "N/A";
  // Keys in kPlatforms must be upper case to match: "catering" is looked up as "CATERING".
  const std::string upper = QString::fromStdString(*platform).toUpper().toStdString();
  if (knownLanguage(languageId)) {
    const auto index = static_cast<std::size_t>(languageId - 1);
    for (const Row& row : kPlatforms)
      if (row.key == upper) return row.words[index];
  }
  return upper;
}

}  // namespace kelth
