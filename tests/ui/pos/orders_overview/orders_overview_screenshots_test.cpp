// Screenshots of the orders overview and the customer order history for
// review, against the stand-in's sample order lists: the overview with its
// search panel, the custom date dialog, and the history with a previewed
// order, at 2048x1536 and 1024x768 in English and Spanish.

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "app/orders_overview_wiring.h"
#include "app/window_context.h"
#include "records/customer/customer.h"
#include "records/order/order.h"
#include "standin/sample_order_lists.h"
#include "standin/sample_store_data.h"
#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "ui/controls/i18n.h"
#include "ui/controls/scale.h"
#include "ui/pos/orders_overview/custom_date_picker.h"
#include "ui/pos/order_history/order_history_preview.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

QUrl pageQml(const char* path) { return QUrl(QString("qrc:/Kelth/Pos/%1.qml").arg(path)); }

TEST(OrdersOverviewScreens, OverviewDatesAndHistoryInTwoLanguagesAndBothSizes) {
  testing::ColumnBed column;  // the sample store with its menu names
  testing::ScreenshotBench& bench = column.bench;
  QStringList warnings;
  QObject::connect(&bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  // Closed out five days ago: the overview's present range holds every sample order.
  bench.bed().server.store().table("lastCloseoutTime") = DateTime::nowLocal().addDays(-5).toUtc().toIso();
  standin::seedOrderLists(bench.bed().server.store(), DateTime::nowLocal());

  CustomDatePickerController dates;
  dates.chooseFrom(QDate(2027, 3, 1));

  auto customer = std::make_shared<Customer>();
  customer->id = standin::kSampleHistoryCustomerId;
  customer->fName = "Ava";
  customer->lName = "Chen";
  OrderHistoryDeps h = orderHistoryDeps(bench.context());
  OrderHistoryPageController history(h, customer);
  history.open();
  ASSERT_TRUE(testing::waitUntil([&] { return history.loaded(); }));
  history.pick("ol-110");
  ASSERT_TRUE(testing::waitUntil([&] { return history.preview()->hasOrder(); }));

  for (const char* language : {"en_US", "es-MX"}) {
    ASSERT_TRUE(bench.context().i18n().load(language));
    // The cards take the language they were made in.
    OrdersOverviewPageController overview;
    overview.open(ordersOverviewDeps(bench.context()));
    ASSERT_TRUE(testing::waitUntil([&] { return overview.cards()->count() >= 10; }));
    overview.showSearch();
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString suffix = QString("%1_%2").arg(language, testing::sizeName(size));
      bench.keep(bench.shoot(pageQml("orders_overview/OrdersOverviewPage"), size, testing::withController(&overview)),
                 "OrdersOverviewPage_search_" + suffix);
      bench.keep(bench.shootDialog(pageQml("orders_overview/CustomDatePicker"), size, testing::withController(&dates)),
                 "CustomDatePicker_" + suffix);
      bench.keep(bench.shoot(pageQml("order_history/OrderHistoryPage"), size, testing::withController(&history)),
                 "OrderHistoryPage_preview_" + suffix);
    }
  }
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
