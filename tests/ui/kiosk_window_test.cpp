// The kiosk in the real window: Main.qml with the kiosk root, its route
// stack and the window's dialog host against the stand-in local server,
// tapped as a guest would; every kiosk dialog kind opened and answered
// through its layer. Also the screenshots of the new screens and dialogs at
// the design size and at 1024x768, in English and Traditional Chinese.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include "app/window_context.h"
#include "records/order/order.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "records/wire/create_order_request.h"
#include "standin/sample_store_data.h"
#include "services/order/order_service.h"
#include "services/store/data_service.h"
#include "support/wait_for.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/kiosk/kiosk_idle.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/pos_shell_support.h"
#include "ui/screenshot_support.h"
#include "ui/window_test_bed.h"

namespace kelth::kiosk_window_tests {
namespace {

using testing::WindowTestBed;

// Runs the kiosk in a window: tests push routes on the navigator, tap items by name, wait for
// pages and dialogs, and then check the route and the requests that reached the local server. The
// store is loaded before the window opens. Idle time is passed with bed.advance() instead of being
// waited out. The last test needs no window; it draws the same kind of screens on a screenshot
// bench with a shell of its own.
struct KioskWindow : ::testing::Test {
  void SetUp() override {
    bed.shell().loadStore();
    ASSERT_TRUE(bed.open());
  }
  Navigator& nav() { return bed.kiosk()->navigator(); }
  // The count covers the whole test so far. Each test gets a new fixture and so a new bed, which
  // is why the tests can compare it with 0 or 1 outright.
  std::size_t voids() { return bed.shell().bed.server.requestsTo("POST", "/api/order/void").size(); }
  // Makes the order through the service instead of through the stay-or-to-go page, so that a test
  // can begin with an order to void. The creation must succeed, because its result is dereferenced
  // at once.
  std::string createOrder() {
    CreateOrderRequest r;
    r.orderType = "to go";
    return testing::runTask(bed.shell().context->orderServiceProvider()->createOrder(r))->id;
  }
  // A screen of our own on "/tip-input", as its pusher builds it: the
  // payment road's bars over the total.
  void openPaymentScreen() {
    // Opening the file write-only empties it first, so a test may call this helper repeatedly, as
    // the screenshots do.
    const QString file = folder.filePath("PaymentRoad.qml");
    QFile f(file);
    // A failed ASSERT returns from the function it stands in. This helper must therefore stay
    // void, and a failure here ends the helper but not the test that called it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(import QtQuick
import Kelth.Controls
import Kelth.Kiosk
Rectangle {
    objectName: "paymentRoad"
    color: "white"
    Column {
        width: parent.width
        TopAd { width: parent.width }
        NewOrderButton { width: parent.width }
        Item { width: parent.width; height: 40 }
        TopTotalView { anchors.horizontalCenter: parent.horizontalCenter; total: 1234.5 }
    }
}
)");
    // Closing flushes the buffered text to disk, so that the whole page is there when it is loaded
    // from the file below.
    f.close();
    KioskScreen screen;
    // This is the name waitForPage() is given below; it is separate from the objectName inside the
    // QML.
    screen.name = "PaymentRoadPage";
    screen.page = QUrl::fromLocalFile(file);
    ASSERT_TRUE(nav().push("/tip-input", QVariant::fromValue(screen)));
    ASSERT_TRUE(bed.waitForPage("PaymentRoadPage"));
  }

  WindowTestBed bed{WindowTestBed::Front::Kiosk};
  QTemporaryDir folder;
};

TEST_F(KioskWindow, StartsAtTheStartScreenAndAGuestChoosesStayOrToGo) {
  // Page and route are named separately: the start route is shown by a placeholder page here.
  EXPECT_EQ(bed.topPage(), "PlaceholderPage");
  EXPECT_EQ(nav().names(), std::vector<std::string>{"/start-order"});
  ASSERT_TRUE(nav().push("/stay-togo"));
  ASSERT_TRUE(bed.waitForPage("StayTogoPage"));
  // Both banners hold the sample store's pictures, 300 units high.
  const QQuickItem* top = bed.find("TopAd");
  const QQuickItem* bottom = bed.find("BottomAd");
  ASSERT_TRUE(top && bottom);
  EXPECT_NEAR(top->height(), 300, 1);
  EXPECT_NEAR(bottom->height(), 300, 1);
  // With a height of 300 and its lower edge at 1920, the bottom banner starts at 1620.
  EXPECT_NEAR(WindowTestBed::frameOf(bottom).bottom(), 1920, 1);
  ASSERT_TRUE(bed.tap("stayTogoStay"));
  // The wait covers the route and the end of the page movement, so that the next step meets a page
  // at rest.
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  const auto created = bed.shell().bed.server.requestsTo("POST", "/api/order");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].queryValue("order_type"), "stay");
  ASSERT_TRUE(bed.waitForPage("MenuPage"));
  // A placeholder's way home.
  ASSERT_TRUE(nav().push("/vieworder"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/vieworder" && !bed.pageMoving(); }));
  ASSERT_TRUE(bed.tap("placeholderHome"));
  // The whole stack is compared, not just the top route: going home must drop the menu and the
  // order view instead of pushing another start screen over them.
  ASSERT_TRUE(bed.waitFor([&] { return nav().names() == std::vector<std::string>{"/start-order"} && !bed.pageMoving(); }));

  ASSERT_TRUE(nav().push("/stay-togo"));
  ASSERT_TRUE(bed.waitForPage("StayTogoPage"));
  ASSERT_TRUE(bed.tap("stayTogoBack"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
}

TEST_F(KioskWindow, TheIdleQuestionAsksAfterATouchAndSilenceReturnsToTheStart) {
  // The return to the start at the end is expected to void this order, so it has to exist first.
  createOrder();
  ASSERT_TRUE(nav().push("/menu"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  // No timer before the first touch.
  bed.advance(KioskIdle::kIdle);
  EXPECT_FALSE(bed.find("KioskIdleQuestion"));
  // This is the first touch, and it is what starts the idle timer.
  bed.tapAt(QPointF(540, 1500));
  EXPECT_TRUE(bed.kiosk()->idle().timerRunning());
  bed.advance(KioskIdle::kIdle);
  ASSERT_TRUE(bed.waitFor("KioskIdleQuestion"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("KioskIdleQuestion")).contains("Are you still there?"));
  // A tap beside it does not close it.
  bed.tapAt(QPointF(60, 60));
  bed.settle();
  EXPECT_TRUE(bed.find("KioskIdleQuestion"));
  ASSERT_TRUE(bed.tap("kioskIdleYes"));
  ASSERT_TRUE(bed.waitGone("KioskIdleQuestion"));
  EXPECT_EQ(bed.route(), "/menu");

  // The tap on Yes is the last touch, and a second full idle spell after it must bring the
  // question back.
  bed.advance(KioskIdle::kIdle);
  ASSERT_TRUE(bed.waitFor("KioskIdleQuestion"));
  // Nobody answers this time. Once the question's own time has run out, the order is voided and
  // the stack is back to the start screen alone.
  bed.advance(KioskIdle::kQuestion);
  ASSERT_TRUE(bed.waitGone("KioskIdleQuestion"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && voids() == 1 && !bed.pageMoving(); }));
  EXPECT_EQ(nav().depth(), 1);
}

TEST_F(KioskWindow, TheNewOrderConfirmationAnswersNoAndYes) {
  const std::string id = createOrder();
  openPaymentScreen();
  EXPECT_TRUE(WindowTestBed::texts(bed.find("TopTotalView")).contains("Total $1,234.50"));
  ASSERT_TRUE(bed.tap("newOrderButton"));
  ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
  const QRectF card = WindowTestBed::frameOf(bed.find("KioskConfirmDialog"));
  EXPECT_NEAR(card.width(), 716, 1);
  EXPECT_NEAR(card.height(), 396, 1);
  ASSERT_TRUE(bed.tap("kioskConfirmNo"));
  ASSERT_TRUE(bed.waitGone("KioskConfirmDialog"));
  EXPECT_EQ(bed.route(), "/tip-input");
  EXPECT_EQ(voids(), 0u);

  // The round answered No left the count at 0, so the void counted below can only come from this
  // Yes.
  ASSERT_TRUE(bed.tap("newOrderButton"));
  ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
  ASSERT_TRUE(bed.tap("kioskConfirmYes"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && voids() == 1 && !bed.pageMoving(); }));
  // The wait above has seen exactly one void, so index 0 exists.
  EXPECT_EQ(bed.shell().bed.server.requestsTo("POST", "/api/order/void")[0].queryValue("order_id"), id);
}

TEST_F(KioskWindow, TheQuestionClosesAnOpenConfirmationAsRefused) {
  createOrder();
  openPaymentScreen();
  ASSERT_TRUE(bed.tap("newOrderButton"));
  ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
  // The tap on the new-order button was the touch that set the idle timer going; opening the
  // screen through the navigator involved none.
  bed.advance(KioskIdle::kIdle);
  ASSERT_TRUE(bed.waitFor("KioskIdleQuestion"));
  EXPECT_FALSE(bed.find("KioskConfirmDialog"));
  ASSERT_TRUE(bed.tap("kioskIdleYes"));
  ASSERT_TRUE(bed.waitGone("KioskIdleQuestion"));
  // Nothing can be waited for when nothing should happen, so this gives a late void or route
  // change time to show itself before the checks.
  bed.settle(100);
  EXPECT_EQ(bed.route(), "/tip-input");
  EXPECT_EQ(voids(), 0u);
}

// Two languages at two sizes make four rounds of three pictures each, twelve in all.
TEST_F(KioskWindow, Screenshots) {
  for (const char* language : {"en_US", "zh-Hant"}) {
    for (const QSize size : {Scale::kKioskSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      // The round before ended on the payment screen. Replacing the whole stack gives each round
      // the same starting point.
      nav().replaceAll("/stay-togo");
      ASSERT_TRUE(bed.waitForPage("StayTogoPage"));
      bed.settle(200);
      bed.shoot("kiosk_StayTogoPage_" + tag);
      openPaymentScreen();
      ASSERT_TRUE(bed.tap("newOrderButton"));
      ASSERT_TRUE(bed.waitFor("KioskConfirmDialog"));
      bed.settle(100);
      bed.shoot("kiosk_NewOrderConfirm_" + tag);
      // The question is brought up directly, without passing the idle time, while the confirmation
      // is still open.
      bed.kiosk()->idle().showIdle();
      ASSERT_TRUE(bed.waitFor("KioskIdleQuestion"));
      bed.settle(100);
      bed.shoot("kiosk_IdleQuestion_" + tag);
      // The question has to be gone before the next round changes the language, the size and the
      // stack.
      ASSERT_TRUE(bed.tap("kioskIdleYes"));
      ASSERT_TRUE(bed.waitGone("KioskIdleQuestion"));
    }
  }
}

// The screenshot bench at the design size, with the sample store's banners.
TEST(KioskScreenshots, StayTogoAndTheDialogsAtTheDesignSize) {
  testing::ScreenshotBench bench("kiosk");
  bench.bed().server.store().table("data") = standin::sampleStoreData();
  // The branch id and the branch record carry the same id, and both are stored before the data is
  // requested.
  bench.bed().storage->setBranchId("b-2001");
  Branch branch;
  branch.id = "b-2001";
  branch.companyID = "c-1001";
  StoredRecords(*bench.bed().storage).setBranch(branch);
  ASSERT_TRUE(testing::waitFor(bench.context().dataService()->getDataFromPos()));
  KioskShellDeps deps;
  deps.store = bench.context().storeData();
  // The shell lives until the end of the test, so it is there for all the pictures taken with the
  // engine it is attached to.
  KioskShell shell(deps);
  shell.attachTo(bench.engine());
  const auto page = [](const char* name) { return QUrl(QString("qrc:/Kelth/Kiosk/%1.qml").arg(name)); };
  bench.keep(bench.shoot(page("StayTogoPage"), Scale::kKioskSize), "kiosk_bench_StayTogoPage_1080x1920");
  bench.keep(bench.shootDialog(page("KioskIdleQuestion"), Scale::kKioskSize), "kiosk_bench_IdleQuestion_1080x1920");
  // The dialog is drawn without the button that normally opens it, so its question is passed in as
  // a property.
  bench.keep(bench.shootDialog(page("KioskConfirmDialog"), Scale::kKioskSize, {{"question", "kiosk.menu.deleteWholeOrder"}}),
             "kiosk_bench_NewOrderConfirm_1080x1920");
}

}  // namespace
}  // namespace kelth::kiosk_window_tests
