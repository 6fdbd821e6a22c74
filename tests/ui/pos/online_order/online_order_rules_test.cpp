// The online-order page's rules without a server: groups and sections,
// filters, due-date headings, touch areas, card and preview texts, the
// accept road with its print table, and the four dialogs' answers.

#include <gtest/gtest.h>

#include <map>

#include "core/constants/order_constants.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "ui/pos/online_order/online_order_dialogs.h"
#include "ui/pos/online_order/online_order_rules.h"

namespace kelth {
namespace {

// Hands each key back as the text and ignores the arguments, so the expectations below compare
// translation keys and hold in whatever language is loaded.
class OnlineKeyTranslator : public Translator {
 public:
  std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override { return key; }
};
const OnlineKeyTranslator kOnlineKeys;

// The order number is "N" plus the id, so row "3" carries "N3"; the keyword case "n3" further down
// depends on it. Fields not set here keep their defaults.
OnlineOrder queueRow(const char* id, const char* platform = "KELTHPOS", const char* type = "pickup") {
  OnlineOrder o;
  o.id = id;
  o.platform = platform;
  o.orderType = type;
  o.orderNumber = std::string("N") + id;
  return o;
}

// Reduces a list to its ids in their present order, so one comparison checks both which orders are
// there and how they are sorted.
std::vector<std::string> onlineIdsOf(const std::vector<OnlineOrder>& orders) {
  std::vector<std::string> out;
  for (const auto& o : orders) out.push_back(o.id);
  return out;
}

TEST(OnlineOrderRules, GroupsCountTheUnfilteredListsAndCateringShowsOnlyWithOrders) {
  OnlineOrders lists;
  // New, in-progress and ready get different sizes so that a mixed-up count shows: the first row
  // must add 2 + 1 + 3 = 6 and leave the void order out.
  lists.newOrders = {queueRow("a"), queueRow("b")};
  lists.inprogressOrders = {queueRow("c")};
  lists.readyOrders = {queueRow("d"), queueRow("e"), queueRow("f")};
  lists.voidOrders = {queueRow("g")};
  std::vector<OnlineGroupRow> rows = onlineGroupRows(lists);
  ASSERT_EQ(rows.size(), 9u);  // no catering row
  EXPECT_EQ(rows[0].count, 6u);
  EXPECT_STREQ(rows[0].labelKey, "onlineOrderPage.allActive");
  // A row's position is not its group number. Without catering orders group 5 has no row, so
  // position 5 already holds group 6; code that picks a row must read its group field.
  EXPECT_EQ(rows[4].group, 4);
  EXPECT_EQ(rows[5].group, 6);
  EXPECT_TRUE(rows.back().red);
  EXPECT_FALSE(rows[1].red);

  // One catering order is enough to bring the row back, between groups 4 and 6, which lifts the
  // row count from 9 to 10.
  lists.cateringOrders = {queueRow("h", "CATERING")};
  rows = onlineGroupRows(lists);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[5].group, 5);
  EXPECT_EQ(rows[5].count, 1u);

  using S = OnlineSection;
  // Group 0 spans three sections, and the vector comparison fixes their order as well. The other
  // groups checked here map to one section each.
  EXPECT_EQ(sectionsOfGroup(0), (std::vector<S>{S::New, S::InProgress, S::Ready}));
  EXPECT_EQ(sectionsOfGroup(2), (std::vector<S>{S::InProgress}));
  EXPECT_EQ(sectionsOfGroup(5), (std::vector<S>{S::Catering}));
  EXPECT_EQ(sectionsOfGroup(9), (std::vector<S>{S::Void}));
  EXPECT_STREQ(sectionTitleKey(S::InProgress), "onlineOrderPage.inProgress");
  EXPECT_TRUE(sectionGroupsByDueDate(S::Scheduled));
  EXPECT_FALSE(sectionGroupsByDueDate(S::Ready));
}

TEST(OnlineOrderRules, FiltersCompareExactlyAndTheKeywordMatchesAnyPartInAnyCase) {
  OnlineOrder phone = queueRow("1", "UBER_EATS", "delivery");
  phone.customerPhone = "(555) 010-0199";
  phone.customerName = "Noah Kim";
  OnlineOrder lower = queueRow("2", "uber_eats", "delivery");
  OnlineOrder pickup = queueRow("3", "DOORDASH", "pickup");
  pickup.customerName = "Ava PARK";
  const std::vector<OnlineOrder> all = {phone, lower, pickup};
  struct Case {
    OnlineOrderFilters filters;
    std::vector<std::string> shown;
  };
  // The three filter strings are keyword, order type and platform. An empty one restricts nothing,
  // and an order must pass every filled one: "n3" with "pickup" and "DOORDASH" leaves only order
  // 3. The keyword ignores case ("park" finds "PARK"), while order type and platform do not.
  const std::vector<Case> cases = {
      {{}, {"1", "2", "3"}},
      {{"010-01", "", ""}, {"1"}},
      {{"NOAH", "", ""}, {"1"}},
      {{"park", "", ""}, {"3"}},
      {{"", "", "UBER_EATS"}, {"1"}},          // "uber_eats" differs in case only
      {{"", "Delivery", ""}, {}},              // exact order type
      {{"", "delivery", "UBER_EATS"}, {"1"}},
      {{"n3", "pickup", "DOORDASH"}, {"3"}},   // the order number too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filters.keyword + "|" + c.filters.orderType + "|" + c.filters.platform);
    EXPECT_EQ(onlineIdsOf(filterOnlineOrders(all, c.filters)), c.shown);
  }
  // Both lists are fixed, and these checks pin the number of order types and two platform
  // positions, so adding or moving a choice means changing them too.
  EXPECT_EQ(orderTypeChoices().size(), 3u);
  EXPECT_STREQ(platformChoices()[2].value, "KELTHPOS");
  EXPECT_STREQ(platformChoices().back().label, "Hungry Panda");
}

TEST(OnlineOrderRules, DueDateHeadingsInFirstSeenOrderWithAsap) {
  // Passing nullopt leaves the due time unset, which is the case that must land under the ASAP
  // heading.
  auto due = [](const char* id, std::optional<const char*> iso) {
    OnlineOrder o = queueRow(id);
    if (iso) o.timeDue = DateTime::parseIso(*iso);
    return o;
  };
  // Adelaide is 10:30 ahead in December: 14:00 UTC is the next local day.
  const std::vector<OnlineOrder> orders = {
      due("a", "2026-12-18T01:00:00.000Z"), due("b", std::nullopt), due("c", "2026-12-17T14:00:00.000Z"),
      due("d", "2026-12-18T09:00:00.000Z"), due("e", std::nullopt)};
  // In that zone a is due at 11:30, c at 00:30 and d at 19:30, all on the 18th, so they share one
  // key although c's UTC date is the 17th. Orders b and e stand apart in the input but join one
  // ASAP group, second because a came before b.
  const std::vector<DueDateGroup> groups = groupByDueDate(orders);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].key, "12-18-2026");
  EXPECT_EQ(onlineIdsOf(groups[0].orders), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(groups[1].key, "ASAP");
  EXPECT_EQ(onlineIdsOf(groups[1].orders), (std::vector<std::string>{"b", "e"}));
}

TEST(OnlineOrderRules, TouchAreasBySection) {
  using S = OnlineSection;
  // The section's number is printed on failure, since the loop would otherwise not tell which one
  // broke.
  for (S s : {S::New, S::InProgress, S::Ready, S::Scheduled, S::Completed, S::Rejected, S::Missed, S::Void})
    EXPECT_EQ(cardTapIn(s), CardTap::Preview) << int(s);
  EXPECT_EQ(cardTapIn(S::Catering), CardTap::Nothing);
  // The quick-action area acts on its own in these two sections only among those checked; in the
  // ones looped over below, a tap there opens the preview like the rest of the card.
  EXPECT_EQ(quickActionIn(S::InProgress), CardTap::Action);
  EXPECT_EQ(quickActionIn(S::Ready), CardTap::Action);
  for (S s : {S::New, S::Scheduled, S::Catering, S::Completed, S::Void}) EXPECT_EQ(quickActionIn(s), CardTap::Preview);
}

TEST(OnlineOrderRules, CardTexts) {
  // The restaurant's own delivery replaces the plain type in the text, so "delivery" must read
  // "restaurantDelivery" here. The empty order number must give an empty text and not a lone "#".
  OnlineOrder o = queueRow("1", "SKIPTHEDISHES", "delivery");
  o.orderNumber = "";
  o.restaurantDelivery = true;
  o.itemCount = 3;
  o.totalAmount = 12.5;
  o.orderStatus = "open";
  o.originStatus = "ready";
  OnlineCardText t = onlineCardText(o, kOnlineKeys);
  EXPECT_EQ(t.number, "");
  EXPECT_EQ(t.glyph, 0xF3F3u);
  EXPECT_EQ(t.typeAndItems, "restaurantDelivery - 3 Item(s)");
  EXPECT_EQ(t.due, "onlineOrderPage.due: ASAP");
  // Two statuses work together: the origin status "ready" puts the order at its last step, and the
  // order status "open" makes that step paying. Once it is "paid", the same ready order offers
  // completion.
  EXPECT_EQ(t.paymentState, "unpaid");
  EXPECT_EQ(t.quickAction, "onlineOrderPage.pay");
  o.orderStatus = "paid";
  o.platform = "QR ORDER";
  o.orderNumber = "Q-5";
  // The texts are a snapshot taken at the call, so they must be built again after the order
  // changes. A QR order shows the own platform's glyph.
  t = onlineCardText(o, kOnlineKeys);
  EXPECT_EQ(t.quickAction, "onlineOrderPage.markComplete");
  EXPECT_EQ(t.glyph, OrderConstants::getPlatformIconValue(std::string("KELTHPOS")));
  EXPECT_EQ(t.number, "#Q-5");
}

TEST(OnlineOrderRules, PreviewHeaderDetailsButtonsAndTotals) {
  Order o;
  o.originStatus = "new";
  o.originPlatform = "DOORDASH";
  o.originOrderNumber = "4F2A";
  // With no order number yet, the title falls back to the new-order text and keeps the platform's
  // number in brackets; once a number is set, it takes the place of that text.
  PreviewHeaderText h = previewHeader(o, kOnlineKeys);
  EXPECT_EQ(h.title, "onlineOrderPage.newOrder (4F2A)");
  EXPECT_EQ(h.status, "onlineOrderPage.new");
  o.orderNumber = "DD-311";
  EXPECT_EQ(previewHeader(o, kOnlineKeys).title, "#DD-311 (4F2A)");

  // Catering adds a seventh detail, the guests, at the end. A count of 0 is still shown as "0" and
  // does not drop the line.
  EXPECT_EQ(previewCustomerDetails(o, kOnlineKeys).size(), 6u);
  o.originPlatform = "CATERING";
  o.numOfGuest = 0;
  const auto details = previewCustomerDetails(o, kOnlineKeys);
  ASSERT_EQ(details.size(), 7u);
  EXPECT_EQ(details.back().label, "onlineOrderPage.guests");
  EXPECT_EQ(details.back().value, "0");
  EXPECT_EQ(details[3].value, "ASAP");  // no creation time

  // Writes both statuses into the shared order on each call and flattens the buttons to
  // "kind:textKey". The order keeps the CATERING platform from above, yet "new" or "ready" still
  // gives its usual buttons: the status decides, not the platform.
  auto kinds = [&](const char* status, const char* payment = "paid") {
    o.originStatus = status;
    o.orderStatus = payment;
    std::vector<std::string> out;
    for (const auto& b : previewButtons(o)) out.push_back(b.kind + ":" + b.textKey);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(kinds("new"), (V{"accept:onlineOrderPage.accept", "reject:onlineOrderPage.reject"}));
  EXPECT_EQ(kinds("inprogress"), (V{"print:onlineOrderPage.print", "action:onlineOrderPage.markReady"}));
  EXPECT_EQ(kinds("ready"), (V{"print:onlineOrderPage.print", "action:onlineOrderPage.markComplete"}));
  // An unpaid ready order changes only the button's text to pay; its kind stays "action", so
  // whoever handles the tap has to look at the payment state.
  EXPECT_EQ(kinds("ready", "open"), (V{"print:onlineOrderPage.print", "action:onlineOrderPage.pay"}));
  EXPECT_EQ(kinds("scheduled"), (V{"action:onlineOrderPage.updateDueTime"}));
  EXPECT_EQ(kinds("catering"), (V{"action:onlineOrderPage.updateDueTime"}));
  for (const char* s : {"completed", "rejected", "missed", "void"}) EXPECT_TRUE(kinds(s).empty()) << s;

  // Subtotal and total stay even at zero, while promotions, surcharges, tax and tips get a row
  // only when there is something to show.
  Order zero;
  auto labels = [](const std::vector<PreviewTotalRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.label);
    return out;
  };
  EXPECT_EQ(labels(previewTotals(zero, kOnlineKeys)), (V{"onlineOrderPage.subtotal", "onlineOrderPage.total"}));
  Order full;
  // The amounts add up: 20 - 2 + 0.6 + 1.5 + 3 = 23.1. The total is set by hand, as the test is
  // about the rows and not the arithmetic.
  full.subtotalAmount = 20;
  full.promotionList.push_back({});
  full.promotionList[0].name = "Happy hour";
  full.promotionList[0].amount = 2;
  full.surchargeList.push_back({});
  full.surchargeList[0].name = "Card fee";
  full.surchargeList[0].amount = 0.6;
  full.totalTaxAmount = 1.5;
  full.tipsAmount = 3;
  full.totalAmount = 23.1;
  const auto rows = previewTotals(full, kOnlineKeys);
  EXPECT_EQ(labels(rows), (V{"onlineOrderPage.subtotal", "Happy hour", "Card fee", "onlineOrderPage.tax",
                             "onlineOrderPage.tips", "onlineOrderPage.total"}));
  // The promotion is stored as a positive 2 and must be shown as a deduction. Only the sign is
  // compared, which leaves the money format open.
  EXPECT_EQ(rows[1].amount.substr(0, 1), "-");
  EXPECT_TRUE(rows.back().total);
}

TEST(OnlineOrderRules, AcceptRoadByDueTimeAndCatering) {
  // The present time is passed in rather than read from the clock, so the edges at 59 and 60
  // seconds can be hit exactly.
  const DateTime now = DateTime::fromFields(2026, 12, 16, 18, 0, 0);
  Order o;
  o.originPlatform = "DOORDASH";
  struct Case {
    const char* name;
    std::optional<std::int64_t> dueOffsetSeconds;
    AcceptRoad road;
  };
  // A due time less than a full minute past still counts as scheduled: -59 s is Scheduled, -60 s
  // is InProgress. An order without a due time goes straight to InProgress.
  const std::vector<Case> cases = {
      {"no due time", std::nullopt, AcceptRoad::InProgress},
      {"in ten minutes", 600, AcceptRoad::Scheduled},
      {"30 s past", -30, AcceptRoad::Scheduled},
      {"59 s past", -59, AcceptRoad::Scheduled},
      {"60 s past", -60, AcceptRoad::InProgress},
      {"an hour past", -3600, AcceptRoad::InProgress},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Offsets are turned into microseconds, 600 s becoming 600,000,000. The nullopt arm also
    // clears the due time left by an earlier case, as all cases share one order.
    o.timeDue = c.dueOffsetSeconds ? std::optional(now.addMicros(*c.dueOffsetSeconds * 1'000'000)) : std::nullopt;
    EXPECT_EQ(acceptRoadOf(o, now), c.road);
  }
  // The order still carries the due time of an hour ago, which just gave InProgress, so this shows
  // that the catering platform outranks the due time.
  o.originPlatform = "CATERING";
  EXPECT_EQ(acceptRoadOf(o, now), AcceptRoad::Catering);
}

TEST(OnlineOrderRules, DefaultMinutesAndThePrintTable) {
  Order pickup;
  pickup.orderType = "pickup";
  Order delivery;
  delivery.orderType = "delivery";
  // Missing data and data without the delivery setting both give 0 minutes instead of failing. The
  // setting must hold a value before its fields are filled, and 15 and 35 differ so that swapped
  // order types would show.
  EXPECT_EQ(defaultPrepMinutes(pickup, nullptr), 0);
  Data data;
  EXPECT_EQ(defaultPrepMinutes(pickup, &data), 0);
  data.posDeliverySetting = PosDeliverySetting{};
  data.posDeliverySetting->defaultPickupPrepTime = 15;
  data.posDeliverySetting->defaultDeliveryPrepTime = 35;
  EXPECT_EQ(defaultPrepMinutes(pickup, &data), 15);
  EXPECT_EQ(defaultPrepMinutes(delivery, &data), 35);

  // Either flag, receipt or sales receipt, is enough to print. The third setting has neither
  // switched on, which lets the table tell a setting that is off from one that is absent.
  ThirdPartyOrderSetting on;
  on.autoPrintReceipt = true;
  ThirdPartyOrderSetting sales;
  sales.autoPrintSalesReceipts = true;
  const ThirdPartyOrderSetting off;
  KelthOnlineOrderSetting online;
  online.autoPrintReceipt = true;
  struct Case {
    const char* name;
    const char* platform;
    std::optional<ThirdPartyOrderSetting> deliverect;
    std::optional<ThirdPartyOrderSetting> kelth;
    std::optional<KelthOnlineOrderSetting> onlineSettings;
    bool prints;
  };
  // For an outside platform the deliverect setting decides alone when present, even when it is
  // off; the online settings count only in its absence, and the kelth setting is not asked. The
  // own platform, matched in any case, asks only the kelth setting. QR and catering orders print
  // nothing even where the other settings are on.
  const std::vector<Case> cases = {
      {"outside, deliverect sales", "UBER_EATS", sales, std::nullopt, std::nullopt, true},
      {"outside, deliverect receipt", "UBER_EATS", on, std::nullopt, std::nullopt, true},
      {"outside, deliverect off beats online settings", "UBER_EATS", off, std::nullopt, online, false},
      {"outside, online settings", "DOORDASH", std::nullopt, std::nullopt, online, true},
      {"outside, nothing", "DOORDASH", std::nullopt, on, std::nullopt, false},
      {"own, kelth settings", "KELTHPOS", std::nullopt, sales, std::nullopt, true},
      {"own, online settings do not matter", "kelthpos", on, off, online, false},
      {"own, none", "KELTHPOS", std::nullopt, std::nullopt, online, false},
      {"QR never", "QR ORDER", on, on, online, false},
      {"catering never", "CATERING", on, on, online, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Data d;
    d.deliverectSetting = c.deliverect;
    d.kelthOnlineOrderSettings = c.kelth;
    d.onlineOrderSettings = c.onlineSettings;
    Order o;
    o.originPlatform = c.platform;
    EXPECT_EQ(printsOnAccept(o, &d), c.prints);
  }
  Order none;
  EXPECT_FALSE(printsOnAccept(none, &data));
}

TEST(OnlineOrderDialogs, PrepTimeChoicesAndDefault) {
  // 25 is none of the eight choices, so no index is chosen, yet the default is still what confirm
  // returns.
  OnlineOrderPrepTimeController prep(25);
  EXPECT_EQ(prep.confirm(), 25);
  EXPECT_EQ(prep.minutesText(), "25 mins");
  EXPECT_EQ(prep.chosenIndex(), -1);
  EXPECT_EQ(prep.choices().size(), 8);
  EXPECT_FALSE(prep.choicesShown());
  prep.showChoices();
  EXPECT_TRUE(prep.choicesShown());
  // The argument is a position in the list, not minutes: 7 is the last choice, 60 minutes, and 4
  // is 30. Position 8 is ignored and the 30 stays.
  prep.choose(7);
  EXPECT_EQ(prep.confirm(), 60);
  prep.choose(4);
  EXPECT_EQ(prep.confirm(), 30);
  EXPECT_EQ(prep.chosenIndex(), 4);
  prep.choose(8);  // outside the list
  EXPECT_EQ(prep.confirm(), 30);
}

TEST(OnlineOrderDialogs, RejectAnswers) {
  Order o;
  o.customerName = "Sam Lee";
  OnlineOrderRejectController reject(o);
  EXPECT_EQ(reject.customerPhone(), "");
  EXPECT_EQ(reject.created(), "ASAP");
  // A reason is preselected, so rejecting at once still gives a full answer.
  QVariantMap answer = reject.reject();
  EXPECT_TRUE(answer["confirmed"].toBool());
  EXPECT_EQ(answer["reason"].toString(), "ITEM_AVAILABILITY");
  // Reading a missing key with [] would insert an invalid value whose string is empty too, so only
  // this check proves that an empty explanation is really sent along.
  EXPECT_TRUE(answer["explanation"].isValid());
  EXPECT_EQ(answer["explanation"].toString(), "");
  reject.choose("STORE_CLOSED");
  // An unknown reason is ignored and the last valid choice, STORE_CLOSED, is kept.
  reject.choose("NOT_A_REASON");
  reject.setComment("Closing early");
  answer = reject.reject();
  EXPECT_EQ(answer["reason"].toString(), "STORE_CLOSED");
  EXPECT_EQ(answer["explanation"].toString(), "Closing early");
  // Cancelling answers without a reason, and it does not reset the choice: the list read
  // afterwards still marks its third entry as chosen.
  EXPECT_FALSE(reject.cancel()["confirmed"].toBool());
  EXPECT_FALSE(reject.cancel().contains("reason"));
  const QVariantList reasons = reject.reasons();
  ASSERT_EQ(reasons.size(), 5);
  EXPECT_EQ(reasons[0].toMap()["reason"].toString(), "ITEM_AVAILABILITY");
  EXPECT_TRUE(reasons[2].toMap()["chosen"].toBool());
}

TEST(OnlineOrderDialogs, EditTimeKeepsTheChosenDateAndSetsTheTime) {
  const DateTime now = DateTime::fromFields(2026, 12, 16, 18, 7, 0);
  // The odd 45 seconds show when the working time is touched: changing the minutes must leave
  // them, choosing a time must drop them.
  const DateTime due = DateTime::fromFields(2026, 12, 18, 12, 30, 45);
  OnlineOrderEditTimeController edit(due, 20, now);
  EXPECT_EQ(edit.timeStart(), now.toQDateTime());
  EXPECT_EQ(edit.lastDate(), now.toQDateTime().addDays(365));
  edit.setMinutesText("45");
  EXPECT_EQ(edit.working(), due);  // only the minutes changed
  EXPECT_EQ(edit.minutes(), 45);
  // An emptied field counts as 0 minutes, and the confirmed answer carries that 0 rather than the
  // starting 20.
  edit.setMinutesText("");
  EXPECT_EQ(edit.minutes(), 0);
  // The chosen day arrives as midnight, and the time chosen next fills in the hour, so the result
  // is the 24th at 19:15:00 with nothing left of the old due time.
  edit.chooseDate(QDateTime(QDate(2026, 12, 24), QTime(0, 0)));
  edit.chooseTime(19, 15);
  EXPECT_EQ(edit.working(), DateTime::fromFields(2026, 12, 24, 19, 15, 0));
  EXPECT_EQ(edit.confirm()["prepMinutes"].toLongLong(), 0);
}

TEST(OnlineOrderDialogs, QuickMarkWithoutTheVoidRightNeverVoids) {
  // The flag is the right to void. Without it the toggle has no effect, so neither the state nor
  // the confirmed answer can ask for voiding.
  OnlineOrderQuickMarkController denied(false);
  EXPECT_TRUE(denied.markPaidComplete());
  denied.toggleVoid();
  EXPECT_FALSE(denied.markUnpaidVoid());
  EXPECT_FALSE(denied.confirm()["markUnpaidVoid"].toBool());
  // The two marks are independent. Completion starts on, so its single toggle turns it off while
  // voiding stays on.
  OnlineOrderQuickMarkController allowed(true);
  allowed.toggleVoid();
  allowed.toggleComplete();
  EXPECT_TRUE(allowed.confirm()["markUnpaidVoid"].toBool());
  EXPECT_FALSE(allowed.confirm()["markPaidComplete"].toBool());
}

}  // namespace
}  // namespace kelth
