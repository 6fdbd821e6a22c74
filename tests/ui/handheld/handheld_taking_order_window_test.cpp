// The handheld's order-taking page in the real window: Main.qml in the stored
// mode "handpos" with PortraitPOS under the window's AlertHost, against the
// stand-in. A member signs in by taps, the page opens for a new order, a line
// is tapped, the action panel's special-request button opens the special
// request sheet, whose item, plus and "Done" are tapped, the toggle is tapped
// twice and send shows the notice and ends on the tables. Screenshots of the
// page at three extents, the sheet and the notice at the design size and at
// 1024x768, in English, Mexican Spanish and Chinese.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "records/catalog/menu_tables.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/handheld_shell.h"
#include "ui/handheld/taking_order_page.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::handheld_taking_order_window_tests {
namespace {

using testing::WindowTestBed;

struct HandheldTakingOrderWindow : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(bed.open()); }
  Navigator& nav() { return bed.handheld()->navigator(); }
  bool tapKey(const char* pad, const QString& label) {
    const QQuickItem* root = bed.find(pad);
    for (QQuickItem* text : bed.findAll("buttonLabel"))
      if (text->property("text").toString() == label && testing::WindowTestBed::isWithin(text, root)) return bed.tap(text);
    return false;
  }
  void signIn(const char* pin) {
    ASSERT_TRUE(bed.waitForPage("PasscodeWidget"));
    for (const char* c = pin; *c; ++c) ASSERT_TRUE(tapKey("PasscodeWidget", QString(QChar(*c))));
    const QQuickItem* root = bed.find("PasscodeWidget");
    for (QQuickItem* enter : bed.findAll("passcodeEnter"))
      if (testing::WindowTestBed::isWithin(enter, root)) ASSERT_TRUE(bed.tap(enter));
    ASSERT_TRUE(bed.waitForPage("MainPage"));
  }
  std::shared_ptr<const MenuMenuItem> placed(std::int64_t item) {
    for (const auto& p : bed.shell().context->storeData()->menuTables()->menuBookItems)
      if (p && p->menuId == 11 && p->menuItemId == item) return p;
    return nullptr;
  }
  handheld::TakingOrderPageController* page() {
    auto* holder = nav().top<handheld::HandheldPageHolder>();
    return holder ? qobject_cast<handheld::TakingOrderPageController*>(holder->pageController()) : nullptr;
  }
  // The page for table 12, its order there and the page drawn.
  void openPage() {
    handheld::TakingOrderArgs args;
    args.tableName = "12";
    args.guestNumber = 3;
    ASSERT_TRUE(nav().push("/takingOrder", QVariant::fromValue(handheld::takingOrderPage(*bed.handheld(), args))));
    ASSERT_TRUE(bed.waitForPage("TakingOrderPage"));
    ASSERT_TRUE(bed.waitFor("TakingOrderActionPanel", 8000));
    ASSERT_TRUE(bed.waitFor([&] { return !bed.pageMoving(); }));
  }
  QQuickItem* visible(const char* name) {
    for (QQuickItem* item : bed.findAll(name))
      if (item->isVisible()) return item;
    return nullptr;
  }
  // The tap area of the line drawn in that row of the list.
  QQuickItem* lineTapOf(int row) {
    return WindowTestBed::below(bed.find(QString("orderRow_%1").arg(row)), "lineTap", true);
  }
  QString topDialog() {
    const QVariantList all = bed.shell().context->dialogs().dialogs();
    return all.isEmpty() ? QString() : all.back().toMap().value("url").toString();
  }
  WindowTestBed bed{WindowTestBed::Front::Handheld};
};

// An add selects the line it added, and a tap on a selected line clears the
// selection: the tap goes to the line the last add did not select. Rows: the
// shared seat's bar, its two lines, the bar of seat 1.
TEST_F(HandheldTakingOrderWindow, ALineGetsASpecialRequestByTapsAndSendEndsOnTheTables) {
  signIn("1111");
  openPage();
  OrderService& orders = *bed.shell().context->orderServiceProvider();
  ASSERT_TRUE(testing::runTask(orders.addItem(placed(1001))));
  ASSERT_TRUE(testing::runTask(orders.addItem(placed(1002))));
  Holders& holders = *bed.shell().context->holders();
  auto selectedItem = [&] {
    const auto& lines = holders.selectedOrderDetails.value();
    return lines.size() == 1 ? lines.front()->menuItemID : std::int64_t(0);
  };
  ASSERT_EQ(selectedItem(), 1002);
  ASSERT_TRUE(bed.waitFor([&] { return lineTapOf(1) != nullptr && lineTapOf(2) != nullptr; }));
  ASSERT_TRUE(bed.tap(lineTapOf(1)));
  ASSERT_TRUE(bed.waitFor([&] { return selectedItem() == 1001; }));
  // The rows show it.
  ASSERT_TRUE(bed.waitFor([&] {
    return bed.find("orderRow_1")->property("selected").toBool() && !bed.find("orderRow_2")->property("selected").toBool();
  }));
  // A second tap on it clears the choice, a third chooses it again.
  ASSERT_TRUE(bed.tap(lineTapOf(1)));
  ASSERT_TRUE(bed.waitFor([&] { return holders.selectedOrderDetails.value().empty(); }));
  ASSERT_TRUE(bed.tap(lineTapOf(1)));
  ASSERT_TRUE(bed.waitFor([&] { return selectedItem() == 1001; }));

  // The panel's button opens the sheet through its seam.
  ASSERT_TRUE(bed.tap("action_specialRequest"));
  ASSERT_TRUE(bed.waitFor("SpecialRequestPage"));
  ASSERT_TRUE(bed.waitFor("specialRequestItem_0"));
  ASSERT_TRUE(bed.tap("specialRequestItem_0"));
  ASSERT_TRUE(bed.waitFor([&] { return visible("specialRequestQuantityBar") != nullptr; }));
  ASSERT_TRUE(bed.tap("specialRequestPlus"));
  ASSERT_TRUE(bed.waitFor([&] {
    const auto& lines = holders.selectedOrderDetails.value();
    return !lines.empty() && !lines.front()->specialRequestList.empty() &&
           lines.front()->specialRequestList.front().quantity == 2;
  }));
  ASSERT_TRUE(bed.tap("specialRequestDone"));
  ASSERT_TRUE(bed.waitGone("SpecialRequestPage"));

  // The toggle, twice: its label follows.
  QQuickItem* toggle = bed.find("headerAction_multiSelect");
  ASSERT_NE(toggle, nullptr);
  ASSERT_TRUE(bed.tap(toggle));
  ASSERT_TRUE(bed.waitFor([&] { return holders.isMultiSelect.value(); }));
  ASSERT_TRUE(bed.waitFor([&] { return toggle->property("text").toString() == "Single Select"; }));
  ASSERT_TRUE(bed.tap(toggle));
  ASSERT_TRUE(bed.waitFor([&] { return !holders.isMultiSelect.value(); }));

  ASSERT_TRUE(bed.tap("headerAction_send"));
  ASSERT_TRUE(bed.waitFor("OrderSentNotice"));
  bed.advance(std::chrono::milliseconds(1000));
  ASSERT_TRUE(bed.waitGone("OrderSentNotice"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/dine-in" && !bed.pageMoving(); }));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

// The strip scrolls to the button, as a swipe would.
TEST_F(HandheldTakingOrderWindow, TheStripsSeatAndDiscountButtonsOpenTheirDialogsInTheWindow) {
  signIn("1111");
  openPage();
  OrderService& orders = *bed.shell().context->orderServiceProvider();
  ASSERT_TRUE(testing::runTask(orders.addItem(placed(1001))));
  ASSERT_TRUE(testing::runTask(orders.addItem(placed(1002))));
  ASSERT_TRUE(bed.waitFor([&] { return lineTapOf(1) != nullptr; }));
  ASSERT_TRUE(bed.tap(lineTapOf(1)));
  Holders& holders = *bed.shell().context->holders();
  ASSERT_TRUE(bed.waitFor([&] {
    const auto& lines = holders.selectedOrderDetails.value();
    return lines.size() == 1 && lines.front()->menuItemID == 1001;
  }));
  const std::string first = holders.selectedOrderDetails.value().front()->id.value_or("");
  auto reveal = [&](int index) {
    QQuickItem* strip = bed.find("actionStrip");
    QMetaObject::invokeMethod(strip, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4 /* Contain */));
    bed.settle(50);
  };

  reveal(5);
  ASSERT_TRUE(bed.tap("action_assignSeat"));
  ASSERT_TRUE(bed.waitFor("AssignSeatDialog"));
  ASSERT_TRUE(bed.waitFor("assignSeat_1"));
  ASSERT_TRUE(bed.tap("assignSeat_1"));
  ASSERT_TRUE(bed.waitGone("AssignSeatDialog"));
  ASSERT_TRUE(bed.waitFor([&] {
    const auto order = bed.shell().context->currentOrder()->value();
    if (!order || order->seatList.size() < 2) return false;
    for (const auto& line : order->seatList[1]->detailsList)
      if (line && line->id == first) return true;
    return false;
  }));

  reveal(6);
  ASSERT_TRUE(bed.tap("action_discount"));
  ASSERT_TRUE(bed.waitFor("HandheldDiscountDialog"));
  bed.settle(150);
  bed.shoot("handheld_TakingOrderDiscount_en_US_720x1280");
  // A tap beside it closes it with nothing changed.
  bed.tapAt(QPointF(bed.window().width() / 2, 4));
  ASSERT_TRUE(bed.waitGone("HandheldDiscountDialog"));
  const auto order = bed.shell().context->currentOrder()->value();
  for (const auto& seat : order->seatList)
    for (const auto& line : seat->detailsList) EXPECT_TRUE(line->discountList.empty());
  EXPECT_EQ(bed.route(), "/takingOrder");
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(HandheldTakingOrderWindow, HoldAndBackByTapsLeaveForTheTables) {
  signIn("1111");
  for (const char* control : {"headerAction_hold", "takingOrderBack"}) {
    SCOPED_TRACE(control);
    openPage();
    ASSERT_TRUE(bed.tap(control));
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/dine-in" && !bed.pageMoving(); }));
    nav().replaceAll("/main");
    ASSERT_TRUE(bed.waitForPage("MainPage"));
  }
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(HandheldTakingOrderWindow, Screenshots) {
  signIn("1111");
  OrderService& orders = *bed.shell().context->orderServiceProvider();
  for (const char* language : {"en_US", "es-MX", "zh-Hans"}) {
    for (const QSize size : {Scale::kHandheldSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      bed.settle(100);
      openPage();
      // The day's number the server gives the order, for the notice to show.
      const std::string id = bed.shell().context->currentOrder()->value()->id;
      bed.shell().bed.server.store().table("orders")[id]["sequenceNumber"] = 42;
      ASSERT_TRUE(testing::runTask(orders.addItem(placed(1001))));
      ASSERT_TRUE(testing::runTask(orders.addItem(placed(1002))));
      for (const double extent : {0.495, 0.7, 0.11}) {
        page()->sheet()->dragTo(extent);
        // The action strip follows at once, before any frame: a tap right
        // after a drag lands on what is drawn there.
        const double strip = WindowTestBed::frameOf(bed.find("TakingOrderActionPanel")).bottom();
        EXPECT_NEAR(strip, WindowTestBed::frameOf(bed.find("menuSheet")).top(), 0.01 * size.height()) << extent;
        bed.settle(150);
        bed.shoot(QString("handheld_TakingOrderPage_%1_%2").arg(int(extent * 1000)).arg(tag));
      }
      page()->sheet()->dragTo(0.495);
      // The first line: the add chose the second.
      ASSERT_TRUE(bed.waitFor([&] { return lineTapOf(1) != nullptr; }));
      ASSERT_TRUE(bed.tap(lineTapOf(1)));
      ASSERT_TRUE(bed.waitFor([&] {
        const auto& lines = bed.shell().context->holders()->selectedOrderDetails.value();
        return lines.size() == 1 && lines.front()->menuItemID == 1001;
      }));
      ASSERT_TRUE(bed.tap("action_specialRequest"));
      ASSERT_TRUE(bed.waitFor("specialRequestItem_0"));
      ASSERT_TRUE(bed.tap("specialRequestItem_0"));
      ASSERT_TRUE(bed.waitFor([&] { return visible("specialRequestQuantityBar") != nullptr; }));
      bed.settle(150);
      bed.shoot("handheld_SpecialRequestPage_" + tag);
      ASSERT_TRUE(bed.tap("specialRequestDone"));
      ASSERT_TRUE(bed.waitGone("SpecialRequestPage"));
      ASSERT_TRUE(bed.tap("headerAction_send"));
      ASSERT_TRUE(bed.waitFor("OrderSentNotice"));
      bed.settle(150);
      ASSERT_TRUE(bed.waitFor([&] {
        QQuickItem* number = bed.find("sentSequenceNumber");
        return number && number->property("text").toString() == "42" && number->height() > 0;
      }));
      bed.shoot("handheld_OrderSentNotice_" + tag);
      bed.advance(std::chrono::milliseconds(1000));
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/dine-in" && !bed.pageMoving(); }));
      nav().replaceAll("/main");
      ASSERT_TRUE(bed.waitForPage("MainPage"));
    }
  }
  bed.shell().context->i18n().load("en_US");
}

}  // namespace
}  // namespace kelth::handheld_taking_order_window_tests
