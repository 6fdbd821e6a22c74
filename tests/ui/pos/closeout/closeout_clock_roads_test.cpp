// The close-out page and clock in and out in the real window, tapped as staff
// tap them: the close-out tile's page with its report image, the terminal
// choice, the close-out through its confirmation and success alert, print;
// the clock-in tile through the PIN to the shift choice and the greeting, and
// a clock-out past the shift's end through the overtime request.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

class CloseoutClockRoads : public ::testing::Test {
 protected:
  standin::LocalServer& server() { return bed.shell().bed.server; }
  standin::LocalServer& printServer() { return bed.shell().bed.printServer; }
  Json& data() { return server().store().table("data"); }
  void grantManager(const char* right) {
    for (auto& staff : data()["staffs"])
      for (auto& entry : staff["permissionsList"])
        if (entry["staffType"]["name"] == "Manager") entry["staffType"][right] = true;
  }
  void enterPin(const char* pin) {
    ASSERT_TRUE(bed.waitFor("PosStaffPasscode"));
    for (const char* c = pin; *c; ++c) ASSERT_TRUE(bed.tap(QString("gateKey_") + *c)) << *c;
    ASSERT_TRUE(bed.tap("gateEnter"));
    bed.advance(300ms);
  }
  // The card `name` opens over the dimmed window, in the middle.
  void centred(const QString& name) {
    QQuickItem* card = bed.find(name);
    ASSERT_NE(card, nullptr) << name.toStdString();
    const QRectF frame = WindowTestBed::frameOf(card);
    const QRectF window(QPointF(0, 0), QSizeF(bed.window().size()));
    EXPECT_NEAR(frame.center().x(), window.center().x(), 2) << name.toStdString();
    EXPECT_NEAR(frame.center().y(), window.center().y(), 2) << name.toStdString();
    EXPECT_LE(frame.height(), window.height()) << name.toStdString();
  }
  std::size_t posts(standin::LocalServer& s, const char* path) { return s.requestsTo("POST", path).size(); }

  WindowTestBed bed;
};

TEST_F(CloseoutClockRoads, CloseOutFromTheMoreSettingsTile) {
  grantManager("closeOutAccess");
  ASSERT_TRUE(bed.open());
  bed.shell().signIn("1111");
  bed.shell().nav().push("/closeout");
  ASSERT_TRUE(bed.waitForPage("CloseoutPage"));
  ASSERT_TRUE(bed.waitFor("closeoutImage"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("closeoutImage")->height() > 100; }));
  bed.shoot("Window_CloseoutPage");

  // This terminal only: the close-out button goes grey and refuses taps.
  ASSERT_TRUE(bed.tap("terminal_1"));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.find("closeoutButton")->isEnabled(); }));
  ASSERT_TRUE(bed.waitFor([&] {
    const auto r = server().requestsTo("GET", "/api/report/closeout");
    return !r.empty() && r.back().queryValue("closeout_for_terminal") == "Till 1";
  }));
  bed.tap("closeoutButton");
  bed.settle();
  EXPECT_EQ(bed.find("confirmDialog"), nullptr);
  ASSERT_TRUE(bed.waitFor("closeoutImage"));

  // Back to all terminals, but that report never arrives: the this-terminal
  // one is the last the window has, and no close-out may take it.
  printServer().dropRepliesTo("POST", "/api/print/closeout/image");
  const std::size_t images = posts(printServer(), "/api/print/closeout/image");
  ASSERT_TRUE(bed.tap("terminal_0"));
  ASSERT_TRUE(bed.waitFor([&] { return posts(printServer(), "/api/print/closeout/image") > images; }));
  bed.settle(200);
  EXPECT_FALSE(bed.find("closeoutButton")->isEnabled());
  bed.tap("closeoutButton");
  bed.settle();
  EXPECT_EQ(bed.find("confirmDialog"), nullptr);
  while (QQuickItem* ok = bed.find("alertOk")) {  // the client's report of the lost reply
    ASSERT_TRUE(bed.tap(ok));
    bed.settle();
  }
  printServer().clearScripts();
  ASSERT_TRUE(bed.tap("terminal_1"));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.find("closeoutButton")->isEnabled(); }));
  ASSERT_TRUE(bed.tap("terminal_0"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("closeoutButton")->isEnabled(); }));
  ASSERT_TRUE(bed.waitFor("closeoutImage"));

  // The confirmation closes only by its buttons; "Yes" records and says so.
  ASSERT_TRUE(bed.tap("closeoutButton"));
  ASSERT_TRUE(bed.waitFor("confirmDialog"));
  centred("confirmDialog");
  bed.tapAt(QPointF(10, bed.window().height() - 10));
  bed.settle();
  ASSERT_NE(bed.find("confirmDialog"), nullptr);
  ASSERT_TRUE(bed.tap("confirmDialogYes"));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("statusAlert")).join("|").contains("Close Out Complete"));
  bed.shoot("Window_CloseoutComplete");
  EXPECT_EQ(posts(server(), "/api/report/last-closeout-time"), 1u);
  ASSERT_TRUE(bed.waitFor([&] { return posts(printServer(), "/api/print/closeout") == 1; }));
  // The paper is the all-terminals end-of-day report that was closed.
  const Json paper = printServer().requestsTo("POST", "/api/print/closeout").front().json();
  EXPECT_TRUE(paper.at("terminal").is_null()) << paper.dump();
  EXPECT_TRUE(paper.at("staff").is_null()) << paper.dump();
  ASSERT_TRUE(bed.tap("alertOk"));
  ASSERT_TRUE(bed.waitGone("statusAlert"));

  ASSERT_TRUE(bed.tap("closeoutPrint"));
  ASSERT_TRUE(bed.waitFor([&] { return posts(printServer(), "/api/print/closeout") == 2; }));

  // The shift report of the signed-in member.
  ASSERT_TRUE(bed.tap("reportType_0"));
  ASSERT_TRUE(bed.waitFor("closeoutStartButton"));
  ASSERT_TRUE(bed.tap("closeoutStartButton"));
  ASSERT_TRUE(bed.waitFor("ThreeSectionTimePicker"));
  bed.shoot("Window_CloseoutTimePanel");
  const std::size_t before = server().requestsTo("GET", "/api/report/closeout").size();
  bed.tapAt(QPointF(bed.window().width() - 10, bed.window().height() - 10));
  ASSERT_TRUE(bed.waitGone("ThreeSectionTimePicker"));
  ASSERT_TRUE(bed.waitFor([&] { return server().requestsTo("GET", "/api/report/closeout").size() > before; }));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(CloseoutClockRoads, ClockInToAChosenShiftAndGreet) {
  server().store().table("staffShifts") = Json::parse(R"([
    {"id":"s1","start":"2026-03-14T09:00:00.000","end":"2026-03-14T17:00:00.000","staffTypeID":1,"staffID":1,"duration":480},
    {"id":"s2","start":"2026-03-14T18:00:00.000","end":"2026-03-14T23:00:00.000","staffTypeID":1,"staffID":1,"duration":300}])");
  ASSERT_TRUE(bed.open());
  ASSERT_TRUE(bed.tap("homeTile_1"));
  enterPin("1111");
  ASSERT_TRUE(bed.waitFor("ShiftSelectionView"));
  centred("ShiftSelectionView");
  bed.shoot("Window_ShiftSelectionView");
  // "OK" before a mark does nothing; a tap beside the card neither.
  ASSERT_TRUE(bed.tap("shiftSelectionOk"));
  bed.tapAt(QPointF(10, bed.window().height() - 10));
  bed.settle();
  ASSERT_NE(bed.find("ShiftSelectionView"), nullptr);
  ASSERT_TRUE(bed.tap("shift_1"));
  ASSERT_TRUE(bed.tap("shiftSelectionOk"));
  ASSERT_TRUE(bed.waitFor("ClockIOView"));
  centred("ClockIOView");
  EXPECT_TRUE(WindowTestBed::texts(bed.find("ClockIOView")).contains("Welcome, Mia Chen"));
  bed.shoot("Window_ClockIOView");
  ASSERT_EQ(posts(server(), "/v2/staff/shift-in"), 1u);
  EXPECT_EQ(server().requestsTo("POST", "/v2/staff/shift-in")[0].body, R"({"staffID":1,"shiftID":"s2"})");
  ASSERT_TRUE(bed.tap("clockOk"));
  ASSERT_TRUE(bed.waitGone("ClockIOView"));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(CloseoutClockRoads, ClockOutPastTheShiftThroughTheOvertimeRequest) {
  grantManager("approveOT");
  data()["clockInOutSettings"] = Json{{"threshold", 10}, {"printReportAtClockOut", true}};
  server().store().table("staffShifts") = Json::parse(
      R"([{"id":"s1","start":"2026-03-14T09:00:00.000","end":"2026-03-14T17:00:00.000","staffTypeID":1,"staffID":1,"duration":480}])");
  // Clocked in at 09:00; the shell's clock says 18:05.
  server().store().table("attendances") =
      Json::parse(R"([{"id":"a1","shiftId":"s1","staffId":1,"start":"2026-03-14T09:00:00.000","end":null}])");
  ASSERT_TRUE(bed.open());
  bed.shell().loadStore();
  ASSERT_TRUE(bed.tap("homeTile_1"));
  enterPin("1111");
  ASSERT_TRUE(bed.waitFor("OtRequestView"));
  centred("OtRequestView");
  bed.shoot("Window_OtRequestView");
  ASSERT_TRUE(bed.tap("otRequestApprove"));
  ASSERT_TRUE(bed.waitFor("ClockIOView"));
  ASSERT_EQ(posts(server(), "/v2/staff/shift-out"), 1u);
  EXPECT_EQ(Json::parse(server().requestsTo("POST", "/v2/staff/shift-out")[0].body)["clockOutType"], "request overtime");
  EXPECT_TRUE(WindowTestBed::texts(bed.find("ClockIOView")).contains("Goodbye, Mia Chen"));
  ASSERT_TRUE(bed.waitFor([&] { return posts(printServer(), "/api/printv2/attendance") == 1; }));
  ASSERT_TRUE(bed.tap("clockOk"));
  ASSERT_TRUE(bed.waitGone("ClockIOView"));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
