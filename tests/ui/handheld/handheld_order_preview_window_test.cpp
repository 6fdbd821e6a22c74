// The handheld's order preview in the real window: opened by a tap on the
// order list's card and back to the list by its arrow; a tip typed on the
// tip view's keyboard and a discount on the editor's, both refreshing the
// amounts; opened by route for a table order, sent with its notice and left
// for the table map; the new-party sheet, a table dialog and the take-over
// answered by taps. Screenshots of the locked and unlocked preview and of
// its dialogs at the design size and at 1024x768, in English and Chinese.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "core/math_utils.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "standin/sample_order_lists.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/handheld_shell.h"
#include "ui/handheld/order_preview_controller.h"
#include "ui/handheld/taking_order_page.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::handheld_order_preview_window_tests {
namespace {

using testing::WindowTestBed;

// Runs the preview in a real window against the same kind of server, with taps found by item name.
// Each test starts on the main page with a member signed in.
struct PreviewWindow : ::testing::Test {
  void SetUp() override {
    // Done before the window opens, so the orders are there whenever a page first asks for them.
    standin::seedOrderLists(bed.shell().bed.server.store(), DateTime::nowLocal());
    ASSERT_TRUE(bed.open());
    // The sign-in follows only once the passcode page is up, and the move to the main page only
    // after the sign-in.
    ASSERT_TRUE(bed.waitForPage("PasscodeWidget"));
    bed.shell().signIn("1111");
    ASSERT_TRUE(nav().replaceAll("/main"));
    ASSERT_TRUE(bed.waitForPage("MainPage"));
  }
  Navigator& nav() { return bed.handheld()->navigator(); }
  auto& server() { return bed.shell().bed.server; }
  std::size_t asks(const char* method, const std::string& path) { return server().requestsTo(method, path).size(); }

  // The key showing `label` inside the item named `root`.
  bool tapKey(const char* root, const QString& label) {
    const QQuickItem* within = bed.find(root);
    // Keys share one item name and the same digit can be on more than one keyboard, so the label
    // alone is not enough: the key must also lie inside the given root.
    for (QQuickItem* text : bed.findAll("buttonLabel"))
      if (text->property("text").toString() == label && testing::WindowTestBed::isWithin(text, within)) return bed.tap(text);
    return false;
  }
  // Stops at the first key that cannot be tapped and gives false, so a half-typed number fails the
  // test at once.
  bool typeKeys(const char* root, const char* keys) {
    for (const char* c = keys; *c; ++c)
      if (!tapKey(root, QString(QChar(*c)))) return false;
    return true;
  }
  // The preview shown and loaded, its lines' veil as `locked` says.
  bool previewShown() {
    return bed.waitFor([&] {
      const QQuickItem* page = bed.find("OrderPreviewPage");
      // All three matter: the page exists, its transition is over, so a tap lands where the button
      // is drawn, and its order has been loaded. The veil is left to the tests, since an unlocked
      // preview is ready too.
      return page && !bed.pageMoving() && page->property("ready").toBool();
    }, 8000);
  }
  QString amountText(const char* key) { return bed.textsOf(QString("previewAmount_") + key); }
  // A table order at `table` with a line, and its party.
  std::pair<std::string, Party> tableOrder(const char* table) {
    OrderService& orders = *bed.shell().context->orderServiceProvider();
    CreateOrderRequest r;
    r.orderType = "stay";
    r.tableName = table;
    r.guests = "2";
    const auto order = testing::runTask(orders.createOrder(r));
    EXPECT_TRUE(order);
    // One known dish is enough; the loop ends at the first match and passes over empty entries.
    for (const auto& p : bed.shell().context->storeData()->menuTables()->menuBookItems) {
      if (p && p->menuId == 11 && p->menuItemId == 1001) {
        testing::runTask(orders.addItem(p));
        break;
      }
    }
    const Party party = testing::runTask(bed.shell().context->partyServiceProvider().getPartyByOrderId(order->id));
    return {order->id, party};
  }
  // Takes the map's place as the page does from the table map. The stack is not reset here, so a
  // test that checks the page names has to start from the main page.
  void openByRoute(const std::string& id, const char* table, std::optional<Party> party) {
    ASSERT_TRUE(nav().push("/dine-in"));
    handheld::OrderPreview p;
    p.orderId = id;
    p.name = table;
    p.party = std::move(party);
    ASSERT_TRUE(nav().replaceTop("/order-preview", QVariant::fromValue(handheld::orderPreviewPage(*bed.handheld(), p))));
    ASSERT_TRUE(previewShown());
  }

  WindowTestBed bed{WindowTestBed::Front::Handheld};
};

TEST_F(PreviewWindow, FromTheOrderListATipAndADiscountByTapsThenBackToTheList) {
  ASSERT_TRUE(bed.tap("tile_orders"));
  ASSERT_TRUE(bed.waitForPage("OrdersPage"));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.findAll("orderCard_").isEmpty(); }, 8000));
  bed.settle(500);
  // The open orders: the sample's one open table order.
  ASSERT_TRUE(bed.tap("ordersTab_1"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("ordersViews")->property("currentIndex").toInt() == 1; }));
  bed.settle(500);
  QQuickItem* card = nullptr;
  // The same order can have a card in more than one of the tab views, and only the visible one can
  // be tapped.
  for (QQuickItem* c : bed.findAll("orderCard_ol-101"))
    if (c->isVisible()) card = c;
  ASSERT_TRUE(card);
  ASSERT_TRUE(bed.tap(card));
  ASSERT_TRUE(previewShown());
  // A locked order without a party: no veil, and none of the three buttons that need a party.
  EXPECT_FALSE(bed.find("previewVeil"));
  EXPECT_FALSE(bed.find("previewButton_clearTable"));
  EXPECT_FALSE(bed.find("previewButton_combine"));
  EXPECT_FALSE(bed.find("previewButton_switchTable"));
  EXPECT_TRUE(bed.find("previewButton_changeServer"));

  ASSERT_TRUE(bed.tap("previewButton_tip"));
  ASSERT_TRUE(bed.waitFor("TipAdjustView"));
  ASSERT_TRUE(bed.tap("tipModeSwitch"));
  // The switch clears the entry, so the digits are typed only once the empty amount is shown.
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("tipEntry").contains("$ 0.00"); }));
  ASSERT_TRUE(typeKeys("tipKeyboard", "275"));
  // The digits enter from the right, the last two as cents: 2, 7, 5 gives 2.75.
  EXPECT_TRUE(bed.textsOf("tipEntry").contains("$ 2.75"));
  ASSERT_TRUE(bed.tap("tipDone"));
  ASSERT_TRUE(bed.waitGone("TipAdjustView"));
  ASSERT_TRUE(bed.waitFor([&] { return amountText("tip").contains("$2.75"); }));

  // The expected discount is not known beforehand, so the refresh is recognised by the text
  // changing from this one.
  const QString before = amountText("discount");
  ASSERT_TRUE(bed.tap("previewButton_discount"));
  ASSERT_TRUE(bed.waitFor("OrderDiscountDialog"));
  bed.settle(100);
  // Only the first confirm button is used. Were there none, the dialog would stay open and the
  // wait below would fail.
  for (QQuickItem* confirm : bed.findAll("discountConfirm")) {
    ASSERT_TRUE(typeKeys("OrderDiscountDialog", "200"));
    ASSERT_TRUE(bed.tap(confirm));
    break;
  }
  ASSERT_TRUE(bed.waitGone("OrderDiscountDialog"));
  ASSERT_TRUE(bed.waitFor([&] { return amountText("discount") != before; }));
  // Read after the refresh, so the text on the screen is checked against the order as it now
  // stands.
  const auto shown = bed.shell().context->currentOrder()->value();
  EXPECT_TRUE(amountText("discount").contains(
      QString::fromStdString("-" + MathUtils::currencyFormat(shown->totalDiscountAmount.value_or(0)))));
  EXPECT_EQ(bed.route(), "/order-preview");

  const std::size_t unlocks = asks("GET", "/api/order/unlock");
  ASSERT_TRUE(bed.tap("previewBack"));
  ASSERT_TRUE(bed.waitForPage("OrdersPage"));
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/main", "/orders"}));
  ASSERT_TRUE(bed.waitFor([&] { return asks("GET", "/api/order/unlock") == unlocks + 1; }));
}

TEST_F(PreviewWindow, ByRouteSentWithItsNoticeThenAFreshMap) {
  const auto [id, party] = tableOrder("5");
  openByRoute(id, "5", party);
  // Shown because the route was given a party, unlike in the test that starts from the list.
  ASSERT_TRUE(bed.find("previewButton_clearTable"));
  ASSERT_TRUE(bed.tap("previewButton_send"));
  ASSERT_TRUE(bed.waitFor("OrderSentDialog"));
  const auto order = bed.shell().context->currentOrder()->value();
  EXPECT_EQ(bed.textsOf("orderSentNumber"), order->sequenceNumber ? QString::number(*order->sequenceNumber) : "");
  // Its own second ends it.
  bed.advance(std::chrono::milliseconds(1000));
  ASSERT_TRUE(bed.waitGone("OrderSentDialog"));
  // The end of the transition is waited for as well, as the route changes before the pages have
  // stopped moving.
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/dine-in" && !bed.pageMoving(); }));
  // A single map: the preview was replaced and no older map lies underneath.
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/main", "/dine-in"}));
}

TEST_F(PreviewWindow, TheNewPartySheetAndTheStaffDialogByTaps) {
  const auto [id, party] = tableOrder("5");
  openByRoute(id, "5", party);
  ASSERT_TRUE(bed.tap("previewButton_shareTable"));
  ASSERT_TRUE(bed.waitFor("NewPartySheet"));
  ASSERT_TRUE(bed.waitFor("EnterGuestNumber"));
  // The space above the sheet closes it.
  ASSERT_TRUE(bed.tap("newPartySheetAbove"));
  ASSERT_TRUE(bed.waitGone("NewPartySheet"));
  EXPECT_EQ(bed.route(), "/order-preview");

  ASSERT_TRUE(bed.tap("previewButton_changeServer"));
  ASSERT_TRUE(bed.waitFor("AssignNewStaffView"));
  // A tap in the corner of the window falls outside the dialog and dismisses it; the page must
  // stay.
  bed.tapAt(QPointF(5, 5));
  ASSERT_TRUE(bed.waitGone("AssignNewStaffView"));
  EXPECT_EQ(bed.route(), "/order-preview");

  ASSERT_TRUE(bed.tap("previewButton_shareTable"));
  ASSERT_TRUE(bed.waitFor("EnterGuestNumber"));
  // Lets the sheet come to rest, so the tap meets the key where it ends up.
  bed.settle(100);
  ASSERT_TRUE(tapKey("EnterGuestNumber", "4"));
  ASSERT_TRUE(bed.tap("guestNumberConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/takingOrder" && !bed.pageMoving(); }));
  auto* holder = qobject_cast<handheld::HandheldPageHolder*>(nav().topController());
  ASSERT_TRUE(holder);
  auto* taking = qobject_cast<handheld::TakingOrderPageController*>(holder->pageController());
  ASSERT_TRUE(taking);
  // The number typed on the sheet and the table of the first party both reach the next page.
  EXPECT_EQ(taking->args().guestNumber, 4);
  EXPECT_EQ(taking->args().tableName, "5");
}

TEST_F(PreviewWindow, TheVeilThenTheTakeOverByATap) {
  const auto [id, party] = tableOrder("5");
  // Set before the page opens, because the locks are asked for during its load. The empty answer
  // holds until the scripts are cleared.
  server().replyWith("GET", "/api/order/lock/" + id, standin::StandinReply::empty(200));
  openByRoute(id, "5", party);
  EXPECT_TRUE(bed.find("previewVeil"));
  EXPECT_FALSE(bed.find("previewButton_send"));
  // Without this the take-over would get the same empty answer and the veil would stay.
  server().clearScripts();
  ASSERT_TRUE(bed.tap("previewButton_unlock"));
  ASSERT_TRUE(bed.waitGone("previewVeil"));
  ASSERT_TRUE(bed.waitFor("previewButton_send"));
  // The take-over releases the order by its id, which is a different request from the plain unlock
  // sent when the page is left.
  EXPECT_EQ(asks("GET", "/api/order/unlock/" + id), 1u);
}

// Two languages at two sizes make four rounds over the same order. Each round ends on the main
// page, so the next one starts from the same stack.
TEST_F(PreviewWindow, Screenshots) {
  const auto [id, party] = tableOrder("5");
  for (const char* language : {"en_US", "zh-Hans"}) {
    for (const QSize size : {Scale::kHandheldSize, QSize(1024, 768)}) {
      // Keeps the pictures of the rounds apart, for example zh-Hans_1024x768.
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      // Language and size are set before the preview opens, so the page is built with both.
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      server().clearScripts();
      openByRoute(id, "5", party);
      bed.settle(100);
      bed.shoot("handheld_OrderPreview_locked_" + tag);
      ASSERT_TRUE(bed.tap("previewButton_tip"));
      ASSERT_TRUE(bed.waitFor("TipAdjustView"));
      bed.settle(100);
      bed.shoot("handheld_TipAdjustView_" + tag);
      // Outside the dialog, so it closes without an answer and the order keeps its amounts for the
      // later pictures.
      bed.tapAt(QPointF(3, 3));
      ASSERT_TRUE(bed.waitGone("TipAdjustView"));
      ASSERT_TRUE(bed.tap("previewButton_discount"));
      ASSERT_TRUE(bed.waitFor("OrderDiscountDialog"));
      bed.settle(100);
      bed.shoot("handheld_OrderDiscountDialog_" + tag);
      bed.tapAt(QPointF(3, 3));
      ASSERT_TRUE(bed.waitGone("OrderDiscountDialog"));
      ASSERT_TRUE(bed.tap("previewButton_shareTable"));
      ASSERT_TRUE(bed.waitFor("EnterGuestNumber"));
      bed.settle(100);
      bed.shoot("handheld_NewPartySheet_" + tag);
      // The sheet has an item of its own above it for closing, so it is tapped by name and not by
      // a corner of the window.
      ASSERT_TRUE(bed.tap("newPartySheetAbove"));
      ASSERT_TRUE(bed.waitGone("NewPartySheet"));
      nav().replaceAll("/main");
      ASSERT_TRUE(bed.waitForPage("MainPage"));

      // The lock without an order brings the veil over a paid order, for the picture of the
      // unlocked state.
      server().replyWith("GET", "/api/order/lock/ol-102", standin::StandinReply::empty(200));
      openByRoute("ol-102", "2", std::nullopt);
      bed.settle(100);
      bed.shoot("handheld_OrderPreview_unlocked_paid_" + tag);
      server().clearScripts();
      // Opened over the preview before it, without going back to the main page first. The
      // replaceAll below clears both away.
      openByRoute("ol-106", "2", Party{});
      bed.settle(100);
      bed.shoot("handheld_OrderPreview_void_" + tag);
      nav().replaceAll("/main");
      ASSERT_TRUE(bed.waitForPage("MainPage"));
    }
  }
}

}  // namespace
}  // namespace kelth::handheld_order_preview_window_tests
