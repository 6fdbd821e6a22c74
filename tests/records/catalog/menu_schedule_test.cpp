/*
 * Checks at which moments a weekly menu schedule is active, and how absent lists read and write as
 * JSON. The activity cases build a schedule from a weekday and start and end texts, then ask about
 * a fixed moment in January 2024, so the real clock plays no part. Both ends of a period are
 * exclusive, and data that cannot be read makes a period inactive instead of raising an error.
 */
#include <gtest/gtest.h>

#include "records/catalog/menu.h"

namespace kelth {
namespace {

// 2024-01-01 is a Monday.
DateTime at(int day, int hour, int minute, int second = 0, int micro = 0) {
  // The 0 before the last argument is the millisecond field, so `micro` can place a moment just
  // past a boundary.
  return DateTime::fromFields(2024, 1, day, hour, minute, second, 0, micro);
}

MenuSchedule schedule(const char* day, std::vector<TimePeriod> periods) {
  return MenuSchedule{1, day, std::move(periods)};
}

TEST(MenuSchedule, ActiveOnlyStrictlyInsideSameDayPeriodOnItsWeekday) {
  const auto monday = schedule("monday", {{"09:00", "17:00"}});
  struct Case {
    DateTime now;
    bool active;
  };
  // The start itself is outside, while one microsecond later is inside. Day 2 is a Tuesday and day
  // 8 the next Monday, so the schedule repeats weekly.
  for (const auto& c : {Case{at(1, 9, 0, 1), true}, Case{at(1, 9, 0, 0, 1), true},
                        Case{at(1, 16, 59), true}, Case{at(1, 17, 0), false},
                        Case{at(1, 9, 0), false}, Case{at(1, 8, 59, 59), false},
                        Case{at(2, 12, 0), false}, Case{at(8, 12, 0), true}}) {
    EXPECT_EQ(monday.isActive(c.now), c.active) << c.now.toIso();
  }
}

TEST(MenuSchedule, OverMidnightCountsOnlyUntilTheEndOfItsOwnDay) {
  // Day 5 is a Friday and day 6 a Saturday. At 01:00 on Saturday neither schedule is active: the
  // first ended with Friday, and the second starts at 22:00.
  const auto friday = schedule("friday", {{"22:00", "02:00"}});
  const auto saturday = schedule("saturday", {{"22:00", "02:00"}});
  EXPECT_TRUE(friday.isActive(at(5, 23, 30)));
  EXPECT_TRUE(friday.isActive(at(5, 22, 0, 1)));
  EXPECT_FALSE(friday.isActive(at(5, 21, 59)));
  EXPECT_FALSE(friday.isActive(at(5, 22, 0)));
  EXPECT_FALSE(friday.isActive(at(6, 1, 0)));
  EXPECT_FALSE(saturday.isActive(at(6, 1, 0)));

  // An end of "00:00" lies before the start, so the period is cut off at 23:59:59 of its own day.
  // That end is exclusive too, which leaves the last second inactive.
  const auto evening = schedule("monday", {{"18:00", "00:00"}});
  EXPECT_TRUE(evening.isActive(at(1, 18, 0, 1)));
  EXPECT_TRUE(evening.isActive(at(1, 23, 59, 58)));
  EXPECT_FALSE(evening.isActive(at(1, 23, 59, 59)));
  EXPECT_FALSE(evening.isActive(at(1, 23, 59, 59, 500000)));

  // "24:00" rolls over to the next midnight, so the period runs to the end of the day.
  EXPECT_TRUE(schedule("monday", {{"18:00", "24:00"}}).isActive(at(1, 23, 59, 59, 500000)));
}

TEST(MenuSchedule, EdgeTextsAndShapes) {
  // Equal ends make an empty period, not a full day. The moment is just past noon, so the
  // exclusive start alone does not explain the answer.
  EXPECT_FALSE(schedule("monday", {{"12:00", "12:00"}}).isActive(at(1, 12, 0, 0, 1)));
  // Seconds in the text are ignored.
  EXPECT_TRUE(schedule("monday", {{"09:00:30", "17:00"}}).isActive(at(1, 9, 0, 10)));
  EXPECT_FALSE(schedule("Monday", {{"09:00", "17:00"}}).isActive(at(1, 12, 0)));
  // Any active period is enough.
  EXPECT_TRUE(schedule("monday", {{"07:00", "08:00"}, {"11:00", "13:00"}}).isActive(at(1, 12, 0)));
  // A UTC instant is judged on the local clock.
  EXPECT_TRUE(schedule("monday", {{"09:00", "17:00"}}).isActive(at(1, 12, 0).toUtc()));
}

TEST(MenuSchedule, MissingOrUnreadableDataAnswersFalse) {
  const auto noon = at(1, 12, 0);
  EXPECT_FALSE((MenuSchedule{1, "monday", std::nullopt}).isActive(noon));
  EXPECT_FALSE((MenuSchedule{1, std::nullopt, std::vector<TimePeriod>{{"09:00", "17:00"}}}).isActive(noon));
  EXPECT_FALSE(schedule("someday", {{"09:00", "17:00"}}).isActive(noon));
  // Noon lies inside 09:00 to 17:00, so reading "09:xx" leniently as 09:00 would wrongly answer
  // true here.
  for (auto p : std::vector<TimePeriod>{{std::nullopt, "17:00"}, {"09:00", std::nullopt}, {"0900", "17:00"},
                                        {"nine:00", "17:00"}, {"09:xx", "17:00"}, {"", ""}, {"-1:00", "17:00"}}) {
    EXPECT_FALSE(schedule("monday", {p}).isActive(noon))
        << p.startTime.value_or("none") << "-" << p.endTime.value_or("none");
  }
  // A bad period does not hide a good one.
  EXPECT_TRUE(schedule("monday", {{"x", "y"}, {"09:00", "17:00"}}).isActive(noon));
}

TEST(MenuSchedule, AbsentListsRoundTripAsTheirPartsSay) {
  // A schedule keeps a missing period list as null, while a menu turns a missing schedule list
  // into an empty array.
  auto s = fromJsonText<MenuSchedule>(R"({"dayOfWeek":"monday"})");
  EXPECT_FALSE(s.timePeriods);
  EXPECT_TRUE(toJson(s)["timePeriods"].is_null());
  auto m = fromJson<MenuPtr>(Json::object());
  EXPECT_TRUE(m->schedules.empty());
  EXPECT_EQ(toJson(m)["schedules"], Json::array());
}

}  // namespace
}  // namespace kelth
