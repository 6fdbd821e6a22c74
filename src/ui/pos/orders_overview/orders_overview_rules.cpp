/*
 * Turns orders and display settings into the values the overview and history pages draw. Card
 * formats go in as numeric ids and come out as a map from order type text to line ids; one type's
 * set from that map then selects which texts a card gets. The remaining functions are table
 * lookups and small formulas with a fallback for unknown input. Only the card-line map is kept
 * between calls; the choice lists are fixed statics.
 */
#include "ui/pos/orders_overview/orders_overview_rules.h"

#include <cctype>

#include "core/constants/order_constants.h"
#include "core/format/date_time_extension.h"
#include "core/format/double_extension.h"
#include "core/translations.h"
#include "records/order/simple_order.h"
#include "records/org/pos_display_setting.h"

namespace kelth {

// These texts become the keys of the format map, so a lookup there must use the same spelling,
// such as "to go" with a space.
std::optional<std::string> orderTypeOfFormatId(std::int64_t orderTypeId) {
  switch (orderTypeId) {
    case 1: return "delivery";
    case 2: return "pickup";
    case 3: return "to go";
    case 4: return "bar";
    case 5: return "stay";
    case 6: return "sale";
    default: return std::nullopt;
  }
}

OrderCardFormatMap formatMapOf(const std::vector<BranchOrderDetailDisplayFormat>& formats) {
  OrderCardFormatMap map;
  for (const BranchOrderDetailDisplayFormat& f : formats) {
    const auto type = orderTypeOfFormatId(f.orderTypeId);
    if (type) map[*type].insert(f.orderDetailDisplayFormatId);
  }
  return map;
}

const OrderCardFormatMap& OrderCardFormats::of(const PosDisplaySetting* setting) {
  // A null setting leaves the map empty, so a later call can still fill it. Settings that yield no
  // entries are read again on each call.
  if (m_map.empty() && setting) m_map = formatMapOf(setting->orderDetailDisplayFormats);
  return m_map;
}

std::uint32_t overviewStatusColor(const std::string& status) {
  if (status == "open") return 0xCFDD29;
  if (status == "paid") return 0x757575;
  if (status == "void") return 0x5599AE;
  if (status == "combined") return 0xBABABA;
  return 0xF44336;
}

// Unlike the overview's colours, an unknown or absent status gets the same grey as "paid" here,
// not red.
std::uint32_t historyStatusColor(const std::optional<std::string>& status) {
  const std::string s = status.value_or("");
  if (s == "open") return 0xCFDD29;
  if (s == "void") return 0x5599AE;
  if (s == "combined") return 0xBABABA;
  return 0x757575;
}

std::vector<OverviewCardLine> overviewCardLines(const SimpleOrder& o, const std::set<std::int64_t>& enabled,
                                                const std::string& languageTag) {
  struct Line {
    std::int64_t id;
    std::uint32_t glyph;
  };
  static const Line kLines[] = {{1, 62233}, {6, 62231}, {7, 62428}, {2, 62243},
                                {4, 62246}, {5, 62247}, {3, 62229}, {9, 62379}};
  std::vector<OverviewCardLine> out;
  for (const Line& l : kLines) {
    if (!enabled.count(l.id)) continue;
    std::string text;
    switch (l.id) {
      case 1: text = o.getAdjustedOrderNumber(); break;
      case 6: text = DateTimeExtension::format(o.createdTimeForDisplay.toLocal(), "h:mm a", languageTag); break;
      case 7: text = o.serverName; break;
      case 2: text = o.customerName; break;
      case 4: text = o.customerPhone; break;
      case 5: text = o.customerAddress; break;
      case 3: text = DoubleExtension::toMoney(o.totalAmount); break;
      case 9: text = o.originPlatform.value_or(""); break;
    }
    // An empty text still adds its line, so the line count depends on the enabled ids and not on
    // the order's data.
    out.push_back({l.glyph, std::move(text)});
  }
  return out;
}

OverviewCardHeader overviewCardHeader(const SimpleOrder& o, const Translator& tr) {
  OverviewCardHeader h;
  h.table = o.tableName.value_or("");
  // The label depends on whether there is a table, so the table must be set first.
  h.typeLabel = OrderConstants::translateOrderType(o.orderType, !h.table.empty(), tr);
  h.car = o.showCar();
  if (o.origin == "Online Order") h.platformGlyph = OrderConstants::getPlatformIconValue(o.originPlatform);
  return h;
}

// Five lines at font size 14 give (70 + 20) * 1.4 + 24 = 150.
double overviewCardHeight(std::int64_t maxLines, double fontSize) {
  return (double(maxLines) * fontSize + 20) * 1.4 + 24;
}

// The limit itself counts as wide: 1.6 gives 8, while a 4:3 screen (about 1.33) gives 25.
double overviewCardGap(double aspectRatio) { return aspectRatio >= 1.6 ? 8 : 25; }

// The value and its label key can differ: "stay" is labelled through "dinein".
const std::vector<OverviewChoice>& overviewTypeChoices() {
  static const std::vector<OverviewChoice> c = {{"pickup", "pickup"}, {"delivery", "delivery"},
                                                {"stay", "dinein"},   {"all", "all"},
                                                {"to go", "togo"},    {"online", "onlineOrder"}};
  return c;
}

const std::vector<OverviewChoice>& overviewStatusChoices() {
  static const std::vector<OverviewChoice> c = {
      {"open", "open"}, {"all", "all"}, {"paid", "closed"}, {"void", "void"}, {"combined", "combined"}};
  return c;
}

const std::vector<OverviewChoice>& overviewRangeChoices() {
  static const std::vector<OverviewChoice> c = {{"now", "dtw.last"},
                                                {"today", "dtw.today"},
                                                {"yesterday", "dtw.yesterday"},
                                                {"last7", "dtw.last7"},
                                                {"custom", "dtw.custom"}};
  return c;
}

std::string customRangeLabel(const DateTime& from, const DateTime& to, const std::string& languageTag) {
  return DateTimeExtension::format(from, "MMM dd, yyyy", languageTag) + " - " +
         DateTimeExtension::format(to, "MMM dd, yyyy", languageTag);
}

// The cast of a null pointer is null, so a missing translator gives "" as well.
std::string dateLanguageOf(const Translator* tr) {
  const auto* files = dynamic_cast<const Translations*>(tr);
  return files ? files->language() : std::string();
}

std::string historyOrderTypeLabel(const std::optional<std::string>& orderType, const Translator& tr) {
  const std::string type = orderType.value_or("");
  if (type == "stay") return tr.tr("pos.summaryPage.orderType.stay");
  if (type == "to go") return tr.tr("pos.summaryPage.orderType.togo");
  if (type == "pickup") return tr.tr("pos.summaryPage.orderType.pickup");
  if (type == "delivery") return tr.tr("pos.summaryPage.orderType.delivery");
  std::string out = type;
  // Types without a translation show their own text, "bar" as "Bar". The cast matters because
  // toupper is undefined for negative char values.
  if (!out.empty()) out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace kelth
