// The payment method view in the real window: the number pad, quick cash
// and pay cash through the shell's gate, then each tender's question opened
// on the page's layer and answered by staff taps (the gift-card popup, the
// comp dialog, the third-party choice, membership against the cloud
// stand-in, the house account), the tender view slot, a tender the
// signed-in member may not take, and the completed-payment dialog.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "payments/notifier/payment_notifier.h"
#include "payments/notifier/tender_inputs.h"
#include "services/order/current_order.h"
#include "standin/cloud_standin.h"
#include "ui/pos/payment/method/comp_input_controller.h"
#include "ui/pos/payment/method/payment_method_controller.h"
#include "ui/pos/payment/payment_page_controller.h"
#include "ui/pos/shell/pos_navigator.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/pos/payment/payment_window_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

class PaymentMethodWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    cloud.addLoyaltyMember({{"id", "cu-low"}, {"fName", "Lou"}, {"customerMembership", {{"prepaidAmt", 5.0}}}});
    // The manager may take every tender but the gift certificate.
    testing::allowTendersOnCloud(bed, {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}, cloud.baseUrl().toStdString());
  }
  // Signs in on the order tile, adds a line and pays: the payment page on
  // that order, loaded, with its method view.
  void openPayment() {
    testing::openPaymentOfOneLine(bed);
    if (HasFatalFailure()) return;
    page = bed.shell().nav().top<PaymentPageController>();
    ASSERT_NE(page, nullptr);
    method = page->method();
    ASSERT_TRUE(bed.waitFor("tenderButton_1"));
  }
  QString textOf(const QString& name) { return testing::textProperty(bed, name); }
  // A key of the method view's keyboard by its text.
  bool tapKey(const QString& text) {
    for (QQuickItem* key : bed.findAll("pinpadNumber"))
      if (key->property("text").toString() == text) return bed.tap(key);
    return false;
  }
  bool paidWith(std::size_t count) {
    return bed.waitFor([&] { return method->paymentCalls().size() == count; });
  }
  void tapBeside() {
    bed.tapAt(QPointF(10, bed.window().height() - 10));
    bed.settle();
  }
  TenderInputs& inputs() { return *bed.shell().context->tenderInputs(); }

  standin::CloudStandin cloud;
  WindowTestBed bed;
  PaymentPageController* page = nullptr;
  PaymentMethodController* method = nullptr;
};

TEST_F(PaymentMethodWindow, TheNumberPadQuickCashAndPayCashPayThroughTheGate) {
  openPayment();
  const double due = bed.shell().context->paymentNotifierProvider()->getAmountDue();
  // Empty: the balance shows as the hint.
  EXPECT_EQ(textOf("methodAmount"), textOf("methodBalance"));
  for (const char* k : {"1", "2", "5"}) ASSERT_TRUE(tapKey(k));
  EXPECT_EQ(textOf("methodAmount"), "$ 1.25");
  ASSERT_TRUE(bed.tap("backSpaceButton"));
  EXPECT_EQ(textOf("methodAmount"), "$ 0.12");
  ASSERT_TRUE(tapKey("5"));
  bed.shoot("Window_PaymentMethodView");
  ASSERT_TRUE(bed.tap("payCashButton"));
  ASSERT_TRUE(paidWith(1));
  EXPECT_EQ(method->paymentCalls()[0].typeID, 1);
  EXPECT_DOUBLE_EQ(method->paymentCalls()[0].amount, 1.25);

  const QList<QQuickItem*> quick = bed.findAll("quickCash_");
  ASSERT_FALSE(quick.isEmpty());
  const qint64 first = quick.front()->objectName().section('_', 1).toLongLong();
  EXPECT_GE(double(first), due);
  ASSERT_TRUE(bed.tap(quick.front()));
  ASSERT_TRUE(paidWith(2));
  EXPECT_DOUBLE_EQ(method->paymentCalls()[1].amount, double(first));
  EXPECT_EQ(bed.find("PosStaffPasscode"), nullptr);  // the signed-in manager passed
}

TEST_F(PaymentMethodWindow, EachTenderQuestionOpensOnThePagesLayerAndAnswersByTaps) {
  openPayment();
  const double due = bed.shell().context->paymentNotifierProvider()->getAmountDue();

  // Gift card: the number popup, which a tap beside does not close.
  ASSERT_TRUE(bed.tap("tenderButton_5"));
  ASSERT_TRUE(bed.waitFor("NumberInputPopup"));
  tapBeside();
  ASSERT_NE(bed.find("NumberInputPopup"), nullptr);
  for (const char* k : {"6", "0", "0", "1"}) ASSERT_TRUE(bed.tap(QString("numberKey_") + k));
  bed.shoot("Window_GiftCardNumber");
  ASSERT_TRUE(bed.tap("numberPopupConfirm"));
  ASSERT_TRUE(paidWith(1));
  EXPECT_EQ(method->paymentCalls()[0].typeID, 5);
  EXPECT_EQ(inputs().giftCardNumber.value(), "6001");
  ASSERT_TRUE(bed.waitGone("NumberInputPopup"));

  // Comp: a blank reason is refused under the field, a typed one pays.
  ASSERT_TRUE(bed.tap("tenderButton_7"));
  ASSERT_TRUE(bed.waitFor("compInputView"));
  ASSERT_TRUE(bed.tap("compConfirm"));
  ASSERT_TRUE(bed.waitFor("compError"));
  EXPECT_EQ(textOf("compError").toStdString(),
            bed.shell().context->translations()->tr("kiosk.memberJoinCreate.reuiredField"));
  bed.type("Birthday");
  bed.shoot("Window_CompInputView");
  ASSERT_TRUE(bed.tap("compConfirm"));
  ASSERT_TRUE(paidWith(2));
  EXPECT_EQ(method->paymentCalls()[1].typeID, 7);
  EXPECT_EQ(inputs().compNote.value(), "Birthday");
  ASSERT_TRUE(bed.waitGone("compInputView"));

  // Third party: the unnamed account is offered and sent as "N/A".
  ASSERT_TRUE(bed.tap("tenderButton_8"));
  ASSERT_TRUE(bed.waitFor("selectionDialog"));
  ASSERT_TRUE(bed.waitFor("selectionOption_2"));
  ASSERT_TRUE(bed.tap("selectionOption_2"));
  ASSERT_TRUE(bed.tap("selectionOk"));
  ASSERT_TRUE(paidWith(3));
  EXPECT_EQ(inputs().thirdPartyAccount.value(), "N/A");

  // Membership: the member's 5.00 balance is less than the amount due.
  ASSERT_GT(due, 5.0);
  ASSERT_TRUE(bed.tap("tenderButton_9"));
  ASSERT_TRUE(bed.waitFor("textInputDialog"));
  bed.type("cu-low");
  ASSERT_TRUE(bed.tap("textInputConfirm"));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  EXPECT_EQ(textOf("alertText"), "Insufficient funds, Remaining balance of $5.00 is Paid.");
  bed.shoot("Window_MembershipBalanceAlert");
  ASSERT_TRUE(paidWith(4));
  EXPECT_EQ(method->paymentCalls()[3].typeID, 9);
  EXPECT_DOUBLE_EQ(method->paymentCalls()[3].amount, 5.0);
  ASSERT_TRUE(bed.tap("alertOk"));
  ASSERT_TRUE(bed.waitGone("statusAlert"));

  // House account: cancelled, nothing is paid.
  ASSERT_TRUE(bed.tap("tenderButton_10"));
  ASSERT_TRUE(bed.waitFor("textInputDialog"));
  ASSERT_TRUE(bed.tap("textInputCancel"));
  ASSERT_TRUE(bed.waitGone("textInputDialog"));

  // Voucher: its view takes the number pad's place until cancelled.
  ASSERT_TRUE(bed.tap("tenderButton_2"));
  ASSERT_TRUE(bed.waitFor("voucherView"));
  EXPECT_EQ(bed.find("paymentNumberPad"), nullptr);
  ASSERT_TRUE(bed.tap("voucherClose"));
  ASSERT_TRUE(bed.waitFor("paymentNumberPad"));

  // The gift certificate is not the manager's: the gate asks, and closed it refuses.
  ASSERT_TRUE(bed.tap("tenderButton_4"));
  ASSERT_TRUE(bed.waitFor("PosStaffPasscode"));
  ASSERT_TRUE(bed.tap("gateClose"));
  ASSERT_TRUE(bed.waitGone("PosStaffPasscode"));
  bed.settle();
  EXPECT_EQ(method->paymentCalls().size(), 4u);
  EXPECT_EQ(method->tenderView(), "");
}

TEST_F(PaymentMethodWindow, TheCompletedPaymentDialogPrintsOrClosesByItsButtons) {
  openPayment();
  const auto state = bed.shell().context->paymentNotifierProvider()->value();
  CompletedPaymentController::Deps deps;
  deps.order = state.order;
  if (state.orders) deps.orders = *state.orders;
  deps.printer = bed.shell().context->printService();
  deps.party = &bed.shell().context->partyServiceProvider();
  bool closed = false;
  auto show = [&]() -> QCoro::Task<> {
    co_await showCompletedPayment(page->dialogs(), deps);
    closed = true;
  };
  auto showing = show();
  ASSERT_TRUE(bed.waitFor("completedPaymentView"));
  EXPECT_EQ(textOf("completedOrderNumber").toStdString(), "#" + state.order->orderNumber);
  tapBeside();
  EXPECT_FALSE(closed);
  bed.shoot("Window_CompletedPaymentView");
  ASSERT_NE(bed.find("completedDone"), nullptr);  // the order is still open
  ASSERT_TRUE(bed.tap("completedDone"));
  ASSERT_TRUE(bed.waitFor([&] { return closed; }));
  ASSERT_TRUE(bed.waitGone("completedPaymentView"));

  closed = false;
  auto again = show();
  ASSERT_TRUE(bed.waitFor("completedPaymentView"));
  ASSERT_TRUE(bed.tap("completedPrint"));
  ASSERT_TRUE(bed.waitFor([&] { return closed; }));
}

}  // namespace
}  // namespace kelth
