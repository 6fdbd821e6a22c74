/*
 * Decides what the online-order page shows and which way an order goes, without touching UI or
 * server. The list functions turn the status lists into side-bar rows, sections, filtered cards
 * and due-date groups; the preview functions turn one order into header, details, buttons and
 * totals. The remaining functions choose the road, the preparation time and the printing of an
 * accepted order. Apart from constant tables there is no shared state, so results depend on the
 * arguments alone. Group numbers and section numbers differ by one, and several functions rely on
 * that shift.
 */
#include "ui/pos/online_order/online_order_rules.h"

#include <algorithm>
#include <array>

#include "core/constants/order_constants.h"
#include "core/math_utils.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/order/order.h"

namespace kelth {

namespace {

struct GroupSpec {
  const char* labelKey;
  bool red;
};
// The position is the group number, and after the first entry the order has to follow
// OnlineSection. Moving an entry changes side-bar labels and section titles alike: group 3 is
// section 2, and sectionTitleKey reads entry 2 + 1 for it.
constexpr std::array<GroupSpec, kOnlineGroupCount> kGroups{{
    {"onlineOrderPage.allActive", false},
    {"onlineOrderPage.new", false},
    {"onlineOrderPage.inProgress", false},
    {"onlineOrderPage.ready", false},
    {"onlineOrderPage.scheduled", false},
    {"onlineOrderPage.catering", false},
    {"onlineOrderPage.completed", false},
    {"onlineOrderPage.rejected", true},
    {"onlineOrderPage.missed", true},
    {"onlineOrderPage.void", true},
}};

// Group n > 0 is the section n - 1.
OnlineSection sectionOfGroup(int group) { return OnlineSection(group - 1); }

std::string money(double amount) { return MathUtils::currencyFormat(amount); }

}  // namespace

std::vector<OnlineGroupRow> onlineGroupRows(const OnlineOrders& lists) {
  std::vector<OnlineGroupRow> rows;
  for (int g = 0; g < kOnlineGroupCount; ++g) {
    OnlineGroupRow row;
    row.group = g;
    row.labelKey = kGroups[std::size_t(g)].labelKey;
    row.red = kGroups[std::size_t(g)].red;
    if (g == 0) {
      // The first group sums the same three lists that sectionsOfGroup(0) shows: 4 new, 2 in
      // progress and 3 ready give 9.
      row.count = lists.newOrders.size() + lists.inprogressOrders.size() + lists.readyOrders.size();
    } else {
      row.count = ordersOfSection(lists, sectionOfGroup(g)).size();
    }
    // Catering takes a row only while it has orders; other groups stay even at zero. Without
    // catering the rows run 0 to 4 and then 6 to 9, so callers have to use row.group and not the
    // position.
    if (g == 5 && row.count == 0) continue;
    rows.push_back(row);
  }
  return rows;
}

std::vector<OnlineSection> sectionsOfGroup(int group) {
  if (group == 0) return {OnlineSection::New, OnlineSection::InProgress, OnlineSection::Ready};
  // An unknown group gives no sections, which also keeps sectionOfGroup from casting a number
  // outside the enum.
  if (group < 1 || group >= kOnlineGroupCount) return {};
  return {sectionOfGroup(group)};
}

// Returns a reference into lists, so the argument has to outlive the result; a temporary would
// leave it dangling.
const std::vector<OnlineOrder>& ordersOfSection(const OnlineOrders& lists, OnlineSection section) {
  switch (section) {
    case OnlineSection::New: return lists.newOrders;
    case OnlineSection::InProgress: return lists.inprogressOrders;
    case OnlineSection::Ready: return lists.readyOrders;
    case OnlineSection::Scheduled: return lists.scheduledOrders;
    case OnlineSection::Catering: return lists.cateringOrders;
    case OnlineSection::Completed: return lists.completedOrders;
    case OnlineSection::Rejected: return lists.rejectedOrders;
    case OnlineSection::Missed: return lists.missedOrders;
    case OnlineSection::Void: return lists.voidOrders;
  }
  // Reached only by a value outside the enum; the function still has to return some list.
  return lists.voidOrders;
}

const char* sectionTitleKey(OnlineSection section) { return kGroups[std::size_t(section) + 1].labelKey; }

bool sectionGroupsByDueDate(OnlineSection section) {
  return section == OnlineSection::Scheduled || section == OnlineSection::Catering;
}

// An order has to pass all three filters. The result is a copy in the order of the input, so the
// holder's list stays unchanged.
std::vector<OnlineOrder> filterOnlineOrders(const std::vector<OnlineOrder>& orders,
                                            const OnlineOrderFilters& filters) {
  std::vector<OnlineOrder> shown;
  for (const OnlineOrder& o : orders) {
    if (o.hasKeyword(filters.keyword) && o.hasOrderType(filters.orderType) && o.hasPlatform(filters.platform))
      shown.push_back(o);
  }
  return shown;
}

const std::vector<FilterChoice>& orderTypeChoices() {
  static const std::vector<FilterChoice> choices = {
      {"All Order Types", ""}, {"Pickup", "pickup"}, {"Delivery", "delivery"}};
  return choices;
}

const std::vector<FilterChoice>& platformChoices() {
  static const std::vector<FilterChoice> choices = {
      {"All Platforms", ""},          {"KelthPOS Catering", "CATERING"}, {"KelthPOS Online Order", "KELTHPOS"},
      {"Uber Eats", "UBER_EATS"},     {"Postmates", "POSTMATES"},        {"Grub Hub", "GRUBHUB"},
      {"Seamless", "SEAMLESS"},       {"Door Dash", "DOORDASH"},         {"Fantuan", "FANTUAN"},
      {"Hungry Panda", "HUNGRY_PANDA"},
  };
  return choices;
}

// Groups appear in the order in which their date first occurs, and orders with the same date join
// even when they are not neighbours: dates A, B, A give A with two orders, then B with one.
// Nothing is sorted, so the order of the input decides.
std::vector<DueDateGroup> groupByDueDate(const std::vector<OnlineOrder>& orders) {
  std::vector<DueDateGroup> groups;
  for (const OnlineOrder& o : orders) {
    const std::string key = o.getFormattedDuetime(true);
    auto it = std::find_if(groups.begin(), groups.end(), [&](const DueDateGroup& g) { return g.key == key; });
    if (it == groups.end()) {
      groups.push_back({key, {}});
      // push_back may move the vector's storage and invalidate the iterator, so it is taken again.
      it = std::prev(groups.end());
    }
    it->orders.push_back(o);
  }
  return groups;
}

// Catering cards ignore a tap on the main area, but quickActionIn still opens their preview from
// the other touch area.
CardTap cardTapIn(OnlineSection section) {
  return section == OnlineSection::Catering ? CardTap::Nothing : CardTap::Preview;
}

// Only these two sections act straight from the card. New orders go through the preview, where the
// staff choose between accepting and rejecting.
CardTap quickActionIn(OnlineSection section) {
  return section == OnlineSection::InProgress || section == OnlineSection::Ready ? CardTap::Action
                                                                                 : CardTap::Preview;
}

OnlineCardText onlineCardText(const OnlineOrder& order, const Translator& tr) {
  OnlineCardText t;
  t.glyph = OrderConstants::getPlatformIconValue(order.platform);
  t.name = order.customerName;
  // Without an order number the text stays empty instead of showing a lone "#".
  if (!order.orderNumber.empty()) t.number = "#" + order.orderNumber;
  t.typeAndItems = order.getOrderTypeAndItemsString(tr);
  t.due = tr.tr("onlineOrderPage.due") + ": " + order.getFormattedDuetime();
  t.total = money(order.totalAmount);
  t.paymentState = OrderConstants::translateOrderStatus(order.orderStatus, tr);
  t.quickAction = order.getQuickActionString(tr);
  return t;
}

PreviewHeaderText previewHeader(const Order& order, const Translator& tr) {
  PreviewHeaderText h;
  h.glyph = OrderConstants::getPlatformIconValue(order.originPlatform);
  // Order number 12 with origin number A7 gives "#12 (A7)". Without an order number the new-order
  // text takes its place, and the origin number is still added if there is one.
  h.title = order.orderNumber.empty() ? tr.tr("onlineOrderPage.newOrder") : "#" + order.orderNumber;
  if (order.originOrderNumber && !order.originOrderNumber->empty()) h.title += " (" + *order.originOrderNumber + ")";
  h.status = OrderConstants::translateOriginStatus(order.originStatus, tr);
  return h;
}

// The first six lines are there even when the order lacks a value, which then shows as empty text.
// The guest count is added for catering alone.
std::vector<PreviewDetailLine> previewCustomerDetails(const Order& order, const Translator& tr) {
  std::vector<PreviewDetailLine> lines = {
      {tr.tr("onlineOrderPage.name"), order.customerName.value_or("")},
      {tr.tr("onlineOrderPage.phone"), order.customerPhone.value_or("")},
      {tr.tr("onlineOrderPage.address"), order.customerAddress.value_or("")},
      {tr.tr("onlineOrderPage.orderTime"), order.getCreatedString()},
      {tr.tr("onlineOrderPage.timeDue"), order.getDueTimeString()},
      {tr.tr("onlineOrderPage.paymentType"), order.originPayment.value_or("")},
  };
  if (order.originPlatform == "CATERING")
    lines.push_back({tr.tr("onlineOrderPage.guests"), std::to_string(order.numOfGuest)});
  return lines;
}

// The statuses tested here are the ones handleAction branches on, so a new status needs both
// places. Any other status gets no buttons.
std::vector<PreviewButton> previewButtons(const Order& order) {
  const std::string status = order.originStatus.value_or("");
  if (status == "new")
    return {{"accept", "onlineOrderPage.accept", true}, {"reject", "onlineOrderPage.reject", false}};
  if (status == "inprogress")
    return {{"print", "onlineOrderPage.print", false}, {"action", "onlineOrderPage.markReady", true}};
  if (status == "ready") {
    return {{"print", "onlineOrderPage.print", false},
            {"action", order.orderStatus == "paid" ? "onlineOrderPage.markComplete" : "onlineOrderPage.pay", true}};
  }
  if (status == "scheduled" || status == "catering") return {{"action", "onlineOrderPage.updateDueTime", false}};
  return {};
}

// The total is the order's own amount, not a sum of the rows, so a dropped row does not change it.
// Promotions and discounts get a minus sign in front of the stored amount.
std::vector<PreviewTotalRow> previewTotals(const Order& order, const Translator& tr) {
  std::vector<PreviewTotalRow> rows;
  rows.push_back({tr.tr("onlineOrderPage.subtotal"), money(order.subtotalAmount)});
  for (const auto& p : order.promotionList) rows.push_back({p.name, "-" + money(p.amount)});
  for (const auto& d : order.discountList) rows.push_back({d.name, "-" + money(d.amount)});
  for (const auto& s : order.surchargeList) rows.push_back({s.name, money(s.amount)});
  const std::pair<const char*, double> extras[] = {
      {"onlineOrderPage.serviceCharge", order.serviceChargeAmount},
      {"onlineOrderPage.gratuity", order.gratutityAmount},
      {"onlineOrderPage.tax", order.totalTaxAmount},
      {"onlineOrderPage.deliveryFee", order.deliveryFee},
      {"onlineOrderPage.tips", order.tipsAmount},
  };
  for (const auto& [key, amount] : extras)
    if (amount > 0) rows.push_back({tr.tr(key), money(amount)});
  rows.push_back({tr.tr("onlineOrderPage.total"), money(order.totalAmount), true});
  return rows;
}

std::int64_t wholeMinutesUntil(const DateTime& due, const DateTime& now) {
  // Integer division truncates toward zero.
  return (due.microsSinceEpoch() - now.microsSinceEpoch()) / 60'000'000;
}

// Catering goes first and ignores the due time. Because of the truncation an order 59 seconds
// overdue still has 0 minutes and is scheduled; at 60 seconds it has -1 and goes to in progress,
// as does an order without a due time.
AcceptRoad acceptRoadOf(const Order& order, const DateTime& now) {
  if (order.originPlatform == "CATERING") return AcceptRoad::Catering;
  if (order.timeDue && wholeMinutesUntil(*order.timeDue, now) >= 0) return AcceptRoad::Scheduled;
  return AcceptRoad::InProgress;
}

// Without settings the dialog starts at 0 minutes. Any order type other than "pickup" takes the
// delivery time.
std::int64_t defaultPrepMinutes(const Order& order, const Data* data) {
  if (!data || !data->posDeliverySetting) return 0;
  const PosDeliverySetting& s = *data->posDeliverySetting;
  return order.orderType == "pickup" ? s.defaultPickupPrepTime : s.defaultDeliveryPrepTime;
}

bool printsOnAccept(const Order& order, const Data* data) {
  if (!data) return false;
  if (order.isThirdPartyOnlineOrderPlatform()) {
    // When deliverectSetting is present it decides alone: if it says no, onlineOrderSettings is
    // not asked. Without it, a missing onlineOrderSettings means no print.
    if (data->deliverectSetting) return data->deliverectSetting->autoPrints();
    return data->onlineOrderSettings && data->onlineOrderSettings->autoPrintReceipt;
  }
  if (order.isKelthPOSOnlineOrderPlatform())
    return data->kelthOnlineOrderSettings && data->kelthOnlineOrderSettings->autoPrints();
  // Orders from neither kind of platform are not printed on acceptance.
  return false;
}

}  // namespace kelth
