// The online-order page in the real window: the home's route opens the
// queue; the preview's accept asks the minutes, sends the lines and prints;
// both rejects answer their dialogs; the due time is moved; the ready
// list's bulk marking with the void reason. Each dialog in its real layer,
// and the screenshots of the page and the four dialogs.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "standin/routes/party_store.h"
#include "ui/controls/i18n.h"
#include "ui/pos/online_order/online_order_dialogs.h"
#include "ui/pos/online_order/online_order_page.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/screenshot_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using testing::WindowTestBed;

class OnlineOrderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Json& data = server().store().table("data");
    data["onlineOrderSettings"] = {{"autoPrintReceipt", true}};
    ASSERT_TRUE(bed.open());
    bed.shell().signIn("1111");
    // An outside platform's order waits too, for the reason dialog.
    for (Json& row : standin::onlineOrders(server().store()))
      if (row["id"] == "oo-8") row["originStatus"] = "new";
    server().store().table("orders")["oo-8"]["originStatus"] = "new";
  }
  standin::LocalServer& server() { return bed.shell().bed.server; }
  std::string statusOf(const char* id) {
    for (const Json& row : standin::onlineOrders(server().store()))
      if (row["id"] == id) return row["originStatus"];
    return "?";
  }
  void openPage() {
    ASSERT_TRUE(bed.shell().nav().push("/online-order", QVariant::fromValue(OptionalIdArg{})));
    ASSERT_TRUE(bed.waitForPage("OnlineOrderPage"));
    ASSERT_TRUE(bed.waitFor("onlineCard_oo-1"));
  }
  // Opens a card's preview and waits for its buttons.
  void preview(const QString& id, const QString& button) {
    // The last action and its reload over, the sections laid out anew.
    ASSERT_TRUE(bed.waitStill("onlineCardArea_" + id)) << id.toStdString();
    ASSERT_TRUE(bed.tap("onlineCardArea_" + id)) << id.toStdString();
    ASSERT_TRUE(bed.waitFor([&] {
      return bed.shell().bed.server.requestsTo("GET", "/api/order/" + id.toStdString()).size() > 0;
    }));
    ASSERT_TRUE(bed.waitFor("onlinePreview_" + button)) << button.toStdString();
  }

  WindowTestBed bed;
};

TEST_F(OnlineOrderWindow, AcceptRejectRescheduleAndBulkMarkThroughTheirDialogs) {
  openPage();
  bed.shoot("Window_OnlineOrder");

  // Accept: the minutes (the choices shown, the default kept), then the
  // order is in progress, its lines sent and its receipt printed.
  preview("oo-1", "accept");
  bed.shoot("Window_OnlineOrderPreview");
  ASSERT_TRUE(bed.tap("onlinePreview_accept"));
  ASSERT_TRUE(bed.waitFor("OnlineOrderPrepTimeDialog"));
  ASSERT_TRUE(bed.tap("prepTimeMore"));
  ASSERT_TRUE(bed.waitFor("prepTimeChoices"));
  bed.shoot("Window_OnlineOrderPrepTime");
  ASSERT_TRUE(bed.tap("prepTimeConfirm"));
  ASSERT_TRUE(bed.waitGone("OnlineOrderPrepTimeDialog"));
  ASSERT_TRUE(bed.waitFor([&] { return statusOf("oo-1") == "inprogress"; }));
  ASSERT_TRUE(bed.waitGone("OnlineOrderPreview"));
  EXPECT_EQ(server().requestsTo("POST", "/v2/details/send/unsent").size(), 1u);
  // The receipt went to the print dispatch, which counts the print on the order.
  ASSERT_TRUE(bed.waitFor([&] {
    for (const auto& r : server().requestsTo("POST", "/v2/order/print"))
      if (r.json().value("orderID", "") == "oo-1") return true;
    return false;
  }));
  ASSERT_TRUE(bed.waitFor("onlineCard_oo-1"));  // now in the in-progress section

  // The own platform's reject asks the notice.
  preview("oo-2", "reject");
  ASSERT_TRUE(bed.tap("onlinePreview_reject"));
  ASSERT_TRUE(bed.waitFor("noticeDialog"));
  ASSERT_TRUE(bed.tap("noticeSecond"));
  ASSERT_TRUE(bed.waitFor([&] { return statusOf("oo-2") == "rejected"; }));

  // An outside platform's reject asks the reason; a tap beside it keeps it open.
  ASSERT_TRUE(bed.waitGone("OnlineOrderPreview"));
  preview("oo-8", "reject");
  ASSERT_TRUE(bed.tap("onlinePreview_reject"));
  ASSERT_TRUE(bed.waitFor("OnlineOrderRejectDialog"));
  bed.tapAt(QPointF(20, bed.window().height() - 20));
  bed.settle(100);
  ASSERT_NE(bed.find("OnlineOrderRejectDialog"), nullptr);
  ASSERT_TRUE(bed.tap("rejectReason_CAPACITY"));
  bed.shoot("Window_OnlineOrderReject");
  ASSERT_TRUE(bed.tap("rejectConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return statusOf("oo-8") == "rejected"; }));
  const auto rejected = server().requestsTo("PATCH", "/v2/external-order/status/rejected");
  ASSERT_EQ(rejected.size(), 2u);
  EXPECT_EQ(rejected[1].json()["reason"], "CAPACITY");
  EXPECT_EQ(rejected[1].json()["explanation"], "");

  // The scheduled order's due time. The reject's overlay would take the tap.
  ASSERT_TRUE(bed.waitGone("OnlineOrderPreview"));
  ASSERT_TRUE(bed.waitGone("busyOverlay"));
  ASSERT_TRUE(bed.tapUntil("onlineGroup_4", [&] { return bed.find("onlineCard_oo-5"); }));
  preview("oo-5", "action");
  ASSERT_TRUE(bed.tap("onlinePreview_action"));
  ASSERT_TRUE(bed.waitFor("OnlineOrderEditTimeDialog"));
  bed.shoot("Window_OnlineOrderEditTime");
  ASSERT_TRUE(bed.tap("editTimeConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return !server().requestsTo("POST", "/v2/order/due-time").empty(); }));
  ASSERT_TRUE(bed.waitGone("OnlineOrderEditTimeDialog"));
  ASSERT_TRUE(bed.waitGone("busyOverlay"));
  ASSERT_TRUE(bed.waitGone("OnlineOrderPreview"));

  // Bulk marking of the ready list, with the void reason.
  const std::size_t loads = server().requestsTo("GET", "/v2/external-order").size();
  ASSERT_TRUE(bed.tap("onlineGroup_0"));
  ASSERT_TRUE(bed.waitFor([&] { return server().requestsTo("GET", "/v2/external-order").size() > loads; }));
  ASSERT_TRUE(bed.waitStill("onlineQuickMark"));  // the reload redraws the sections
  ASSERT_TRUE(bed.tap("onlineQuickMark"));
  ASSERT_TRUE(bed.waitFor("OnlineOrderQuickMarkDialog"));
  ASSERT_TRUE(bed.tap("quickMarkVoid"));
  bed.shoot("Window_OnlineOrderQuickMark");
  ASSERT_TRUE(bed.tap("quickMarkConfirm"));
  ASSERT_TRUE(bed.waitFor("DeleteReasonView"));
  ASSERT_TRUE(bed.tap("reasonOk"));
  ASSERT_TRUE(bed.waitFor([&] { return statusOf("oo-9") == "completed"; }));
  ASSERT_TRUE(bed.waitFor([&] { return !server().requestsTo("POST", "/api/order/void").empty(); }));
  EXPECT_EQ(server().requestsTo("POST", "/api/order/void")[0].queryValue("order_id"), "oo-4");
  ASSERT_TRUE(bed.waitGone("busyOverlay"));

  ASSERT_TRUE(bed.tap("appBarBack"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() != "/online-order"; }));
}

TEST_F(OnlineOrderWindow, ANotificationsOrderOpensItsPreviewAndTheUnpaidReadyOrderGoesToPayment) {
  ASSERT_TRUE(bed.shell().nav().push("/online-order", QVariant::fromValue(OptionalIdArg{"oo-4"})));
  ASSERT_TRUE(bed.waitForPage("OnlineOrderPage"));
  ASSERT_TRUE(bed.waitFor("onlinePreview_action"));
  ASSERT_TRUE(bed.tap("onlinePreview_action"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/payment"; }));
  ASSERT_TRUE(bed.waitForPage("PaymentPage"));
  EXPECT_EQ(bed.shell().context->currentOrder()->value()->id, "oo-4");
  EXPECT_TRUE(server().requestsTo("GET", "/api/order/unlock").empty());
}

// The page at the design size and at 1024x768, in English and Chinese,
// group 0 with the preview open, and the four dialogs.
TEST(OnlineOrderScreens, PageWithPreviewAndDialogs) {
  testing::ScreenshotBench bench;
  WindowContext& c = bench.context();
  testing::waitFor(c.dataService()->getDataFromPos());
  for (const char* language : {"en_US", "zh-Hans"}) {
    c.i18n().load(language);
    for (QSize size : {QSize(2048, 1536), QSize(1024, 768)}) {
      OnlineOrderPageController page;
      OnlineOrderPageDeps deps;
      deps.env = c.httpEnvironment();
      deps.holder = &c.onlineOrderProvider();
      deps.store = c.storeData();
      deps.translator = c.translations();
      deps.lookup = &c.orderLookup();
      page.open(deps, std::string("oo-1"));
      ASSERT_TRUE(testing::waitUntil([&] { return page.previewOpen(); }));
      const QString suffix = QString("_%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bench.keep(bench.shoot(QUrl("qrc:/Kelth/Pos/online_order/OnlineOrderPage.qml"), size,
                             testing::withController(&page)),
                 "OnlineOrderPage" + suffix);
      Order order;
      order.customerName = "Sam Lee";
      order.customerPhone = "(555) 010-01";
      OnlineOrderPrepTimeController prep(15);
      prep.showChoices();
      OnlineOrderRejectController reject(order);
      OnlineOrderEditTimeController edit(DateTime::nowLocal(), 20, DateTime::nowLocal());
      OnlineOrderQuickMarkController quickMark(false);
      const std::pair<const char*, QObject*> dialogs[] = {{"OnlineOrderPrepTimeDialog", &prep},
                                                           {"OnlineOrderRejectDialog", &reject},
                                                           {"OnlineOrderEditTimeDialog", &edit},
                                                           {"OnlineOrderQuickMarkDialog", &quickMark}};
      for (const auto& [name, controller] : dialogs) {
        bench.keep(bench.shootDialog(QUrl(QString("qrc:/Kelth/Pos/online_order/%1.qml").arg(name)), size,
                                     testing::withController(controller)),
                   name + suffix);
      }
    }
  }
}

}  // namespace
}  // namespace kelth
