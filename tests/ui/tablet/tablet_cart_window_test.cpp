// The table-side cart in the real window against the sample store and the
// cloud stand-in: opened by the menu header's cart and order buttons; its
// rows changed by their plus, minus (the delete question), pen (the comment
// card) controls; the promotion code applied through its dialog; the
// waiter's PIN on the passcode page, the direct send with its notice, the
// call for the check-out and the guest's counter road with `Cash`; the
// screenshots of both segments and the dialogs at the design size and at
// 1024x768, in English and Spanish.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>

#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/settings/tablet_order_setting.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "standin/cloud_standin.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/tablet/tablet_routes.h"
#include "ui/tablet/tablet_shell.h"
#include "ui/tablet/view_order_page.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::tablet_cart_window_tests {
namespace {

using namespace std::chrono_literals;
using tablet::ViewOrderPageController;
using testing::WindowTestBed;

// Walks depth-first, a parent before its children and siblings in childItems() order, so the
// caller can rely on positions in the list. An invisible item cuts off its whole subtree. Matches
// are appended to what `out` already holds, and a null root adds nothing.
void collectNamed(QQuickItem* root, const QString& name, QList<QQuickItem*>& out) {
  if (!root || !root->isVisible()) return;
  if (root->objectName() == name) out << root;
  for (QQuickItem* child : root->childItems()) collectNamed(child, name, out);
}

// GoogleTest builds a new fixture object for each test, so the request counts and the order start
// over each time. The helpers that use ASSERT_* must return void, and a failure inside one returns
// from that helper only.
struct TabletCartWindow : ::testing::Test {
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    cloud.seedSample();
    qputenv("KELTH_ONLINE_ORDER_BASE_URL", cloud.baseUrl().toUtf8());
    bed.shell().bed.storage->store().putString("companyId", "c-1001");
    ASSERT_TRUE(bed.open());
  }
  // The variable belongs to the whole process and would reach later tests in the same binary.
  // GoogleTest runs this even when an ASSERT in SetUp has failed.
  void TearDown() override { qunsetenv("KELTH_ONLINE_ORDER_BASE_URL"); }
  Navigator& nav() { return bed.tablet()->navigator(); }
  Holders& holders() { return *bed.shell().context->holders(); }
  // Null when the top page is not a TabletPageHolder or its controller is of another type, which
  // lets openCart use it as a wait condition. It looks the controller up on each call, so take it
  // anew after navigation instead of keeping the pointer.
  ViewOrderPageController* cart() {
    auto* holder = nav().top<tablet::TabletPageHolder>();
    return holder ? qobject_cast<ViewOrderPageController*>(holder->pageController()) : nullptr;
  }
  // A running total since the fixture was built, not since the last step: a check for 1 after two
  // actions covers both of them.
  std::size_t requests(const char* method, const char* path) {
    return bed.shell().bed.server.requestsTo(method, path).size();
  }
  // Changes a copy of the current setting and sets it back whole, so the other fields keep their
  // values. Leaving out `directSend` switches the direct send off; it does not keep the earlier
  // choice.
  void setMode(const char* mode, bool directSend = false) {
    TabletOrderSetting s = holders().tabletOrderMode.value();
    s.mode = mode;
    s.directSendKitchen = directSend;
    holders().tabletOrderMode.set(s);
  }
  // A new order with `lines` lines, the menu, then the cart by the header's button.
  void openCart(const char* mode, int lines, const char* button = "cart", bool directSend = false) {
    // The mode is in place before any page of this run is opened.
    setMode(mode, directSend);
    // Replaces the whole stack, so a repeated call, as in the screenshot loop, does not pile pages
    // on the previous round's cart.
    nav().replaceAll("/start-order");
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
    CreateOrderRequest r;
    r.orderType = "stay";
    ASSERT_TRUE(testing::runTask(bed.shell().context->orderServiceProvider()->createOrder(r)));
    const auto tables = bed.shell().context->storeData()->menuTables();
    ASSERT_TRUE(tables);
    // `lines` must not exceed the number of menuBookItems, as the index is not checked here.
    for (int i = 0; i < lines; ++i) {
      AddItemOptions options;
      // The tests address rows by index, so each added item has to stay a line of its own: three
      // calls are expected to give cartRow_0 to cartRow_2.
      options.ignoreGrouping = true;
      testing::runTask(bed.shell().context->orderServiceProvider()->addItem(tables->menuBookItems[std::size_t(i)], options));
    }
    ASSERT_TRUE(nav().push("/menu"));
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.waitFor(QString("headerButton_") + button));
    ASSERT_TRUE(bed.tap(QString("headerButton_") + button));
    // The route alone is not enough: the page must also have stopped moving before it is tapped,
    // and cart() must be non-null because tests dereference it straight away.
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/vieworder" && !bed.pageMoving() && cart(); }));
    ASSERT_TRUE(bed.waitFor("viewOrderBottomPanel"));
  }
  // Finds the row anew on each call, so it can be polled while the list changes. Comparing the
  // result with a one-element list also demands that exactly one text matches.
  QStringList rowTexts(int row, const char* name) {
    return WindowTestBed::texts(WindowTestBed::below(bed.find("cartRow_" + QString::number(row)), name, true));
  }
  // Control names repeat from row to row, so the search is confined to the one row.
  bool tapInRow(int row, const char* name) {
    return bed.tap(WindowTestBed::below(bed.find("cartRow_" + QString::number(row)), name, true));
  }
  // The passcode page's keys in their order: 1 to 9, backspace, 0, enter.
  void typePin(const QString& digits) {
    QList<QQuickItem*> faces;
    collectNamed(bed.find("PasscodePage"), "buttonFace", faces);
    // The index arithmetic below holds only for exactly these twelve keys: 0 to 8 are the digits 1
    // to 9, 9 is backspace, 10 is zero and 11 is enter.
    ASSERT_EQ(faces.size(), 12);
    for (const QChar c : digits) {
      const int d = c.digitValue();
      // '3' gives faces[2] and '0' gives faces[10]. The string must hold digits only, since
      // digitValue() is -1 for other characters.
      ASSERT_TRUE(bed.tap(faces[d == 0 ? 10 : d - 1]));
      // Waits out the double-click interval, so that repeated digits, as in "3333", count as
      // separate taps.
      bed.settle(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 30);
    }
    ASSERT_TRUE(bed.tap(faces[11]));
  }

  // Declared before `bed`, so it is destroyed after it and outlives the window that talks to it.
  standin::CloudStandin cloud;
  WindowTestBed bed{WindowTestBed::Front::Tablet};
};

TEST_F(TabletCartWindow, RowsChangeByTheirControlsAndTheCommentCard) {
  openCart("useTableSide", 2);
  ASSERT_TRUE(bed.waitFor("cartRow_1"));
  EXPECT_EQ(rowTexts(0, "cartQuantity"), QStringList{"1"});
  // Plus sends the shown quantity plus one.
  ASSERT_TRUE(tapInRow(0, "cartPlus"));
  ASSERT_TRUE(bed.waitFor([&] { return rowTexts(0, "cartQuantity") == QStringList{"2"}; }));
  // The label counts quantities, not rows: 2 in the first row and 1 in the second make 3.
  EXPECT_EQ(bed.textsOf("viewOrderSegment_cart"), bed.shell().context->i18n().text("kiosk.stayPage.navBar.cart") + " (3)");

  // Minus at 1: the question, then the line goes with the default reason.
  ASSERT_TRUE(tapInRow(1, "cartMinus"));
  ASSERT_TRUE(bed.waitFor("ViewOrderPageDeleteDialog"));
  ASSERT_TRUE(bed.tap("deleteConfirm"));
  ASSERT_TRUE(bed.waitGone("ViewOrderPageDeleteDialog"));
  // The count must be exactly 1, so a repeated DELETE would fail the wait as well.
  ASSERT_TRUE(bed.waitFor([&] { return requests("DELETE", "/api/details") == 1 && !bed.find("cartRow_1"); }));

  // The pen: the card with its field; the button saves the text as the note.
  ASSERT_TRUE(tapInRow(0, "cartComment"));
  ASSERT_TRUE(bed.waitFor("ViewOrderPageComment"));
  QQuickItem* field = bed.find("commentField");
  ASSERT_TRUE(field);
  ASSERT_TRUE(bed.typeInto(field, "No onions"));
  ASSERT_TRUE(bed.tap("commentSave"));
  ASSERT_TRUE(bed.waitGone("ViewOrderPageComment"));
  ASSERT_TRUE(bed.waitFor([&] { return rowTexts(0, "itemInfoNote") == QStringList{"No onions"}; }));
  bed.settle(300);
  bed.shoot("tablet_ViewOrderPageNote_en_US_2048x1536");

  // The order segment shows nothing sent yet; the cart segment comes back.
  ASSERT_TRUE(bed.tap("viewOrderSegment_order"));
  // Both halves matter: the sent list has to appear and the cart rows have to go.
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("viewOrderSentList") && !bed.find("cartRow_0"); }));
  ASSERT_TRUE(bed.tap("viewOrderSegment_cart"));
  ASSERT_TRUE(bed.waitFor("cartRow_0"));
  EXPECT_TRUE(bed.warnings().isEmpty());
}

TEST_F(TabletCartWindow, TheWaitersPinSendsAndTheOrderSegmentListsTheLines) {
  openCart("useTableSide", 1, "order");
  EXPECT_EQ(cart()->segment(), "order");
  ASSERT_TRUE(bed.tap("viewOrderAction"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.find("PasscodePage") && !bed.pageMoving(); }));
  typePin("3333");  // without the right
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().context->dialogs().toastVisible(); }));
  EXPECT_EQ(bed.shell().context->dialogs().toastText(), bed.shell().context->i18n().text("noPermission"));
  // The refused PIN must not have sent anything.
  EXPECT_EQ(requests("POST", "/v2/details/send/new"), 0u);
  // Typed with no backspace first, so this relies on the refused digits not counting towards the
  // new entry.
  typePin("2222");
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/vieworder" && !bed.pageMoving() && !bed.find("PasscodePage"); }));
  EXPECT_EQ(requests("POST", "/v2/details/send/new"), 1u);
  EXPECT_EQ(bed.shell().context->dialogs().toastText(), bed.shell().context->i18n().text("kiosk.tableOrderSentTitle"));
  // The cart was opened on the order segment, yet sending leaves it on the cart segment, so the
  // next step has to switch by hand.
  EXPECT_EQ(cart()->segment(), "cart");
  ASSERT_TRUE(bed.tap("viewOrderSegment_order"));
  ASSERT_TRUE(bed.waitFor("sentRow_0"));
  EXPECT_TRUE(bed.warnings().isEmpty());
}

TEST_F(TabletCartWindow, TheDirectSendNoticeThenTheCheckOutCall) {
  openCart("useTableSide", 1, "cart", true);
  ASSERT_TRUE(bed.tap("viewOrderAction"));
  ASSERT_TRUE(bed.waitFor("ViewOrderPageSentNotice"));
  // Checked without waiting: the request must already be recorded when the notice shows.
  EXPECT_EQ(requests("POST", "/v2/details/send/new"), 1u);
  // Uses the controller's own duration, so the test follows if that value changes.
  bed.advance(ViewOrderPageController::kSentNotice);
  ASSERT_TRUE(bed.waitGone("ViewOrderPageSentNotice"));
  // The same button sends first and calls for the check-out afterwards; its text is the sign that
  // the second tap will mean the latter.
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("viewOrderAction") == bed.shell().context->i18n().text("kiosk.viewOrder.checkOut"); }));
  ASSERT_TRUE(bed.tap("viewOrderAction"));
  ASSERT_TRUE(bed.waitFor("ViewOrderPageCheckOutDialog"));
  EXPECT_EQ(bed.textsOf("checkOutOk"), "OK");
  ASSERT_TRUE(bed.tap("checkOutOk"));
  ASSERT_TRUE(bed.waitGone("ViewOrderPageCheckOutDialog"));
  ASSERT_TRUE(bed.waitFor([&] { return requests("POST", "/v2/Notification") == 1; }));
  EXPECT_TRUE(bed.warnings().isEmpty());
}

TEST_F(TabletCartWindow, ThePromotionCodeAppliesThroughItsDialog) {
  openCart("useTableSide", 1);
  ASSERT_TRUE(bed.waitFor("viewOrderPromoCode"));
  ASSERT_TRUE(bed.tap("viewOrderPromoCode"));
  ASSERT_TRUE(bed.waitFor("ViewOrderPagePromoCodeDialog"));
  ASSERT_TRUE(bed.typeInto(bed.find("promoCodeField"), "SAVE5"));
  // The typed text reaches the controller before the action button is tapped.
  EXPECT_EQ(cart()->promoCode(), "SAVE5");
  ASSERT_TRUE(bed.tap("promoCodeAction"));
  ASSERT_TRUE(bed.waitGone("ViewOrderPagePromoCodeDialog"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("viewOrderTotals").contains("Save 5"); }));
  // Reopened with the code and the remove button; cancel keeps it.
  ASSERT_TRUE(bed.tap("viewOrderPromoCode"));
  ASSERT_TRUE(bed.waitFor("ViewOrderPagePromoCodeDialog"));
  // With a code applied the same button removes it, so the dialog is left through cancel here.
  EXPECT_EQ(bed.textsOf("promoCodeAction"), bed.shell().context->i18n().text("kiosk.viewOrder.remove"));
  ASSERT_TRUE(bed.tap("promoCodeCancel"));
  ASSERT_TRUE(bed.waitGone("ViewOrderPagePromoCodeDialog"));
  EXPECT_TRUE(cart()->promoApplied());
  EXPECT_TRUE(bed.warnings().isEmpty());
}

TEST_F(TabletCartWindow, TheGuestsCounterRoadEndsAtTheStartAlone) {
  Json& data = bed.shell().bed.server.store().table("data");
  data["selfOrderSetting"]["acceptCashPmt"] = true;
  data["selfOrderSetting"]["tableTrackerMode"] = false;
  // The settings were edited in the server's table, so the store is loaded again before the cart
  // opens.
  bed.shell().loadStore();
  openCart("selfOrder", 1);
  // The title alone: no segments in self ordering.
  ASSERT_TRUE(bed.find("viewOrderTitle"));
  EXPECT_FALSE(bed.find("viewOrderSegment_cart"));
  bed.settle(300);
  bed.shoot("tablet_ViewOrderPageSelfOrder_en_US_2048x1536");
  ASSERT_TRUE(bed.tap("viewOrderAction"));
  ASSERT_TRUE(bed.waitFor("Cash"));
  ASSERT_TRUE(bed.tap("cashOk"));
  bed.advance(300ms);
  // Compares the whole stack, so a menu or cart page left under the start page would fail too.
  ASSERT_TRUE(bed.waitFor([&] { return nav().names() == std::vector<std::string>{"/start-order"} && !bed.pageMoving(); }));
  EXPECT_FALSE(bed.find("Cash"));
  EXPECT_TRUE(bed.warnings().isEmpty());
}

TEST_F(TabletCartWindow, Screenshots) {
  for (const char* language : {"en_US", "es-MX"}) {
    for (const QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      // Keeps the file names of the four rounds apart, for example "es-MX_1024x768".
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      // Begins a new order each round and, by its default argument, turns off the direct send that
      // the previous round switched on.
      openCart("useTableSide", 3);
      ASSERT_TRUE(tapInRow(0, "cartPlus"));
      ASSERT_TRUE(bed.waitFor([&] { return rowTexts(0, "cartQuantity") == QStringList{"2"}; }));
      bed.settle(300);
      bed.shoot("tablet_ViewOrderPageCart_" + tag);
      ASSERT_TRUE(tapInRow(0, "cartComment"));
      ASSERT_TRUE(bed.waitFor("ViewOrderPageComment"));
      bed.settle(300);
      bed.shoot("tablet_ViewOrderPageComment_" + tag);
      ASSERT_TRUE(bed.tap("commentClose"));
      ASSERT_TRUE(bed.waitGone("ViewOrderPageComment"));
      ASSERT_TRUE(tapInRow(1, "cartDelete"));
      ASSERT_TRUE(bed.waitFor("ViewOrderPageDeleteDialog"));
      bed.settle(300);
      bed.shoot("tablet_ViewOrderPageDelete_" + tag);
      // Cancelled, so all three lines are still there to be sent below.
      ASSERT_TRUE(bed.tap("deleteCancel"));
      ASSERT_TRUE(bed.waitGone("ViewOrderPageDeleteDialog"));
      ASSERT_TRUE(bed.tap("viewOrderPromoCode"));
      ASSERT_TRUE(bed.waitFor("ViewOrderPagePromoCodeDialog"));
      bed.settle(300);
      bed.shoot("tablet_ViewOrderPagePromoCode_" + tag);
      ASSERT_TRUE(bed.tap("promoCodeCancel"));
      ASSERT_TRUE(bed.waitGone("ViewOrderPagePromoCodeDialog"));
      // Sent directly: the notice, then the order segment.
      setMode("useTableSide", true);
      // With the direct send now on, this tap leads to the notice without the passcode page.
      ASSERT_TRUE(bed.tap("viewOrderAction"));
      ASSERT_TRUE(bed.waitFor("ViewOrderPageSentNotice"));
      bed.settle(300);
      bed.shoot("tablet_ViewOrderPageSentNotice_" + tag);
      bed.advance(ViewOrderPageController::kSentNotice);
      ASSERT_TRUE(bed.waitGone("ViewOrderPageSentNotice"));
      ASSERT_TRUE(bed.tap("viewOrderSegment_order"));
      // Index 2 is the last of the three lines, so the list is complete before the picture is
      // taken.
      ASSERT_TRUE(bed.waitFor("sentRow_2"));
      bed.settle(300);
      bed.shoot("tablet_ViewOrderPageOrder_" + tag);
      ASSERT_TRUE(bed.tap("viewOrderAction"));
      ASSERT_TRUE(bed.waitFor("ViewOrderPageCheckOutDialog"));
      bed.settle(300);
      bed.shoot("tablet_ViewOrderPageCheckOut_" + tag);
      ASSERT_TRUE(bed.tap("checkOutOk"));
      ASSERT_TRUE(bed.waitGone("ViewOrderPageCheckOutDialog"));
    }
  }
  // Checked once, after all four rounds.
  EXPECT_TRUE(bed.warnings().isEmpty());
}

}  // namespace
}  // namespace kelth::tablet_cart_window_tests
