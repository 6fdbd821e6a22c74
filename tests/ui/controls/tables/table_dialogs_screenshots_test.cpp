// Screenshots of the table dialogs and the delayed-send dialog for review,
// against the stand-in's sample store, at 2048x1536 and 1024x768, in English
// and Spanish (the longest texts) and Chinese.

#include <gtest/gtest.h>

#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/staff/staff_service.h"
#include "services/store/store_order_lookup.h"
#include "ui/controls/delay_send/delay_send_controller.h"
#include "ui/controls/i18n.h"
#include "ui/controls/scale.h"
#include "ui/controls/tables/table_dialogs.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "tests/ui/support/ui_test_support.h"

namespace kelth {
namespace {

// tableBody and delayBody differ in their folder alone: "CombineOrderView" becomes
// qrc:/Kelth/Controls/tables/CombineOrderView.qml.
QUrl tableBody(const char* name) { return QUrl(QString("qrc:/Kelth/Controls/tables/%1.qml").arg(name)); }
QUrl delayBody(const char* name) { return QUrl(QString("qrc:/Kelth/Controls/delay_send/%1.qml").arg(name)); }

// Loads the controllers once, with a row chosen in each table dialog, then draws them for three
// languages at two sizes. That is 4 table dialogs by 6, plus 2 delay dialogs by 2 in English: 28
// pictures.
TEST(TableDialogScreens, EveryDialogAtBothSizes) {
  testing::ColumnBed bed;
  Staff mia;
  mia.nickName = "Mia";
  bed.context().staffServiceProvider()->setStaff(mia);
  Json order = testing::sampleOrderJson("o-101", "101");
  // The sample order is put at T1, the table the dialogs below are told they belong to.
  order["tableName"] = "T1";
  bed.openOrder(order);
  TableDialogDeps deps;
  deps.env = bed.bench.bed().env();
  deps.store = bed.context().storeData();
  deps.currentOrder = bed.context().currentOrder();
  deps.orders = bed.context().orderServiceProvider();
  deps.parties = &bed.context().partyServiceProvider();

  AssignNewStaffController staff(deps, "Mia");
  testing::waitFor(staff.load());
  staff.tap(0);
  SelectNewTableController tables(deps, {std::string("T1"), std::string("p-1"), std::nullopt});
  testing::waitFor(tables.load());
  // The third row, so the list must have at least three tables.
  tables.tap(2);
  CombineOrderController orders(deps, bed.context().currentOrder()->value(), "p-1");
  testing::waitFor(orders.load());
  orders.tap(0);
  CombinePartyController parties(deps, "p-1", "T1");
  testing::waitFor(parties.load());
  parties.tap(0);

  DelaySendDeps delay;
  delay.order = bed.context().currentOrder()->value();
  // The name lookup keeps a plain pointer into the bed's context, so the bed must outlive the
  // popup.
  const OrderLookup* lookup = &bed.context().orderLookup();
  delay.nameOf = [lookup](const OrderDetail& line) { return line.getName(*lookup); };
  // A fixed time, shared by the popup and the custom time dialog, keeps the pictures the same from
  // run to run.
  delay.clock = [] { return DateTime::fromFields(2026, 12, 15, 18, 0, 0); };
  DelaySendPopupController popup(delay);
  // Soup and coke are chosen when the 15 minutes are applied. The combo is toggled afterwards, so
  // it takes no part in that step and the picture shows a later choice beside it.
  popup.toggle("line-soup");
  popup.toggle("line-coke");
  popup.applyMinutes(15);
  popup.toggle("line-combo");
  DelaySendCustomTimeController time(delay.clock);

  for (const char* language : {"en_US", "es-MX", "zh-Hans"}) {
    ASSERT_TRUE(bed.context().i18n().load(language));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString suffix = QString("_%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      // Widths are given for a 2048 window and scaled: at 1024 the factor is 0.5, so 360 becomes
      // 180. The division is by 2048.0 because whole numbers would give 0.
      const qreal f = size.width() / 2048.0;
      const auto shoot = [&](const QUrl& url, QObject* c, qreal width, const QString& name) {
        QVariantMap props = testing::withController(c);
        // A width of 0 leaves the property out, so the body keeps its own.
        if (width > 0) props["width"] = width * f;
        const QImage image = bed.bench.shootDialog(url, size, props);
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        bed.bench.keep(image, name + suffix);
      };
      shoot(tableBody("AssignNewStaffView"), &staff, 360, "AssignNewStaffView");
      shoot(tableBody("SelectNewTableView"), &tables, 360, "SelectNewTableView");
      shoot(tableBody("CombineOrderView"), &orders, 400, "CombineOrderView");
      shoot(tableBody("CombinePartyView"), &parties, 400, "CombinePartyView");
      if (std::string(language) == "en_US") {  // literal English texts
        shoot(delayBody("DineInPageDelaySendPopup"), &popup, 0, "DineInPageDelaySendPopup");
        shoot(delayBody("DineInPageDelaySendCustomTime"), &time, 0, "DineInPageDelaySendCustomTime");
      }
    }
  }
  // The loop ends on zh-Hans; this puts the context back to English.
  bed.context().i18n().load("en_US");
}

}  // namespace
}  // namespace kelth
