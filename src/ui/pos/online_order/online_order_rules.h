#pragma once

// The online-order page's decisions as plain functions: the status groups of
// the side bar and their sections, the filters, the due-date grouping, what
// each touch area of a card does, the texts of a card and of the preview,
// and the accept road with its default minutes and automatic print.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "records/order/online_order.h"

namespace kelth {

struct Data;
struct Order;
class Translator;

// The nine list sections in the order they stand on the page.
enum class OnlineSection { New, InProgress, Ready, Scheduled, Catering, Completed, Rejected, Missed, Void };
constexpr int kOnlineSectionCount = 9;
constexpr int kOnlineGroupCount = 10;

struct OnlineGroupRow {
  int group = 0;
  const char* labelKey = "";
  std::size_t count = 0;  // of the unfiltered lists
  bool red = false;
};

// The side bar's rows in group order; the catering row only while its list
// is not empty.
std::vector<OnlineGroupRow> onlineGroupRows(const OnlineOrders& lists);
// The sections a group shows, in page order.
std::vector<OnlineSection> sectionsOfGroup(int group);
const std::vector<OnlineOrder>& ordersOfSection(const OnlineOrders& lists, OnlineSection section);
const char* sectionTitleKey(OnlineSection section);
// The scheduled and catering sections group their cards by due date.
bool sectionGroupsByDueDate(OnlineSection section);

struct OnlineOrderFilters {
  std::string keyword;
  std::string orderType;  // "" for all
  std::string platform;   // "" for all
};
// The orders that pass the keyword, order-type and platform tests, in list order.
std::vector<OnlineOrder> filterOnlineOrders(const std::vector<OnlineOrder>& orders, const OnlineOrderFilters& filters);

// The fixed English choices of the filter bar: {label, value}.
struct FilterChoice {
  const char* label;
  const char* value;
};
const std::vector<FilterChoice>& orderTypeChoices();
const std::vector<FilterChoice>& platformChoices();

struct DueDateGroup {
  std::string key;  // "MM-dd-yyyy" of the local due date, or "ASAP"
  std::vector<OnlineOrder> orders;
};
// Groups in the order of their first order; orders in list order.
std::vector<DueDateGroup> groupByDueDate(const std::vector<OnlineOrder>& orders);

// What a tap on a card, or on its quick-action button, does in a section.
enum class CardTap { Nothing, Preview, Action };
CardTap cardTapIn(OnlineSection section);
CardTap quickActionIn(OnlineSection section);

// The texts of one card.
struct OnlineCardText {
  std::uint32_t glyph = 0;
  std::string name;
  std::string number;  // "#..." or "" without an order number
  std::string typeAndItems;
  std::string due;
  std::string total;
  std::string paymentState;
  std::string quickAction;
};
OnlineCardText onlineCardText(const OnlineOrder& order, const Translator& tr);

// The preview's parts.
struct PreviewHeaderText {
  std::uint32_t glyph = 0;
  std::string title;   // "#number" or the new-order text, then " (platform number)"
  std::string status;  // the translated online status, "N/A" without one
};
PreviewHeaderText previewHeader(const Order& order, const Translator& tr);

struct PreviewDetailLine {
  std::string label;
  std::string value;
};
std::vector<PreviewDetailLine> previewCustomerDetails(const Order& order, const Translator& tr);

// One button of the preview: "accept", "reject", "print" or "action".
struct PreviewButton {
  std::string kind;
  std::string textKey;
  bool filled = false;
};
std::vector<PreviewButton> previewButtons(const Order& order);

struct PreviewTotalRow {
  std::string label;
  std::string amount;
  bool total = false;
};
// Subtotal and total always; adjustments listed; the other amounts above 0 only.
std::vector<PreviewTotalRow> previewTotals(const Order& order, const Translator& tr);

// Whole minutes from `now` to `due`, truncated toward zero.
std::int64_t wholeMinutesUntil(const DateTime& due, const DateTime& now);

enum class AcceptRoad { Catering, Scheduled, InProgress };
AcceptRoad acceptRoadOf(const Order& order, const DateTime& now);
// The store's default preparation minutes for the order's type; 0 without
// delivery settings.
std::int64_t defaultPrepMinutes(const Order& order, const Data* data);
// Whether an accepted order's sales receipt prints by the store's settings.
bool printsOnAccept(const Order& order, const Data* data);

}  // namespace kelth
