/*
 * Covers the rules for delaying when order lines are sent. An order's lines become DelaySendReq
 * entries grouped by category, a DelayChoice is applied to the selected entries, and
 * dirtyDelaySends collects the changed ones as the request list. Minutes can come from a line's
 * send time, from a typed number or from a picked clock time, and the last two are limited to 180.
 * The current time is passed in, so the results don't depend on when the tests run.
 */
#include <gtest/gtest.h>

#include "records/wire/delay_send_rules.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(DelaySendCategory,
                      R"({"name":"Starters","list":[{"delayTime":null,"delayType":"hold","detailId":"l1",)"
                      R"("quantity":1,"name":"Soup","isDirty":false}]})")
KELTH_RECORD_CONTRACT(DelaySendItemList,
                      R"({"menuCategories":[{"name":"Mains","list":[{"delayTime":5,"delayType":"","detailId":"l2",)"
                      R"("quantity":2,"name":"Steak","isDirty":true}]}]})")

const DateTime kNow = DateTime::fromFields(2026, 12, 15, 18, 0, 0, 0, 0, true);

// Builds an order line for the cases below. Without sendInSeconds the send time stays unset, which
// differs from 0, a line due exactly at kNow. The quantity of 2 is what the expected requests look
// for.
std::shared_ptr<OrderDetail> line(std::string id, std::optional<std::string> category,
                                  std::optional<std::string> status = "new",
                                  std::optional<std::int64_t> sendInSeconds = std::nullopt) {
  auto d = std::make_shared<OrderDetail>();
  d->id = std::move(id);
  d->menuCategory = std::move(category);
  d->sendStatus = std::move(status);
  if (sendInSeconds) d->sendTime = kNow.addSeconds(*sendInSeconds);
  d->quantity = 2;
  return d;
}

// Passed to delaySendItemListOf as the callback that names a line, so the line soup shows up as
// "Item soup".
std::string nameOf(const OrderDetail& d) { return "Item " + d.id.value_or(""); }

TEST(DelaySendRules, LineStateWhenTheDialogOpens) {
  struct Case {
    const char* name;
    std::optional<std::string> status;
    std::optional<std::int64_t> sendIn;
    std::optional<std::int64_t> delayTime;
    std::string delayType;
    std::string text;
    bool selectable;
  };
  // Only lines with status "new" take minutes from their send time, rounded down: 750 s is 12.5
  // minutes and gives 12, and 30 s gives 0, shown as "<1". A time that is due or past gives no
  // minutes at all. The sent, hold, modified and status-less cases have a time 600 s ahead to show
  // that it is ignored for them.
  const Case cases[] = {
      {"new, 30 s ahead", "new", 30, 0, "", "in <1 mins", true},
      {"new, a minute ahead", "new", 60, 1, "", "in 1 mins", true},
      {"new, 12.5 min ahead", "new", 750, 12, "", "in 12 mins", true},
      {"new, 3 h ahead", "new", 3 * 3600, 180, "", "in 180 mins", true},
      {"new, due now", "new", 0, std::nullopt, "", "", true},
      {"new, past", "new", -300, std::nullopt, "", "", true},
      {"new, no send time", "new", std::nullopt, std::nullopt, "", "", true},
      {"sent", "sent", 600, std::nullopt, "sent", "Sent", false},
      {"hold", "hold", 600, std::nullopt, "hold", "Hold", true},
      {"modified", "modified", 600, std::nullopt, "", "", true},
      {"no status", std::nullopt, 600, std::nullopt, "", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto d = line("l1", "Mains", c.status, c.sendIn);
    const DelaySendReq req = delaySendReqOf(*d, "Steak", kNow);
    EXPECT_EQ(req.delayTime, c.delayTime);
    EXPECT_EQ(req.delayType, c.delayType);
    EXPECT_EQ(delaySendText(req), c.text);
    EXPECT_EQ(isDelaySelectable(req), c.selectable);
    // The whole record is compared so that the id, quantity and name are seen to carry over, and a
    // fresh request starts out not dirty.
    EXPECT_EQ(req, (DelaySendReq{c.delayTime, c.delayType, "l1", 2, "Steak", false}));
  }
}

TEST(DelaySendRules, SendTimeCountsAsAnInstantWhateverItsZone) {
  auto d = line("l1", "Mains");
  // The time is moved to the local zone before 600 s are added, so comparing clock fields instead
  // of instants would miss the expected 10 minutes wherever local time differs from UTC.
  d->sendTime = kNow.toLocal().addSeconds(600);
  EXPECT_EQ(delaySendReqOf(*d, "x", kNow).delayTime, 10);
}

TEST(DelaySendRules, GroupsLinesOfAllSeatsByCategorySortedByName) {
  Order order;
  auto seat1 = std::make_shared<OrderSeat>();
  seat1->seat = 1;
  auto breakLine = line("break", "Mains");
  breakLine->breakLine = true;  // a divider, never a line to delay
  // Besides ordinary lines the seat holds a null entry and a divider, and both must be passed
  // over. The sent steak is still listed, since grouping doesn't filter by status.
  seat1->detailsList = {line("soup", "Starters"), line("steak", "Mains", "sent"), nullptr, breakLine};
  auto seat2 = std::make_shared<OrderSeat>();
  seat2->seat = 2;
  seat2->detailsList = {line("salad", "Starters", "hold"), line("wine", "Drinks"), line("open", std::nullopt)};
  order.seatList = {seat1, nullptr, seat2};

  const DelaySendItemList list = delaySendItemListOf(order, kNow, nameOf);
  std::vector<std::pair<std::string, std::vector<std::string>>> got;
  // Each category is reduced to its name and line ids, which makes both the category order and the
  // order inside a category visible in one comparison.
  for (const auto& category : list.menuCategories) {
    std::vector<std::string> ids;
    for (const auto& req : category.list) ids.push_back(req.detailId);
    got.emplace_back(category.name, ids);
  }
  const decltype(got) want = {
      {"", {"open"}}, {"Drinks", {"wine"}}, {"Mains", {"steak"}}, {"Starters", {"soup", "salad"}}};
  // The line without a category goes under the empty name, which sorts first. Inside Starters the
  // seat order holds, so soup from seat 1 precedes salad from seat 2.
  EXPECT_EQ(got, want);
  EXPECT_EQ(list.menuCategories[3].list[0].name, "Item soup");
  EXPECT_EQ(list.menuCategories[3].list[1].delayType, "hold");
  EXPECT_TRUE(delaySendItemListOf(Order{}, kNow, nameOf).menuCategories.empty());
}

TEST(DelaySendRules, TypedMinutesArePositiveAndCappedAtThreeHours) {
  // Values over 180 are lowered to 180, while zero and negative values give no delay rather than
  // being raised to 1.
  const std::pair<std::int64_t, std::optional<std::int64_t>> cases[] = {
      {240, 180}, {181, 180}, {180, 180}, {45, 45}, {1, 1}, {0, std::nullopt}, {-5, std::nullopt}};
  for (const auto& [typed, want] : cases) EXPECT_EQ(typedDelayMinutes(typed), want) << typed;
}

TEST(DelaySendRules, PickedClockTimeCountsTodayOrTomorrowNeverBackwards) {
  // The 30 seconds are there to show that only hours and minutes count: 14:50 is 29.5 minutes away
  // but gives 30, the difference between 14:50 and 14:20.
  const DateTime now = DateTime::fromFields(2024, 3, 5, 14, 20, 30);
  struct Case {
    int hour, minute;
    std::optional<std::int64_t> want;
  };
  // The cap applies to times later today: 18:30 is 250 minutes off and becomes 180. A time that
  // falls on tomorrow and lies beyond the limit is refused instead, so 9:00 gives nothing and not
  // 180.
  const Case cases[] = {
      {14, 50, 30},           // later this hour
      {16, 0, 100},           // later today
      {18, 30, 180},          // four hours ahead today: capped
      {14, 20, std::nullopt}, // this very minute: tomorrow, too far
      {14, 5, std::nullopt},  // earlier this hour: tomorrow, too far
      {9, 0, std::nullopt},   // earlier hour: tomorrow, too far
  };
  for (const auto& c : cases) EXPECT_EQ(pickedTimeDelayMinutes(now, c.hour, c.minute), c.want) << c.hour << ":" << c.minute;
  // Shortly before midnight a time just after it is tomorrow and near.
  const DateTime late = DateTime::fromFields(2024, 3, 5, 23, 10, 0);
  // 50 minutes remain until midnight and 40 follow it, which makes 90.
  EXPECT_EQ(pickedTimeDelayMinutes(late, 0, 40), 90);
  EXPECT_EQ(pickedTimeDelayMinutes(late, 23, 5), std::nullopt);
}

TEST(DelaySendRules, ChoicesChangeSelectedLinesThatMayBeChosen) {
  DelaySendItemList list;
  // Steak is already sent, fish has 4 minutes left, soup is on hold and salad has no delay, so one
  // list covers a locked line, two that can change and one left unselected.
  list.menuCategories = {
      {"Mains", {{std::nullopt, "sent", "steak", 1, "Steak", false}, {4, "", "fish", 1, "Fish", false}}},
      {"Starters", {{std::nullopt, "hold", "soup", 1, "Soup", false}, {std::nullopt, "", "salad", 1, "Salad", false}}},
  };
  struct Case {
    const char* name;
    DelayChoice choice;
    DelaySendReq fish;  // what the selected, choosable "fish" becomes
    std::string text;
  };
  // Minutes and type replace each other: choosing minutes resets the type to none, and hold or
  // clear drops the 4 minutes fish had. Clear keeps its own type "clear", so the change is still
  // recorded although its text is empty.
  const Case cases[] = {
      {"minutes", DelayChoice::after(15), {15, std::nullopt, "fish", 1, "Fish", true}, "in 15 mins"},
      {"typed 240", DelayChoice::after(*typedDelayMinutes(240)), {180, std::nullopt, "fish", 1, "Fish", true},
       "in 180 mins"},
      {"hold", DelayChoice::hold(), {std::nullopt, "hold", "fish", 1, "Fish", true}, "Hold"},
      {"clear", DelayChoice::clear(), {std::nullopt, "clear", "fish", 1, "Fish", true}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same list is used for every case, which works because the choice is applied to a
    // returned copy and the original keeps its values.
    const auto changed = applyDelayChoice(list, {"steak", "fish", "soup"}, c.choice);
    EXPECT_EQ(changed.menuCategories[0].list[0], list.menuCategories[0].list[0]);  // sent: untouched
    EXPECT_EQ(changed.menuCategories[0].list[1], c.fish);
    EXPECT_EQ(delaySendText(changed.menuCategories[0].list[1]), c.text);
    // A line on hold may be chosen again, unlike a sent one.
    EXPECT_TRUE(changed.menuCategories[1].list[0].isDirty);
    EXPECT_EQ(changed.menuCategories[1].list[1], list.menuCategories[1].list[1]);  // not selected
  }
}

TEST(DelaySendRules, ConfirmSendsOnlyChangedLinesOfAllCategories) {
  DelaySendItemList list;
  list.menuCategories = {
      {"Mains", {{std::nullopt, "", "fish", 1, "Fish", false}, {std::nullopt, "", "steak", 1, "Steak", false}}},
      {"Starters", {{std::nullopt, "", "soup", 3, "Soup", false}}},
  };
  EXPECT_EQ(toJsonText(dirtyDelaySends(list)), "[]");

  list = applyDelayChoice(list, {"soup", "steak"}, DelayChoice::after(20));
  // Soup is changed twice, and the later hold removes the 20 minutes from the first choice.
  list = applyDelayChoice(list, {"soup"}, DelayChoice::hold());
  // The result is one flat array in list order, so steak comes before soup although soup was named
  // first in the selection. Fish was never selected and is left out.
  EXPECT_EQ(toJsonText(dirtyDelaySends(list)),
            R"([{"delayTime":20,"delayType":null,"detailId":"steak","quantity":1,"name":"Steak","isDirty":true},)"
            R"({"delayTime":null,"delayType":"hold","detailId":"soup","quantity":3,"name":"Soup","isDirty":true}])");
}

TEST(DelaySendReq, CopyWithKeepsWhatIsNotGiven) {
  const DelaySendReq start{12, "", "l1", 2, "Soup", false};
  EXPECT_EQ(start.copyWith(), start);
  // An argument left out keeps the old value, so setting a field to none needs the explicit
  // changeToNone.
  const DelaySendReq held = start.copyWith(changeToNone<std::int64_t>(), std::optional<std::string>("hold"));
  EXPECT_EQ(held, (DelaySendReq{std::nullopt, "hold", "l1", 2, "Soup", false}));
  // The arguments go by position, and an empty {} means keep, which here leaves everything but the
  // quantity and the dirty flag as it was.
  EXPECT_EQ(start.copyWith({}, {}, {}, 5, {}, true), (DelaySendReq{12, "", "l1", 5, "Soup", true}));
  EXPECT_NE(held, start);
  EXPECT_EQ(toText(held), "DelaySendReq(delayTime: null, delayType: hold, detailId: l1, quantity: 2, name: Soup, isDirty: false)");
}

}  // namespace
}  // namespace kelth
