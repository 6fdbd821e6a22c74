// The dine-in page in the real window: a tap on a free table asks the
// passcode and the guest number (on the page's dialog layer) and opens the
// order-taking screen; a tap on a seated table opens the order's preview,
// whose send action sends the lines under the order's lock.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "services/holders/holders.h"
#include "ui/pos/dine_in/dine_in_page_controller.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

class DineInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every role of the sample store may combine orders and adjust tips.
    for (auto& staff : bed.shell().bed.server.store().table("data")["staffs"])
      for (auto& entry : staff["permissionsList"]) {
        entry["staffType"]["combineOrder"] = true;
        entry["staffType"]["tipAdjust"] = true;
        entry["staffType"]["voidOrders"] = true;
      }
    ASSERT_TRUE(bed.open());
    ASSERT_TRUE(bed.shell().nav().push("/dine-in", QVariant::fromValue(DineInArgs{"dinein"})));
    ASSERT_TRUE(bed.waitForPage("DineInPage"));
    ASSERT_TRUE(bed.waitFor("floorTable_1"));
  }
  void enterPin(const char* pin) {
    ASSERT_TRUE(bed.waitFor("PosStaffPasscode"));
    for (const char* c = pin; *c; ++c) ASSERT_TRUE(bed.tap(QString("gateKey_") + *c)) << *c;
    ASSERT_TRUE(bed.tap("gateEnter"));
    bed.advance(300ms);
  }
  std::vector<std::string> paths() {
    std::vector<std::string> out;
    for (const auto& r : bed.shell().bed.server.drivenRequests()) out.push_back(r.method + " " + r.path);
    return out;
  }

  // T1's open order "o-101" made current through its preview, which is then
  // closed: the dine-in page it leaves on top.
  void openT1(DineInPageController*& page) {
    Json order = testing::sampleOrderJson("o-101", "101");
    order["orderStatus"] = "open";
    order["tableName"] = "T1";
    bed.shell().bed.server.store().table("orders")["o-101"] = order;
    ASSERT_TRUE(bed.tap("floorTable_0"));  // T1: one party, one order
    enterPin("1111");
    ASSERT_TRUE(bed.waitFor("previewAction_send"));
    bed.tapAt(QPointF(20, bed.window().height() - 20));
    ASSERT_TRUE(bed.waitGone("OrderPreview"));
    page = bed.shell().nav().top<DineInPageController>();
    ASSERT_NE(page, nullptr);
  }
  // The preview's action on T1 started as its answer would start it; `done`
  // once it ended. Parameters, not captures: the task's frame keeps them.
  static QCoro::Task<> runAction(DineInPageController* page, DineInPageController::DineinAction action, Party party,
                                 bool* done) {
    co_await page->handleOrderPreviewResponse(action, "T1", std::move(party));
    *done = true;
  }

  WindowTestBed bed;
};

TEST_F(DineInWindow, FreeTableAsksGuestsAndOpensTheOrder) {
  ASSERT_NE(bed.shell().nav().top<DineInPageController>(), nullptr);
  ASSERT_TRUE(bed.tap("floorTable_1"));  // T2 has no party
  enterPin("1111");
  ASSERT_TRUE(bed.waitFor("NumberInputPopup"));
  // Not closed by a tap beside it.
  bed.tapAt(QPointF(20, bed.window().height() - 20));
  bed.settle();
  ASSERT_NE(bed.find("NumberInputPopup"), nullptr);
  ASSERT_TRUE(bed.tap("numberKey_3"));
  bed.shoot("Window_DineInGuests");
  ASSERT_TRUE(bed.tap("numberPopupConfirm"));
  ASSERT_TRUE(bed.waitGone("NumberInputPopup"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/taking-order"; }));
}

TEST_F(DineInWindow, SeatedTablePreviewSendsUnderTheLock) {
  Json order = testing::sampleOrderJson("o-101", "101");
  order["orderStatus"] = "open";
  order["tableName"] = "T1";
  bed.shell().bed.server.store().table("orders")["o-101"] = order;
  ASSERT_TRUE(bed.tap("floorTable_0"));  // T1: one party, one order
  enterPin("1111");
  ASSERT_TRUE(bed.waitFor("OrderPreview"));
  ASSERT_TRUE(bed.waitFor("previewAction_send"));
  bed.shoot("Window_DineInPreview");
  bed.shell().bed.server.clearRequests();
  ASSERT_TRUE(bed.tap("previewAction_send"));
  ASSERT_TRUE(bed.waitGone("OrderPreview"));
  ASSERT_TRUE(bed.waitFor([&] { return !paths().empty() && paths().back() == "GET /api/order/unlock"; }));
  const auto trail = paths();
  ASSERT_GE(trail.size(), 3u);
  EXPECT_EQ(trail.front(), "GET /api/order/lock/o-101");
  EXPECT_EQ(trail[1], "POST /v2/details/send/new");
  EXPECT_FALSE(bed.shell().context->holders()->showOrderPreview.value());
}


// The preview's combine dialogs on the page's layer: the orders' combine and
// its table copy reach the server before the unlock; the parties' combine
// closes on the server's yes. (The action is started as the preview's answer
// would start it: its button may lie below a short window's edge.)
TEST_F(DineInWindow, PreviewCombinesOrdersAndPartiesThroughTheirDialogs) {
  bed.shell().bed.server.store().table("orders")["o-102"] = testing::sampleOrderJson("o-102", "102");
  DineInPageController* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(openT1(page));
  Party party;
  party.id = "p-1";
  using A = DineInPageController::DineinAction;

  bed.shell().bed.server.clearRequests();
  bool combined = false;
  auto combine = runAction(page, A::combine, party, &combined);
  ASSERT_TRUE(bed.waitFor("CombineOrderView"));
  ASSERT_TRUE(bed.waitFor("tableDialogRow_0"));
  bed.shoot("Window_CombineOrder");
  ASSERT_TRUE(bed.tap("tableDialogRow_0"));
  ASSERT_TRUE(bed.tap("tableDialogDone"));
  ASSERT_TRUE(bed.waitGone("CombineOrderView"));
  ASSERT_TRUE(bed.waitFor([&] { return combined; }));
  EXPECT_EQ(paths(), (std::vector<std::string>{"GET /api/order/lock/o-101", "GET /v2/party", "POST /v2/order/combine",
                                               "POST /v2/party/table/copy", "GET /api/order/unlock"}));

  bed.shell().bed.server.clearRequests();
  bool joined = false;
  auto combineParty = runAction(page, A::combineParty, party, &joined);
  ASSERT_TRUE(bed.waitFor("CombinePartyView"));
  ASSERT_TRUE(bed.waitFor("tableDialogRow_0"));
  bed.shoot("Window_CombineParty");
  ASSERT_TRUE(bed.tap("tableDialogRow_0"));
  ASSERT_TRUE(bed.tap("tableDialogDone"));
  ASSERT_TRUE(bed.waitGone("CombinePartyView"));
  ASSERT_TRUE(bed.waitFor([&] { return joined; }));
  EXPECT_EQ(paths(), (std::vector<std::string>{"GET /v2/party", "POST /v2/party/combine"}));
}

// The preview's tip on an open order: the tip dialog on the window's layer,
// 10 % of the check typed on its keypad, then the tip under the lock.
TEST_F(DineInWindow, PreviewTipOpensTheTipDialogAndSetsTheTypedTip) {
  DineInPageController* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(openT1(page));
  Party party;
  party.id = "p-1";
  using A = DineInPageController::DineinAction;

  bed.shell().bed.server.clearRequests();
  bool tipped = false;
  auto tip = runAction(page, A::tip, party, &tipped);
  ASSERT_TRUE(bed.waitFor("tipAdjustDialog"));
  EXPECT_EQ(bed.find("tipTabs"), nullptr);  // no card tender
  // Closed only by its own controls.
  bed.tapAt(QPointF(20, bed.window().height() - 20));
  bed.settle();
  ASSERT_NE(bed.find("tipAdjustDialog"), nullptr);
  ASSERT_TRUE(bed.tap("keypadKey_1"));
  ASSERT_TRUE(bed.tap("keypadKey_0"));
  bed.shoot("Window_DineInTipAdjust");
  ASSERT_TRUE(bed.tap("tipConfirm"));
  ASSERT_TRUE(bed.waitGone("tipAdjustDialog"));
  ASSERT_TRUE(bed.waitFor([&] { return tipped; }));
  const auto tips = bed.shell().bed.server.requestsTo("POST", "/api/order/tips");
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(std::stod(tips[0].queryValue("tips").value_or("0")), 5.34);  // 10 % of 53.41, in cents
}

// The preview's void, retried after an earlier try voided the card: the
// confirmation and the reason by taps, the card voided before is done (its
// terminal is not asked again), and the order is voided under its lock.
TEST_F(DineInWindow, PreviewVoidByTapsCountsACardVoidedBeforeAsDone) {
  DineInPageController* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(openT1(page));
  bed.shell().bed.server.store().table("ccTransactions") = Json::array(
      {{{"POSReferenceNumber", "DV-1"}, {"orderID", "o-101"}, {"cardNum", "************1111"},
        {"creditTerminalType", "dejavoo"}, {"terminalIP", "127.0.0.1"}, {"status", "Void"}, {"totalAmount", 12.0},
        {"RefNum", "1"}}});
  Party party;
  party.id = "p-1";
  using A = DineInPageController::DineinAction;

  bed.shell().bed.server.clearRequests();
  bool done = false;
  auto road = runAction(page, A::void_order, party, &done);
  ASSERT_TRUE(bed.waitFor("confirmDialog"));
  ASSERT_TRUE(bed.tap("confirmDialogYes"));
  ASSERT_TRUE(bed.waitFor("DeleteReasonView"));
  ASSERT_TRUE(bed.tap("reasonOk"));
  ASSERT_TRUE(bed.waitGone("DeleteReasonView"));
  ASSERT_TRUE(bed.waitFor([&] { return done; }, 10000));
  const auto trail = paths();
  ASSERT_FALSE(trail.empty());
  EXPECT_EQ(trail.front(), "GET /api/order/lock/o-101");
  EXPECT_TRUE(bed.shell().bed.server.requestsTo("POST", "/v2/creditcard/void").empty());
  EXPECT_EQ(bed.shell().bed.server.requestsTo("POST", "/api/order/void").size(), 1u);
  EXPECT_EQ(bed.shell().bed.server.store().table("orders")["o-101"]["orderStatus"], "void");
  EXPECT_EQ(trail.back(), "GET /api/order/unlock");
}

}  // namespace
}  // namespace kelth
