// The tablet's card payment page, its failure dialogs and the signature page
// in the real window against the sample store: reached from the payment
// page's card choice, a tile, the custom field and pay tapped, the
// insert-card alert, the signature signed on the pad and done tapped, the
// error alert and the change-to-cash dialog answered by their buttons;
// screenshots of the pages and dialogs at the design size and at 1024x768,
// in English and Spanish.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <chrono>

#include "app/window_context.h"
#include "core/detached_task.h"
#include "core/math_utils.h"
#include "core/settings/local_storage.h"
#include "records/catalog/menu_tables.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "records/order/order.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/tablet/credit_card_page.h"
#include "ui/tablet/signature_page.h"
#include "ui/tablet/tablet_shell.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::tablet_card_window_tests {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

// Drives the tablet in a window with taps, typed text and a virtual clock. toMenu sets the
// branch's payment and tip settings and walks from the start page to the menu, toCardPage goes on
// through the payment page to the card page, and testMode chooses between approvals and declines.
// Route waits also wait for the page to stop moving, since a moving page has no settled place to
// tap.
struct TabletCardWindow : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(bed.open()); }
  Navigator& nav() { return bed.tablet()->navigator(); }
  Holders& holders() { return *bed.shell().context->holders(); }

  // The guest's road to the menu, where the stay-or-to-go page placed the
  // order; the branch takes cash and prints unpaid orders by `print`.
  void toMenu(bool print = false, bool realLine = false) {
    // Changes the server's settings before the start page opens, since the start page loads them.
    // The threshold of 1000 is above the order, so the fixed tip amounts apply and not the
    // percentages.
    Json& d = bed.shell().bed.server.store().table("data");
    d["selfOrderSetting"]["acceptCashPmt"] = true;
    d["selfOrderSetting"]["printUnpaidReceiptOnFail"] = print;
    d["tipsSetting"]["paymentAdjustmentType"] = 0;
    d["tipsSetting"]["ccSurchargeFlag"] = 1;
    // Added to the card total as a flat amount: 23.50 + 1.50 = 25.00 before a tip.
    d["tipsSetting"]["ccSurchargeValue"] = 1.5;
    d["tipsSetting"]["tipsThreshold"] = 1000;
    d["tipsSetting"]["tip1Amt"] = 1;
    d["tipsSetting"]["tip2Amt"] = 2;
    d["tipsSetting"]["tip3Amt"] = 3;
    d["tipsSetting"]["tip4Amt"] = 0;
    TabletOrderSetting s = holders().tabletOrderMode.value();
    s.mode = "selfOrder";
    s.acceptCreditCardPayment = true;
    holders().tabletOrderMode.set(s);
    nav().replaceAll("/start-order");
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.waitFor("startButton"));
    ASSERT_TRUE(bed.tap("startButton"));
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/stay-togo" && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.tap("stayTogoTile_stay"));
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
    if (realLine) {
      // One line, so that the server records the charge as paying the order.
      for (const auto& p : bed.shell().context->storeData()->menuTables()->menuBookItems) {
        // The loop stops after the first item. The order keeps the amounts it gets from this line,
        // and the test reads its total instead of assuming one.
        testing::runTask(bed.shell().context->orderServiceProvider()->addItem(p));
        break;
      }
      return;
    }
    // A copy replaces the current order, so an object others may share is not altered in place.
    // These amounts are set on the tablet's side alone and serve the figures on the pages.
    auto order = std::make_shared<Order>(*bed.shell().context->currentOrder()->value());
    order->totalAmount = 23.5;
    order->subtotalAmount = 21.0;
    order->balanceAmount = 23.5;
    order->orderNumber = "A1027";
    bed.shell().context->currentOrder()->set(order);
  }
  // Leaves /payment and /creditcard on top of the page it was called from, so two pops undo it.
  void toCardPage() {
    nav().push("/payment");
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/payment" && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.waitForPage("PaymentPage"));
    ASSERT_TRUE(bed.tap("paymentCard"));
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/creditcard" && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.waitForPage("CreditCardPage"));
  }
  // The setting lives in the store and in a holder; both are set so that they do not disagree.
  void testMode(bool on) {
    bed.shell().bed.storage->store().putBool("creditCardTestMode", on);
    holders().creditCardTestMode.set(on);
  }
  // A stroke across the pad.
  void sign() {
    QQuickItem* pad = bed.find("signaturePad");
    ASSERT_TRUE(pad);
    const QRectF f = WindowTestBed::frameOf(pad);
    // Starts 20% across and 40% down, then zigzags by a tenth of the height. On a pad of 400 by
    // 200 the stroke starts at (80, 80), goes to (100, 100) and (120, 60) and ends at x = 280, so
    // it stays inside the pad at either window size.
    const QPoint a = f.topLeft().toPoint() + QPoint(int(f.width() * 0.2), int(f.height() * 0.4));
    QTest::mousePress(&bed.window(), Qt::LeftButton, {}, a);
    for (int i = 1; i <= 10; ++i)
      QTest::mouseMove(&bed.window(), a + QPoint(int(f.width() * 0.05 * i), (i % 2 ? 1 : -1) * int(f.height() * 0.1)));
    QTest::mouseRelease(&bed.window(), Qt::LeftButton, {}, a + QPoint(int(f.width() * 0.5), 0));
    bed.settle();
  }
  // Until `seen`, moving the virtual clock on: the test mode's answer comes
  // after a wait of the terminal's own.
  bool advanceUntil(const std::function<bool()>& seen) {
    // At most 300 steps of 100 ms, which is 30 seconds of virtual time; the last return checks
    // once more after the final step.
    for (int i = 0; i < 300; ++i) {
      if (seen()) return true;
      bed.advance(100ms);
    }
    return seen();
  }
  void noWarnings() { EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString(); }

  WindowTestBed bed{WindowTestBed::Front::Tablet};
};

TEST_F(TabletCardWindow, ATileThenPayThenTheSignatureSignedAndDone) {
  testMode(true);
  toMenu(false, true);
  const double total = bed.shell().context->currentOrder()->value()->totalAmount;
  ASSERT_GT(total, 0.0);
  // The expected label: order total, the 1.50 surcharge and the tip, rounded and formatted by the
  // app's own helpers. An order of 10.00 with a tip of 2 gives "Total: $13.50".
  const auto line = [&](double tip) {
    return "Total: " + QString::fromStdString(MathUtils::currencyFormat(MathUtils::roundDouble(total + 1.5 + tip)));
  };
  toCardPage();
  EXPECT_EQ(bed.textsOf("creditCardTotal"), line(0));
  // The fourth amount is 0, and its tile is still there.
  ASSERT_TRUE(bed.find("tipTile_3"));
  EXPECT_EQ(bed.textsOf("tipTile_3Amount"), "$0.00");
  // Tiles count from 0, so tipTile_1 carries tip2Amt, 2.00. The last tap, on tipTile_0, leaves a
  // tip of 1.00, which the signature page must show in its total.
  ASSERT_TRUE(bed.tap("tipTile_1"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("creditCardTotal") == line(2); }));
  ASSERT_TRUE(bed.tap("creditCardNoTip"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("creditCardTotal") == line(0); }));
  ASSERT_TRUE(bed.tap("tipTile_0"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("creditCardTotal") == line(1); }));

  ASSERT_TRUE(bed.tap("creditCardPay"));
  bed.advance(300ms);
  ASSERT_TRUE(bed.waitFor("CreditCardPageSwipeAlert"));
  ASSERT_TRUE(advanceUntil([&] { return bed.route() == "/signature"; }));
  ASSERT_TRUE(bed.waitForPage("SignaturePage"));
  EXPECT_FALSE(bed.find("CreditCardPageSwipeAlert"));
  EXPECT_EQ(bed.textsOf("signatureTotal"), line(1));

  // An empty pad: the toast, and the page stays.
  ASSERT_TRUE(bed.tap("signatureDone"));
  bed.advance(500ms);
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().context->dialogs().toastText() == "Please sign first"; }));
  EXPECT_EQ(bed.route(), "/signature");
  sign();
  ASSERT_TRUE(bed.tap("signatureDone"));
  bed.advance(500ms);
  // On failure the message gives the route, the number of posts, the toast and the busy state, to
  // tell a refused post from a page that did not move on.
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/receipt"; }, 10000))
      << bed.route().toStdString() << " posts " << bed.shell().bed.server.requestsTo("POST", "/v2/payment/credit-card").size()
      << " toast " << bed.shell().context->dialogs().toastText().toStdString() << " busy "
      << bed.shell().context->dialogs().busyVisible() << " cash " << (bed.find("Cash") != nullptr);
  // The Done on the empty pad must not have posted anything.
  EXPECT_EQ(bed.shell().bed.server.requestsTo("POST", "/v2/payment/credit-card").size(), 1u);
  noWarnings();
}

TEST_F(TabletCardWindow, DeclinesShowTheErrorAlertTwiceThenTheCashierByItsButtons) {
  testMode(false);  // no terminal set up: every charge is declined
  toMenu();
  toCardPage();
  // Declines add up on one card page: the first two show the error alert and return to the page,
  // the third opens the change-to-cash dialog instead.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(bed.tap("creditCardPay"));
    bed.advance(300ms);
    ASSERT_TRUE(bed.waitFor("CreditCardPageErrorAlert", 10000));
    EXPECT_FALSE(bed.find("CreditCardPageSwipeAlert"));
    EXPECT_TRUE(bed.textsOf("cardErrorOk").startsWith("OK (15 s)"));
    // A tap beside the alert must not close it; its button does.
    bed.tapAt(QPointF(40, 40));
    bed.settle();
    EXPECT_TRUE(bed.find("CreditCardPageErrorAlert"));
    ASSERT_TRUE(bed.tap("cardErrorOk"));
    bed.advance(300ms);
    ASSERT_TRUE(bed.waitGone("CreditCardPageErrorAlert"));
    EXPECT_EQ(bed.route(), "/creditcard");
  }
  ASSERT_TRUE(bed.tap("creditCardPay"));
  bed.advance(300ms);
  ASSERT_TRUE(bed.waitFor("CreditCardPageChange2Cash", 10000));
  EXPECT_EQ(bed.textsOf("change2CashOrderNumber"), "Order #A1027");
  EXPECT_FALSE(bed.find("change2CashPrint"));
  ASSERT_TRUE(bed.tap("change2CashOk"));
  bed.advance(300ms);
  ASSERT_TRUE(bed.waitGone("CreditCardPageChange2Cash"));
  // Depth 1 shows that the card and payment pages are gone, not just covered.
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && nav().depth() == 1 && !bed.pageMoving(); }));
  noWarnings();
}

TEST_F(TabletCardWindow, TheCustomFieldTypedAndCancelBackToThePaymentPage) {
  toMenu();
  toCardPage();
  QQuickItem* field = bed.find("creditCardCustom");
  ASSERT_TRUE(field);
  ASSERT_TRUE(bed.typeInto(WindowTestBed::below(field, "inputTextFieldInput"), "4.5"));
  // 25.00 with the surcharge plus 4.50. The tile below replaces that tip with 1.00, giving 26.00,
  // and empties the field, so a typed tip and a tile do not add up.
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("creditCardTotal") == "Total: $29.50"; }));
  ASSERT_TRUE(bed.tap("tipTile_0"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("creditCardTotal") == "Total: $26.00"; }));
  EXPECT_TRUE(WindowTestBed::below(field, "inputTextFieldInput")->property("text").toString().isEmpty());
  ASSERT_TRUE(bed.tap("creditCardCancel"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/payment" && !bed.pageMoving(); }));
  noWarnings();
}

TEST_F(TabletCardWindow, Screenshots) {
  // Printing is switched on so that the cash dialog has its print button; the declines test checks
  // that it is absent otherwise.
  toMenu(true);
  for (const char* language : {"en_US", "es-MX"}) {
    for (const QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      // Each round starts again from the menu, because the previous one ends on the signature
      // page. The new card page also starts its decline count from zero.
      nav().replaceAll("/menu");
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
      toCardPage();
      ASSERT_TRUE(bed.tap("tipTile_1"));
      bed.settle(200);
      bed.shoot("tablet_CreditCard_" + tag);

      // A decline (no terminal set up): the error alert.
      ASSERT_TRUE(bed.tap("creditCardPay"));
      bed.advance(300ms);
      ASSERT_TRUE(bed.waitFor("CreditCardPageErrorAlert", 10000));
      bed.settle(200);
      bed.shoot("tablet_CreditCardErrorAlert_" + tag);
      ASSERT_TRUE(bed.tap("cardErrorOk"));
      bed.advance(300ms);
      ASSERT_TRUE(bed.waitGone("CreditCardPageErrorAlert"));
      // The second and third declines of this page. The second alert has to be closed before the
      // next pay; the third decline opens the cash dialog.
      for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(bed.tap("creditCardPay"));
        bed.advance(300ms);
        if (i == 0) {
          ASSERT_TRUE(bed.waitFor("cardErrorOk", 10000));
          ASSERT_TRUE(bed.tap("cardErrorOk"));
          bed.advance(300ms);
          ASSERT_TRUE(bed.waitGone("CreditCardPageErrorAlert"));
        }
      }
      ASSERT_TRUE(bed.waitFor("CreditCardPageChange2Cash", 10000));
      ASSERT_TRUE(bed.find("change2CashPrint"));
      bed.settle(200);
      bed.shoot("tablet_CreditCardChange2Cash_" + tag);
      ASSERT_TRUE(bed.tap("change2CashOk"));
      bed.advance(300ms);
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));

      nav().replaceAll("/menu");
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
      // Pushed directly, so the picture needs no approved charge.
      nav().push("/signature", QVariant::fromValue(tablet::signaturePage(*bed.tablet(), 2.0)));
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/signature" && !bed.pageMoving(); }));
      ASSERT_TRUE(bed.waitForPage("SignaturePage"));
      sign();
      bed.settle(200);
      bed.shoot("tablet_Signature_" + tag);
    }
  }
  noWarnings();
}

TEST_F(TabletCardWindow, PercentTilesScreenshots) {
  Json& d = bed.shell().bed.server.store().table("data");
  d["tipsSetting"]["tip1Perc"] = 12.5;
  d["tipsSetting"]["tip2Perc"] = 15;
  d["tipsSetting"]["tip3Perc"] = 18;
  d["tipsSetting"]["tip4Perc"] = 20;
  toMenu();
  // Above the threshold: the percentages of the order.
  d["tipsSetting"]["tipsThreshold"] = 1;
  // toMenu has set the threshold to 1000, so the 1 has to be written after it; the start page then
  // loads the settings again.
  nav().replaceAll("/start-order");
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
  ASSERT_TRUE(bed.waitFor("startButton"));
  nav().replaceAll("/menu");
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  for (const char* language : {"en_US", "zh-Hant"}) {
    for (const QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      toCardPage();
      // 12.5 is shown rounded up, as 13%.
      ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("tipTile_0Percent") == "13%"; }));
      ASSERT_TRUE(bed.tap("tipTile_2"));
      bed.settle(200);
      bed.shoot("tablet_CreditCardPercent_" + tag);
      // Takes off /creditcard and /payment, so the next round starts on the menu.
      nav().pop();
      nav().pop();
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
    }
  }
  noWarnings();
}

}  // namespace
}  // namespace kelth::tablet_card_window_tests
