// Screenshots of the split-check page for review, against the stand-in's
// sample store with the order column's sample order: the even split and the
// seat split at 2048x1536 and 1024x768 in English and Spanish, a paid order
// in Chinese, and the count picker.

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "ui/screenshot_support.h"
#include "app/split_check_wiring.h"
#include "app/window_context.h"
#include "ui/controls/i18n.h"
#include "ui/order_column_fixture.h"
#include "ui/pos/split_check/split_check_page_controller.h"

namespace kelth {
namespace {

using testing::ColumnBed;

// Takes the bare file name, so "SplitCheckPage" becomes the SplitCheckPage.qml compiled into the
// program.
QUrl splitQml(const char* name) { return QUrl(QString("qrc:/Kelth/Pos/split_check/%1.qml").arg(name)); }

// Two languages, two split methods and two sizes give eight shots; the paid order, its item tab
// and the picker add three more.
TEST(SplitCheckScreens, BothPreviewsInTwoLanguagesAndBothSizes) {
  ColumnBed bed;
  QStringList warnings;
  // Gathered over the whole run and checked once at the end, so a shot that looks right still
  // fails the test if its QML warned.
  QObject::connect(&bed.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  Json order = testing::sampleOrderJson();
  order["numOfGuest"] = 3;
  bed.openOrder(order);
  for (const char* language : {"en_US", "es-MX"}) {
    // Stops here on a failed load, before shots are saved under the name of a language they do not
    // show.
    ASSERT_TRUE(bed.context().i18n().load(language));
    for (const char* method : {"evenly", "seat"}) {
      // A fresh controller per method, so the seat split does not start from what the even split
      // left. It outlives both shots taken with it.
      SplitCheckPageController page(splitCheckDeps(bed.context()));
      page.tabHeader(method);
      ASSERT_NE(page.view(), nullptr) << method;
      for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)})
        bed.bench.keep(bed.bench.shoot(splitQml("SplitCheckPage"), size, testing::withController(&page)),
                       QString("SplitCheckPage_%1_%2_%3").arg(method, language, testing::sizeName(size)));
    }
  }

  // The language is switched before the paid order is opened and its controller made.
  ASSERT_TRUE(bed.context().i18n().load("zh-Hans"));
  order["orderStatus"] = "paid";
  bed.openOrder(order);
  // No tab is chosen before the first shot, which therefore shows what the controller opens with
  // for a paid order.
  SplitCheckPageController paid(splitCheckDeps(bed.context()));
  bed.bench.keep(bed.bench.shoot(splitQml("SplitCheckPage"), Scale::kStaffPosSize, testing::withController(&paid)),
                 "SplitCheckPage_paid_zh-Hans_2048x1536");
  paid.tabHeader("item");
  bed.bench.keep(bed.bench.shoot(splitQml("SplitCheckPage"), QSize(1024, 768), testing::withController(&paid)),
                 "SplitCheckPage_later_zh-Hans_1024x768");

  // Only the width is given; the bench takes the height from the picker's implicit height.
  bed.bench.keep(bed.bench.shootDialog(QUrl("qrc:/Kelth/Pos/order_column/GuestNumberPicker.qml"), Scale::kStaffPosSize,
                                       {{"title", QString::fromStdString(bed.context().translations()->tr("splitBy"))},
                                        {"width", 800.0}}),
                 "SplitCountPicker_zh-Hans_2048x1536");
  bed.context().i18n().load("en_US");
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
