// Screenshots of the split-check page for review, against the stand-in's
// sample store with the order column's sample order: the even split and the
// seat split at 2048x1536 and 1024x768 in English and Spanish, a paid order
// in Chinese, and the count picker.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QThread>

#include "tests/ui/support/screenshot_support.h"
#include "app/split_check_wiring.h"
#include "app/window_context.h"
#include "ui/controls/i18n.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/split_check/amount/split_custom_controller.h"
#include "ui/pos/split_check/split_check_page_controller.h"
#include "ui/pos/split_check/split_dish_controller.h"

namespace kelth {
namespace {

using testing::ColumnBed;

// Only the bare component name is passed; the resource folder and the ".qml" ending are added
// here, so "SplitCheckPage" becomes qrc:/Kelth/Pos/split_check/SplitCheckPage.qml.
QUrl splitQml(const char* name) { return QUrl(QString("qrc:/Kelth/Pos/split_check/%1.qml").arg(name)); }

TEST(SplitCheckScreens, BothPreviewsInTwoLanguagesAndBothSizes) {
  ColumnBed bed;
  QStringList warnings;
  // QML problems such as a failing binding reach the engine as warnings and do not stop a render,
  // so they are gathered here and turned into a failure at the end of the test.
  QObject::connect(&bed.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  Json order = testing::sampleOrderJson();
  // The even split takes its starting count from the guest count, so these previews open split
  // three ways.
  order["numOfGuest"] = 3;
  bed.openOrder(order);
  for (const char* language : {"en_US", "es-MX"}) {
    ASSERT_TRUE(bed.context().i18n().load(language));
    for (const char* method : {"evenly", "seat"}) {
      // A new page for each language and method, so that no tab or count carries over from the
      // shots before. It is built straight from the dependencies, without the navigator, and shows
      // the order opened above.
      SplitCheckPageController page(splitCheckDeps(bed.context()));
      // tabHeader ignores a method the page does not offer and keeps the view it has. The seat
      // shots therefore need an order with at least three seat entries and no custom split.
      page.tabHeader(method);
      ASSERT_NE(page.view(), nullptr) << method;
      for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)})
        bed.bench.keep(bed.bench.shoot(splitQml("SplitCheckPage"), size, testing::withController(&page)),
                       QString("SplitCheckPage_%1_%2_%3").arg(method, language, testing::sizeName(size)));
    }
  }

  // The edit below touches only the test's own Json, so the order has to be opened again, and a
  // new page built, before the paid state can show.
  ASSERT_TRUE(bed.context().i18n().load("zh-Hans"));
  order["orderStatus"] = "paid";
  bed.openOrder(order);
  SplitCheckPageController paid(splitCheckDeps(bed.context()));
  bed.bench.keep(bed.bench.shoot(splitQml("SplitCheckPage"), Scale::kStaffPosSize, testing::withController(&paid)),
                 "SplitCheckPage_paid_zh-Hans_2048x1536");
  // The same paid controller is shot again, now with the item view in place of the even split it
  // opened on.
  paid.tabHeader("item");
  bed.bench.keep(bed.bench.shoot(splitQml("SplitCheckPage"), QSize(1024, 768), testing::withController(&paid)),
                 "SplitCheckPage_later_zh-Hans_1024x768");

  // The same picker file and title that the even split's pickCount opens, shot on its own. The
  // title is translated while Chinese is still loaded, so this has to come before the switch back
  // to English.
  bed.bench.keep(bed.bench.shootDialog(QUrl("qrc:/Kelth/Pos/order_column/GuestNumberPicker.qml"), Scale::kStaffPosSize,
                                       {{"title", QString::fromStdString(bed.context().translations()->tr("splitBy"))},
                                        {"width", 800.0}}),
                 "SplitCountPicker_zh-Hans_2048x1536");
  bed.context().i18n().load("en_US");
  // Checked after the last shot, so a warning does not keep the remaining pictures from being
  // taken, and the failure lists all the messages together.
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}


// The split by item with checks built from the unmerged sample order (a
// shared line, a selected one, one left over) and the split by amount with
// two amounts keyed, in two languages at both sizes.
TEST(SplitCheckScreens, ItemAndAmountViewsWithChecksBuilt) {
  ColumnBed bed;
  QStringList warnings;
  QObject::connect(&bed.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  // The stand-in prices the unmerged lines from their unit prices.
  Json order = testing::sampleOrderJson();
  // The unit price is worked back from the line: a subtotal of 18.00 at quantity 2 gives 9.00. The
  // quantity is read as an integer and must not be zero, as the division would then give no finite
  // price.
  for (auto& seat : order["seatList"])
    for (auto& line : seat["detailsList"])
      line["price"] = line["subtotalAmount"].get<double>() / double(line["quantity"].get<std::int64_t>());
  bed.openOrder(order);
  for (const char* language : {"en_US", "es-MX"}) {
    ASSERT_TRUE(bed.context().i18n().load(language));
    SplitCheckPageController page(splitCheckDeps(bed.context()));
    page.tabHeader("item");
    auto* dish = qobject_cast<SplitDishController*>(page.view());
    ASSERT_NE(dish, nullptr);
    // The view gets ready through the event loop, so the loop must be turned by hand here. Each
    // pass adds 10 to the count, which ends the wait after 500 passes, at least five seconds of
    // sleeping, instead of hanging the run.
    for (int waited = 0; !dish->ready() && waited < 5000; waited += 10) {
      QCoreApplication::processEvents();
      QThread::msleep(10);
    }
    // The loop also ends when its time is up, so this tells a ready view from one that never
    // became ready, before its rows are read.
    ASSERT_TRUE(dish->ready());
    QStringList ids;
    // The rows come in groups, one list inside another. Dividers are left out because the taps
    // below need the ids of real lines, in the order the view shows them.
    for (const QVariant& group : dish->groups())
      for (const QVariant& row : group.toList())
        if (!row.toMap().value("breakLine").toBool()) ids << row.toMap().value("id").toString();
    // The taps below go up to ids[3], so fewer than four lines must stop the test here.
    ASSERT_GE(ids.size(), 4);
    dish->originalItemOnClicked(ids[0]);
    dish->originalItemOnClicked(ids[1]);
    dish->splitItemClicked("1");
    dish->originalItemOnClicked(ids[1]);
    dish->originalItemOnClicked(ids[2]);
    dish->splitItemClicked("2");
    dish->newCheck();
    // Tapped last with no check clicked after it, so this is the line that shows as selected in
    // the pictures.
    dish->originalItemOnClicked(ids[3]);
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)})
      bed.bench.keep(bed.bench.shoot(splitQml("SplitCheckPage"), size, testing::withController(&page)),
                     QString("SplitCheckPage_item_%1_%2").arg(language, testing::sizeName(size)));

    page.tabHeader("custom");
    auto* amounts = qobject_cast<SplitCustomController*>(page.view());
    ASSERT_NE(amounts, nullptr);
    for (const char* digits : {"2000", "1250"}) {
      // Sends the digits one at a time in the map a key of the pad sends, up to the string's
      // closing null character. An amount becomes a card only through addOnClicked after its last
      // digit.
      for (const char* c = digits; *c; ++c)
        amounts->numberPadOnClicked(QVariantMap{{"text", QString(QChar(*c))}, {"keyType", "string"}, {"action", ""}});
      amounts->addOnClicked();
    }
    // These digits are not added, so the pictures also show an amount still being keyed; the two
    // cards expected below are 2000 and 1250 alone.
    for (const char* c = "375"; *c; ++c)
      amounts->numberPadOnClicked(QVariantMap{{"text", QString(QChar(*c))}, {"keyType", "string"}, {"action", ""}});
    ASSERT_EQ(amounts->cards().size(), 2);
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)})
      bed.bench.keep(bed.bench.shoot(splitQml("SplitCheckPage"), size, testing::withController(&page)),
                     QString("SplitCheckPage_custom_%1_%2").arg(language, testing::sizeName(size)));
  }
  bed.context().i18n().load("en_US");
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
