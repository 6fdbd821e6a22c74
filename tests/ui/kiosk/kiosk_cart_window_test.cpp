// The kiosk cart, the payment choice and the QR-code page in the real window
// against the stand-in's sample store and the cloud stand-in: a guest
// changes the cart, comments a line, applies a code, checks out and pays at
// the counter, with each dialog answered through its layer; and the
// screenshots of the new screens and dialogs.

#include <gtest/gtest.h>

#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "core/settings/local_storage.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/order_service.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "standin/cloud_standin.h"
#include "standin/standin_reply.h"
#include "support/wait_for.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/kiosk/kiosk_shell.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::kiosk_cart_window_tests {
namespace {

using std::chrono::milliseconds;
using testing::WindowTestBed;

struct KioskCartWindow : ::testing::Test {
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    cloud.seedSample();
    qputenv("KELTH_ONLINE_ORDER_BASE_URL", cloud.baseUrl().toUtf8());
    Json& data = bed.shell().bed.server.store().table("data");
    data["selfOrderSetting"]["acceptCashPmt"] = true;
    data["selfOrderSetting"]["acceptCitconPmt"] = true;
    // The surcharge value 1.5 comes back on the payment page as "Credit Card Surcharge: $1.50".
    data["tipsSetting"] = {{"paymentAdjustmentType", 0}, {"ccSurchargeFlag", 1}, {"ccSurchargeValue", 1.5}};
    bed.shell().bed.storage->store().putString("companyId", "c-1001");
    bed.shell().loadStore();
    ASSERT_TRUE(bed.open());
    // The order is created through the service instead of the start pages, so each test begins at
    // the menu with a "to go" order already open.
    CreateOrderRequest r;
    r.orderType = "to go";
    testing::runTask(bed.shell().context->orderServiceProvider()->createOrder(r));
    ASSERT_TRUE(nav().push("/menu"));
    ASSERT_TRUE(bed.waitForPage("MenuPage"));
  }
  // The variable belongs to the whole process and would otherwise carry over into tests that run
  // later in it.
  void TearDown() override { qunsetenv("KELTH_ONLINE_ORDER_BASE_URL"); }
  Navigator& nav() { return bed.kiosk()->navigator(); }
  // A missing item reads as an empty string, so a wait can poll the text before the item exists.
  // An empty result therefore does not prove that the item is there.
  QString text(const char* name) {
    const QQuickItem* item = bed.find(name);
    return item ? item->property("text").toString() : QString();
  }
  QStringList texts(const char* prefix) {
    QStringList out;
    for (const QQuickItem* item : bed.findAll(prefix)) out << item->property("text").toString();
    return out;
  }
  // Counts since the server started, not since the last step, so an expected number includes the
  // earlier requests of the same test.
  std::size_t requests(const char* method, const char* path) {
    return bed.shell().bed.server.requestsTo(method, path).size();
  }
  // Two lines from the menu, then the cart with its bottom panel.
  void openCart() {
    ASSERT_TRUE(bed.tap("kioskItem_0"));
    // The first badge shows that the first item has reached the cart; only then is the second one
    // tapped.
    ASSERT_TRUE(bed.waitFor([&] { return bed.find("kioskItemBadge"); }));
    ASSERT_TRUE(bed.tap("kioskItem_1"));
    ASSERT_TRUE(bed.waitFor([&] { return bed.findAll("kioskItemBadge").size() == 2; }));
    ASSERT_TRUE(bed.tap("kioskFooterViewOrder"));
    ASSERT_TRUE(bed.waitForPage("ViewOrderPage"));
    ASSERT_TRUE(bed.waitFor("ViewOrderPageBottomPart"));
  }
  void tapKey(const QString& label) { ASSERT_TRUE(bed.tapVirtualKey(label)) << label.toStdString(); }

  standin::CloudStandin cloud;
  WindowTestBed bed{WindowTestBed::Front::Kiosk};
};

TEST_F(KioskCartWindow, AGuestChangesTheCartAndPaysAtTheCounter) {
  openCart();
  // The underscore matters: "cartLine_" matches the lines themselves, but not cartLinePlus,
  // cartLineMinus and the other parts of a line.
  EXPECT_EQ(bed.findAll("cartLine_").size(), 2);
  EXPECT_TRUE(bed.find("ViewOrderPagePromotionInput"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("ViewOrderPageBottomPart")).contains("Total items: 2"));
  // Both lines start at quantity 1, where minus is inactive; a line is removed with its delete
  // button instead.
  for (const QQuickItem* minus : bed.findAll("cartLineMinus")) EXPECT_FALSE(minus->property("active").toBool());

  // Plus on the first line.
  ASSERT_TRUE(bed.tap(bed.findAll("cartLinePlus").first()));
  // The quantities go from 1 and 1 to 2 and 1, so a "2" can come only from the line just tapped.
  ASSERT_TRUE(bed.waitFor([&] { return texts("cartLineQuantity").contains("2"); }));
  EXPECT_TRUE(bed.findAll("cartLineMinus").first()->property("active").toBool());

  // The comment, typed on the dialog's keyboard; a tap beside it does not close it.
  ASSERT_TRUE(bed.tap(bed.findAll("cartLineComment").first()));
  ASSERT_TRUE(bed.waitFor("ViewOrderPageDetailCommentDialog"));
  EXPECT_TRUE(bed.find("dialogKeyboard"));
  tapKey("n");
  tapKey("o");
  ASSERT_TRUE(bed.waitFor([&] { return text("commentField") == "no"; }));
  bed.tapAt(QPointF(540, 300));
  // That nothing happens cannot be waited for, so settle() gives a dialog that would close the
  // time to do so before the check.
  bed.settle();
  EXPECT_TRUE(bed.find("ViewOrderPageDetailCommentDialog"));
  ASSERT_TRUE(bed.tap("commentConfirm"));
  ASSERT_TRUE(bed.waitGone("ViewOrderPageDetailCommentDialog"));
  // Confirming sends the note to the server, and the line in the cart shows it as well; the two
  // are awaited one after the other.
  ASSERT_TRUE(bed.waitFor([&] { return requests("PATCH", "/v2/order/update/notes") == 1; }));
  ASSERT_TRUE(bed.waitFor([&] { return texts("cartLineNote").contains("no"); }));

  // Delete the second line: a tap beside the question is a no, then yes.
  ASSERT_TRUE(bed.tap(bed.findAll("cartLineDelete").last()));
  ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("KioskConfirmDialog")).contains("Remove this item from your order?"));
  bed.tapAt(QPointF(60, 1800));
  ASSERT_TRUE(bed.waitGone("KioskConfirmDialog"));
  // Checked before the second attempt, because the "yes" below is meant to delete the line.
  EXPECT_EQ(requests("DELETE", "/api/details"), 0u);
  ASSERT_TRUE(bed.tap(bed.findAll("cartLineDelete").last()));
  ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
  ASSERT_TRUE(bed.tap("kioskConfirmYes"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.findAll("cartLine_").size() == 1; }));

  // The promotion code on the kiosk's keyboard.
  ASSERT_TRUE(bed.tap("promoCodeField"));
  ASSERT_TRUE(bed.waitFor("cartKeyboard"));
  bed.type("SAVE5");
  ASSERT_TRUE(bed.waitFor([&] { return text("promoCodeField") == "SAVE5"; }));
  // One button does both jobs: it applies the typed code, then reads "Remove", and the next tap
  // takes the code off again.
  ASSERT_TRUE(bed.tap("promoAction"));
  ASSERT_TRUE(bed.waitFor([&] { return text("promoMessage") == "Promotion code applied"; }));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("promoAction")).contains("Remove"));
  ASSERT_TRUE(bed.tap("promoAction"));
  // Removal clears the message and the field together; the DELETE request is counted only after
  // both are empty.
  ASSERT_TRUE(bed.waitFor([&] { return text("promoMessage").isEmpty() && text("promoCodeField").isEmpty(); }));
  EXPECT_EQ(requests("DELETE", "/v2/promotion"), 1u);
  // The field gave the focus away: the keyboard closes 300 ms later.
  bed.find("promoCodeField")->setFocus(false);
  bed.advance(milliseconds(300));
  ASSERT_TRUE(bed.waitGone("cartKeyboard"));

  // Check-out to the payment choice; the tiles once the surcharge is there.
  ASSERT_TRUE(bed.tap("cartCheckOut"));
  // Every check-out tap in this file is followed by this 200 ms step before the payment page is
  // awaited.
  bed.advance(milliseconds(200));
  ASSERT_TRUE(bed.waitForPage("PaymentPage"));
  // This has to be checked before time moves on: the page is already up but has no tiles, and they
  // are awaited only after the next 10 ms.
  EXPECT_FALSE(bed.find("paymentCardTile"));
  bed.advance(milliseconds(10));
  ASSERT_TRUE(bed.waitFor("paymentCardTile"));
  // No QR payment completes here: its tile is not offered.
  const QQuickItem* qrTile = bed.find("paymentQrTile");
  // A missing tile and a hidden one both count as not offered, even though SetUp turns
  // acceptCitconPmt on.
  EXPECT_TRUE(!qrTile || !qrTile->isVisible());
  EXPECT_TRUE(text("paymentAdjustment").startsWith("Credit Card Surcharge: $1.50"));

  // The card tile leads to the tip page; back.
  ASSERT_TRUE(bed.tap("paymentCardTile"));
  // The route alone is not enough: the page must also have stopped moving before back() is called.
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/tip-input" && !bed.pageMoving(); }));
  nav().back();
  ASSERT_TRUE(bed.waitForPage("PaymentPage"));

  // The counter refuses the hold: the receipt, the number, and "ok" to the start.
  bed.shell().bed.server.replyWith("GET", "/api/order/hold", standin::StandinReply::text("down", 500));
  ASSERT_TRUE(bed.tap("paymentCashTile"));
  ASSERT_TRUE(bed.waitFor("CashPaymentFailedDialog"));
  // This local list hides the fixture's texts() for the rest of the test.
  const QStringList texts = WindowTestBed::texts(bed.find("CashPaymentFailedDialog"));
  EXPECT_TRUE(texts.contains("Payment failed"));
  bool number = false;
  // Only the "# " prefix is checked, so the test does not depend on which number the order was
  // given.
  for (const QString& t : texts) number |= t.startsWith("# ");
  EXPECT_TRUE(number);
  // The same point closed the confirm dialog above; this dialog must stay until its own button is
  // tapped.
  bed.tapAt(QPointF(60, 1800));
  bed.settle();
  EXPECT_TRUE(bed.find("CashPaymentFailedDialog"));
  ASSERT_TRUE(bed.tap("cashFailedOk"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
  // A depth of 1 means the cart and payment pages have left the stack, so back cannot return the
  // next guest to this order.
  EXPECT_EQ(nav().depth(), 1);
  EXPECT_TRUE(bed.warnings().isEmpty());
}

TEST_F(KioskCartWindow, ACounterPaymentThatGoesThroughOpensItsCompletion) {
  openCart();
  ASSERT_TRUE(bed.tap("cartCheckOut"));
  bed.advance(milliseconds(200));
  ASSERT_TRUE(bed.waitForPage("PaymentPage"));
  bed.advance(milliseconds(10));
  ASSERT_TRUE(bed.waitFor("paymentCashTile"));
  ASSERT_TRUE(bed.tap("paymentCashTile"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/cash-complete" && !bed.pageMoving(); }));
  // Exactly one hold: the count would also show a tap that sent the request twice.
  EXPECT_EQ(requests("GET", "/api/order/hold"), 1u);
  ASSERT_TRUE(bed.waitForPage("CashOrderCompletePage"));
  ASSERT_TRUE(bed.tap("cashCompleteDone"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
}

// The payment page's heading is its own question: the new-order row above it
// is a framed button whose label is smaller than that heading.
TEST_F(KioskCartWindow, ThePaymentPagesHeadingIsItsOwnAndNewOrderIsAButton) {
  openCart();
  ASSERT_TRUE(bed.tap("cartCheckOut"));
  bed.advance(milliseconds(200));
  ASSERT_TRUE(bed.waitForPage("PaymentPage"));
  const QQuickItem* heading = bed.find("paymentWouldLike");
  const QQuickItem* label = bed.find("newOrderLabel");
  const QQuickItem* button = bed.find("newOrderButton");
  ASSERT_TRUE(heading && label && button);
  // QFont::pixelSize() returns -1 for a font sized in points, so the comparison relies on both
  // texts being sized in pixels.
  const auto size = [](const QQuickItem* item) { return item->property("font").value<QFont>().pixelSize(); };
  EXPECT_GT(size(heading), size(label));
  EXPECT_EQ(heading->property("text").toString(), "How would you like to pay?");
  // The border is a grouped property, an object of its own, so its width is read in a second step.
  // A width above 0 is what makes the frame visible.
  EXPECT_GT(button->property("border").value<QObject*>()->property("width").toReal(), 0);
  EXPECT_GE(button->height(), 44);
  ASSERT_TRUE(bed.tap("newOrderButton"));
  // The tap only opens the question; the order is not dropped at once.
  ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
}

TEST_F(KioskCartWindow, TheQrPageHoldsTheScanInputAndItsHelpClosesBeside) {
  // The route is pushed directly because the payment page does not offer the QR tile. openCart()
  // is not called, so the order has no lines and the total is $0.00.
  ASSERT_TRUE(nav().push("/qrcodePay"));
  ASSERT_TRUE(bed.waitForPage("QRCodePaymentPage"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("TopTotalView")).contains("Total $0.00"));
  // A scanner types into the off-stage input; nothing is read or sent.
  const std::size_t before = bed.shell().bed.server.drivenRequests().size();
  bed.type("QR123");
  // No field was tapped first, so the typed text arrives only if the page gives the scan input the
  // focus by itself.
  QQuickItem* scan = bed.window().activeFocusItem();
  ASSERT_TRUE(scan);
  EXPECT_EQ(scan->objectName(), "qrScanInput");
  EXPECT_EQ(scan->property("text").toString(), "QR123");
  EXPECT_EQ(bed.shell().bed.server.drivenRequests().size(), before);

  ASSERT_TRUE(bed.tap("qrHelp"));
  ASSERT_TRUE(bed.waitFor("QRCodePaymentHelp"));
  bed.tapAt(QPointF(60, 1850));
  ASSERT_TRUE(bed.waitGone("QRCodePaymentHelp"));
  // The tap beside the help closes the help alone; the page under it stays.
  EXPECT_EQ(bed.route(), "/qrcodePay");
  ASSERT_TRUE(bed.tap("qrBack"));
  ASSERT_TRUE(bed.waitForPage("MenuPage"));
  EXPECT_TRUE(bed.warnings().isEmpty());
}

// Two languages in two sizes make four passes of four pictures each, plus one at the end, 17 in
// all. Nothing is compared with a stored picture; the checks only make sure that each screen was
// reached before it is shot.
TEST_F(KioskCartWindow, Screenshots) {
  openCart();
  for (const char* language : {"en_US", "zh-Hant"}) {
    for (const QSize size : {Scale::kKioskSize, QSize(1024, 768)}) {
      // Gives, for example, "en_US_1024x768", which keeps the file names of the passes apart.
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      // The language code is held apart from the loaded translations, so both are switched: 1 goes
      // with en_US and 2 with zh-Hant.
      bed.shell().context->holders()->languageCode.setLanguageCode(QString(language) == "en_US" ? 1 : 2);
      bed.window().resize(size);
      // Drops the pages the previous pass left on the stack. The order is kept, so every pass
      // shows the same two lines.
      nav().replaceAll("/menu");
      ASSERT_TRUE(bed.waitForPage("MenuPage"));
      ASSERT_TRUE(nav().push("/vieworder"));
      ASSERT_TRUE(bed.waitForPage("ViewOrderPage"));
      ASSERT_TRUE(bed.waitFor("ViewOrderPagePromotionInput"));
      ASSERT_TRUE(bed.tap("promoCodeField"));
      ASSERT_TRUE(bed.waitFor("cartKeyboard"));
      bed.settle(200);
      bed.shoot("kiosk_ViewOrderPage_" + tag);
      // A second tap on the same field closes the keyboard again, which clears the page for the
      // comment dialog.
      ASSERT_TRUE(bed.tap("promoCodeField"));
      ASSERT_TRUE(bed.waitGone("cartKeyboard"));
      ASSERT_TRUE(bed.tap(bed.findAll("cartLineComment").first()));
      ASSERT_TRUE(bed.waitFor("ViewOrderPageDetailCommentDialog"));
      bed.settle(100);
      bed.shoot("kiosk_CommentDialog_" + tag);
      // Cancelling leaves the line without a note, so the next pass starts from the same cart.
      ASSERT_TRUE(bed.tap("commentCancel"));
      ASSERT_TRUE(bed.waitGone("ViewOrderPageDetailCommentDialog"));
      ASSERT_TRUE(nav().push("/payment"));
      ASSERT_TRUE(bed.waitForPage("PaymentPage"));
      bed.advance(milliseconds(10));
      ASSERT_TRUE(bed.waitFor("paymentCashTile"));
      bed.settle(200);
      bed.shoot("kiosk_PaymentPage_" + tag);
      ASSERT_TRUE(nav().push("/qrcodePay"));
      ASSERT_TRUE(bed.waitForPage("QRCodePaymentPage"));
      bed.settle(200);
      bed.shoot("kiosk_QRCodePaymentPage_" + tag);
    }
  }
  // Without the counter: three columns.
  Json& data = bed.shell().bed.server.store().table("data");
  data["selfOrderSetting"]["acceptCashPmt"] = false;
  data["tipsSetting"]["paymentAdjustmentType"] = 2;
  // The edits above reach the kiosk only with a new load, and replaceAll() below then builds a new
  // payment page from them.
  bed.shell().loadStore();
  bed.shell().context->i18n().load("en_US");
  bed.window().resize(Scale::kKioskSize);
  nav().replaceAll("/payment");
  ASSERT_TRUE(bed.waitForPage("PaymentPage"));
  bed.advance(milliseconds(10));
  ASSERT_TRUE(bed.waitFor("paymentCardTile"));
  // This means something only after the card tile has appeared; before that the cash tile would be
  // missing in any case.
  EXPECT_FALSE(bed.find("paymentCashTile"));
  bed.settle(200);
  bed.shoot("kiosk_PaymentPageNoCounter_en_US_1080x1920");
}

}  // namespace
}  // namespace kelth::kiosk_cart_window_tests
