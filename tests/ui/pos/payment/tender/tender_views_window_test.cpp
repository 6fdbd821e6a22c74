// The four tender views in the real window, tapped as staff would: each
// opened from the tender strip, its number popup answered on the page's
// layer, its result handed to the method view, which closes it.

#include <gtest/gtest.h>

#include <QQuickItem>

#include "app/window_context.h"
#include "payments/notifier/payment_notifier.h"
#include "payments/notifier/tender_inputs.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "standin/cloud_standin.h"
#include "ui/pos/payment/method/payment_method_controller.h"
#include "ui/pos/payment/payment_page_controller.h"
#include "ui/pos/payment/tender/tender_view_controllers.h"
#include "ui/pos/shell/pos_navigator.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/pos/payment/payment_window_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using testing::WindowTestBed;

class TenderViewsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    testing::allowTendersOnCloud(bed, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, cloud.baseUrl().toStdString());
  }
  void openPayment() {
    testing::openPaymentOfOneLine(bed);
    if (HasFatalFailure()) return;
    page = bed.shell().nav().top<PaymentPageController>();
    ASSERT_NE(page, nullptr);
    method = page->method();
    ASSERT_TRUE(bed.waitFor("tenderButton_1"));
  }
  QString textOf(const QString& name) { return testing::textProperty(bed, name); }
  bool paidWith(std::size_t count) {
    return bed.waitFor([&] { return method->paymentCalls().size() == count; });
  }
  // The view's pad is back: the view closed.
  bool closed() { return bed.waitFor("paymentNumberPad"); }
  TenderInputs& inputs() { return *bed.shell().context->tenderInputs(); }

  standin::CloudStandin cloud;
  WindowTestBed bed;
  PaymentPageController* page = nullptr;
  PaymentMethodController* method = nullptr;
};

TEST_F(TenderViewsWindow, EachViewPaysThroughTheMethodViewAndCloses) {
  const auto branch = StoredRecords(*bed.shell().context->storage()).branch();
  ASSERT_TRUE(branch && branch->companyID);
  cloud.setCertificates(*branch->companyID, {{{"id", 7}, {"name", "Ten dollars"}, {"amt", 10.0}},
                                             {{"id", 9}, {"name", "Twenty"}, {"amt", 20.0}}});
  openPayment();
  if (HasFatalFailure()) return;

  // Voucher: blanks refused under the field, then a number as typed.
  ASSERT_TRUE(bed.tap("tenderButton_2"));
  ASSERT_TRUE(bed.waitFor("voucherView"));
  ASSERT_TRUE(bed.tap("voucherSearch"));
  ASSERT_TRUE(bed.waitFor("voucherError"));
  EXPECT_EQ(textOf("voucherError"), "This field is required");
  ASSERT_TRUE(bed.tap("voucherNumber"));
  bed.type("V 12");
  bed.shoot("Window_VoucherView");
  ASSERT_TRUE(bed.tap("voucherSearch"));
  ASSERT_TRUE(paidWith(1));
  EXPECT_EQ(method->paymentCalls()[0].typeID, 2);
  EXPECT_EQ(inputs().voucher.value(), "V 12");
  ASSERT_TRUE(closed());

  // Certificates: a quantity on the number popup, then OK (one $20 is all
  // the amount due can use).
  ASSERT_TRUE(bed.tap("tenderButton_4"));
  ASSERT_TRUE(bed.waitFor("certificateQty_1"));
  ASSERT_TRUE(bed.tap("certificateQty_1"));
  ASSERT_TRUE(bed.waitFor("NumberInputPopup"));
  ASSERT_TRUE(bed.tap("numberKey_1"));
  ASSERT_TRUE(bed.tap("numberPopupConfirm"));
  ASSERT_TRUE(bed.waitGone("NumberInputPopup"));
  bed.shoot("Window_CertificateView");
  ASSERT_TRUE(bed.tap("certificateOk"));
  ASSERT_TRUE(paidWith(2));
  EXPECT_EQ(method->paymentCalls()[1].typeID, 4);
  EXPECT_EQ(inputs().certificates.value(), (std::vector<std::int64_t>{9}));
  ASSERT_TRUE(closed());

  // Coupon: a suggestion by amount, then enter.
  ASSERT_TRUE(bed.tap("tenderButton_6"));
  ASSERT_TRUE(bed.waitFor("couponView"));
  ASSERT_TRUE(bed.tap("couponByAmount"));
  ASSERT_TRUE(bed.tap("couponSuggestion_20"));
  EXPECT_EQ(textOf("couponEntry"), "$ 20.00");
  bed.shoot("Window_CouponView");
  ASSERT_TRUE(bed.tap("couponEnter"));
  ASSERT_TRUE(paidWith(3));
  EXPECT_EQ(inputs().coupon.value(), (Json{{"couponType", "Amount"}, {"value", 20.0}}));
  ASSERT_TRUE(closed());

  // EBT: cash, the amount lowered on the popup, pay.
  ASSERT_TRUE(bed.tap("tenderButton_12"));
  ASSERT_TRUE(bed.waitFor("ebtView"));
  ASSERT_TRUE(bed.tap("ebtCash"));
  ASSERT_TRUE(bed.tap("ebtAmount"));
  ASSERT_TRUE(bed.waitFor("NumberInputPopup"));
  ASSERT_TRUE(bed.tap("numberKey_1"));
  ASSERT_TRUE(bed.tap("numberKey_0"));
  ASSERT_TRUE(bed.tap("numberKey_0"));
  ASSERT_TRUE(bed.tap("numberPopupConfirm"));
  ASSERT_TRUE(bed.waitGone("NumberInputPopup"));
  EXPECT_EQ(textOf("ebtAmountText"), "$1.00");
  bed.shoot("Window_EbtView");
  ASSERT_TRUE(bed.tap("ebtPay"));
  ASSERT_TRUE(paidWith(4));
  EXPECT_EQ(method->paymentCalls()[3].typeID, 12);
  EXPECT_EQ(method->paymentCalls()[3].ebtType, "cash");
  EXPECT_DOUBLE_EQ(method->paymentCalls()[3].amount, 1.0);
  ASSERT_TRUE(closed());

  // Closed by its icon, a view pays nothing.
  ASSERT_TRUE(bed.tap("tenderButton_6"));
  ASSERT_TRUE(bed.waitFor("couponClose"));
  ASSERT_TRUE(bed.tap("couponClose"));
  ASSERT_TRUE(closed());
  EXPECT_EQ(method->paymentCalls().size(), 4u);
}

}  // namespace
}  // namespace kelth
