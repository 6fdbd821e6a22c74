// Screenshots of the order column for review, against the stand-in's sample
// store with a sample order (modifiers, a combo, special requests, seats,
// one line selected): the whole column in every shipped language, its
// dialogs and the order preview with each stamp, at 2048x1536 and 1024x768.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

#include "app/taking_order_wiring.h"
#include "ui/controls/i18n.h"
#include "ui/controls/scale.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"
#include "ui/pos/order_column/choice_controller.h"
#include "ui/pos/order_column/delete_reason_controller.h"
#include "ui/pos/order_column/item_transfer_controller.h"
#include "ui/pos/order_column/order_column.h"
#include "ui/pos/order_column/order_footer_controller.h"
#include "ui/pos/order_column/order_preview_controller.h"
#include "ui/pos/order_column/order_taking_screen.h"
#include "ui/pos/order_column/seat_panel_controller.h"
#include "ui/pos/taking_order/taking_order_controller.h"
#include "tests/ui/support/ui_test_support.h"

namespace kelth {
namespace {

using testing::ColumnBed;

// Renders the order column, the whole order-taking screen, the dialogs and the order preview from
// real controllers over a ColumnBed, and hands each picture to the bench under a name that tells
// language, state or size. The helpers come first: one turns a view's name into its resource
// address, one writes a small host page for the column alone, one starts the full screen. The
// tests load a language or prepare a controller, then shoot. One test takes no pictures and
// measures the labels in a live window instead.
QUrl body(const char* name) { return QUrl(QString("qrc:/Kelth/Pos/order_column/%1.qml").arg(name)); }

// The column (340 units and the 70 of the action panel) at the left of a
// page of the window's size, as the order-taking page places it, with its
// dialog layer.
QUrl columnPage(QTemporaryDir& dir) {
  // The page lives in the caller's temporary directory, which is removed with its object, so that
  // object has to outlast every use of the returned address.
  const QString path = dir.filePath("ColumnPage.qml");
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  // The file object closes at the end of this function, so the text is on disk before the caller
  // loads the page. The width of 410 units is scaled by the same factor as the rest of the design.
  file.write(R"(import QtQuick
import Kelth.Controls
import Kelth.Pos
Rectangle {
    property OrderColumn orderColumn
    color: "#ECEFF1"
    OrderColumnView {
        width: 410 * DesignScale.widthFactor
        height: parent.height
        orderColumn: parent.orderColumn
    }
}
)");
  return QUrl::fromLocalFile(path);
}

// The order-taking screen on the bed's sample order, started, with the
// bed's gate and timers.
std::unique_ptr<TakingOrderController> startedScreen(ColumnBed& bed) {
  // The order is opened first, as the screen's parameters need it.
  const auto opened = bed.openSample();
  OrderTakingServices services = orderTakingServices(bed.context());
  // The screen keeps plain pointers to the bed's gate and timers, so the bed must outlive the
  // returned controller; the tests declare it first for that reason.
  services.column.gate = &bed.gate;
  services.column.timers = &bed.timers;
  TakingOrderParams params;
  params.order = opened;
  auto page = makeOrderTakingScreen(std::move(services), params);
  // A start that fails gives null, which the callers assert on before they use the page.
  if (!testing::waitFor(page->start())) return nullptr;
  return page;
}

// One column object serves all the pictures, so each one after the first also depends on the
// column following a change of language or selection.
TEST(OrderColumnScreens, WholeColumnInEveryLanguage) {
  ColumnBed bed;
  bed.openSample();
  auto deps = bed.deps();
  deps.dialogs = nullptr;  // the column's own host
  OrderColumn column(deps, {});
  bed.holders().selectedDetailItems.set({bed.lineItem("line-soup")});
  QTemporaryDir dir;
  const QUrl page = columnPage(dir);
  for (const char* language : {"en_US", "es-MX", "zh-Hans", "zh-Hant"}) {
    bed.context().i18n().load(language);
    // The key is renewed after the load, not before, so that whatever watches it reads the new
    // texts.
    bed.holders().languageRefreshKey.renew();
    bed.bench.keep(bed.bench.shoot(page, Scale::kStaffPosSize, {{"orderColumn", QVariant::fromValue(&column)}}),
         QString("OrderColumn_%1_2048x1536").arg(language));
  }
  // The loop ends in Chinese, so English is put back for the small window.
  bed.context().i18n().load("en_US");
  bed.holders().languageRefreshKey.renew();
  bed.bench.keep(bed.bench.shoot(page, QSize(1024, 768), {{"orderColumn", QVariant::fromValue(&column)}}),
       "OrderColumn_en_US_1024x768");
  // A modifier chosen: the panel's cells that do not apply are dimmed.
  bed.holders().selectedDetailItems.set({});
  // The selection was emptied just before, so this picture shows the column in multi-select with
  // no line chosen.
  bed.holders().isMultiSelect.set(true);
  bed.bench.keep(bed.bench.shoot(page, Scale::kStaffPosSize, {{"orderColumn", QVariant::fromValue(&column)}}),
       "OrderColumn_multiSelect_2048x1536");
}

// The order-taking screen as the staff POS opens it (the window's services,
// the column in the page's slots) with the sample order, one line selected,
// in every shipped language; no QML warning on the way, teardown included.
TEST(OrderColumnScreens, WholeOrderTakingScreen) {
  ColumnBed bed;
  QStringList warnings;
  // Connected before the screen is started, so warnings from the first load on are collected.
  QObject::connect(&bed.bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  const auto page = startedScreen(bed);
  ASSERT_TRUE(page);
  bed.holders().selectedDetailItems.set({bed.lineItem("line-soup")});
  for (const char* language : {"en_US", "zh-Hans", "zh-Hant", "es-MX"}) {
    ASSERT_TRUE(bed.context().i18n().load(language));
    bed.holders().languageRefreshKey.renew();
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)})
      bed.bench.keep(bed.bench.shoot(body("OrderTakingScreen"), size, {{"controller", QVariant::fromValue(page.get())}}),
           QString("OrderTakingScreen_%1_%2x%3").arg(language).arg(size.width()).arg(size.height()));
  }
  bed.context().i18n().load("en_US");
  bed.holders().languageRefreshKey.renew();
  // Objects released with deleteLater go only when their event is handled. Sending those events
  // now makes the teardown happen here, and any warning it raises is in the list before the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

// Every label of the action panel and the footer stays readable at any
// window size and in every language: at least 12 px, never cut, inside its
// cell.
TEST(OrderColumnScreens, PanelAndFooterLabelsStayReadable) {
  // Builds the real screen in a shown window for each language and size, then walks the items of
  // the action panel and the footer and measures each visible text.
  ColumnBed bed;
  const auto page = startedScreen(bed);
  ASSERT_TRUE(page);
  Scale scale(Scale::kStaffPosSize);
  scale.attachTo(bed.bench.engine());
  for (const char* language : {"en_US", "es-MX", "zh-Hant"}) {
    ASSERT_TRUE(bed.context().i18n().load(language));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(size.width()));
      // The scale is set before the view is created, so its first layout already uses the right
      // factors.
      scale.setWindowSize(size);
      QQuickWindow window;
      window.resize(size);
      QQmlComponent component(&bed.bench.engine(), body("OrderTakingScreen"));
      // The test owns the root object. Setting its parent item below only places it in the
      // window's scene and hands over no ownership.
      std::unique_ptr<QObject> root(component.createWithInitialProperties({{"controller", QVariant::fromValue(page.get())}}));
      auto* item = qobject_cast<QQuickItem*>(root.get());
      ASSERT_NE(item, nullptr) << component.errorString().toStdString();
      item->setParentItem(window.contentItem());
      item->setSize(size);
      window.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
      // Leaves a moment for layout and polishing, on which the measured text sizes and the
      // truncated flag depend.
      QTest::qWait(50);
      int labels = 0;
      for (const char* part : {"TakingOrderActionPanel", "OrderDetailFooter"}) {
        QQuickItem* panel = testing::findItem(item, part);
        ASSERT_NE(panel, nullptr) << part;
        // A named std::function, because the lambda has to call itself for the child items.
        const std::function<void(QQuickItem*, QQuickItem*)> check = [&](QQuickItem* at, QQuickItem* cell) {
          if (!at->isVisible()) return;
          const QString name = at->objectName();
          // The nearest enclosing action cell or button becomes the frame to measure against. It
          // is passed down by value, so it holds for the children below it and not for
          // neighbouring items.
          if (name.startsWith("action_") || name.endsWith("Button")) cell = at;
          const QString text = at->property("text").toString();
          // Icons are drawn as text in a font of their own and are left out, as the rules here
          // concern words only.
          if (at->inherits("QQuickText") && !text.isEmpty() && at->property("font").value<QFont>().family() != "KelthIcons") {
            ++labels;
            EXPECT_GE(at->property("font").value<QFont>().pixelSize(), 12) << text.toStdString();
            EXPECT_FALSE(at->property("truncated").toBool()) << text.toStdString();
            if (cell) {
              // Measures the painted text and not the item's own size, so words that run over show
              // up even when their item fits the cell.
              const QRectF box = at->mapRectToItem(cell, QRectF(0, 0, at->property("contentWidth").toReal(),
                                                                 at->property("contentHeight").toReal()));
              const QRectF room(0, 0, cell->width(), cell->height());
              // Half a pixel is allowed on each side for rounding: in a cell 100 wide, a text may
              // reach from -0.5 to 100.5.
              EXPECT_TRUE(room.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box)) << text.toStdString();
            }
          }
          for (QQuickItem* child : at->childItems()) check(child, cell);
        };
        check(panel, nullptr);
      }
      // Counted over both parts together, so a walk that finds few or no labels fails instead of
      // passing with nothing checked.
      EXPECT_GE(labels, 13);
      root.reset();
    }
  }
  bed.context().i18n().load("en_US");
}

TEST(OrderColumnScreens, Dialogs) {
  ColumnBed bed;
  Json other = testing::sampleOrderJson("order-600", "600");
  bed.bench.bed().server.store().table("orders")["order-600"] = other;
  bed.bench.bed().server.store().table("parties") = Json::array(
      {{{"id", "p-2"}, {"tables", {"T1", "T2"}},
        {"orders", {{{"orderID", "order-600"}, {"partyID", "p-2"}, {"orderNum", "600"}, {"staffName", "Leo Fernández"}, {"partySize", 3}}}}}});
  bed.openSample();
  for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
    const QString suffix = QString("_%1x%2").arg(size.width()).arg(size.height());
    // The controllers are made anew for each size, so no choice from one picture carries into the
    // next.
    DeleteReasonController reasons(bed.context().storeData());
    // The width follows the window: 688 at 2048 wide, 344 at 1024.
    bed.bench.keep(bed.bench.shootDialog(body("DeleteReasonView"), size, testing::withController(&reasons, {{"width", 688 * size.width() / 2048.0}})),
         "DeleteReasonView" + suffix);

    TransferOrdersController orders(bed.deps());
    testing::waitFor(orders.load());
    // Chosen after the load, so the picture shows the list with one order picked.
    orders.choose("order-600");
    bed.bench.keep(bed.bench.shootDialog(body("TransferItemView"), size, testing::withController(&orders)), "TransferItemView" + suffix);

    SelectTransferController lines(bed.deps(), "order-600");
    testing::waitFor(lines.loadSelectedOrder());
    lines.currentOrderItemOnClicked(1);
    bed.bench.keep(bed.bench.shootDialog(body("SelectTransferItems"), size, testing::withController(&lines)), "SelectTransferItems" + suffix);

    SeatPreviewController seats("T4", 3);
    bed.bench.keep(bed.bench.shootDialog(body("SeatPreview"), size, testing::withController(&seats)), "SeatPreview" + suffix);

    // The shared pointer is built from an empty one and a bare address, so it owns nothing and
    // never deletes the translator. That translator must outlive the controller, which it does
    // through the bed.
    ChoiceController types(ChoiceController::Kind::OrderTypes, {"to go", "pickup", "delivery", "stay"},
                           std::shared_ptr<const Translator>(std::shared_ptr<const Translator>(), &bed.context().orderLookup().translator()));
    types.select("stay");
    bed.bench.keep(bed.bench.shootDialog(body("OrderTypesView"), size, testing::withController(&types)), "OrderTypesView" + suffix);

    // The bed's timers fire only on request and nothing fires them here, so whatever the dialog
    // schedules cannot run while its picture is taken.
    SentDialogController sent("Order Sent", "Order Number", "500", bed.timers);
    bed.bench.keep(bed.bench.shootDialog(body("OrderSentDialog"), size, testing::withController(&sent)), "OrderSentDialog" + suffix);
  }
}

// The same order id is written again with each status and read by a new preview, so every round
// shows its own stamp on otherwise equal data.
TEST(OrderColumnScreens, PreviewWithEachStamp) {
  ColumnBed bed;
  for (const char* status : {"paid", "void", "combined", "open"}) {
    Json order = testing::sampleOrderJson("order-700", "700");
    order["orderStatus"] = status;
    order["combinedOrders"] = "701, 702";
    order["combinedTables"] = "T5+T6";
    order["customerName"] = "Ana Ruiz";
    order["customerPhone"] = "604-555-0101";
    bed.bench.bed().server.store().table("orders")["order-700"] = order;
    // The open order is previewed as from the floor plan, the others as from the list of all
    // orders. The status is turned into a std::string because comparing two char pointers would
    // compare addresses.
    const char* source = std::string(status) == "open" ? "floor_plan" : "all_order";
    Party party;
    party.id = "p-1";
    OrderPreviewController preview({&bed.orders(), bed.context().currentOrder(), &bed.context().partyIdProvider(), nullptr,
                                    bed.alerts, bed.context().translations(), &bed.context().orderLookup()},
                                   {"order-700", party, source, true, std::string("seated")});
    // The preview has to finish loading the order before it is shot, and a failed load ends the
    // test.
    ASSERT_TRUE(testing::waitFor(preview.load()));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)})
      bed.bench.keep(bed.bench.shootDialog(body("OrderPreview"), size, testing::withController(&preview)),
           QString("OrderPreview_%1_%2x%3").arg(status).arg(size.width()).arg(size.height()));
  }
}

}  // namespace
}  // namespace kelth
