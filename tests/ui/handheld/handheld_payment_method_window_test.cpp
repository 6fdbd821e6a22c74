// The handheld payment method view in the real window: Main.qml in the
// stored mode "handpos" against the stand-in, card test mode. Cash typed on
// the keypad ends in the complete dialog and its way to the table map; the
// card road runs through the tip page (its custom keypad too), the card
// alert, the receipt choice with the phone view and back, to the complete
// dialog; the gift card dialog is dismissed beside its card. Screenshots of
// the method view, the tip page, the custom keypad, the receipt choice, the
// phone view and the complete dialog at the design size and 1024x768, in
// English and Spanish.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "core/settings/local_storage.h"
#include "payments/notifier/payment_notifier.h"
#include "records/order/order.h"
#include "services/order/order_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/handheld/handheld_shell.h"
#include "tests/ui/pos/split_check/split_check_support.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::handheld_method_window_tests {
namespace {

using testing::WindowTestBed;

struct HandheldMethodWindow : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(bed.open());
    context().storage()->setCreditCardTestMode(true);
    ASSERT_TRUE(bed.waitForPage("PasscodeWidget"));
    for (const char* c = "1111"; *c; ++c) ASSERT_TRUE(tapLabel(QString(QChar(*c))));
    for (QQuickItem* enter : bed.findAll("passcodeEnter")) {
      ASSERT_TRUE(bed.tap(enter));
      break;
    }
    ASSERT_TRUE(bed.waitForPage("MainPage"));
    Json order = testing::splitOrder(
        Json::array({testing::splitSeat(0, Json::array({testing::splitLine("l-a", 1003, 18.0)}))}), [](Json& o) {
          o["id"] = "order-77";
          o["orderNumber"] = "77";
          o["tableName"] = "A3";
        });
    server().store().table("orders")["order-77"] = order;
    ASSERT_TRUE(testing::waitFor(context().orderServiceProvider()->getOrderById("order-77")));
    ASSERT_TRUE(nav().push("/payment"));
    ASSERT_TRUE(bed.waitForPage("PaymentPage"));
    ASSERT_TRUE(bed.waitFor("paymentMethodView", 8000));
    ASSERT_TRUE(bed.waitFor("methodQuickCash_0"));
    bed.settle(100);
  }
  standin::LocalServer& server() { return bed.shell().bed.server; }
  WindowContext& context() { return *bed.shell().context; }
  Navigator& nav() { return bed.handheld()->navigator(); }

  bool tapLabel(const QString& label, QQuickItem* within = nullptr) {
    for (QQuickItem* text : bed.findAll("buttonLabel"))
      if (text->property("text").toString() == label && text->isVisible() && (!within || within->isAncestorOf(text)))
        return bed.tap(text);
    return false;
  }
  QString amount() { return bed.find("methodAmount")->property("text").toString(); }
  void shootAll(const char* name) {
    for (const char* language : {"en_US", "es-MX"})
      for (const QSize size : {Scale::kHandheldSize, QSize(1024, 768)}) {
        context().i18n().load(language);
        bed.window().resize(size);
        bed.settle(150);
        bed.shoot(QString("handheld_%1_%2_%3x%4").arg(name, language).arg(size.width()).arg(size.height()));
      }
    context().i18n().load("en_US");
    bed.window().resize(Scale::kHandheldSize);
    bed.settle(100);
  }

  WindowTestBed bed{WindowTestBed::Front::Handheld};
};

TEST_F(HandheldMethodWindow, CashTypedOnTheKeypadEndsInTheCompleteDialogAndTheTableMap) {
  QQuickItem* keyboard = bed.find("methodKeyboard");
  ASSERT_NE(keyboard, nullptr);
  for (const char* k : {"6", "0", "00"}) ASSERT_TRUE(tapLabel(k, keyboard));
  ASSERT_TRUE(bed.waitFor([&] { return amount() == "$ 60.00"; }));
  server().clearRequests();
  ASSERT_TRUE(bed.tap("methodTender_1"));
  ASSERT_TRUE(bed.waitFor("handheldPaymentComplete", 8000));
  ASSERT_EQ(server().requestsTo("POST", "/v2/payment/cash").size(), 1u);
  EXPECT_DOUBLE_EQ(std::stod(server().requestsTo("POST", "/v2/payment/cash")[0].queryValue("paid_amount").value_or("0")), 60.0);
  // Paid with change: the order is paid and the dialog shows what comes back.
  const std::shared_ptr<const Order> paid = context().paymentNotifierProvider()->value().order;
  ASSERT_TRUE(paid);
  EXPECT_GT(paid->changeAmount, 0);
  EXPECT_EQ(bed.find("completeRow_3")->property("text").toString().toStdString(),
            "$" + QString::number(paid->changeAmount, 'f', 2).toStdString());
  ASSERT_NE(bed.find("complete_done"), nullptr);
  ASSERT_NE(bed.find("complete_clearTable"), nullptr);
  ASSERT_TRUE(bed.tap("complete_dontClearTable"));
  ASSERT_TRUE(bed.waitGone("handheldPaymentComplete"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/dine-in" && !bed.pageMoving(); }, 8000));
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/main", "/payment", "/dine-in"}));
  ASSERT_TRUE(bed.waitFor([&] { return !server().requestsTo("GET", "/api/order/unlock").empty(); }));
}

TEST_F(HandheldMethodWindow, TheCardRoadThroughTipReceiptChoiceAndPhoneView) {
  shootAll("PaymentMethodView");
  // The gift card dialog, dismissed beside its card, starts nothing.
  ASSERT_TRUE(bed.tap("methodTender_5"));
  ASSERT_TRUE(bed.waitFor("enterGiftCard"));
  bed.settle(100);
  bed.tapAt(QPointF(3, 3));
  ASSERT_TRUE(bed.waitGone("enterGiftCard"));
  EXPECT_TRUE(server().requestsTo("POST", "/v2/payment/gift-card").empty());

  ASSERT_TRUE(bed.tap("methodTender_3"));
  ASSERT_TRUE(bed.waitFor("creditCardPaymentPage", 8000));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.pageMoving(); }));
  shootAll("CreditCardPaymentPage");
  // A custom tip of 1.29, backspaced to 0.12.
  ASSERT_TRUE(bed.tap("tipCustom"));
  ASSERT_TRUE(bed.waitFor("creditCardTips"));
  for (const char* k : {"tipsKey_1", "tipsKey_2", "tipsKey_9"}) ASSERT_TRUE(bed.tap(k));
  shootAll("CreditCardTips");
  ASSERT_TRUE(bed.tap("tipsKey_backspace"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("tipsValue")->property("text").toString() == "$0.12"; }));
  ASSERT_TRUE(bed.tap("tipsAdd"));
  ASSERT_TRUE(bed.waitGone("creditCardTips"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("tipPageTip")->property("text").toString() == "TIP $0.12"; }));

  server().clearRequests();
  ASSERT_TRUE(bed.tap("tipProceed"));
  bed.advance(std::chrono::milliseconds(500));
  ASSERT_TRUE(bed.waitFor("creditCardAlert", 3000));
  bed.advance(std::chrono::milliseconds(1000));  // the test terminal's answer
  ASSERT_TRUE(bed.waitFor("creditCardReceiptPage", 8000));
  EXPECT_EQ(server().requestsTo("POST", "/v2/payment/credit-card").size(), 1u);
  EXPECT_EQ(bed.find("creditCardAlert"), nullptr);
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/payment" && !bed.pageMoving(); }));
  shootAll("CreditCardReceiptPage");

  ASSERT_TRUE(bed.tap("receiptOption_Text"));
  ASSERT_TRUE(bed.waitFor("textOrEmailPage"));
  for (const char* k : {"phoneKey_5", "phoneKey_5", "phoneKey_5", "phoneKey_1"}) ASSERT_TRUE(bed.tap(k));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("receiptPhone")->property("text").toString() == "555-1"; }));
  ASSERT_TRUE(bed.tap("receiptContactConfirm"));
  ASSERT_TRUE(bed.waitFor([&] {
    return bed.find("receiptContactError")->property("text").toString() == "Please validate your cell phone number";
  }));
  shootAll("TextOrEmailPage_phone");
  ASSERT_TRUE(bed.tap("receiptContactBack"));
  ASSERT_TRUE(bed.waitGone("textOrEmailPage"));
  ASSERT_NE(bed.find("creditCardReceiptPage"), nullptr);
  ASSERT_TRUE(bed.tap("receiptOption_NoReceipt"));
  ASSERT_TRUE(bed.waitGone("creditCardReceiptPage"));
  ASSERT_TRUE(bed.waitFor("handheldPaymentComplete", 8000));
  shootAll("PaymentCompleteDialog");
  ASSERT_TRUE(bed.tap("complete_print"));
  ASSERT_TRUE(bed.waitGone("handheldPaymentComplete"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/dine-in" && !bed.pageMoving(); }, 8000));
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/main", "/payment", "/dine-in"}));
}

}  // namespace
}  // namespace kelth::handheld_method_window_tests
