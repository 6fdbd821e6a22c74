#pragma once

// The orders overview's pure rules: which card lines an order type shows,
// the card texts and colours, the card height, the filter choices and the
// date-range texts.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/date_time.h"

namespace kelth {

class Translator;
struct BranchOrderDetailDisplayFormat;
struct PosDisplaySetting;
struct SimpleOrder;

// Order type text -> the card line ids switched on for it.
using OrderCardFormatMap = std::map<std::string, std::set<std::int64_t>>;

// The order type of a display-format entry; none outside 1 to 6.
std::optional<std::string> orderTypeOfFormatId(std::int64_t orderTypeId);
// Entries of an unknown order type are skipped.
OrderCardFormatMap formatMapOf(const std::vector<BranchOrderDetailDisplayFormat>& formats);

// The window's card-line map: filled on first use while empty, then kept
// (a change of the display settings shows after a restart).
class OrderCardFormats {
 public:
  const OrderCardFormatMap& of(const PosDisplaySetting* setting);
  const OrderCardFormatMap& map() const { return m_map; }

 private:
  OrderCardFormatMap m_map;
};

// Opaque 0xRRGGBB.
std::uint32_t overviewStatusColor(const std::string& status);
std::uint32_t historyStatusColor(const std::optional<std::string>& status);

struct OverviewCardLine {
  std::uint32_t glyph = 0;
  std::string text;
};
// The enabled lines of a card in card order.
std::vector<OverviewCardLine> overviewCardLines(const SimpleOrder& order, const std::set<std::int64_t>& enabled,
                                                const std::string& languageTag = {});

struct OverviewCardHeader {
  std::string typeLabel;
  std::string table;
  bool car = false;
  std::uint32_t platformGlyph = 0;  // 0: not an online order
};
OverviewCardHeader overviewCardHeader(const SimpleOrder& order, const Translator& tr);

// One height for every card from the largest line count of any order type.
double overviewCardHeight(std::int64_t maxLines, double fontSize);
// Wide screens pack the cards tighter.
double overviewCardGap(double aspectRatio);

struct OverviewChoice {
  const char* value;
  const char* labelKey;
};
// In bar order.
const std::vector<OverviewChoice>& overviewTypeChoices();
// In footer order; "all" has no colour of its own.
const std::vector<OverviewChoice>& overviewStatusChoices();
// In pop-over order.
const std::vector<OverviewChoice>& overviewRangeChoices();

// The label of a custom range: From - To, the chosen days, as "MMM dd, yyyy".
std::string customRangeLabel(const DateTime& from, const DateTime& to, const std::string& languageTag = {});

// The date language of a translator (the window's translations); "" for any other.
std::string dateLanguageOf(const Translator* tr);

// The history's and its preview's label of an order type.
std::string historyOrderTypeLabel(const std::optional<std::string>& orderType, const Translator& tr);

}  // namespace kelth
