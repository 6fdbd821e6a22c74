#include <gtest/gtest.h>

#include "api/back_office_support.h"
#include "api/order_api.h"
#include "api/staff_api.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;
using testing::outcome;
using testing::runTask;
using testing::yesNo;

// One shift each for staff 7 and 8, so a lookup must filter by staff. The duration of s1 is in
// minutes from 9:00 to 17:30, 8.5 × 60 = 510, with the lunch break not taken off. The second shift
// has no start or end.
void seedShifts(HttpTestBed& bed) {
  bed.server.store().table("staffShifts") = Json::parse(R"([
    {"id":"s1","start":"2024-03-14T09:00:00.000","end":"2024-03-14T17:30:00.000","staffTypeID":2,"staffID":7,
     "shiftTypeID":"day","lunchBreak":30,"duration":510},
    {"id":"s2","staffID":8,"duration":45}])");
}

TEST(StaffApiRoutes, ClockInReadTheShiftAndClockOut) {
  HttpTestBed bed;
  seedShifts(bed);
  const auto shifts = runTask(ApiService(bed.env()).staff().getAvailableShift(7));
  ASSERT_EQ(shifts.size(), 1u);
  EXPECT_EQ(shifts[0].getShiftRange(), "9:00 AM - 5:30 PM");
  EXPECT_EQ(bed.server.drivenRequests().back().path, "/v2/staff/available-shifts/7");

  // The empty object reads as a response without attendance, not as none, which is why the result
  // is dereferenced here.
  EXPECT_FALSE(runTask(ApiService(bed.env()).staff().getShift(7))->attendance);  // 404 {}: not clocked in
  EXPECT_EQ(bed.server.drivenRequests().back().path, "/v2/staff/shift/7");

  EXPECT_TRUE(runTask(ApiService(bed.env()).staff().clockin(7, "s1")));
  auto got = bed.server.drivenRequests().back();
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.path, "/v2/staff/shift-in");
  EXPECT_EQ(got.body, R"({"staffID":7,"shiftID":"s1"})");
  EXPECT_EQ(got.header("pos_id"), "till-7");
  EXPECT_FALSE(runTask(ApiService(bed.env()).staff().clockin(7)));  // already in: 400

  const auto open = runTask(ApiService(bed.env()).staff().getShift(7));
  // All three parts are needed by the lines below, so the test stops here if one is absent.
  ASSERT_TRUE(open && open->attendance && open->shift);
  EXPECT_FALSE(open->attendance->end);
  EXPECT_EQ(open->shift->id, "s1");

  const auto out = runTask(ApiService(bed.env()).staff().clockout(7, StaffApi::kRequestOvertime));
  got = bed.server.drivenRequests().back();
  EXPECT_EQ(got.path, "/v2/staff/shift-out");
  EXPECT_EQ(got.body, R"({"staffID":7,"clockOutType":"request overtime"})");
  ASSERT_TRUE(out && out->attendance);
  EXPECT_TRUE(out->attendance->end);
  EXPECT_EQ(out->attendance->otRequestStatus, 1);
  EXPECT_EQ(out->shift->duration, 510);
  // The 404 and the 400 met above were not reported either.
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

TEST(StaffApiRoutes, ClockInWithoutShiftSendsNullAndARefusedClockOutIsNone) {
  HttpTestBed bed;
  EXPECT_TRUE(runTask(ApiService(bed.env()).staff().clockin(8)));
  // A shift left out is sent as an explicit null; the key is not dropped.
  EXPECT_EQ(bed.server.drivenRequests().back().body, R"({"staffID":8,"shiftID":null})");
  // Not clocked in: the refusal carries a JSON object, which must not pass for a clock-out.
  EXPECT_FALSE(runTask(ApiService(bed.env()).staff().clockout(9, StaffApi::kClockOut)));
  EXPECT_EQ(bed.server.drivenRequests().back().body, R"({"staffID":9,"clockOutType":"clock out"})");
  EXPECT_TRUE(runTask(ApiService(bed.env()).staff().clockout(8, StaffApi::kClockOut)));
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

// Calling staff() changes the client shared by the whole ApiService, so a later order call on the
// same handle is not reported either. Code that needs reporting must use a separate ApiService.
TEST(StaffApi, TakingItDropsReportingForTheWholeHandle) {
  HttpTestBed bed;
  bed.server.replyWith("GET", "/api/order/unlock", StandinReply::text("Order not found", 404));
  ApiService api(bed.env());
  EXPECT_NE(api.client()->interceptor(), nullptr);
  const StaffApi staff = api.staff();
  EXPECT_EQ(api.client()->interceptor(), nullptr);
  EXPECT_FALSE(runTask(api.order().unlockOrder()));
  // Leaves time for a late report to arrive; checking at once could pass too early.
  QTest::qWait(50);
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

// The operations treat failure differently: clockin throws on a 500 or a refused connection, while
// the other three answer none or an empty list.
TEST(StaffApi, ResultRulesByStatus) {
  struct Op {
    const char* name;
    const char* path;
    Json okBody;
    std::function<std::string(const StaffApi&)> run;
    std::vector<std::string> want;  // for 200, 204, 404, 500, refused
  };
  // Tells an absent response from one without attendance; getShift gives the latter on a 404 where
  // clockout gives none.
  const auto response = [](const std::optional<ShiftResponse>& r) {
    if (!r) return std::string("none");
    return std::string(r->attendance ? "attendance" : "no attendance");
  };
  const std::vector<Op> ops = {
      {"getShift", "/v2/staff/shift/7", Json{{"attendance", {{"id", "a1"}}}},
       [&](const StaffApi& s) { return outcome<std::optional<ShiftResponse>>(s.getShift(7), response); },
       {"attendance", "none", "no attendance", "none", "none"}},
      {"getAvailableShift", "/v2/staff/available-shifts/7", Json::array({Json{{"id", "s1"}}}),
       [](const StaffApi& s) {
         return outcome<std::vector<AttendanceShift>>(s.getAvailableShift(7), [](const auto& v) {
           return "list " + std::to_string(v.size());
         });
       },
       {"list 1", "list 0", "list 0", "list 0", "list 0"}},
      {"clockin", "/v2/staff/shift-in", Json::object(),
       [](const StaffApi& s) { return outcome<bool>(s.clockin(7), yesNo); },
       {"true", "false", "false", "request error 500", "request error 0"}},
      {"clockout", "/v2/staff/shift-out", Json{{"attendance", {{"id", "a1"}}}},
       [&](const StaffApi& s) { return outcome<std::optional<ShiftResponse>>(s.clockout(7, "clock out"), response); },
       {"attendance", "none", "none", "none", "none"}},
  };
  // Zero is not a reply status here: it selects the environment whose connection is refused. The
  // order must match want.
  const int statuses[] = {200, 204, 404, 500, 0};
  for (const auto& op : ops) {
    for (int i = 0; i < 5; ++i) {
      const int status = statuses[i];
      SCOPED_TRACE(std::string(op.name) + " " + std::to_string(status));
      HttpTestBed bed;
      // The text "shift-" occurs only in the shift-in and shift-out paths; "shift/7" and
      // "available-shifts/7" lack it and are read with GET.
      const std::string method = std::string(op.path).find("shift-") != std::string::npos ? "POST" : "GET";
      bed.server.replyWith(method, op.path,
                           status == 200   ? StandinReply::json(op.okBody)
                           : status == 204 ? StandinReply::empty(204)
                                           : StandinReply::json(Json::object(), status));
      ApiService api(status == 0 ? bed.refusedEnv() : bed.env());
      EXPECT_EQ(op.run(api.staff()), op.want[i]);
      // Gives a stray report time to show before both the reporter and the error log are checked
      // to be empty, even for a 500.
      QTest::qWait(20);
      EXPECT_EQ(bed.reporter->reports(), 0u);
      EXPECT_TRUE(bed.server.requestsTo("POST", "/api/log/error").empty());
    }
  }
}

}  // namespace
}  // namespace kelth
