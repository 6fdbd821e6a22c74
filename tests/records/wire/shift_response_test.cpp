/*
 * Checks the attendance and shift records and the durations and texts derived from them. Times may
 * be held as UTC or as local time, and the two records treat them differently: Attendance moves
 * its times to local time for display, while AttendanceShift prints them as stored. The current
 * time is passed in to getDuration, so the results don't depend on when the tests run.
 */
#include <gtest/gtest.h>

#include "records/wire/shift_response.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(Attendance,
                      R"({"id":"a1","shiftId":"s1","start":"2024-03-14T09:05:00.000","end":"2024-03-14T17:35:00.000",)"
                      R"("staffName":"Ann","staffId":7,"staffTypeId":2,"date":"2024-03-14T00:00:00.000",)"
                      R"("isLate":true,"isOverTime":false,"isLeaveEarly":false,"overMins":0,"otRequestStatus":1,)"
                      R"("mins":510})")
KELTH_RECORD_CONTRACT(AttendanceShift,
                      R"({"id":"s1","start":"2024-03-14T09:00:00.000Z","end":"2024-03-14T17:30:00.000Z",)"
                      R"("staffTypeID":2,"staffID":7,"shiftTypeID":"day","lunchBreak":30,"duration":480})")
KELTH_RECORD_CONTRACT(ShiftResponse,
                      R"({"attendance":{"id":"a1","shiftId":null,"start":"2024-03-14T09:05:00.000Z","end":null,)"
                      R"("staffName":null,"staffId":7,"staffTypeId":null,"date":null,"isLate":null,)"
                      R"("isOverTime":null,"isLeaveEarly":null,"overMins":null,"otRequestStatus":null,"mins":null},)"
                      R"("shift":{"id":"s1","start":null,"end":null,"staffTypeID":null,"staffID":7,)"
                      R"("shiftTypeID":null,"lunchBreak":null,"duration":45}})")

TEST(ShiftResponse, EmptyObjectHasNeitherPartAndWritesBothAsNull) {
  const auto r = fromJsonText<ShiftResponse>("{}");
  EXPECT_FALSE(r.attendance);
  EXPECT_FALSE(r.shift);
  // The comparison is on the exact text, so it also fixes the key order and requires a missing
  // part to be written as null, not left out.
  EXPECT_EQ(toJsonText(r), R"({"attendance":null,"shift":null})");
  EXPECT_EQ(fromJsonText<AttendanceShift>(R"({"staffID":7.0})").staffID, 7);
}

TEST(Attendance, DurationCutsPartMinutesAndCountsFromLocalStart) {
  const DateTime now = DateTime::fromFields(2024, 3, 14, 12, 0);
  Attendance a;
  // The start lies 90.9 minutes back, and the part minute is dropped: 90, not 91.
  a.start = now.addMicros(-std::int64_t(90.9 * 60'000'000));
  EXPECT_EQ(a.getDuration(now), 90);
  // The start is 2700 seconds back. Comparing clock fields instead of instants would be wrong by
  // the local offset from UTC.
  a.start = now.toUtc().addSeconds(-45 * 60);  // the same instant, in UTC
  EXPECT_EQ(a.getDuration(now), 45);
}

TEST(Attendance, ClockTextsInLocalTime) {
  Attendance a;
  // Printing the stored UTC fields without converting them would give 09:05 only where local time
  // is UTC. The 510 minutes make 510 / 60 = 8.50 hours.
  a.start = DateTime::fromFields(2024, 3, 14, 9, 5).toUtc();  // converted back to local
  a.end = DateTime::fromFields(2024, 3, 14, 17, 35);
  a.mins = 510;
  EXPECT_EQ(a.getClockIO(), "03/14/2024 09:05 AM to 03/14/2024 05:35 PM (8.50 hrs)");
}

TEST(AttendanceShift, RangeAndActiveShiftTexts) {
  AttendanceShift s;
  // The last argument marks the time as UTC. The range text drops the leading zero of the hour
  // (9:00 AM), while the active shift text below keeps it (09:00 AM).
  s.start = DateTime::fromFields(2024, 3, 14, 9, 0, 0, 0, 0, true);
  s.end = DateTime::fromFields(2024, 3, 14, 17, 30, 0, 0, 0, true);
  EXPECT_EQ(s.getShiftRange(), "9:00 AM - 5:30 PM");
  struct Case {
    std::int64_t duration;
    const char* ending;
  };
  // The ending follows the stored duration, not the start and end, which stay 510 minutes apart in
  // each case. 45 stays in minutes, 510 becomes 8.50 hours, and 1500 is over the 1440 minutes of a
  // day. The exact switch points between the forms are not fixed here.
  for (const Case& c : {Case{45, "(45 mins)"}, Case{510, "(8.50 hrs)"}, Case{1500, "(>1 Day)"}}) {
    s.duration = c.duration;
    // As stored: a UTC shift is not moved to local time.
    EXPECT_EQ(s.getActiveShift(), std::string("03/14/2024 09:00 AM to 03/14/2024 05:30 PM ") + c.ending);
  }
}

}  // namespace
}  // namespace kelth
