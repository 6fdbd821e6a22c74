// The table-side tablet in the real window: Main.qml in the stored mode
// "tablet_order" loads LandscapeKiosk under the window's AlertHost; the idle
// question and the closed-order notice open on the window's one dialog host
// and are answered by taps; the screenshots of both at the design size and
// at 1024x768, in English and Spanish.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "records/order/order.h"
#include "records/catalog/floor_section_table.h"
#include "records/settings/tablet_order_setting.h"
#include "services/holders/holders.h"
#include "standin/routes/party_store.h"
#include "records/wire/create_order_request.h"
#include "services/order/order_service.h"
#include "support/wait_for.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/tablet/tablet_idle.h"
#include "ui/tablet/tablet_shell.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::tablet_window_tests {
namespace {

using testing::WindowTestBed;
using tablet::TabletIdle;

struct TabletWindow : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(bed.open()); }
  Navigator& nav() { return bed.tablet()->navigator(); }
  // An order of the guest's that the server then reports as paid.
  std::string paidOrder() {
    // The order goes through the real order service, so the client knows it as it was created.
    // Only afterwards is the status changed, directly in the server's table.
    CreateOrderRequest r;
    r.orderType = "to go";
    const auto order = testing::runTask(bed.shell().context->orderServiceProvider()->createOrder(r));
    EXPECT_TRUE(order);
    // The loop variable must be a reference: a copy would leave the stored order as it was.
    for (Json& o : bed.shell().bed.server.store().table("orders")) {
      if (o.value("id", "") == order->id) o["orderStatus"] = "paid";
    }
    return order->id;
  }

  // The start page built again in `mode`, loaded.
  void startIn(const char* mode) {
    Holders& holders = *bed.shell().context->holders();
    // Reads the whole setting, changes one field and sets it back, which keeps the other fields.
    // This has to happen before replaceAll, because the page is built again to take up the mode.
    TabletOrderSetting s = holders.tabletOrderMode.value();
    s.mode = mode;
    holders.tabletOrderMode.set(s);
    nav().replaceAll("/start-order");
    // The route alone isn't enough: the page must also have stopped moving before a tap can aim at
    // its items. A failed ASSERT here leaves only this helper, not the calling test.
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.waitFor("startButton"));
  }
  // The keypad key that shows `label`.
  bool tapKey(const QString& label) {
    // All keys share one object name, so the key is found by its text. The first match is tapped;
    // with no match the result is false, which callers assert on.
    for (QQuickItem* key : bed.findAll("pinpadNumber")) {
      if (WindowTestBed::texts(key).contains(label)) return bed.tap(key);
    }
    return false;
  }
  // Edits the server's table in place, without going through the client. An id that matches no
  // order changes nothing and gives no failure.
  void setOrderStatus(const std::string& id, const char* status) {
    standin::parties(bed.shell().bed.server.store());
    for (Json& o : bed.shell().bed.server.store().table("orders")) {
      if (o.value("id", "") == id) o["orderStatus"] = status;
    }
  }

  // Belongs to a single test, so settings, language and window size set in one test don't carry
  // over to the next.
  WindowTestBed bed{WindowTestBed::Front::Tablet};
};

// In "staffOrder" the start button opens the table picker, the chosen table leads to the guest
// count, and confirming it creates the order and opens the menu.
TEST_F(TabletWindow, StartPickATableCountTheGuestsAndOnToTheMenu) {
  startIn("staffOrder");
  ASSERT_TRUE(bed.tap("startButton"));
  ASSERT_TRUE(bed.waitFor("TablePickerSheet"));
  ASSERT_TRUE(bed.waitFor("planTable_T2"));
  EXPECT_EQ(bed.textsOf("planTab_0"), "Main Hall");
  ASSERT_TRUE(bed.tap("planTable_T2"));
  ASSERT_TRUE(bed.waitGone("TablePickerSheet"));
  ASSERT_TRUE(bed.waitFor("GuestCountDialog"));
  // Gives the dialog time to come to rest before its keys are tapped.
  bed.settle(300);
  ASSERT_TRUE(tapKey("0"));
  ASSERT_TRUE(tapKey("4"));
  EXPECT_EQ(bed.textsOf("guestNumberField"), "04");
  ASSERT_TRUE(bed.tap("guestNumberConfirm"));
  ASSERT_TRUE(bed.waitGone("GuestCountDialog"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  const auto posts = bed.shell().bed.server.requestsTo("POST", "/api/order");
  ASSERT_EQ(posts.size(), 1u);
  // The count is sent as typed: keys 0 and 4 give "04" in the field and "04" in the query, not 4.
  EXPECT_EQ(posts.front().queryValue("guests").value_or(""), "04");
  EXPECT_EQ(posts.front().queryValue("table_name").value_or(""), "T2");
}

TEST_F(TabletWindow, AnOccupiedTableShowsItsDialogUntilOk) {
  // Set before the start page is rebuilt, so the picker meets the order already paid. A tap on T1
  // still gives the occupied dialog, and no order is posted.
  setOrderStatus("o-101", "paid");
  startIn("staffOrder");
  ASSERT_TRUE(bed.tap("startButton"));
  ASSERT_TRUE(bed.waitFor("planTable_T1"));
  ASSERT_TRUE(bed.tap("planTable_T1"));
  ASSERT_TRUE(bed.waitFor("HomePageTableOccupiedDialog"));
  EXPECT_EQ(bed.textsOf("tableOccupiedText"), bed.shell().context->i18n().text("kiosk.tableOccupy"));
  ASSERT_TRUE(bed.tap("tableOccupiedOk"));
  ASSERT_TRUE(bed.waitGone("HomePageTableOccupiedDialog"));
  EXPECT_EQ(bed.route(), "/start-order");
  EXPECT_TRUE(bed.shell().bed.server.requestsTo("POST", "/api/order").empty());
}

TEST_F(TabletWindow, TheStartPageAndTheTablePickerScreenshots) {
  for (const char* language : {"en_US", "zh-Hant"}) {
    for (const QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      // For example, "en_US" at 1024 by 768 gives "en_US_1024x768", so the four rounds write to
      // different names.
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      startIn("staffOrder");
      bed.settle(200);
      bed.shoot("tablet_StartOrderPage_" + tag);
      ASSERT_TRUE(bed.tap("startButton"));
      ASSERT_TRUE(bed.waitFor("planTable_T1"));
      bed.settle(200);
      bed.shoot("tablet_TablePicker_" + tag);
      // Closes the picker so that the next round rebuilds the start page with no sheet over it.
      ASSERT_TRUE(bed.tap("simpleHeaderBack"));
      ASSERT_TRUE(bed.waitGone("TablePickerSheet"));
    }
  }
}

TEST_F(TabletWindow, OpensOnTheStartPageUnderTheRoot) {
  EXPECT_TRUE(bed.find("LandscapeKiosk"));
  EXPECT_TRUE(bed.find("alertHost"));
  ASSERT_TRUE(bed.waitFor("startButton"));
  EXPECT_EQ(bed.topPage(), "StartOrderPage");
  EXPECT_EQ(bed.tablet()->currentRoute(), "/start-order");
}

// The timer is off on the start page, and runs after a tap on the menu page. Answering yes starts
// it again and leaves the guest on the menu.
TEST_F(TabletWindow, ATouchArmsTheIdleTimerAndTheQuestionAnswersYesByATap) {
  EXPECT_FALSE(bed.tablet()->idle().timerRunning());
  nav().push("/menu");
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  bed.tapAt(QPointF(100, 100));
  EXPECT_TRUE(bed.tablet()->idle().timerRunning());
  bed.advance(TabletIdle::kIdle);
  ASSERT_TRUE(bed.waitFor("IdleQuestion"));
  ASSERT_TRUE(bed.tap("idleQuestionYes"));
  ASSERT_TRUE(bed.waitGone("IdleQuestion"));
  EXPECT_TRUE(bed.tablet()->idle().timerRunning());
  EXPECT_EQ(bed.route(), "/menu");
}

// The label counts down from 5, so after two seconds it reads 3. The tap comes before the count
// runs out, so it's the button that leads to the start page.
TEST_F(TabletWindow, TheClosedOrderNoticeCountsAndItsButtonGoesHome) {
  paidOrder();
  nav().push("/menu");
  bed.tablet()->showClosedOrder();
  ASSERT_TRUE(bed.waitFor("ClosedOrderNotice"));
  EXPECT_EQ(bed.textsOf("closedOrderOkLabel"), "OK (5s)");
  bed.advance(std::chrono::seconds(2));
  EXPECT_EQ(bed.textsOf("closedOrderOkLabel"), "OK (3s)");
  ASSERT_TRUE(bed.tap("closedOrderOk"));
  ASSERT_TRUE(bed.waitGone("ClosedOrderNotice"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
}

TEST_F(TabletWindow, Screenshots) {
  for (const char* language : {"en_US", "es-MX"}) {
    for (const QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      nav().replaceAll("/menu");
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
      // The question is opened directly, without waiting out the idle time. The notice then opens
      // while the question is still up, so the notice is answered first and the question after it.
      bed.tablet()->idle().showIdle();
      ASSERT_TRUE(bed.waitFor("IdleQuestion"));
      bed.settle(100);
      bed.shoot("tablet_IdleQuestion_" + tag);
      paidOrder();
      bed.tablet()->showClosedOrder();
      ASSERT_TRUE(bed.waitFor("ClosedOrderNotice"));
      bed.settle(100);
      bed.shoot("tablet_ClosedOrderNotice_" + tag);
      ASSERT_TRUE(bed.tap("closedOrderOk"));
      ASSERT_TRUE(bed.waitGone("ClosedOrderNotice"));
      ASSERT_TRUE(bed.tap("idleQuestionYes"));
      ASSERT_TRUE(bed.waitGone("IdleQuestion"));
      // The notice's button sent the tablet home; Home's own step to the start
      // page must be over before the next round replaces the stack.
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
    }
  }
}

}  // namespace
}  // namespace kelth::tablet_window_tests

namespace kelth::tablet_window_tests {
namespace {

// A fixture of its own makes a separate test suite, which is why both suites can have a test named
// Screenshots. The picture names differ by their prefix.
struct TabletHeaderWindow : TabletWindow {
  // The menu page in "useTableSide" at the table named 12.
  void menuAtTable() {
    // Mode and table are set together before the push, so the header is built with both. Only the
    // table's name is filled in; it shows up in the header as "Table #: 12".
    Holders& holders = *bed.shell().context->holders();
    TabletOrderSetting s = holders.tabletOrderMode.value();
    s.mode = "useTableSide";
    auto table = std::make_shared<FloorSectionTable>();
    table->name = "12";
    s.userLockedTableSection = table;
    holders.tabletOrderMode.set(s);
    nav().push("/menu");
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.waitFor("headerButton_callService"));
  }
  // Counts every such request since the bed was opened, so a second call is awaited as 2, not 1.
  std::size_t calls() { return bed.shell().bed.server.requestsTo("POST", "/v2/Notification").size(); }
};

// Choice 1 sends its request straight away, while choice 2 first opens a text dialog that sends on
// submit.
TEST_F(TabletHeaderWindow, TheCallServiceDialogsAreAnsweredByTaps) {
  menuAtTable();
  EXPECT_EQ(bed.textsOf("headerTableText"), "Table #: 12");
  ASSERT_TRUE(bed.tap("headerButton_callService"));
  ASSERT_TRUE(bed.waitFor("CallServiceDialog"));
  bed.settle(300);
  ASSERT_TRUE(bed.tap("callServiceChoice_1"));
  ASSERT_TRUE(bed.waitGone("CallServiceDialog"));
  // The dialog can be gone before the request has arrived, so the count is waited for instead of
  // read once.
  ASSERT_TRUE(bed.waitFor([&] { return calls() == 1; }));

  ASSERT_TRUE(bed.tap("headerButton_callService"));
  ASSERT_TRUE(bed.waitFor("CallServiceDialog"));
  bed.settle(300);
  ASSERT_TRUE(bed.tap("callServiceChoice_2"));
  ASSERT_TRUE(bed.waitFor("CallServiceOtherDialog"));
  bed.settle(300);
  ASSERT_TRUE(bed.typeInto(bed.find("callServiceOtherField"), "Ice please"));
  ASSERT_TRUE(bed.tap("callServiceSubmit"));
  ASSERT_TRUE(bed.waitGone("CallServiceOtherDialog"));
  ASSERT_TRUE(bed.waitFor([&] { return calls() == 2; }));
  // The typed text is sent twice, on one line after the English label and on the next after the
  // Chinese one. The last request is the one read, as the first came from choice 1.
  EXPECT_EQ(bed.shell().bed.server.requestsTo("POST", "/v2/Notification").back().json()["description"],
            "Other: Ice please\n其它: Ice please");
}

// In "selfOrder" the start button leads to the stay or to go page instead of the table picker. The
// count of one shows that the whole path creates a single order.
TEST_F(TabletHeaderWindow, StayOrToGoOpensFromTheStartAndATileCreatesTheOrder) {
  startIn("selfOrder");
  ASSERT_TRUE(bed.tap("startButton"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/stay-togo" && !bed.pageMoving(); }));
  ASSERT_TRUE(bed.tap("stayTogoTile_to go"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
  EXPECT_EQ(bed.shell().bed.server.requestsTo("POST", "/api/order").size(), 1u);
}

TEST_F(TabletHeaderWindow, Screenshots) {
  for (const char* language : {"en_US", "es-MX"}) {
    for (const QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      // The round before left the menu and the stay or to go page on the stack. Replacing
      // everything gives menuAtTable the same starting point each time.
      nav().replaceAll("/start-order");
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
      menuAtTable();
      bed.settle(200);
      bed.shoot("tablet_MenuPageHeader_" + tag);
      ASSERT_TRUE(bed.tap("headerButton_callService"));
      ASSERT_TRUE(bed.waitFor("CallServiceDialog"));
      bed.settle(300);
      bed.shoot("tablet_CallServiceDialog_" + tag);
      ASSERT_TRUE(bed.tap("callServiceChoice_2"));
      ASSERT_TRUE(bed.waitFor("CallServiceOtherDialog"));
      bed.settle(300);
      bed.shoot("tablet_CallServiceOtherDialog_" + tag);
      // Closes the text dialog without submitting, which clears the window for the last picture.
      ASSERT_TRUE(bed.tap("callServiceOtherClose"));
      ASSERT_TRUE(bed.waitGone("CallServiceOtherDialog"));
      nav().push("/stay-togo");
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/stay-togo" && !bed.pageMoving(); }));
      bed.settle(200);
      bed.shoot("tablet_StayTogoPage_" + tag);
    }
  }
}

}  // namespace
}  // namespace kelth::tablet_window_tests
