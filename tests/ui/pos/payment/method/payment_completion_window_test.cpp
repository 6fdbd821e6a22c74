// The payment's end in the real window: a full cash payment opens the
// completed-payment summary on the page's layer and its done button leaves
// the page; a guest's cancel of a card payment on the customer display opens
// the cancel question there; the split strip's tiles and its picker switch
// the check by taps; a paid check of a split hands the order page the next.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "payments/notifier/payment_notifier.h"
#include "records/order/order.h"
#include "records/settings/pos_terminal_setting.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/order/current_order.h"
#include "services/order/order_list_services.h"
#include "services/terminal/pos_terminal_settings.h"
#include "support/recording_window_bus.h"
#include "tests/ui/pos/payment/payment_window_support.h"
#include "ui/pos/payment/payment_page_controller.h"
#include "ui/pos/shell/pos_navigator.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

class PaymentEndWindow : public ::testing::Test {
 protected:
  void openPayment() {
    testing::openPaymentOfOneLine(bed);
    if (HasFatalFailure()) return;
    page = bed.shell().nav().top<PaymentPageController>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(bed.waitFor("tenderButton_1"));
  }
  PaymentNotifier& notifier() { return *bed.shell().context->paymentNotifierProvider(); }
  std::string currentId() { return notifier().value().order->id; }
  WindowTestBed bed;
  PaymentPageController* page = nullptr;
};

TEST_F(PaymentEndWindow, AFullCashPaymentShowsTheSummaryAndDoneLeavesThePage) {
  openPayment();
  ASSERT_TRUE(bed.tap("payCashButton"));
  ASSERT_TRUE(bed.waitFor("completedPaymentView"));
  EXPECT_EQ(notifier().value().order->orderStatus, "paid");
  // A tap beside it does not close it.
  bed.tapAt(QPointF(10, bed.window().height() - 10));
  bed.settle();
  ASSERT_NE(bed.find("completedPaymentView"), nullptr);
  bed.shoot("Window_PaymentCompleted");
  ASSERT_TRUE(bed.waitFor("completedDone"));
  ASSERT_TRUE(bed.tap("completedDone"));
  ASSERT_TRUE(bed.waitGone("completedPaymentView"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() != "/payment"; }));
  EXPECT_FALSE(bed.shell().bed.server.requestsTo("GET", "/api/order/unlock").empty());
}

// The fresh order that opens after a payment, left by back without a line:
// no empty open order stays behind, the paid one is kept.
TEST_F(PaymentEndWindow, TheFreshOrderLeftWithoutALineLeavesNoEmptyOrder) {
  openPayment();
  const std::string paidId = currentId();
  ASSERT_TRUE(bed.tap("payCashButton"));
  ASSERT_TRUE(bed.waitFor("completedDone"));
  ASSERT_TRUE(bed.tap("completedDone"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/taking-order"; }));
  ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));
  const auto fresh = [&] { return bed.shell().context->currentOrder()->value()->id; };
  ASSERT_TRUE(bed.waitFor([&] { return !fresh().empty() && fresh() != paidId; }));
  const std::string freshId = fresh();
  ASSERT_TRUE(bed.waitFor("appBarBack"));
  ASSERT_TRUE(bed.tap("appBarBack"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() != "/taking-order"; }));
  const Json& orders = bed.shell().bed.server.store().table("orders");
  ASSERT_TRUE(bed.waitFor([&] { return orders.at(freshId).value("orderStatus", "") != "open"; }));
  EXPECT_EQ(orders.at(paidId).value("orderStatus", ""), "paid");
  for (const auto& [id, order] : orders.items()) {
    if (order.value("orderStatus", "") != "open") continue;
    std::size_t lines = 0;
    for (const auto& seat : order.value("seatList", Json::array())) lines += seat.value("detailsList", Json::array()).size();
    EXPECT_GT(lines, 0u) << "an empty open order: " << id;
  }
}

// Back as the tender reaches the server, before its reply: the payment still
// ends (summary, unlock, the after-order move) though its page is gone, and
// the order page adds nothing to a paid order.
TEST_F(PaymentEndWindow, APaymentWhosePageWentBeforeItsReplyStillEnds) {
  openPayment();
  const std::string paidId = currentId();
  standin::LocalServer& server = bed.shell().bed.server;
  bool left = false;
  QObject::connect(&server, &standin::LocalServer::requestRecorded, &server, [&] {
    const standin::RecordedRequest& last = server.requests().back();
    if (left || last.method != "POST" || !last.path.ends_with("/cash")) return;
    left = true;
    bed.shell().nav().pop();
  });
  ASSERT_TRUE(bed.tap("payCashButton"));
  ASSERT_TRUE(bed.waitFor([&] { return left; }));
  ASSERT_TRUE(bed.waitFor("completedPaymentView"));
  EXPECT_EQ(bed.shell().bed.server.store().table("orders").at(paidId).value("orderStatus", ""), "paid");
  ASSERT_TRUE(bed.waitFor("completedDone"));
  ASSERT_TRUE(bed.tap("completedDone"));
  ASSERT_TRUE(bed.waitGone("completedPaymentView"));
  ASSERT_TRUE(bed.waitFor([&] { return !server.requestsTo("GET", "/api/order/unlock").empty(); }));
  WindowContext& context = *bed.shell().context;
  const auto held = [&] { return context.currentOrder()->value(); };
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/taking-order" && held() && held()->id != paidId; }));
  ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));

  // Whatever puts the paid check back on the order page, a tap adds nothing to it.
  const auto paid = std::make_shared<Order>(*notifier().value().order);
  ASSERT_EQ(paid->id, paidId);
  context.currentOrder()->set(paid);
  server.clearRequests();
  ASSERT_TRUE(bed.tap("category_Appetizers"));
  ASSERT_TRUE(bed.waitFor("itemTile_Spring Rolls"));
  ASSERT_TRUE(bed.tap("itemTile_Spring Rolls"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("statusAlert").contains("Order has been paid!"); }));
  for (const standin::RecordedRequest& r : server.drivenRequests())
    EXPECT_NE(r.method, "POST") << r.path;
}

TEST_F(PaymentEndWindow, AGuestCancelOnTheDisplayOpensTheCancelQuestionOnThePage) {
  testing::RecordingWindowBus bus;
  WindowContext& context = *bed.shell().context;
  context.displayRelay().setMessageBus(&bus);
  context.displayRelay().setDisplayWindow(2);
  testing::setDisplayCardPayments(context, true);
  openPayment();
  ASSERT_TRUE(bed.tap("tenderButton_3"));
  ASSERT_TRUE(bed.waitFor([&] { return page->method()->displayPayment(); }));
  const auto methods = bus.methods();
  EXPECT_NE(std::find(methods.begin(), methods.end(), "credit_card_payment"), methods.end());
  bus.deliver(2, CustomerFacingDisplayRelay::kCancel);
  ASSERT_TRUE(bed.waitFor("CancelPaymentPopup"));
  bed.tapAt(QPointF(10, bed.window().height() - 10));
  bed.settle();
  ASSERT_NE(bed.find("CancelPaymentPopup"), nullptr);
  bed.shoot("Window_CancelPaymentPopup");
  ASSERT_TRUE(bed.tap("cancelPaymentConfirm"));
  bed.advance(500ms);
  ASSERT_TRUE(bed.waitGone("CancelPaymentPopup"));
  // The guest's cancel leaves the flag: a later paid event still finishes it.
  EXPECT_TRUE(page->method()->displayPayment());
  EXPECT_EQ(bed.route(), "/payment");
}

TEST_F(PaymentEndWindow, TheSplitStripAndItsPickerSwitchTheCheck) {
  openPayment();
  WindowContext& context = *bed.shell().context;
  ASSERT_TRUE(testing::waitFor(context.splitOrderService().evenlySplit(2)));
  testing::waitFor(notifier().reloadOrder());
  ASSERT_TRUE(bed.waitFor("splitTile_1"));
  const std::vector<SimpleOrder> group = *notifier().value().orders;
  ASSERT_EQ(group.size(), 2u);
  // The strip scrolls: the second tile shows only its near edge.
  ASSERT_TRUE(bed.tap(bed.find("splitTile_1"), QPointF(8, 8)));
  ASSERT_TRUE(bed.waitFor([&] { return currentId() == group[1].id; }));

  ASSERT_TRUE(bed.tap("splitViewAll"));
  ASSERT_TRUE(bed.waitFor("ShowSplitOrder"));
  bed.shoot("Window_ShowSplitOrder");
  ASSERT_TRUE(bed.tap("splitPickerClose"));
  ASSERT_TRUE(bed.waitGone("ShowSplitOrder"));
  EXPECT_EQ(currentId(), group[1].id);

  ASSERT_TRUE(bed.tap("splitViewAll"));
  ASSERT_TRUE(bed.waitFor("splitPickerTile_0"));
  bed.settle();
  ASSERT_TRUE(bed.tap("splitPickerTile_0"));
  ASSERT_TRUE(bed.waitGone("ShowSplitOrder"));
  ASSERT_TRUE(bed.waitFor([&] { return currentId() == group[0].id; }));
  bed.shoot("Window_PaymentSplitStrip");
}

TEST_F(PaymentEndWindow, PayingTheFirstOfTwoChecksLeavesTheSecondCurrentOnTheOrderPage) {
  openPayment();
  WindowContext& context = *bed.shell().context;
  ASSERT_TRUE(testing::waitFor(context.splitOrderService().evenlySplit(2)));
  testing::waitFor(notifier().reloadOrder());
  ASSERT_TRUE(bed.waitFor("splitTile_1"));
  const std::vector<SimpleOrder> group = *notifier().value().orders;
  ASSERT_EQ(group.size(), 2u);
  ASSERT_EQ(currentId(), group[0].id);

  ASSERT_TRUE(bed.tap("payCashButton"));
  ASSERT_TRUE(bed.waitFor("completedDone"));
  ASSERT_TRUE(bed.tap("completedDone"));
  ASSERT_TRUE(bed.waitGone("completedPaymentView"));
  ASSERT_TRUE(bed.waitFor([&] { return currentId() == group[1].id; }));
  EXPECT_EQ(bed.route(), "/payment");
  // The order service holds the check being paid, never the paid one.
  EXPECT_EQ(context.currentOrder()->value()->id, group[1].id);

  ASSERT_TRUE(bed.tap("appBarBack"));
  ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));
  const QString second = QString::fromStdString("# " + context.currentOrder()->value()->getOrderNumber());
  ASSERT_TRUE(bed.waitFor([&] { return testing::textProperty(bed, "orderNumber") == second; }));
  const int before = int(bed.findAll("lineRow").size());
  ASSERT_TRUE(bed.tap("category_Appetizers"));
  ASSERT_TRUE(bed.waitFor("itemTile_Spring Rolls"));
  ASSERT_TRUE(bed.tap("itemTile_Spring Rolls"));
  ASSERT_TRUE(bed.waitFor([&] { return int(bed.findAll("lineRow").size()) > before; }));
  EXPECT_EQ(context.currentOrder()->value()->id, group[1].id);
  EXPECT_EQ(testing::textProperty(bed, "orderNumber"), second);
  // The new line is on the open check; the paid one kept what it had.
  const Json& orders = bed.shell().bed.server.store().table("orders");
  const auto lines = [&](const std::string& id) {
    std::size_t n = 0;
    for (const Json& seat : orders.at(id).value("seatList", Json::array())) n += seat.value("detailsList", Json::array()).size();
    return n;
  };
  EXPECT_EQ(orders.at(group[0].id).value("orderStatus", ""), "paid");
  EXPECT_GT(lines(group[1].id), lines(group[0].id));
}

}  // namespace
}  // namespace kelth
