// The data table: the header's sort toggle, and on screen a tap on a sortable
// header or a row reported with its index while a plain header stays quiet.

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "app/qml_setup.h"
#include "ui/controls/data_table.h"
#include "support/quick_taps.h"

namespace kelth {
namespace {

// The flag is true for ascending. Tapping the sorted column flips it, while tapping another column
// starts at true whatever the old direction was: {1, false} tapped at 0 becomes {0, true}.
TEST(TableSortTest, ANewColumnStartsAscendingAndTheSameOneReverses) {
  struct Case {
    TableSort before;
    int tapped;
    TableSort after;
  } cases[] = {
      {{}, 2, {2, true}},
      {{2, true}, 2, {2, false}},
      {{2, false}, 2, {2, true}},
      {{1, false}, 0, {0, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.before.tapped(c.tapped), c.after) << c.before.column << " " << c.tapped;
  }
}

using testing::clickCentre;
using testing::findVisibleItem;

TEST(DataTableView, ReportsTapsOnSortableHeadersAndRows) {
  QQmlEngine engine;
  prepareQmlEngine(engine);
  QQmlComponent component(&engine);
  // The root's header and row start at -1 and take the index of each reported tap, so the test can
  // read the signals back as properties.
  component.setData(R"(
import QtQuick
import Kelth.Controls
Window {
    width: 800; height: 400; visible: true
    property int header: -1
    property int row: -1
    property alias table: table
    DataTable {
        id: table
        anchors.fill: parent
        columns: [{ title: "Type", weight: 2, sortable: true }, { title: "Time", weight: 1 },
                  { title: "Amount", weight: 1, align: "right", sortable: true }]
        rows: [["Reload", "12/01/2026 09:00 AM", "$5.00"], ["Payment", "12/02/2026 10:00 AM", "$3.00"]]
        sortColumn: 2
        onHeaderTapped: (column) => header = column
        onRowTapped: (index) => row = index
    }
}
)",
                    QUrl());
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  ASSERT_NE(window, nullptr);
  // Clicks need a window that is on screen and laid out, so this comes before any item is looked
  // up.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QQuickItem* content = window->contentItem();

  QQuickItem* first = findVisibleItem(content, "DataTableHeader_0");
  QQuickItem* amount = findVisibleItem(content, "DataTableHeader_2");
  ASSERT_TRUE(first && amount);
  // The weights add up to 4 over a width of 800, so one unit is 200. The first column is 400 wide
  // and the third starts at 400 + 200 = 600.
  EXPECT_DOUBLE_EQ(first->width(), 400);  // weights 2 : 1 : 1
  EXPECT_DOUBLE_EQ(amount->x(), 600);

  clickCentre(window, findVisibleItem(content, "DataTableHeader_1"));
  // The value expected is the one already there, so there is no change to wait for. The short
  // pause gives a wrong report time to arrive.
  QTest::qWait(20);
  EXPECT_EQ(root->property("header").toInt(), -1);  // not sortable
  clickCentre(window, amount);
  ASSERT_TRUE(QTest::qWaitFor([&] { return root->property("header").toInt() == 2; }));

  // Row names count from 0, so this is the "Payment" row.
  QQuickItem* second = findVisibleItem(content, "DataTableRow_1");
  ASSERT_NE(second, nullptr);
  clickCentre(window, second);
  ASSERT_TRUE(QTest::qWaitFor([&] { return root->property("row").toInt() == 1; }));
}

}  // namespace
}  // namespace kelth
