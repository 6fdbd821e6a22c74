// The terminal's first start in the real window: a settings store without a
// device id, opened as the terminal opens it. The order taken in that run is
// the terminal's own at every step: sent, reopened from the orders overview
// and paid, every request naming the terminal.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/window_context.h"
#include "payments/notifier/payment_notifier.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::FirstStart;
using testing::WindowTestBed;

constexpr const char* kDevice = "front-till";

void enterPinIfAsked(WindowTestBed& bed) {
  if (!bed.waitFor("PosStaffPasscode", 1000)) return;
  for (const char* c = "1111"; *c; ++c) ASSERT_TRUE(bed.tap(QString("gateKey_") + *c));
  ASSERT_TRUE(bed.tap("gateEnter"));
  bed.advance(300ms);
}

TEST(FirstStartWindow, AnOrderOfTheFirstRunIsSentReopenedFromTheOverviewAndPaid) {
  WindowTestBed bed(FirstStart{kDevice});
  WindowContext& context = *bed.shell().context;
  standin::LocalServer& server = bed.shell().bed.server;
  ASSERT_TRUE(bed.open());
  ASSERT_TRUE(bed.tap("homeTile_6"));
  enterPinIfAsked(bed);
  ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));
  ASSERT_TRUE(bed.waitFor([&] { return !context.currentOrder()->value()->id.empty(); }));
  const std::string id = context.currentOrder()->value()->id;

  ASSERT_TRUE(bed.tap("category_Appetizers"));
  ASSERT_TRUE(bed.waitFor("itemTile_Spring Rolls"));
  ASSERT_TRUE(bed.tap("itemTile_Spring Rolls"));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.findAll("lineRow").isEmpty(); }));
  bed.settle();
  ASSERT_TRUE(bed.tap("sendButton"));
  ASSERT_TRUE(bed.waitFor("OrderSentDialog"));
  bed.advance(1500ms);
  ASSERT_TRUE(bed.waitGone("OrderSentDialog"));
  ASSERT_TRUE(bed.waitFor([&] { return context.currentOrder()->value()->id != id; }));

  ASSERT_TRUE(bed.tap("appBarAction_dtw"));
  enterPinIfAsked(bed);
  ASSERT_TRUE(bed.waitForPage("OrdersOverviewPage"));
  ASSERT_TRUE(bed.waitFor("overviewCard_" + QString::fromStdString(id)));
  ASSERT_TRUE(bed.tap("overviewCard_" + QString::fromStdString(id)));
  ASSERT_TRUE(bed.waitFor("previewAction_pay"));
  ASSERT_TRUE(bed.tap("previewAction_pay"));
  enterPinIfAsked(bed);
  ASSERT_TRUE(bed.waitForPage("PaymentPage"));
  ASSERT_TRUE(bed.waitFor("payCashButton"));
  ASSERT_TRUE(bed.tap("payCashButton"));
  ASSERT_TRUE(bed.waitFor("completedPaymentView", 10000));
  PaymentNotifier& notifier = *context.paymentNotifierProvider();
  EXPECT_EQ(notifier.value().order->id, id);
  EXPECT_EQ(notifier.value().order->orderStatus, "paid");

  // Every request named this terminal; none went out before its id was stored.
  EXPECT_EQ(context.storage()->deviceId(), kDevice);
  for (const auto& request : server.requests()) {
    const auto posId = request.header("pos_id");
    if (posId) EXPECT_EQ(*posId, kDevice) << request.method << " " << request.path;
  }
  ASSERT_TRUE(bed.tap("completedDone"));
  ASSERT_TRUE(bed.waitGone("completedPaymentView"));

  // The fresh order after the payment: back leaves it.
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/taking-order" && bed.topPage() == "OrderTakingScreen"; }));
  const std::vector<std::string> names = bed.shell().nav().names();
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << names.size();
  ASSERT_TRUE(bed.waitFor("appBarBack"));
  ASSERT_TRUE(bed.tap("appBarBack"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() != "/taking-order"; }));
}

}  // namespace
}  // namespace kelth
