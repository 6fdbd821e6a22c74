// Screenshots of the payment method view and its dialogs for review, against
// the stand-in's sample store with the order column's sample order: the
// number pad with quick cash and the cash discount, a tender view's slot,
// the comp dialog with its refusal and the completed-payment dialog, at
// 2048x1536 and 1024x768 in English and Chinese.

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "tests/ui/support/screenshot_support.h"
#include "app/payment_wiring.h"
#include "app/window_context.h"
#include "payments/notifier/payment_notifier.h"
#include "payments/notifier/surcharge_discount.h"
#include "payments/notifier/tender_inputs.h"
#include "records/order/order.h"
#include "support/scripted_rights_gate.h"
#include "ui/controls/i18n.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/payment/method/comp_input_controller.h"
#include "ui/pos/payment/method/payment_method_controller.h"
#include "ui/pos/payment/payment_page_controller.h"

namespace kelth {
namespace {

using testing::ColumnBed;

// Draws the payment page, the comp dialog and the completed-payment dialog, and keeps one image
// for each pairing of three languages with two window sizes. A single page controller behind a
// scripted rights gate serves the page shots, so its state carries from one to the next: the
// untouched number pad comes first, then a typed amount, then the voucher view. QML warnings
// raised along the way are collected, and one is enough to fail the test.
QUrl methodQml(const char* name) { return QUrl(QString("qrc:/Kelth/Pos/payment/%1.qml").arg(name)); }

// A grant needs both parts: the flag without a staff record counts as a refusal.
Authorisation anyone() {
  Staff s;
  s.firstName = "Mia";
  return {true, s};
}

TEST(PaymentMethodScreens, NumberPadTenderSlotAndDialogs) {
  ColumnBed bed;
  QStringList warnings;
  QObject::connect(&bed.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  Json order = testing::sampleOrderJson();
  order["sequenceNumber"] = 1;
  order["createdTimeForDisplay"] = order["created"];
  order["orderNumber"] = "1024";
  bed.openOrder(order);
  PaymentPageDeps deps = paymentPageDeps(bed.context());
  testing::ScriptedRightsGate gate;
  // Set before the page is built from these deps. The gate is only borrowed, so it is declared
  // ahead of the page and outlives it.
  deps.method.gate = &gate;
  PaymentPageController page(deps);
  ASSERT_TRUE(testing::waitFor(page.load()));
  PaymentMethodController& method = *page.method();
  ASSERT_EQ(method.tenders().size(), 12);
  // The first figure is the cash discount and the second the card surcharge; only the first brings
  // up the cash discount button.
  bed.context().surchargeDiscountNotifierProvider()->set({1.5, 0.0});
  ASSERT_TRUE(method.showCashDiscount());

  TenderInputs inputs;
  CompInputController comp(30.0, &inputs);
  CompInputController refused(12.0, &inputs);
  // A blank reason is refused, so this controller already holds its error when the dialog is
  // drawn, while the other one stays without an error for the plain shot.
  refused.confirm("   ");
  const auto state = bed.context().paymentNotifierProvider()->value();
  CompletedPaymentController completed({state.order, state.orders.value_or(std::vector<SimpleOrder>{}), false,
                                        nullptr, nullptr});

  for (const char* language : {"en_US", "zh-Hans", "es-MX"}) {
    ASSERT_TRUE(bed.context().i18n().load(language));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString suffix = QString("_%1_%2").arg(language, testing::sizeName(size));
      bed.bench.keep(bed.bench.shoot(methodQml("PaymentPage"), size, testing::withController(&page)),
                     "PaymentMethod_numberPad" + suffix);
      bed.bench.keep(bed.bench.shootDialog(methodQml("CompInputView"), size, testing::withController(&comp)),
                     "CompInputView" + suffix);
      bed.bench.keep(bed.bench.shootDialog(methodQml("CompInputView"), size, testing::withController(&refused)),
                     "CompInputView_refused" + suffix);
      bed.bench.keep(
          bed.bench.shootDialog(methodQml("CompletedPaymentView"), size, testing::withController(&completed)),
          "CompletedPaymentView" + suffix);
    }
  }
  // The loop ends on es-MX; the shots below carry no language in their names and are taken in
  // English.
  bed.context().i18n().load("en_US");

  // Typed 12.50, and the voucher's slot in place of the number pad.
  for (const char* k : {"1", "2", "5", "0"}) method.pressKey({{"keyType", "string"}, {"text", k}});
  bed.bench.keep(bed.bench.shoot(methodQml("PaymentPage"), Scale::kStaffPosSize, testing::withController(&page)),
                 "PaymentMethod_typed_2048x1536");
  // The gate refuses once its answers run out, so the voucher tap needs this one.
  gate.answers.push_back(anyone());
  ASSERT_TRUE(testing::waitFor(method.tender(2)));
  ASSERT_EQ(method.tenderView(), "voucher");
  bed.bench.keep(bed.bench.shoot(methodQml("PaymentPage"), Scale::kStaffPosSize, testing::withController(&page)),
                 "PaymentMethod_tenderView_2048x1536");
  // Deferred deletes wait for an event loop that this test does not return to. Running them here
  // lets warnings from the teardown reach the check below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
