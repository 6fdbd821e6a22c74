// The tablet's payment and tracking-number pages in the real window against
// the sample store: an order placed as the menu places it, the pages opened
// by their routes as the cart opens them, the number typed on the keypad by
// taps, the counter road ending on the notice and the start page, the
// notice answered by its button and by its count; screenshots of both pages
// and the notice at the design size and at 1024x768, in English and Spanish.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>

#include "app/window_context.h"
#include "services/holders/holders.h"
#include "services/store/data_service.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "core/detached_task.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "ui/tablet/cash_notice.h"
#include "ui/tablet/tablet_shell.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::tablet_payment_window_tests {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

struct TabletPaymentWindow : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(bed.open()); }
  Navigator& nav() { return bed.tablet()->navigator(); }
  Holders& holders() { return *bed.shell().context->holders(); }

  // The branch takes cash and sends to the kitchen by `direct`; the tablet
  // takes cards by `cards`. Then the guest's road to the menu, where the
  // stay-or-to-go page placed the order.
  void toMenu(bool cards, bool direct = false) {
    Json& d = bed.shell().bed.server.store().table("data");
    d["selfOrderSetting"]["acceptCashPmt"] = true;
    d["selfOrderSetting"]["directSendKitchen"] = direct;
    d["tipsSetting"]["paymentAdjustmentType"] = 0;
    d["tipsSetting"]["ccSurchargeFlag"] = 1;
    d["tipsSetting"]["ccSurchargeValue"] = 1.5;
    TabletOrderSetting s = holders().tabletOrderMode.value();
    s.mode = "selfOrder";
    s.acceptCreditCardPayment = cards;
    holders().tabletOrderMode.set(s);
    nav().replaceAll("/start-order");
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.waitFor("startButton"));
    ASSERT_TRUE(bed.tap("startButton"));
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/stay-togo" && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.tap("stayTogoTile_stay"));
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  }
  void openRoute(const char* route, const char* page) {
    nav().push(route);
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == route && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.waitForPage(page));
  }
  std::size_t holds() { return bed.shell().bed.server.requestsTo("GET", "/api/order/hold").size(); }

  WindowTestBed bed{WindowTestBed::Front::Tablet};
};

TEST_F(TabletPaymentWindow, TheNumberTypedByTapsThenThePaymentPageAndTheCounterByItsButton) {
  toMenu(true);
  openRoute("/tracking-number", "TrackingNumberPage");
  for (const char* key : {"trackingKey_4", "trackingKey_2", "trackingKey_7", "trackingKey_1", "trackingKey_9",
                          "trackingKey_3"})
    ASSERT_TRUE(bed.tap(key));
  ASSERT_TRUE(bed.tap("trackingBackspace"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("trackingNumber") == "4271"; }));
  ASSERT_TRUE(bed.tap("trackingConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/payment" && !bed.pageMoving(); }));
  ASSERT_TRUE(bed.waitForPage("PaymentPage"));
  EXPECT_EQ(bed.shell().context->currentOrder()->value()->trackingNumber, "4271");
  EXPECT_TRUE(bed.textsOf("paymentTotal").startsWith("Total: $"));
  EXPECT_EQ(bed.textsOf("paymentAdjustment"), "Credit Card Surcharge: $1.50");

  const std::size_t before = holds();
  ASSERT_TRUE(bed.tap("paymentCash"));
  bed.advance(300ms);
  ASSERT_TRUE(bed.waitFor("Cash"));
  EXPECT_EQ(holds() - before, 1u);
  EXPECT_TRUE(bed.textsOf("cashOk").startsWith("OK (15 s)"));
  ASSERT_TRUE(bed.tap("cashOk"));
  bed.advance(300ms);
  ASSERT_TRUE(bed.waitGone("Cash"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && nav().depth() == 1 && !bed.pageMoving(); }));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(TabletPaymentWindow, CashOnlyTheTrackingPageSendsToTheCounterAndTheCountEndsTheNotice) {
  toMenu(false, true);
  openRoute("/tracking-number", "TrackingNumberPage");
  ASSERT_TRUE(bed.tap("trackingKey_8"));
  ASSERT_TRUE(bed.tap("trackingConfirm"));
  ASSERT_TRUE(bed.waitFor("Cash"));
  EXPECT_EQ(bed.route(), "/tracking-number");
  for (int s = 0; s < 16; ++s) bed.advance(1s);
  ASSERT_TRUE(bed.waitGone("Cash"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && nav().depth() == 1 && !bed.pageMoving(); }));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(TabletPaymentWindow, CancelAndTheHeaderBackLeaveThePages) {
  toMenu(true);
  openRoute("/payment", "PaymentPage");
  ASSERT_TRUE(bed.tap("paymentCancel"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  openRoute("/tracking-number", "TrackingNumberPage");
  ASSERT_TRUE(bed.tap("simpleHeaderBack"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(TabletPaymentWindow, Screenshots) {
  toMenu(true);
  auto order = std::make_shared<Order>(*bed.shell().context->currentOrder()->value());
  order->totalAmount = 23.5;
  order->orderNumber = "A1027";
  order->trackingNumber = "123";
  bed.shell().context->currentOrder()->set(order);
  for (const char* language : {"en_US", "es-MX"}) {
    for (const QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      openRoute("/tracking-number", "TrackingNumberPage");
      bed.settle(200);
      bed.shoot("tablet_TrackingNumber_" + tag);
      nav().pop();
      openRoute("/payment", "PaymentPage");
      bed.settle(200);
      bed.shoot("tablet_Payment_" + tag);
      {
        // The notice as the counter road opens it, on a scope of its own.
        BodyDialogScope scope(&bed.shell().context->dialogs());
        startDetached(tablet::showCashNotice(bed.tablet(), scope), "notice for the screenshot");
        ASSERT_TRUE(bed.waitFor("Cash"));
        bed.settle(200);
        bed.shoot("tablet_CashNotice_" + tag);
      }
      ASSERT_TRUE(bed.waitGone("Cash"));
      nav().pop();
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
    }
  }
}

}  // namespace
}  // namespace kelth::tablet_payment_window_tests
