// The handheld's split-check page in the real window, reached from the order
// preview's split button: an even split by a count picked in the chooser, a
// split by amount typed on the keypad and a split by dish placed by taps,
// each confirmed into the payment page; a refused confirm's toast; the back
// arrow to the table map. Screenshots of the three views and the chooser at
// the design size and at 1024x768, in English and Chinese.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/handheld_shell.h"
#include "ui/handheld/order_preview_controller.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::handheld_split_check_window_tests {
namespace {

using testing::WindowTestBed;

// Builds orders through the services, then works the real window by object name and label text,
// judging each split by the route reached and the JSON bodies the server recorded. SetUp signs in
// and stops on the main page. openSplit needs that page as its start and leaves the split page
// open and at rest for the test to tap. Page moves and server answers arrive while the event loop
// runs, so steps wait for a condition before the next tap.
struct SplitWindow : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(bed.open());
    ASSERT_TRUE(bed.waitForPage("PasscodeWidget"));
    bed.shell().signIn("1111");
    ASSERT_TRUE(nav().replaceAll("/main"));
    ASSERT_TRUE(bed.waitForPage("MainPage"));
  }
  Navigator& nav() { return bed.handheld()->navigator(); }
  auto& server() { return bed.shell().bed.server; }
  // Gives the bodies in recorded order. Comparing the whole list also proves how many times the
  // request was sent, not just what it held.
  std::vector<Json> bodies(const char* path) {
    std::vector<Json> out;
    for (const auto& r : server().requestsTo("POST", path)) out.push_back(r.json());
    return out;
  }

  // Buttons share the item name buttonLabel, so one is told from another by its text, its
  // container and its visibility. The first match is tapped. Nothing is waited for, so the
  // container has to be on screen before the call.
  bool tapLabel(const char* root, const QString& label) {
    const QQuickItem* within = bed.find(root);
    for (QQuickItem* text : bed.findAll("buttonLabel"))
      if (text->property("text").toString() == label && WindowTestBed::isWithin(text, within) && text->isVisible())
        return bed.tap(text);
    return false;
  }
  // A table order with two lines for `guests`, its preview opened from the map, then the split tapped.
  std::string openSplit(const char* table, const char* guests) {
    OrderService& orders = *bed.shell().context->orderServiceProvider();
    CreateOrderRequest r;
    r.orderType = "stay";
    r.tableName = table;
    r.guests = guests;
    const auto order = testing::runTask(orders.createOrder(r));
    // A fatal gtest assertion works only in a function returning void, and this one returns the
    // order id, so its checks are EXPECTs.
    EXPECT_TRUE(order);
    int added = 0;
    for (const auto& p : bed.shell().context->storeData()->menuTables()->menuBookItems) {
      // Only placements in menu 11 count, and the limit of two holds even if the menu places one
      // of these items more than once.
      if (p && p->menuId == 11 && (p->menuItemId == 1001 || p->menuItemId == 1002) && added < 2) {
        testing::runTask(orders.addItem(p));
        ++added;
      }
    }
    const Party party = testing::runTask(bed.shell().context->partyServiceProvider().getPartyByOrderId(order->id));
    // The map is pushed and the preview then takes its place, which leaves no map underneath. The
    // split page's back arrow therefore has to open the map itself.
    EXPECT_TRUE(nav().push("/dine-in"));
    handheld::OrderPreview p;
    p.orderId = order->id;
    p.name = table;
    p.party = party;
    EXPECT_TRUE(nav().replaceTop("/order-preview", QVariant::fromValue(handheld::orderPreviewPage(*bed.handheld(), p))));
    // The page must exist, stand still and report ready before the split button is tapped. find
    // gives null until the page is there, so that is tested before the property is read.
    EXPECT_TRUE(bed.waitFor([&] {
      const QQuickItem* page = bed.find("OrderPreviewPage");
      return page && !bed.pageMoving() && page->property("ready").toBool();
    }, 8000));
    EXPECT_TRUE(bed.tap("previewButton_split"));
    EXPECT_TRUE(bed.waitFor([&] { return bed.find("SplitCheckPage") && !bed.pageMoving(); }));
    return order->id;
  }
  bool paymentShown() { return bed.waitFor([&] { return bed.route() == "/payment" && bed.find("PaymentPage"); }, 8000); }

  WindowTestBed bed{WindowTestBed::Front::Handheld};
};

TEST_F(SplitWindow, EvenlyByAPickedCountIntoThePayment) {
  openSplit("5", "3");
  ASSERT_TRUE(bed.waitFor("splitPreview_1"));
  // The count starts at the order's 3 guests, so 18 later can only come from the chooser.
  EXPECT_EQ(bed.textsOf("splitCount"), "3");
  ASSERT_TRUE(bed.tap("splitCountBox"));
  ASSERT_TRUE(bed.waitFor("SplitCountChooser"));
  const QString next = QString::fromStdString(bed.shell().context->translations()->tr("next"));
  // The 18 is looked up after a turn to the next entries. The pause lets that turn finish, because
  // tapLabel does not wait for a label to appear.
  ASSERT_TRUE(tapLabel("SplitCountChooser", next));
  bed.settle(400);
  ASSERT_TRUE(tapLabel("SplitCountChooser", "18"));
  ASSERT_TRUE(bed.waitGone("SplitCountChooser"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("splitCount") == "18"; }));
  ASSERT_TRUE(bed.tap("splitConfirm"));
  ASSERT_TRUE(paymentShown());
  // One request with the picked count and no other field; a second post or an extra key would fail
  // the comparison.
  EXPECT_EQ(bodies("/v2/order/split/evenly"), std::vector<Json>{Json({{"splitCount", 18}})});
}

TEST_F(SplitWindow, ByAmountTypedOnTheKeypadIntoThePayment) {
  openSplit("6", "2");
  ASSERT_TRUE(bed.tap("splitTab_2"));
  ASSERT_TRUE(bed.waitFor("splitCustomKeypad"));
  // No amount yet: refused with its toast.
  ASSERT_TRUE(bed.tap("splitConfirm"));
  const QString refused = QString::fromStdString(bed.shell().context->translations()->tr("splitNoAmounts"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().context->dialogs().toastText() == refused; }));
  // Digits fill the amount from the cents up: 1, 0, 0 reads $ 1.00, not $ 100.
  for (const char* key : {"1", "0", "0"}) ASSERT_TRUE(tapLabel("splitCustomKeypad", key));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("splitCustomInput") == "$ 1.00"; }));
  ASSERT_TRUE(bed.tap("splitCustomAdd"));
  ASSERT_TRUE(bed.waitFor("splitCustomTile_0"));
  // Puts what is left of the order into a second tile, so the confirm has two amounts to send.
  ASSERT_TRUE(bed.tap("splitCustomRemaining"));
  ASSERT_TRUE(bed.waitFor("splitCustomTile_1"));
  ASSERT_TRUE(bed.tap("splitConfirm"));
  ASSERT_TRUE(paymentShown());
  const auto sent = bodies("/v2/order/split/custom");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 2u);
  // The first amount is the typed one. The second depends on the order's total, so just its
  // presence is checked, through the size of 2.
  EXPECT_DOUBLE_EQ(sent[0][0].get<double>(), 1.0);
}

TEST_F(SplitWindow, ByDishPlacedByTapsIntoThePayment) {
  openSplit("7", "2");
  ASSERT_TRUE(bed.tap("splitTab_1"));
  ASSERT_TRUE(bed.waitFor("splitCheck_2"));
  const Order held = *bed.shell().context->currentOrder()->value();
  // Item names on this view contain the line's id, which is known only once the order exists, so
  // it is read from the current order.
  const std::string first = *held.seatList.at(0)->detailsList.at(0)->id;
  // Placing takes two taps: the first picks the dish on the original check, the second names the
  // check it goes to.
  ASSERT_TRUE(bed.tap(("splitOriginalLine_" + first).c_str()));
  ASSERT_TRUE(bed.tap("splitCheck_1"));
  ASSERT_TRUE(bed.waitFor(("splitCheckLine_1_" + first).c_str()));
  ASSERT_TRUE(bed.tap("splitAddMore"));
  ASSERT_TRUE(bed.waitFor("splitCheck_3"));
  ASSERT_TRUE(bed.tap("splitConfirm"));
  ASSERT_TRUE(paymentShown());
  // Checks 2 and 3 are empty and the second dish stays on the original; neither appears in the
  // body, which holds one split with one line.
  EXPECT_EQ(bodies("/v2/order/split/item"), std::vector<Json>{Json({{"splits", Json::array({Json::array({first})})}})});
}

TEST_F(SplitWindow, TheBackArrowOpensTheTableMapAndUnlocks) {
  const std::string id = openSplit("8", "2");
  // Cleared after the page is open, so an unlock found below was caused by the back arrow.
  server().clearRequests();
  ASSERT_TRUE(bed.tap("splitBack"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/dine-in" && !bed.pageMoving(); }));
  EXPECT_TRUE(bed.waitFor([&] { return !server().requestsTo("GET", "/api/order/unlock").empty(); }));
}

TEST_F(SplitWindow, Screenshots) {
  for (const char* language : {"en_US", "zh-Hans"}) {
    for (const QSize size : {Scale::kHandheldSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      // Language and size are set before the page is opened, so it is built with both. The tag for
      // one pass reads en_US_1024x768.
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      openSplit("5", "3");
      ASSERT_TRUE(bed.waitFor("splitPreview_0"));
      bed.settle(100);
      bed.shoot("handheld_SplitEvenlyView_" + tag);
      ASSERT_TRUE(bed.tap("splitCountBox"));
      ASSERT_TRUE(bed.waitFor("SplitCountChooser"));
      bed.settle(300);
      bed.shoot("handheld_SplitCountChooser_" + tag);
      // A tap in the window's corner, outside the chooser, closes it without picking a count.
      bed.tapAt(QPointF(3, 3));
      ASSERT_TRUE(bed.waitGone("SplitCountChooser"));
      ASSERT_TRUE(bed.tap("splitTab_1"));
      ASSERT_TRUE(bed.waitFor("splitCheck_2"));
      const Order held = *bed.shell().context->currentOrder()->value();
      const std::string first = *held.seatList.at(0)->detailsList.at(0)->id;
      ASSERT_TRUE(bed.tap(("splitOriginalLine_" + first).c_str()));
      ASSERT_TRUE(bed.tap("splitCheck_1"));
      ASSERT_TRUE(bed.tap("splitAddMore"));
      ASSERT_TRUE(bed.waitFor("splitCheck_3"));
      bed.settle(100);
      bed.shoot("handheld_SplitDishView_" + tag);
      ASSERT_TRUE(bed.tap("splitTab_2"));
      ASSERT_TRUE(bed.waitFor("splitCustomKeypad"));
      for (const char* key : {"2", "5", "0"}) ASSERT_TRUE(tapLabel("splitCustomKeypad", key));
      ASSERT_TRUE(bed.tap("splitCustomAdd"));
      ASSERT_TRUE(bed.tap("splitCustomRemaining"));
      ASSERT_TRUE(bed.waitFor("splitCustomTile_1"));
      bed.settle(100);
      bed.shoot("handheld_SplitCustomView_" + tag);
      ASSERT_TRUE(bed.tap("splitBack"));
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/dine-in" && !bed.pageMoving(); }));
      // Resets the stack to the main page, from which the next pass's openSplit starts.
      nav().replaceAll("/main");
      ASSERT_TRUE(bed.waitForPage("MainPage"));
    }
  }
}

}  // namespace
}  // namespace kelth::handheld_split_check_window_tests
