// Screenshots of the split strip and its picker for review, against the
// stand-in's sample store: a group of three whose first check is paid, on
// the payment page and in the picker, at 2048x1536 and 1024x768 in English
// and Spanish.

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "app/payment_wiring.h"
#include "app/window_context.h"
#include "payments/notifier/payment_notifier.h"
#include "payments/notifier/payment_service.h"
#include "services/order/order_list_services.h"
#include "ui/controls/i18n.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/payment/payment_page_controller.h"
#include "ui/pos/payment/split/payment_split_controller.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

// The order of steps carries this test: split, load the page, pay, reload, then build the picker.
// Two languages, two sizes and two views give eight images.
TEST(PaymentSplitScreens, AGroupWithAPaidCheckOnThePageAndInThePicker) {
  testing::ColumnBed bed;
  QStringList warnings;
  QObject::connect(&bed.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  Json order = testing::sampleOrderJson();
  order["sequenceNumber"] = 1;
  order["createdTimeForDisplay"] = order["created"];
  order["orderNumber"] = "1024";
  bed.openOrder(order);
  // Splitting before the page loads means its first load already brings the group of three.
  ASSERT_TRUE(testing::waitFor(bed.context().splitOrderService().evenlySplit(3)));
  PaymentPageController page(paymentPageDeps(bed.context()));
  ASSERT_TRUE(testing::waitFor(page.load()));
  PaymentNotifier& notifier = *bed.context().paymentNotifierProvider();
  // Pays exactly what the current check owes, so that this check is settled in full and the other
  // two stay open.
  ASSERT_TRUE(testing::waitFor(bed.context().paymentServiceProvider()->makeCashPayment(notifier.getAmountDue())));
  // The results of this reload and of the next call are not checked; the assertion on the first
  // check's status covers what the shots need.
  testing::waitFor(notifier.reloadOrder());
  testing::waitFor(notifier.invoiceOnChanged(1));
  // Stops here if the payment has not reached the notifier's state, as the images would otherwise
  // show an unpaid group under a "splitPaid" name.
  ASSERT_EQ(notifier.value().orders->front().orderStatus, "paid");
  // Built after the reload, because the picker is given the orders as the notifier holds them at
  // this moment, with the first one paid.
  ShowSplitOrderController picker(*notifier.value().orders);
  for (const char* language : {"en_US", "es-MX"}) {
    ASSERT_TRUE(bed.context().i18n().load(language));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString suffix = QString("%1_%2").arg(language, testing::sizeName(size));
      bed.bench.keep(bed.bench.shoot(QUrl("qrc:/Kelth/Pos/payment/PaymentPage.qml"), size, testing::withController(&page)),
                     "PaymentPage_splitPaid_" + suffix);
      bed.bench.keep(bed.bench.shootDialog(QUrl("qrc:/Kelth/Pos/payment/ShowSplitOrder.qml"), size,
                                           testing::withController(&picker)),
                     "ShowSplitOrder_" + suffix);
    }
  }
  bed.context().i18n().load("en_US");
  // Flushes pending deletions first, so that warnings from tearing down the page and the picker
  // are in the list checked next.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
