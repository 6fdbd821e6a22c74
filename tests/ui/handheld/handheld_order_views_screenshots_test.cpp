// Screenshots of the handheld's menu browser (its three pages) and of an
// order line list with two seats, against the stand-in's sample store, at
// the handheld's design size and at 1024x768, in English and Spanish.

#include <gtest/gtest.h>

#include "app/handheld_shell_wiring.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_tables.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "ui/controls/i18n.h"
#include "ui/controls/number_input_controller.h"
#include "ui/handheld/menu_detail_view.h"
#include "ui/handheld/order_detail_view.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth::handheld_order_views_screenshots {
namespace {

using namespace kelth::handheld;

QUrl handheldFile(const char* name) { return QUrl(QString("qrc:/Kelth/Handheld/%1.qml").arg(name)); }

// Holds a bench in handheld mode with the sample store loaded, a member signed in and the shell
// built. The constructor's order matters: the sample table goes to the server before the data
// service reads it, and the shell is made last from the filled context.
struct Shots {
  Shots() {
    bench.bed().server.store().table("data") = standin::sampleStoreData();
    testing::storeSampleBranch(*bench.bed().storage);
    bench.context().storage()->setPosMode("handpos");
    EXPECT_TRUE(testing::runTask(bench.context().dataService()->getDataFromPos()));
    EXPECT_TRUE(testing::runTask(bench.context().staffServiceProvider()->loginStaff("1111")));
    shell = std::make_unique<HandheldShell>(handheldShellDeps(bench.context()));
  }
  // Finds an item as placed in menu 11, and gives null when that menu does not hold it.
  std::shared_ptr<const MenuMenuItem> placed(std::int64_t item) {
    for (const auto& p : bench.context().storeData()->menuTables()->menuBookItems)
      if (p && p->menuId == 11 && p->menuItemId == item) return p;
    return nullptr;
  }
  // Shoots one page at two sizes and keeps each picture under name, language code and size, so
  // runs in two languages do not overwrite each other.
  void both(const QUrl& page, QObject* controller, const QString& name) {
    for (const QSize& size : {bench.designSize(), QSize(1024, 768)}) {
      const QImage shot = bench.shoot(page, size, testing::withController(controller));
      bench.keep(shot, QString("%1_%2_%3").arg(name, lang, testing::sizeName(size)));
    }
  }
  void language(const char* code) {
    lang = code;
    bench.context().i18n().load(code);
  }

  testing::ScreenshotBench bench{"handpos"};
  // Declared after the bench so that it is destroyed first, while the context it was built from
  // still exists.
  std::unique_ptr<HandheldShell> shell;
  QString lang = "en_US";
};

TEST(HandheldOrderViewsScreenshots, TheBrowsersThreePagesAndALineListWithTwoSeats) {
  Shots s;
  CreateOrderRequest r;
  r.orderType = "stay";
  r.tableName = "5";
  r.guests = "2";
  OrderService& orders = *s.bench.context().orderServiceProvider();
  ASSERT_TRUE(testing::runTask(orders.createOrder(r)));
  Holders& h = *s.bench.context().holders();
  ASSERT_TRUE(testing::runTask(orders.addItem(s.placed(1003))));
  ASSERT_TRUE(testing::runTask(orders.addItem(s.placed(1001))));
  // The seat changes between the adds, so the first two items share one seat and the third goes to
  // seat 2. Without this the list would have a single seat and draw no seat bars.
  h.seatNumber.set(2);
  ASSERT_TRUE(testing::runTask(orders.addItem(s.placed(1012))));
  for (const char* code : {"en_US", "es-MX"}) {
    s.language(code);
    h.isAddingItem.set(false);
    OrderDetailViewController lines(*s.shell, true);
    lines.tapLine(1);
    s.both(handheldFile("OrderDetailView"), &lines, "HandheldOrderDetailView");

    MenuDetailViewController menu(*s.shell);
    s.both(handheldFile("MenuDetailView"), &menu, "HandheldMenuBrowser_menus");
    menu.categoryOnSelected(0);
    s.both(handheldFile("MenuDetailView"), &menu, "HandheldMenuBrowser_items");
    // Goes back to the shared seat before adding. Both languages use the same order, so what this
    // pass adds belongs to the order that the second pass draws.
    h.seatNumber.set(0);
    ASSERT_TRUE(testing::runTask(menu.itemOnSelected(s.placed(1003))));
    ASSERT_NE(menu.options(), nullptr);
    s.both(handheldFile("MenuDetailView"), &menu, "HandheldMenuBrowser_options");
    menu.showOptionsFlag().set(false);

    NumberInputController quantity;
    quantity.setPosMode("handpos");
    quantity.setTitle("enterQuantity");
    quantity.setNumberType(NumberInputController::Quantity);
    // The size loop is repeated here because the dialog goes through shootDialog, while both()
    // shoots pages. The file names follow the same pattern.
    for (const QSize& size : {s.bench.designSize(), QSize(1024, 768)}) {
      const QImage shot = s.bench.shootDialog(handheldFile("QuantityDialog"), size, testing::withController(&quantity));
      s.bench.keep(shot, QString("HandheldQuantityDialog_%1_%2").arg(s.lang, testing::sizeName(size)));
    }
  }
}

}  // namespace
}  // namespace kelth::handheld_order_views_screenshots
