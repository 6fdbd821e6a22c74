// The table-side tablet in the real window: Main.qml in the stored mode
// "tablet_order" loads LandscapeKiosk under the window's AlertHost; the idle
// question and the closed-order notice open on the window's one dialog host
// and are answered by taps; the screenshots of both at the design size and
// at 1024x768, in English and Spanish.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/order/order_service.h"
#include "support/wait_for.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/tablet/tablet_idle.h"
#include "ui/tablet/tablet_shell.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::tablet_window_tests {
namespace {

using testing::WindowTestBed;
using tablet::TabletIdle;

struct TabletWindow : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(bed.open()); }
  Navigator& nav() { return bed.tablet()->navigator(); }
  // An order of the guest's that the server then reports as paid.
  std::string paidOrder() {
    CreateOrderRequest r;
    r.orderType = "to go";
    const auto order = testing::runTask(bed.shell().context->orderServiceProvider()->createOrder(r));
    EXPECT_TRUE(order);
    for (Json& o : bed.shell().bed.server.store().table("orders")) {
      if (o.value("id", "") == order->id) o["orderStatus"] = "paid";
    }
    return order->id;
  }

  WindowTestBed bed{WindowTestBed::Front::Tablet};
};

TEST_F(TabletWindow, OpensOnTheStartPageUnderTheRoot) {
  EXPECT_TRUE(bed.find("LandscapeKiosk"));
  EXPECT_TRUE(bed.find("alertHost"));
  EXPECT_EQ(bed.topPage(), "PlaceholderPage");
  EXPECT_EQ(bed.tablet()->currentRoute(), "/start-order");
}

TEST_F(TabletWindow, ATouchArmsTheIdleTimerAndTheQuestionAnswersYesByATap) {
  EXPECT_FALSE(bed.tablet()->idle().timerRunning());
  nav().push("/menu");
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  bed.tapAt(QPointF(100, 100));
  EXPECT_TRUE(bed.tablet()->idle().timerRunning());
  bed.advance(TabletIdle::kIdle);
  ASSERT_TRUE(bed.waitFor("IdleQuestion"));
  ASSERT_TRUE(bed.tap("idleQuestionYes"));
  ASSERT_TRUE(bed.waitGone("IdleQuestion"));
  EXPECT_TRUE(bed.tablet()->idle().timerRunning());
  EXPECT_EQ(bed.route(), "/menu");
}

TEST_F(TabletWindow, TheClosedOrderNoticeCountsAndItsButtonGoesHome) {
  paidOrder();
  nav().push("/menu");
  bed.tablet()->showClosedOrder();
  ASSERT_TRUE(bed.waitFor("ClosedOrderNotice"));
  EXPECT_EQ(bed.textsOf("closedOrderOkLabel"), "OK (5s)");
  bed.advance(std::chrono::seconds(2));
  EXPECT_EQ(bed.textsOf("closedOrderOkLabel"), "OK (3s)");
  ASSERT_TRUE(bed.tap("closedOrderOk"));
  ASSERT_TRUE(bed.waitGone("ClosedOrderNotice"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
}

TEST_F(TabletWindow, Screenshots) {
  for (const char* language : {"en_US", "es-MX"}) {
    for (const QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      nav().replaceAll("/menu");
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
      bed.tablet()->idle().showIdle();
      ASSERT_TRUE(bed.waitFor("IdleQuestion"));
      bed.settle(100);
      bed.shoot("tablet_IdleQuestion_" + tag);
      paidOrder();
      bed.tablet()->showClosedOrder();
      ASSERT_TRUE(bed.waitFor("ClosedOrderNotice"));
      bed.settle(100);
      bed.shoot("tablet_ClosedOrderNotice_" + tag);
      ASSERT_TRUE(bed.tap("closedOrderOk"));
      ASSERT_TRUE(bed.waitGone("ClosedOrderNotice"));
      ASSERT_TRUE(bed.tap("idleQuestionYes"));
      ASSERT_TRUE(bed.waitGone("IdleQuestion"));
      // The notice's button sent the tablet home; Home's own step to the start
      // page must be over before the next round replaces the stack.
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
    }
  }
}

}  // namespace
}  // namespace kelth::tablet_window_tests
