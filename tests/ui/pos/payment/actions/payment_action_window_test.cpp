// The payment action column in the real window: its tiles beside the order
// panel, and each dialog kind it opens (the check-party notice, the discount
// editor, the tip dialog, the tax-exempt and promotion-code dialogs) shown
// on the page's own layer and answered by taps, with the requests they start
// reaching the stand-in.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "records/order/order.h"
#include "services/order/current_order.h"
#include "ui/pos/payment/payment_page_controller.h"
#include "ui/pos/shell/pos_navigator.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/pos/payment/payment_window_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using testing::WindowTestBed;

class PaymentActionWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manager holds every right of the column, so no PIN is asked.
    Json& data = bed.shell().bed.server.store().table("data");
    const char* rights[] = {"reprint", "splitOrder", "combineOrder", "discountAll", "surcharge", "tipAdjust", "taxExempt"};
    for (const char* r : rights) data["staffTypes"][0][r] = true;
    for (Json& staff : data["staffs"])
      for (Json& p : staff["permissionsList"])
        if (p["staffTypeID"] == 1)
          for (const char* r : rights) p["staffType"][r] = true;
  }
  void openPayment() {
    testing::openPaymentOfOneLine(bed);
    if (HasFatalFailure()) return;
    page = bed.shell().nav().top<PaymentPageController>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(bed.waitFor("paymentAction_printCheck"));
  }
  // The dialog `name` shows centred over the page layer's mask.
  QQuickItem* shows(const QString& name) { return testing::showsCentred(bed, name); }
  std::shared_ptr<const Order> current() { return bed.shell().context->currentOrder()->value(); }
  std::size_t posts(const std::string& path) { return bed.shell().bed.server.requestsTo("POST", path).size(); }
  // The column takes taps again once the road before has ended.
  bool idle() { return bed.waitFor([&] { return !page->actions()->guard()->busy(); }); }

  WindowTestBed bed;
  PaymentPageController* page = nullptr;
};

TEST_F(PaymentActionWindow, TheColumnShowsSevenTilesAndPrintCheckAsksAboutUnsentLines) {
  openPayment();
  QStringList tiles;
  for (QQuickItem* tile : bed.findAll("paymentAction_")) tiles << tile->objectName();
  EXPECT_EQ(tiles, (QStringList{"paymentAction_printCheck", "paymentAction_split", "paymentAction_discount",
                                "paymentAction_surcharge", "paymentAction_addTip", "paymentAction_taxExempt",
                                "paymentAction_promoCode"}));
  bed.shoot("Window_PaymentActionPanel");

  // The new line is unsent: the notice, whose "NO" sends nothing.
  ASSERT_TRUE(bed.tap("paymentAction_printCheck"));
  ASSERT_TRUE(shows("noticeDialog"));
  ASSERT_TRUE(bed.tap("noticeFirst"));
  ASSERT_TRUE(bed.waitGone("noticeDialog"));
  bed.settle(100);
  EXPECT_EQ(posts("/v2/details/send/unsent"), 0u);

  // The discount editor, closed by a tap beside it.
  ASSERT_TRUE(bed.tap("paymentAction_discount"));
  ASSERT_TRUE(bed.waitFor("DiscountDialog"));
  bed.shoot("Window_PaymentDiscountDialog");
  bed.tapAt(QPointF(10, bed.window().height() - 10));
  ASSERT_TRUE(bed.waitGone("DiscountDialog"));
  ASSERT_TRUE(bed.waitFor([&] { return !page->actions()->guard()->busy(); }));

  // Split with the line unsent: the window's failure alert, no split page.
  ASSERT_TRUE(bed.tap("paymentAction_split"));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  const QString notSent = QString::fromStdString(bed.shell().context->translations()->tr("itemsNotSent"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("statusAlert")).contains(notSent));
  ASSERT_TRUE(bed.tap("alertOk"));
  ASSERT_TRUE(bed.waitGone("statusAlert"));
  EXPECT_EQ(bed.route(), "/payment");
}

TEST_F(PaymentActionWindow, TipTaxExemptionAndPromotionCodeAnswerByTaps) {
  openPayment();

  // The tip: 5 % of the check by the keypad.
  ASSERT_TRUE(bed.tap("paymentAction_addTip"));
  QQuickItem* tip = shows("tipAdjustDialog");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(bed.find("tipTabs"), nullptr);
  bed.shoot("Window_TipAdjustDialog");
  // Nothing typed: confirm sends nothing and the dialog stays.
  bed.tap("tipConfirm");
  bed.settle(200);
  ASSERT_NE(bed.find("tipAdjustDialog"), nullptr);
  EXPECT_EQ(posts("/api/order/tips"), 0u);
  ASSERT_TRUE(bed.tap("keypadKey_5"));
  ASSERT_TRUE(bed.tap("tipConfirm"));
  ASSERT_TRUE(bed.waitGone("tipAdjustDialog"));
  ASSERT_TRUE(bed.waitFor([&] { return posts("/api/order/tips") == 1; }));
  ASSERT_TRUE(idle());

  // Tax exemption: typed, confirmed, closed at once; the exempt order follows.
  ASSERT_TRUE(bed.tap("paymentAction_taxExempt"));
  ASSERT_TRUE(shows("taxExemptView"));
  bed.type("TX 42");
  bed.shoot("Window_TaxExemptView");
  ASSERT_TRUE(bed.tap("taxExemptConfirm"));
  ASSERT_TRUE(bed.waitGone("taxExemptView"));
  ASSERT_TRUE(bed.waitFor([&] { return posts("/api/order/tax-exempt") == 1; }));
  EXPECT_EQ(bed.shell().bed.server.requestsTo("POST", "/api/order/tax-exempt")[0].queryValue("tax_id"),
            std::optional<std::string>("TX 42"));
  ASSERT_TRUE(bed.waitFor([&] { return current() && current()->taxExemptID.value_or("") == "TX 42"; }));
  // Exempt now: the tile takes it off without a dialog.
  ASSERT_TRUE(bed.waitFor([&] { return page->currentCheck().toMap().value("taxExemptID").toString() == "TX 42"; }));
  ASSERT_TRUE(idle());
  ASSERT_TRUE(bed.tap("paymentAction_taxExempt"));
  ASSERT_TRUE(bed.waitFor([&] { return posts("/api/order/tax-exempt") == 2; }));
  EXPECT_EQ(bed.find("taxExemptView"), nullptr);
  ASSERT_TRUE(bed.waitFor([&] { return current() && !current()->taxExemptID; }));
  ASSERT_TRUE(idle());

  // The promotion code: typed, confirmed, applied by the server.
  ASSERT_TRUE(bed.tap("paymentAction_promoCode"));
  ASSERT_TRUE(shows("promoCodeView"));
  bed.type("SAVE5");
  bed.shoot("Window_PromoCodeView");
  ASSERT_TRUE(bed.tap("promoCodeConfirm"));
  ASSERT_TRUE(bed.waitGone("promoCodeView"));
  ASSERT_TRUE(bed.waitFor([&] { return current() && current()->promotionCode.value_or("") == "SAVE5"; }));
  // Opened again it shows the code; "remove" sends the empty one.
  ASSERT_TRUE(bed.waitFor([&] { return page->currentCheck().toMap().value("promotionCode").toString() == "SAVE5"; }));
  ASSERT_TRUE(idle());
  ASSERT_TRUE(bed.tap("paymentAction_promoCode"));
  ASSERT_TRUE(shows("promoCodeView"));
  EXPECT_EQ(bed.find("promoCodeInput")->property("text").toString(), "SAVE5");
  ASSERT_TRUE(bed.tap("promoCodeRemove"));
  ASSERT_TRUE(bed.waitGone("promoCodeView"));
  ASSERT_TRUE(bed.waitFor([&] { return current() && !current()->promotionCode; }));
}

}  // namespace
}  // namespace kelth
