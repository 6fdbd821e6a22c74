// The kiosk card payment page, the payment-failed box, the signature page
// and the name dialog in the real window: the front end's root, dialog
// layers and QML against the stand-in local server, driven by taps.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "core/settings/local_storage.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "records/catalog/menu_tables.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "support/wait_for.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/kiosk/kiosk_shell.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::kiosk_card_window_tests {
namespace {

using testing::WindowTestBed;

// Drives the kiosk's card payment pages through one window fixture. SetUp loads a store that
// displays the customer's name, creates a to-go order with a line on it and stops on the menu
// page, where each test begins. The approved road then runs from the card page over the signature
// pad and the name dialog to the receipt; the refused road repeats the failure box until it shows
// the order number. Which road the card takes is set by testMode, called before the card page is
// pushed. The last test walks the pages again only to take pictures.
struct KioskCardWindow : ::testing::Test {
  void SetUp() override {
    // The flag is written to the server's table before loadStore, because the front end works from
    // what that call loads.
    Json& data = bed.shell().bed.server.store().table("data");
    data["selfOrderSetting"]["displayCustomerName"] = true;
    bed.shell().loadStore();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on an open
    // window, an order and the menu page.
    ASSERT_TRUE(bed.open());
    CreateOrderRequest r;
    r.orderType = "to go";
    const auto order = testing::runTask(bed.shell().context->orderServiceProvider()->createOrder(r));
    ASSERT_TRUE(order);
    orderNumber = QString::fromStdString(order->orderNumber);
    // One line, so that the charge has an amount to record.
    for (const auto& p : bed.shell().context->storeData()->menuTables()->menuBookItems) {
      // The break after the first pass leaves exactly one line on the order, whatever the catalog
      // holds; an empty menu book would leave none.
      testing::runTask(bed.shell().context->orderServiceProvider()->addItem(p));
      break;
    }
    ASSERT_TRUE(nav().push("/menu"));
    ASSERT_TRUE(bed.waitForPage("MenuPage"));
  }
  Navigator& nav() { return bed.kiosk()->navigator(); }
  // Sets the stored flag and the live holder together, so that a reader of either one sees the
  // same mode.
  void testMode(bool on) {
    bed.shell().bed.storage->store().putBool("creditCardTestMode", on);
    bed.shell().context->holders()->creditCardTestMode.set(on);
  }
  // A stroke across the pad.
  void sign() {
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on and fails
    // at its next wait.
    QQuickItem* pad = bed.find("signaturePad");
    ASSERT_TRUE(pad);
    const QRectF f = WindowTestBed::frameOf(pad);
    // The stroke starts 20% in from the left and 40% down: on a pad of 500 by 200 that is 100
    // right and 80 below its corner.
    const QPoint a = f.topLeft().toPoint() + QPoint(int(f.width() * 0.2), int(f.height() * 0.4));
    QTest::mousePress(&bed.window(), Qt::LeftButton, {}, a);
    // Ten moves of 5% of the width each, swinging 10% of the height down on odd steps and up on
    // even ones. The stroke therefore ends at 70% of the width and stays between 30% and 50% of
    // the height, inside the pad at any size.
    for (int i = 1; i <= 10; ++i)
      QTest::mouseMove(&bed.window(), a + QPoint(int(f.width() * 0.05 * i), (i % 2 ? 1 : -1) * int(f.height() * 0.1)));
    QTest::mouseRelease(&bed.window(), Qt::LeftButton, {}, a + QPoint(int(f.width() * 0.5), 0));
    bed.settle();
  }
  void tapKey(const QString& label) { ASSERT_TRUE(bed.tapVirtualKey(label)) << label.toStdString(); }

  WindowTestBed bed{WindowTestBed::Front::Kiosk};
  QString orderNumber;
};

TEST_F(KioskCardWindow, AnApprovedCardIsSignedNamedAndRecorded) {
  testMode(true);
  ASSERT_TRUE(nav().push("/creditcard"));
  ASSERT_TRUE(bed.waitForPage("CreditCardPage"));
  EXPECT_TRUE(bed.find("cardTestMode"));
  EXPECT_TRUE(bed.find("cardProgress"));
  EXPECT_FALSE(bed.find("cardTryAgain"));
  // Nothing is tapped in between: with the test mode on, the card page moves on to the signature
  // by itself.
  ASSERT_TRUE(bed.waitForPage("SignaturePage", 10000));

  // An empty pad: the toast, and confirm again.
  ASSERT_TRUE(bed.tap("signatureConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("signatureConfirm"); }));
  EXPECT_TRUE(bed.shell().context->dialogs().toastText() == "Please sign first");
  sign();
  ASSERT_TRUE(bed.tap("signatureConfirm"));
  ASSERT_TRUE(bed.waitFor("SignaturePageInputNameDialog"));
  EXPECT_TRUE(bed.find("dialogKeyboard"));
  EXPECT_TRUE(bed.find("signatureProgress"));
  // Confirming with no name typed must bring up the error and keep the dialog open.
  ASSERT_TRUE(bed.tap("nameConfirm"));
  ASSERT_TRUE(bed.waitFor("nameError"));
  // The point is near the window's corner, beside the dialog; a tap there must not dismiss it, or
  // the guest could skip the name.
  bed.tapAt(QPointF(40, 40));
  bed.settle();
  EXPECT_TRUE(bed.find("SignaturePageInputNameDialog"));
  tapKey("a");
  ASSERT_TRUE(bed.tap("nameConfirm"));
  ASSERT_TRUE(bed.waitGone("SignaturePageInputNameDialog"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/receipt"; }, 10000)) << bed.route().toStdString();
  // Confirm was tapped twice on the pad and twice in the dialog, yet the payment may be recorded
  // only once.
  EXPECT_EQ(bed.shell().bed.server.requestsTo("POST", "/v2/payment/credit-card").size(), 1u);
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(KioskCardWindow, ThreeRefusalsSendTheGuestToTheCashier) {
  testMode(false);
  ASSERT_TRUE(nav().push("/creditcard"));
  ASSERT_TRUE(bed.waitForPage("CreditCardPage"));
  EXPECT_FALSE(bed.find("cardTestMode"));
  // The first two refusals show the box without an order number and lead back to a page that
  // offers another try.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(bed.waitFor("PaymentFailedDialog", 20000));
    EXPECT_FALSE(bed.find("paymentFailedNumber"));
    bed.tapAt(QPointF(40, 40));
    bed.settle();
    EXPECT_TRUE(bed.find("PaymentFailedDialog"));
    ASSERT_TRUE(bed.tap("paymentFailed_ok"));
    ASSERT_TRUE(bed.waitGone("PaymentFailedDialog"));
    ASSERT_TRUE(bed.waitFor("cardTryAgain"));
    ASSERT_TRUE(bed.tap("cardTryAgain"));
  }
  // Waits for the number and not just for the box, since only the third refusal's box carries it.
  ASSERT_TRUE(bed.waitFor("paymentFailedNumber", 20000));
  EXPECT_EQ(bed.find("paymentFailedNumber")->property("text").toString(), "# " + orderNumber);
  EXPECT_TRUE(WindowTestBed::texts(bed.find("PaymentFailedDialog")).contains("Please proceed to the cashier to pay"));
  // Three attempts were made, but the order may be put on hold once only.
  EXPECT_EQ(bed.shell().bed.server.requestsTo("GET", "/api/order/hold").size(), 1u);
  ASSERT_TRUE(bed.tap("paymentFailed_ok"));
  // The route alone could change while pages still slide, so the wait also asks for a single page
  // on the stack and no movement.
  ASSERT_TRUE(bed.waitFor([&] { return nav().depth() == 1 && bed.route() != "/creditcard" && !bed.pageMoving(); }));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(KioskCardWindow, Screenshots) {
  testMode(false);
  // Two languages by two sizes give four rounds of five pictures; the tag keeps their names apart,
  // for example "en_US_1024x768".
  for (const char* language : {"en_US", "es-MX"}) {
    for (const QSize size : {Scale::kKioskSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      // A round ends on the start page, so the next one first puts the menu back as the only page.
      nav().replaceAll("/menu");
      ASSERT_TRUE(bed.waitForPage("MenuPage")) << bed.route().toStdString() << " " << bed.topPage().toStdString();
      ASSERT_TRUE(nav().push("/creditcard"));
      ASSERT_TRUE(bed.waitForPage("CreditCardPage"));
      ASSERT_TRUE(bed.waitFor("PaymentFailedDialog", 20000));
      bed.settle(200);
      bed.shoot("kiosk_CardWarning_" + tag);
      ASSERT_TRUE(bed.tap("paymentFailed_ok"));
      ASSERT_TRUE(bed.waitGone("PaymentFailedDialog"));
      bed.settle(200);
      bed.shoot("kiosk_CreditCardPage_" + tag);
      // The card is refused in this mode, so the card page never leads here and the signature page
      // is pushed by hand.
      ASSERT_TRUE(nav().push("/signature"));
      ASSERT_TRUE(bed.waitForPage("SignaturePage"));
      sign();
      bed.settle(200);
      bed.shoot("kiosk_SignaturePage_" + tag);
      ASSERT_TRUE(bed.tap("signatureConfirm"));
      ASSERT_TRUE(bed.waitFor("SignaturePageInputNameDialog"));
      bed.settle(200);
      bed.shoot("kiosk_SignatureNameDialog_" + tag);
      tapKey("a");
      ASSERT_TRUE(bed.tap("nameConfirm"));
      ASSERT_TRUE(bed.waitGone("SignaturePageInputNameDialog"));
      // No approved card stands behind this signature, so confirming the name ends in the failure
      // box, which is the last picture of the round.
      ASSERT_TRUE(bed.waitFor("PaymentFailedDialog", 10000));
      bed.settle(200);
      bed.shoot("kiosk_SignatureFailed_" + tag);
      ASSERT_TRUE(bed.tap("paymentFailed_ok"));
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
    }
  }
  bed.shell().context->i18n().load("en_US");
}

}  // namespace
}  // namespace kelth::kiosk_card_window_tests
