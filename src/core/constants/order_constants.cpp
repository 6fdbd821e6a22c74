/*
 * Turns the raw status, type and platform texts of orders into translated labels, yes/no answers
 * and icon code points. The translate functions go through a table from raw text to translation
 * key and then ask the translator. A text without an entry is shown as it came, so a new value
 * stays readable until it gets a key. The platform functions need no translator.
 */
#include "core/constants/order_constants.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace kelth {
namespace {

// Tables hold translation keys, not display texts: the status "open" finds the key "unpaid", and
// the translator turns that into the label. Matching is exact, including case.
std::string lookup(const std::map<std::string, std::string>& table, const std::string& text,
                   const Translator& tr) {
  auto it = table.find(text);
  return it == table.end() ? text : tr.tr(it->second);
}

}  // namespace

std::string OrderConstants::translateOrderStatus(const std::string& status, const Translator& tr) {
  static const std::map<std::string, std::string> keys{
      {"open", "unpaid"}, {"paid", "paid"}, {"void", "void"}, {"combined", "combined"}, {"deposit", "deposit"}};
  return lookup(keys, status, tr);
}

std::string OrderConstants::translateOrderType(const std::string& orderType, bool dineIn, const Translator& tr) {
  // Handled ahead of the table because its key depends on dineIn, which a fixed table cannot
  // express.
  if (orderType == "stay") return tr.tr(dineIn ? "dineIn" : "stay");
  static const std::map<std::string, std::string> keys{
      {"delivery", "delivery"}, {"pickup", "pickup"}, {"to go", "togo"}, {"bar", "bar"}, {"sale", "sale"}};
  return lookup(keys, orderType, tr);
}

std::string OrderConstants::translateOriginStatus(const std::optional<std::string>& status,
                                                  const Translator& tr) {
  // A missing status gives this fixed text without translation; an empty one goes to the table and
  // comes back empty.
  if (!status) return "N/A";
  static const std::map<std::string, std::string> keys{
      {"new", "onlineOrderPage.new"},
      {"inprogress", "onlineOrderPage.inProgress"},
      {"ready", "onlineOrderPage.ready"},
      {"scheduled", "onlineOrderPage.scheduled"},
      {"catering", "onlineOrderPage.catering"},
      {"completed", "onlineOrderPage.completed"},
      {"rejected", "onlineOrderPage.rejected"},
      {"missed", "onlineOrderPage.missed"},
      {"void", "onlineOrderPage.void"},
  };
  return lookup(keys, *status, tr);
}

namespace {
std::string upperCase(std::string text) {
  // The unsigned char parameter matters: std::toupper is undefined for negative values, which
  // bytes outside ASCII can have as plain char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}
}  // namespace

bool OrderConstants::isThirdPartyOnlineOrderPlatform(const std::optional<std::string>& platform) {
  if (!platform || platform->empty()) return false;
  const std::string upper = upperCase(*platform);
  // Third party means any name not listed here, so a new in-house channel must be added or it
  // counts as third party. "Catering" becomes "CATERING" and gives false.
  return upper != "KELTHPOS" && upper != "QR ORDER" && upper != "CATERING";
}

bool OrderConstants::isKelthPOSOnlineOrderPlatform(const std::optional<std::string>& platform) {
  return platform && upperCase(*platform) == "KELTHPOS";
}

std::uint32_t OrderConstants::getPlatformIconValue(const std::optional<std::string>& platform) {
  static const std::map<std::string, std::uint32_t> glyphs{
      {"KELTHPOS", 0xF355},       {"QR ORDER", 0xF355},  {"UBER_EATS", 0xF399},
      {"POSTMATES", 0xF39D},      {"UBER_POSTMATES", 0xF39D}, {"CATERING", 0xF3E5},
      {"GRUBHUB", 0xF39A},        {"SEAMLESS", 0xF39B},  {"DOORDASH", 0xF39E},
      {"FANTUAN", 0xF3F1},        {"HUNGRY_PANDA", 0xF3F2},
  };
  if (platform) {
    // Compared as written, without upperCase(): "CATERING" gives 0xF3E5, "Catering" the fallback
    // 0xF3F3, as does a missing platform.
    auto it = glyphs.find(*platform);
    if (it != glyphs.end()) return it->second;
  }
  return 0xF3F3;
}

}  // namespace kelth
