// Screenshots of the payment page and its dialogs for review, against the
// stand-in's sample store with the order column's sample order: the page at
// 2048x1536 and 1024x768 in the shipped languages, a split check with its
// strip slot, and each dialog.

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "tests/ui/support/screenshot_support.h"
#include "app/payment_wiring.h"
#include "app/window_context.h"
#include "payments/notifier/payment_notifier.h"
#include "services/order/order_list_services.h"
#include "ui/controls/i18n.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/payment/complete/payment_complete_dialog.h"
#include "ui/pos/payment/payment_dialogs.h"
#include "ui/pos/payment/payment_page_controller.h"

namespace kelth {
namespace {

using testing::ColumnBed;

// Covers files directly in the payment folder: "PaymentPage" gives
// "qrc:/Kelth/Pos/payment/PaymentPage.qml".
QUrl paymentQml(const char* name) { return QUrl(QString("qrc:/Kelth/Pos/payment/%1.qml").arg(name)); }

TEST(PaymentScreens, PageInEveryLanguageAndBothSizes) {
  ColumnBed bed;
  QStringList warnings;
  // Connected before the first shot so that no QML warning is missed; they gather here and are
  // judged once at the end, which lets the images be written even when a page warns.
  QObject::connect(&bed.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  Json order = testing::sampleOrderJson();
  order["customerName"] = "Ada Moss";
  order["sequenceNumber"] = 1;
  // The rows of the split group made further down need this field, so it is filled from the
  // creation time.
  order["createdTimeForDisplay"] = order["created"];
  order["orderNumber"] = "1024";
  bed.openOrder(order);
  PaymentPageController page(paymentPageDeps(bed.context()));
  // No route opens the page here, so the test starts the load itself and waits for it; a shot
  // taken earlier would show the spinner.
  ASSERT_TRUE(testing::waitFor(page.load()));
  for (const char* language : {"en_US", "es-MX", "zh-Hans", "zh-Hant"}) {
    // The language is switched before the shots, and the same loaded controller serves them all:
    // four languages at two sizes make eight images.
    ASSERT_TRUE(bed.context().i18n().load(language));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)})
      bed.bench.keep(bed.bench.shoot(paymentQml("PaymentPage"), size, testing::withController(&page)),
                     QString("PaymentPage_%1_%2").arg(language, testing::sizeName(size)));
  }
  // The loop ends on "zh-Hant"; going back keeps the split and loading shots in English.
  bed.context().i18n().load("en_US");

  // A check of a split group: its group number and the strip's slot.
  ASSERT_TRUE(testing::waitFor(bed.context().splitOrderService().evenlySplit(2)));
  // The page object from above is kept. It picks up the two checks from this reload of the shared
  // state, so a second load() is not needed.
  ASSERT_TRUE(testing::waitFor(bed.context().paymentNotifierProvider()->reloadOrder()));
  ASSERT_TRUE(page.showSplitStrip());
  bed.bench.keep(bed.bench.shoot(paymentQml("PaymentPage"), Scale::kStaffPosSize, testing::withController(&page)),
                 "PaymentPage_split_2048x1536");

  // Still loading: the spinner alone.
  PaymentPageController loading(PaymentPageDeps{});
  // This controller has no services and its load() is not called, so it stays in the loading state
  // for the shot.
  bed.bench.keep(bed.bench.shoot(paymentQml("PaymentPage"), Scale::kStaffPosSize, testing::withController(&loading)),
                 "PaymentPage_loading_2048x1536");
  // Runs the pending deleteLater() calls now, since no event loop will do so before the check.
  // Warnings raised while the QML objects are torn down are then counted too.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The joined warnings are printed on failure, so the log names the QML that raised them.
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

// One set of controllers, already filled in, serves the shots in both languages and sizes. Five
// dialogs, two languages and two sizes make twenty images, and the empty selection adds one.
TEST(PaymentScreens, Dialogs) {
  ColumnBed bed;
  QStringList warnings;
  QObject::connect(&bed.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  NoticeDialogController notice("Is this check for the whole party?", "NO", "Yes");
  SelectionDialogController selection("Third Party Account", {"Uber Eats", "DoorDash", "Grubhub"});
  // Choices count from zero, so this marks the second option and the shot shows a chosen row.
  selection.choose(1);
  TextInputDialogController text("Membership", "Scan or swipe the card", "Card number");
  // The last argument is worked out by hand and must match the first two: 60 - 53.41 = 6.59.
  PaymentCompleteDialogController complete(53.41, 60, std::nullopt, 6.59);
  AmountKeypadDialogController amount("Load Balance ****4321");
  // Digits enter from the cents upwards, so "1", "2", "5" read $1.25. The "00" key arrives as one
  // string, not as two presses.
  for (const char* k : {"1", "2", "5", "00"}) amount.inputNumber(k);
  for (const char* language : {"en_US", "zh-Hans"}) {
    ASSERT_TRUE(bed.context().i18n().load(language));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      // Language and size are both part of the name, so the passes of the two loops do not
      // overwrite one another's images.
      const QString suffix = QString("_%1_%2").arg(language, testing::sizeName(size));
      bed.bench.keep(bed.bench.shootDialog(paymentQml("NoticeDialog"), size, testing::withController(&notice)),
                     "NoticeDialog" + suffix);
      bed.bench.keep(bed.bench.shootDialog(paymentQml("SelectionDialog"), size, testing::withController(&selection)),
                     "SelectionDialog" + suffix);
      bed.bench.keep(bed.bench.shootDialog(paymentQml("TextInputDialog"), size, testing::withController(&text)),
                     "TextInputDialog" + suffix);
      bed.bench.keep(
          bed.bench.shootDialog(paymentQml("PaymentCompleteDialog"), size, testing::withController(&complete)),
          "PaymentCompleteDialog" + suffix);
      bed.bench.keep(bed.bench.shootDialog(paymentQml("AmountKeypadDialog"), size, testing::withController(&amount)),
                     "AmountKeypadDialog" + suffix);
    }
  }
  bed.context().i18n().load("en_US");
  // A separate controller with no options, shot once in one language, since it is the layout of
  // the empty list that matters.
  SelectionDialogController none("Third Party Account", {});
  bed.bench.keep(bed.bench.shootDialog(paymentQml("SelectionDialog"), Scale::kStaffPosSize, testing::withController(&none)),
                 "SelectionDialog_empty_2048x1536");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
