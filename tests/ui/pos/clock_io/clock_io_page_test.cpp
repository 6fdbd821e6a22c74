// Clock in and out against the stand-in local server and its print port, on
// a fixed clock: the shift request and its failure, the shift choice, the
// clock-out tests around the shift's end plus the threshold, the overtime
// request and its approval, the attendance print and the greeting.

#include <gtest/gtest.h>

#include "api/staff_api.h"
#include "core/detached_task_count.h"
#include "core/http_test_support.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "support/scripted_rights_gate.h"
#include "tests/ui/pos/closeout/staff_page_fakes.h"
#include "ui/pos/clock_io/clock_io_page.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::HttpTestBed;
using testing::runTask;

// Eight hours from 09:00 to 17:00, with the duration stated separately as 480 minutes. The staffID
// matches the fixture's staff member.
constexpr const char* kShift = R"({"id":"s1","start":"2026-03-14T09:00:00.000","end":"2026-03-14T17:00:00.000",
                                   "staffTypeID":2,"staffID":7,"duration":480})";

class ClockIOPageTest : public ::testing::Test {
 protected:
  // The defaults for each test: a shift is required, clock-outs print, the threshold is 10 minutes
  // and the clock stands at 17:05, which is after the shift's end but within the threshold.
  ClockIOPageTest() {
    translations->load(Translations::kFallbackLanguage);
    staff.id = 7;
    staff.nickName = "Ann";
    staff.firstName = "Ann";
    staff.lastName = "Lee";
    setSettings(R"({"clockInWithoutShift":false,"printReportAtClockOut":true,"threshold":10})");
  }
  // Replaces the store data as a whole, so keys left out of the JSON don't keep their earlier
  // values. With a null argument the data carries no clock-in settings at all.
  void setSettings(const char* json) {
    auto data = std::make_shared<Data>();
    if (json) data->clockInOutSettings = fromJson<AttendanceSetting>(Json::parse(json));
    store->setCachedData(data);
  }
  // Clocked in to the 09:00-17:00 shift at `start`.
  void clockedIn(const char* start, bool withShift = true) {
    // Both tables are replaced, which also wipes what an earlier clock-out recorded, so a loop can
    // call this before each case.
    bed.server.store().table("staffShifts") = Json::array({Json::parse(kShift)});
    // The null end marks the attendance as still open. Without a shift the row's shiftId is null,
    // though the shift itself stays in its table.
    bed.server.store().table("attendances") = Json::array(
        {{{"id", "a1"}, {"shiftId", withShift ? Json("s1") : Json()}, {"start", start}, {"end", nullptr}, {"staffId", 7}}});
  }
  // Without an environment the page talks to the bed's servers. The clock is read through `this`,
  // so a test can move `now` after the page is built.
  std::unique_ptr<ClockIOPage> makePage(HttpEnvironmentPtr env = {}) {
    ClockIOPage::Deps d;
    d.env = env ? env : bed.env();
    d.store = store;
    d.dialogs = &dialogs;
    d.gate = &gate;
    d.clock = [this] { return now; };
    d.translator = translations;
    d.language = "en_US";
    return std::make_unique<ClockIOPage>(std::move(d), staff);
  }
  // Builds a fresh page, so status and texts from an earlier call are gone, and runs the shift
  // handling alone; the greeting belongs to run(). The result is true when a clock-in or clock-out
  // was recorded.
  bool handle() {
    page = makePage();
    return runTask(page->handleShift(staff));
  }
  std::vector<standin::RecordedRequest> posted(const char* path) const { return bed.server.requestsTo("POST", path); }
  // Looks at the latest clock-out request, since several can pile up within one test, and gives
  // "none" when there was none.
  std::string clockOutType() const {
    const auto out = posted("/v2/staff/shift-out");
    return out.empty() ? std::string("none") : Json::parse(out.back().body)["clockOutType"].get<std::string>();
  }
  // The print is a task nobody awaits; once it has ended, the print server has its request.
  std::size_t attendancePrints() {
    EXPECT_TRUE(testing::waitUntil([] { return runningDetachedTasks() == 0; }));
    // A running total for the test: clearing the local server's requests doesn't touch the print
    // server's.
    return bed.printServer.requestsTo("POST", "/api/printv2/attendance").size();
  }

  HttpTestBed bed;
  std::shared_ptr<Translations> translations = std::make_shared<Translations>();
  std::shared_ptr<StoreData> store = std::make_shared<StoreData>();
  testing::ScriptedStaffPageDialogs dialogs;
  testing::ScriptedRightsGate gate;
  Staff staff;
  DateTime now = DateTime::fromFields(2026, 3, 14, 17, 5);
  std::unique_ptr<ClockIOPage> page;
};

TEST_F(ClockIOPageTest, AFailedShiftRequestIsShownAndRecordsNothing) {
  struct Case {
    const char* name;
    std::function<HttpEnvironmentPtr()> arrange;
    // Null where the test doesn't fix the wording and just expects the failure alert.
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"server failure", [&] {
         bed.server.replyWith("GET", "/v2/staff/shift/7", StandinReply::text("Database is down", 500));
         return bed.env();
       }, "Database is down"},
      {"refusal", [&] {
         bed.server.replyWith("GET", "/v2/staff/shift/7", StandinReply::text("", 401));
         return bed.env();
       }, nullptr},
      {"no server", [&] { return bed.refusedEnv(); }, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Scripts and requests from the previous case have to go first, or its reply would still
    // answer and its requests would be counted here.
    bed.server.clearScripts();
    bed.server.clearRequests();
    dialogs.calls.clear();
    // arrange() runs before the page is built because it both scripts the server and chooses the
    // environment, which for the last case is one that refuses connections.
    page = makePage(k.arrange());
    EXPECT_FALSE(runTask(page->handleShift(staff)));
    ASSERT_EQ(dialogs.kinds(), std::vector<std::string>{"failedAlert"});
    if (k.shown) EXPECT_EQ(dialogs.calls[0].text.toStdString(), k.shown);
    // A failed request must not be taken for "not clocked in"; that would go on to look up
    // available shifts and could clock the person in twice.
    EXPECT_TRUE(bed.server.requestsTo("GET", "/v2/staff/available-shifts/7").empty());
    EXPECT_TRUE(posted("/v2/staff/shift-in").empty());
    EXPECT_TRUE(posted("/v2/staff/shift-out").empty());
  }
  // A successful answer that is no JSON object still reads as not clocked in.
  bed.server.clearScripts();
  // The page goes on to look for available shifts, finds none, and so ends with the notice instead
  // of the failure alert.
  bed.server.replyWith("GET", "/v2/staff/shift/7", StandinReply::text("none", 200));
  dialogs.calls.clear();
  EXPECT_FALSE(handle());
  EXPECT_EQ(dialogs.kinds(), std::vector<std::string>{"infoAlert"});
  EXPECT_EQ(bed.server.requestsTo("GET", "/v2/staff/available-shifts/7").size(), 1u);
}

TEST_F(ClockIOPageTest, OneShiftClocksInWithoutAQuestionAndGreets) {
  bed.server.store().table("staffShifts") = Json::array({Json::parse(kShift)});
  page = makePage();
  // Answers the greeting that run() opens once the shift is handled. With a single shift there is
  // no choice to answer before it.
  dialogs.answerBody(true);
  runTask(page->run());
  EXPECT_EQ(page->status(), "in");
  ASSERT_EQ(posted("/v2/staff/shift-in").size(), 1u);
  // Compares the raw body, so the order of the keys counts as well as their values.
  EXPECT_EQ(posted("/v2/staff/shift-in")[0].body, R"({"staffID":7,"shiftID":"s1"})");
  EXPECT_EQ(page->activeShiftText(), "03/14/2026 09:00 AM to 03/14/2026 05:00 PM (8.00 hrs)");
  // The greeting is the only dialog: welcome, the afternoon, the current time.
  ASSERT_EQ(dialogs.opened.size(), 1u);
  EXPECT_EQ(dialogs.opened[0].body, "Pos/clock_io/ClockIOView.qml");
  EXPECT_FALSE(dialogs.opened[0].barrierDismissible);
  EXPECT_EQ(attendancePrints(), 0u);  // a clock-in never prints
}

TEST_F(ClockIOPageTest, GreetingTextsByStatusAndHour) {
  struct Case {
    const char* status;
    int hour;
    // Both an absent and an empty clock text make the view show the current time.
    std::optional<std::string> clock;
    const char* activeShift;
    const char* greeting;
    const char* second;
    const char* clockText;
    // The shift row needs both a clock-out and a shift text: the first case has a text but is a
    // clock-in, the last is a clock-out with no text.
    bool showsShift;
  };
  const std::vector<Case> cases = {
      {"in", 11, std::nullopt, "shift", "Welcome, Ann Lee", "Good morning!", "03/14/2026 11:59 AM", false},
      {"in", 12, std::string(""), "", "Welcome, Ann Lee", "Good afternoon!", "03/14/2026 12:59 PM", false},
      {"out", 17, std::string("09:00 to 17:00"), "shift text", "Goodbye, Ann Lee", "See you next time!",
       "09:00 to 17:00", true},
      {"out", 9, std::nullopt, "", "Goodbye, Ann Lee", "See you next time!", "03/14/2026 09:59 AM", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.status) + " at " + std::to_string(k.hour));
    ClockIOViewController::Texts texts{"Ann Lee", k.status, k.activeShift, k.clock};
    // Minute 59 puts the first two cases at 11:59 and 12:59, so the greeting has to change with
    // the hour, at noon. The goodbye text is the same at 9 and at 17.
    ClockIOViewController view(texts, DateTime::fromFields(2026, 3, 14, k.hour, 59), *translations, "en_US");
    EXPECT_EQ(view.greeting().toStdString(), k.greeting);
    EXPECT_EQ(view.secondGreeting().toStdString(), k.second);
    EXPECT_EQ(view.clockText().toStdString(), k.clockText);
    EXPECT_EQ(view.showActiveShift(), k.showsShift);
  }
}

TEST_F(ClockIOPageTest, NoShiftClocksInWithoutOneOnlyWhenTheStoreAllowsIt) {
  // The shift table is empty here and the fixture's settings require a shift, so the page can do
  // nothing but say so.
  EXPECT_FALSE(handle());
  ASSERT_EQ(dialogs.kinds(), std::vector<std::string>{"infoAlert"});
  EXPECT_EQ(dialogs.calls[0].text, "No shift is available for you now.");
  EXPECT_TRUE(posted("/v2/staff/shift-in").empty());

  setSettings(R"({"clockInWithoutShift":true})");
  dialogs.calls.clear();
  EXPECT_TRUE(handle());
  // The missing shift is sent as an explicit null. Index 0 is right because the refused attempt
  // above sent no request.
  EXPECT_EQ(posted("/v2/staff/shift-in")[0].body, R"({"staffID":7,"shiftID":null})");
  EXPECT_EQ(page->status(), "in");
  EXPECT_FALSE(page->activeShiftText());
  EXPECT_TRUE(dialogs.calls.empty());

  // A refused clock-in closes the page without a message.
  bed.server.store().table("attendances") = Json::array();
  bed.server.replyWith("POST", "/v2/staff/shift-in", StandinReply::text("no", 400));
  EXPECT_FALSE(handle());
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(ClockIOPageTest, SeveralShiftsAreChosenAndTheChoiceClosedRecordsNothing) {
  // The copy keeps the first shift's duration of 480, though 18:00 to 22:00 is four hours. The
  // text expected at the end therefore says 8.00 hrs: the hours come from the duration field and
  // not from the two times.
  Json second = Json::parse(kShift);
  second["id"] = "s2";
  second["start"] = "2026-03-14T18:00:00.000";
  second["end"] = "2026-03-14T22:00:00.000";
  second["staffTypeID"] = 3;
  bed.server.store().table("staffShifts") = Json::array({Json::parse(kShift), second});

  // Closed with its icon: nothing recorded.
  dialogs.bodies.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    // The scripted body acts as the user on the dialog's real controller and returns what
    // `finished` delivered. If the signal never came, it returns nothing.
    auto* c = testing::ScriptedStaffPageDialogs::controllerOf<ShiftSelectionController>(d);
    std::optional<QVariant> got;
    QObject::connect(c, &ShiftSelectionController::finished, [&](const QVariant& v) { got = v; });
    c->close();
    return got;
  });
  EXPECT_FALSE(handle());
  EXPECT_TRUE(posted("/v2/staff/shift-in").empty());
  ASSERT_EQ(dialogs.opened.size(), 1u);
  EXPECT_EQ(dialogs.opened[0].body, "Pos/clock_io/ShiftSelectionView.qml");
  EXPECT_EQ(dialogs.opened[0].width, 700);
  EXPECT_FALSE(dialogs.opened[0].barrierDismissible);

  // "OK" without a mark does nothing; the marked second shift is clocked in.
  dialogs.bodies.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    auto* c = testing::ScriptedStaffPageDialogs::controllerOf<ShiftSelectionController>(d);
    EXPECT_EQ(c->rows().size(), 2);
    EXPECT_EQ(c->rows()[0].toMap()["range"], "9:00 AM - 5:00 PM");
    // The store data here holds no staff types, so the row shows the bare id.
    EXPECT_EQ(c->rows()[1].toMap()["staffType"], "3");
    // Keeps each emission, so the check after the first ok() proves that nothing was sent before a
    // row was marked.
    std::vector<QVariant> got;
    QObject::connect(c, &ShiftSelectionController::finished, [&](const QVariant& v) { got.push_back(v); });
    c->ok();
    EXPECT_TRUE(got.empty());
    c->mark(1);
    c->ok();
    return got.empty() ? std::nullopt : std::optional<QVariant>(got.back());
  });
  EXPECT_TRUE(handle());
  // The first dialog led to no request, and the latest one must name the marked row, index 1,
  // which is s2.
  EXPECT_EQ(posted("/v2/staff/shift-in").back().body, R"({"staffID":7,"shiftID":"s2"})");
  EXPECT_EQ(page->activeShiftText(), "03/14/2026 06:00 PM to 03/14/2026 10:00 PM (8.00 hrs)");
}

// Overtime is offered when the time has reached 17:10 and the full 480 minutes are worked. From
// 09:00 to 17:15 is 495 minutes, so the request opens. From 10:00 it is 435 and from 12:30 to
// 20:00 it is 450, so the early notice is asked even after 17:10. At exactly 17:10 the limit
// counts as reached, with 490 minutes.
TEST_F(ClockIOPageTest, ClockOutTestsAroundTheShiftEndPlusTheThreshold) {
  struct Case {
    const char* name;
    int hour, minute;
    const char* start;
    std::vector<std::string> dialogs;
  };
  // The shift ends at 17:00 and lasts 480 minutes; the threshold is 10.
  const std::vector<Case> cases = {
      {"17:05 lies before 17:10", 17, 5, "2026-03-14T09:00:00.000", {"ask"}},
      {"17:15 after the full shift", 17, 15, "2026-03-14T09:00:00.000", {"body"}},
      {"17:15 with fewer minutes worked", 17, 15, "2026-03-14T10:00:00.000", {"ask"}},
      {"20:00 with fewer minutes worked", 20, 0, "2026-03-14T12:30:00.000", {"ask"}},
      {"exactly 17:10: overtime from there", 17, 10, "2026-03-14T09:00:00.000", {"body"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    clockedIn(k.start);
    // Without this, a clock-out sent by an earlier case would break the check that an unanswered
    // notice sends none.
    bed.server.clearRequests();
    dialogs.calls.clear();
    now = DateTime::fromFields(2026, 3, 14, k.hour, k.minute);
    // Both answers are prepared, since the case decides which dialog opens: the notice is closed
    // without a choice, and the overtime request is declined, which still clocks out.
    dialogs.asks = {std::nullopt};
    dialogs.answerBody(false);
    handle();
    EXPECT_EQ(dialogs.kinds(), k.dialogs);
    if (!k.dialogs.empty() && k.dialogs[0] == "ask") {
      EXPECT_EQ(dialogs.calls[0].text, "Notice|Your shift has not ended yet. Clock out anyway?");
      EXPECT_TRUE(posted("/v2/staff/shift-out").empty());  // closed without "Yes"
    } else {
      EXPECT_EQ(clockOutType(), "clock out");
    }
    // Cases that end at the notice leave the overtime answer unused; it must not carry over to the
    // next one.
    dialogs.bodies.clear();
  }
}

TEST_F(ClockIOPageTest, EarlyNoticeNoAndYes) {
  clockedIn("2026-03-14T09:00:00.000");
  dialogs.asks = {false};
  EXPECT_FALSE(handle());
  EXPECT_TRUE(posted("/v2/staff/shift-out").empty());
  EXPECT_EQ(attendancePrints(), 0u);
  // The attendance isn't seeded again: after "No" it is still open, so the same notice comes up a
  // second time.
  dialogs.asks = {true};
  EXPECT_TRUE(handle());
  EXPECT_EQ(clockOutType(), "clock out");
  EXPECT_EQ(page->status(), "out");
  EXPECT_EQ(page->activeShiftText(), "03/14/2026 09:00 AM to 03/14/2026 05:00 PM (8.00 hrs)");
  ASSERT_TRUE(page->clockText());
  // Checks the date alone and leaves the time of day open.
  EXPECT_NE(page->clockText()->find("03/14/2026"), std::string::npos);
  EXPECT_EQ(attendancePrints(), 1u);
}

TEST_F(ClockIOPageTest, OvertimeRequestApprovedRefusedOrDeclined) {
  // Five minutes past the threshold. The time worked is 495 minutes, shown as 8.25 hrs, while the
  // overtime shown is 15 minutes because it counts from the shift's end at 17:00 and not from
  // 17:10.
  now = DateTime::fromFields(2026, 3, 14, 17, 15);
  struct Case {
    const char* name;
    bool asks;
    std::optional<bool> approved;  // none: the gate is not asked
    const char* type;
  };
  // The type changes only when overtime is both asked for and approved. A refused approval doesn't
  // keep the person clocked in: it falls back to an ordinary clock-out.
  const std::vector<Case> cases = {
      {"declined", false, std::nullopt, "clock out"},
      {"approved", true, true, "request overtime"},
      {"approval refused", true, false, "clock out"},
  };
  std::size_t prints = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    clockedIn("2026-03-14T09:00:00.000");
    gate.permissionsAsked.clear();
    // Queued only for cases that reach the gate; an answer left over from the declined case would
    // be used by the next one.
    if (k.approved) gate.answers.push_back(Authorisation{*k.approved, std::nullopt});
    dialogs.bodies.push_back([&](const BodyDialog& d) -> std::optional<QVariant> {
      auto* c = testing::ScriptedStaffPageDialogs::controllerOf<OtRequestController>(d);
      EXPECT_EQ(d.body, "Pos/clock_io/OtRequestView.qml");
      EXPECT_EQ(d.width, 1000);
      EXPECT_EQ(c->fullName(), "Ann Lee");
      EXPECT_EQ(c->workedText(), "03/14/2026 09:00 AM to 03/14/2026 05:15 PM (8.25 hrs)");
      EXPECT_EQ(c->shiftText(), "03/14/2026 09:00 AM to 03/14/2026 05:00 PM (8.00 hrs)");
      EXPECT_EQ(c->overtimeText(), "15 mins");
      std::optional<QVariant> got;
      QObject::connect(c, &OtRequestController::finished, [&](const QVariant& v) { got = v; });
      c->answer(k.asks);
      return got;
    });
    EXPECT_TRUE(handle());
    EXPECT_EQ(clockOutType(), k.type);
    EXPECT_EQ(gate.permissionsAsked,
              k.approved ? std::vector<StaffPermission>{StaffPermission::approveOT} : std::vector<StaffPermission>{});
    // Every recorded clock-out prints the attendance.
    EXPECT_EQ(attendancePrints(), ++prints);
  }
}

TEST_F(ClockIOPageTest, AnswersLackingWhatTheTestsRead) {
  // No shift in the answer: out at once.
  clockedIn("2026-03-14T09:00:00.000", false);
  EXPECT_TRUE(handle());
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_EQ(clockOutType(), "clock out");
  EXPECT_FALSE(page->activeShiftText());

  // A shift without an end, and store data without a threshold (0).
  setSettings(nullptr);
  Json open = Json::parse(kShift);
  open.erase("end");
  // clockedIn() writes the complete shift into the table, so the version without an end has to be
  // stored after it.
  clockedIn("2026-03-14T09:00:00.000");
  bed.server.store().table("staffShifts") = Json::array({open});
  EXPECT_TRUE(handle());
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_EQ(clockOutType(), "clock out");
  EXPECT_EQ(attendancePrints(), 1u);  // printed once, while the store asked for it

  // Without a threshold the overtime starts right at 17:00.
  setSettings(R"({"printReportAtClockOut":false})");
  clockedIn("2026-03-14T09:00:00.000");
  // With a threshold of 0 the limit is 17:00 itself, and 481 minutes are worked, so the overtime
  // request opens. Under the usual 10 minutes, 17:01 would bring the early notice.
  now = DateTime::fromFields(2026, 3, 14, 17, 1);
  dialogs.answerBody(false);
  EXPECT_TRUE(handle());
  EXPECT_EQ(dialogs.kinds(), std::vector<std::string>{"body"});
  // Still the one print from the first clock-out: this one is recorded too, but the setting is
  // off.
  EXPECT_EQ(attendancePrints(), 1u);
}

TEST_F(ClockIOPageTest, AClockOutAnswerWithoutAttendanceGreetsWithTheCurrentTime) {
  clockedIn("2026-03-14T09:00:00.000", false);
  // The clock-out succeeds, but its answer names neither an attendance nor a shift, so the page
  // has no times to build its clock text from.
  bed.server.replyWith("POST", "/v2/staff/shift-out", StandinReply::json(Json{{"attendance", nullptr}, {"shift", nullptr}}));
  page = makePage();
  std::optional<QString> clockRow;
  dialogs.bodies.push_back([&](const BodyDialog& d) -> std::optional<QVariant> {
    // Read while the greeting is open, because the fallback to the current time is made in the
    // view; the page's own clock text stays empty.
    clockRow = testing::ScriptedStaffPageDialogs::controllerOf<ClockIOViewController>(d)->clockText();
    return true;
  });
  runTask(page->run());
  EXPECT_EQ(page->status(), "out");
  EXPECT_FALSE(page->clockText());
  EXPECT_EQ(clockRow, "03/14/2026 05:05 PM");
  // A failed clock-out closes the page without a message.
  bed.server.replyWith("POST", "/v2/staff/shift-out", StandinReply::text("no", 500));
  dialogs.calls.clear();
  // Unlike a failed shift request, which raises an alert, a failed clock-out is reported through
  // the false result alone.
  EXPECT_FALSE(handle());
  EXPECT_TRUE(dialogs.calls.empty());
}

}  // namespace
}  // namespace kelth
