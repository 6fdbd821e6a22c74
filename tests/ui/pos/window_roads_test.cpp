// The staff POS roads in the real window, tapped as staff tap them: sign-in
// on a home tile, items and their options, send, hold and pay, a sent line
// deleted through the supervisor PIN and the reason, the order type changed
// through its chooser, one action per tap, and a way out of every page that
// is not built yet. Every dialog is checked where staff see it: centred over
// the dimmed window, answered only by its buttons or a tap beside it.

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/window_context.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "ui/controls/dialog_service.h"
#include "ui/pos/shell/pos_route_args.h"
#include "ui/pos/taking_order/taking_order_params.h"
#include "ui/pos/taking_order/taking_order_controller.h"
#include "tests/ui/support/pos_shell_support.h"
#include "standin/routes/party_store.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

std::size_t requestsTo(WindowTestBed& bed, const char* method, const char* path) {
  return bed.shell().bed.server.requestsTo(method, path).size();
}

// Gives the members of a staff type a right the sample store leaves out, or
// takes one it holds away.
void grant(WindowTestBed& bed, const char* staffType, const char* right, bool held = true) {
  for (auto& staff : bed.shell().bed.server.store().table("data")["staffs"])
    for (auto& entry : staff["permissionsList"])
      if (entry["staffType"]["name"] == staffType) entry["staffType"][right] = held;
}
void revoke(WindowTestBed& bed, const char* staffType, const char* right) { grant(bed, staffType, right, false); }

// The PIN on the open gate's keypad, then Enter; the check runs 300 ms later.
void enterPin(WindowTestBed& bed, const char* pin) {
  ASSERT_TRUE(bed.waitFor("PosStaffPasscode"));
  for (const char* c = pin; *c; ++c) ASSERT_TRUE(bed.tap(QString("gateKey_") + *c)) << *c;
  ASSERT_TRUE(bed.tap("gateEnter"));
  bed.advance(300ms);
}

// The card of the top dialog sits in the middle of the window, over a mask
// that dims all of it.
void expectCentredOverMask(WindowTestBed& bed, QQuickItem* card, const char* mask) {
  ASSERT_NE(card, nullptr);
  const QRectF window(QPointF(0, 0), QSizeF(bed.window().size()));
  const QRectF frame = WindowTestBed::frameOf(card);
  EXPECT_GT(frame.width(), 100) << card->objectName().toStdString();
  EXPECT_GT(frame.height(), 50) << card->objectName().toStdString();
  EXPECT_NEAR(frame.center().x(), window.center().x(), 2) << card->objectName().toStdString();
  EXPECT_NEAR(frame.center().y(), window.center().y(), 2) << card->objectName().toStdString();
  QQuickItem* dim = bed.find(mask);
  ASSERT_NE(dim, nullptr) << mask;
  EXPECT_EQ(WindowTestBed::frameOf(dim), window);
  // A corner of the window is darker than any page's white.
  const QImage shot = bed.grab();
  EXPECT_LT(qGray(shot.pixel(4, shot.height() - 4)), 200);
}

// A tap on the card's own text answers nothing.
void tapOnCardKeepsItOpen(WindowTestBed& bed, QQuickItem* card) {
  ASSERT_NE(card, nullptr);
  const QString name = card->objectName();
  bed.tap(card, QPointF(card->width() / 2, 8));
  bed.settle();
  EXPECT_NE(bed.find(name), nullptr) << name.toStdString();
}

// A tap beside the card.
void tapOutside(WindowTestBed& bed) { bed.tapAt(QPointF(10, bed.window().height() - 10)); }

class WindowRoads : public ::testing::Test {
 protected:
  // Signs in on the order tile with `pin` and waits for an order to take.
  void startOrder(const char* pin = "1111") {
    ASSERT_TRUE(bed.open());
    ASSERT_TRUE(bed.tap("homeTile_6"));
    enterPin(bed, pin);
    ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));
    ASSERT_TRUE(bed.waitFor("sendButton"));
    ASSERT_TRUE(bed.waitFor([&] { return !orderId().empty(); }));
  }
  // Taps `control` and waits for the dialog `name`, centred over `mask`;
  // none when it does not show.
  QQuickItem* opens(const QString& control, const QString& name, const char* mask = "bodyDialogMask") {
    // The column's one-action guard refuses a tap while the previous action's
    // reply is still on its way (slow under the sanitizers): tap again then,
    // as staff would, but never while a dialog is up.
    bool shown = bed.tap(control) && bed.waitFor(name, 1500);
    for (int again = 0; !shown && again < 3 && !bed.find(mask); ++again)
      shown = bed.tap(control) && bed.waitFor(name, 1500);
    if (!shown) {
      ADD_FAILURE() << control.toStdString() << " did not open " << name.toStdString();
      return nullptr;
    }
    QQuickItem* card = bed.find(name);
    expectCentredOverMask(bed, card, mask);
    return card;
  }
  // A tap beside the dialog `name` closes it.
  void dismissBeside(const QString& name) {
    tapOutside(bed);
    EXPECT_TRUE(bed.waitGone(name)) << name.toStdString();
  }
  // The order type chosen on the header's chooser.
  void chooseOrderType(const QString& type) {
    ASSERT_TRUE(opens("orderTypeLink", "OrderTypesView"));
    ASSERT_TRUE(bed.tap("choice_" + type));
    ASSERT_TRUE(bed.tap("choiceOk"));
    ASSERT_TRUE(bed.waitGone("OrderTypesView"));
  }
  // The first line chosen, tapped when it is not.
  void chooseFirstLine() {
    const auto chosen = [&] { return !bed.shell().context->holders()->selectedDetailItems.value().empty(); };
    if (!chosen()) ASSERT_TRUE(bed.tap(bed.findAll("lineRow").value(0)));
    ASSERT_TRUE(bed.waitFor(chosen));
    bed.settle();
  }
  std::string orderId() { return bed.shell().context->currentOrder()->value()->id; }
  void addItem(const QString& category, const QString& item) {
    ASSERT_TRUE(bed.tap("category_" + category)) << category.toStdString();
    ASSERT_TRUE(bed.waitFor("itemTile_" + item)) << item.toStdString();
    const int before = int(bed.findAll("lineRow").size());
    ASSERT_TRUE(bed.tap("itemTile_" + item));
    ASSERT_TRUE(bed.waitFor([&] { return int(bed.findAll("lineRow").size()) > before; })) << item.toStdString();
    // The new line is chosen and the action panel follows.
    ASSERT_TRUE(bed.waitFor([&] { return !bed.shell().context->holders()->selectedDetailItems.value().empty(); }));
    bed.settle();
  }
  // Waits out the confirmation after hold or send: still there just before
  // its 1.5 s, gone after.
  void confirmationCloses(const char* titleKey) {
    ASSERT_TRUE(bed.waitFor("OrderSentDialog"));
    QQuickItem* card = bed.find("OrderSentDialog");
    expectCentredOverMask(bed, card, "bodyDialogMask");
    const QString title = QString::fromStdString(bed.shell().context->translations()->tr(titleKey));
    EXPECT_TRUE(WindowTestBed::texts(card).contains(title)) << WindowTestBed::texts(card).join("|").toStdString();
    bed.shoot(QString("Window_") + titleKey);
    bed.advance(1400ms);
    EXPECT_NE(bed.find("OrderSentDialog"), nullptr);
    bed.advance(100ms);
    EXPECT_TRUE(bed.waitGone("OrderSentDialog"));
  }
  WindowTestBed bed;
};

// An open-price item confirmed at $0.00 says why in its dialog, which stays
// open with the typed name; a price then adds the line.
TEST_F(WindowRoads, OpenPriceAtZeroSaysWhyAndKeepsTheName) {
  startOrder();
  ASSERT_TRUE(bed.tap("category_Specials"));
  ASSERT_TRUE(bed.waitFor("itemTile_Market Fish"));
  const int before = int(bed.findAll("lineRow").size());
  ASSERT_TRUE(bed.tap("itemTile_Market Fish"));
  ASSERT_TRUE(bed.waitFor("CustomItemView"));
  ASSERT_TRUE(bed.tap("customItemName"));
  bed.type("Sea bass");
  ASSERT_TRUE(bed.tap("customItemAmount"));
  bed.type(QString(12, QChar('\b')) + "0");
  ASSERT_TRUE(bed.tap("customItemConfirm"));
  ASSERT_TRUE(bed.waitFor("customItemRefusal"));
  const QString why = QString::fromStdString(bed.shell().context->translations()->tr("customItem.priceRequired"));
  EXPECT_EQ(bed.find("customItemRefusal")->property("text").toString(), why);
  EXPECT_EQ(bed.find("customItemName")->property("text").toString(), "Sea bass");
  bed.shoot("Window_OpenPriceRefused");
  ASSERT_TRUE(bed.tap("customItemAmount"));
  bed.type(QString(12, QChar('\b')) + "12");
  ASSERT_TRUE(bed.tap("customItemConfirm"));
  ASSERT_TRUE(bed.waitGone("CustomItemView"));
  ASSERT_TRUE(bed.waitFor([&] { return int(bed.findAll("lineRow").size()) > before; }));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("orderLines")).join(" ").contains("Sea bass"));
}

TEST_F(WindowRoads, RequiredModifierThenSendAllOpensTheNextOrder) {
  startOrder();
  EXPECT_EQ(bed.shell().staff().staff()->nickName, "Mia");
  addItem("Noodles", "Dan Dan Noodles");
  // "Spice Level" asks for one choice: send refuses in the failure alert.
  ASSERT_TRUE(bed.tap("sendButton"));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  QQuickItem* alert = bed.find("statusAlert");
  expectCentredOverMask(bed, alert, "alertMask");
  EXPECT_TRUE(WindowTestBed::texts(alert).join(" ").contains("Spice Level"));
  ASSERT_TRUE(bed.tap("alertOk"));
  ASSERT_TRUE(bed.waitGone("statusAlert"));

  // The new line is still chosen, its options open below the menu.
  ASSERT_TRUE(bed.waitFor("option_Mild"));
  ASSERT_TRUE(bed.tap("option_Mild"));
  ASSERT_TRUE(bed.waitFor([&] { return WindowTestBed::texts(bed.find("orderLines")).join(" ").contains("Mild"); }));
  addItem("Appetizers", "Spring Rolls");

  const std::string first = orderId();
  ASSERT_TRUE(bed.tap("sendButton"));
  confirmationCloses("orderSent");
  // The order is unlocked and the next one opens on a new page.
  ASSERT_TRUE(bed.waitFor([&] { return !orderId().empty() && orderId() != first; }));
  EXPECT_EQ(bed.route(), "/taking-order");
  EXPECT_EQ(bed.shell().nav().names(), (std::vector<std::string>{"/main", "/taking-order"}));
  EXPECT_GE(requestsTo(bed, "GET", "/api/order/unlock"), 1u);
  ASSERT_TRUE(bed.waitFor("sendButton"));
  EXPECT_TRUE(bed.findAll("lineRow").isEmpty());
  // The footer answers again.
  ASSERT_TRUE(bed.tap("holdButton"));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  ASSERT_TRUE(bed.tap("alertOk"));
}

TEST_F(WindowRoads, HoldClosesTheConfirmationAndOpensTheNextOrder) {
  startOrder();
  addItem("Appetizers", "Spring Rolls");
  const std::string first = orderId();
  ASSERT_TRUE(bed.tap("holdButton"));
  confirmationCloses("orderHold");
  ASSERT_TRUE(bed.waitFor([&] { return !orderId().empty() && orderId() != first; }));
  EXPECT_EQ(bed.route(), "/taking-order");
  // The held order is free for any terminal.
  const auto& current = bed.shell().bed.server.store().table("currentOrders");
  for (const auto& id : current) EXPECT_NE(id, first);
  ASSERT_TRUE(bed.waitFor("sendButton"));
  bed.shoot("Window_AfterHold");
}

TEST_F(WindowRoads, PayGoesToThePaymentRouteAndBack) {
  startOrder();
  addItem("Appetizers", "Spring Rolls");
  ASSERT_TRUE(bed.tap("payButton"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/payment"; }));
  ASSERT_TRUE(bed.waitForPage("PaymentPage"));
  ASSERT_TRUE(bed.waitFor("paymentOrderNumber"));
  bed.shoot("Window_PaymentPage");
  ASSERT_TRUE(bed.tap("appBarBack"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/taking-order" && bed.topPage() == "OrderTakingScreen"; }));
}

TEST_F(WindowRoads, SentLineDeletedThroughTheSupervisorAndTheReason) {
  // The manager signs in without the right to delete sent lines; a server
  // holds it.
  revoke(bed, "Manager", "deleteItem");
  grant(bed, "Server", "deleteItem");
  startOrder();
  addItem("Appetizers", "Spring Rolls");
  addItem("Appetizers", "Pork Dumplings");
  // Multi-select send: the chosen line goes to the kitchen, the order stays.
  ASSERT_TRUE(bed.tap("multiSelectButton"));
  ASSERT_TRUE(bed.tap(bed.findAll("lineRow").front()));
  ASSERT_TRUE(bed.tap("sendButton"));
  confirmationCloses("orderSent");
  const std::string order = orderId();
  ASSERT_TRUE(bed.waitFor([&] {
    const auto lines = bed.shell().context->currentOrder()->value()->seatList;
    return !lines.empty() && !lines.front()->detailsList.empty() && lines.front()->detailsList.front()->sendStatus == "sent";
  }));

  chooseFirstLine();
  ASSERT_TRUE(bed.tap("action_delete"));
  bed.advance(1ms);
  // Mia may not; the gate asks for a supervisor.
  const QString supervisor = QString::fromStdString(bed.shell().context->translations()->tr("supervisorPin"));
  ASSERT_TRUE(bed.waitFor([&] {
    const QQuickItem* title = bed.find("gateTitle");
    return title && title->property("text").toString() == supervisor;
  }));
  enterPin(bed, "2222");
  ASSERT_TRUE(bed.waitFor("DeleteReasonView"));
  QQuickItem* reasons = bed.find("DeleteReasonView");
  expectCentredOverMask(bed, reasons, "bodyDialogMask");
  tapOnCardKeepsItOpen(bed, reasons);
  bed.shoot("Window_DeleteReason");
  ASSERT_TRUE(bed.tap("reasonOk"));
  ASSERT_TRUE(bed.waitGone("DeleteReasonView"));
  ASSERT_TRUE(bed.waitFor([&] { return requestsTo(bed, "DELETE", "/v2/order/delete/items") == 1; }));
  EXPECT_EQ(orderId(), order);
}

TEST_F(WindowRoads, OrderTypeChangesThroughItsChooser) {
  startOrder();
  addItem("Appetizers", "Spring Rolls");
  QQuickItem* chooser = opens("orderTypeLink", "OrderTypesView");
  tapOnCardKeepsItOpen(bed, chooser);
  bed.shoot("Window_OrderTypes");
  // A tap beside it closes it with nothing changed; the header answers again.
  dismissBeside("OrderTypesView");
  chooseOrderType("to go");
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().context->currentOrder()->value()->getOrderType() == "to go"; }));
}

TEST_F(WindowRoads, ASecondFastTapOnCompSendsOneComp) {
  grant(bed, "Manager", "comp");
  startOrder();
  addItem("Appetizers", "Spring Rolls");
  const auto comps = [&] {
    return requestsTo(bed, "PATCH", "/v2/order/update/comps") + requestsTo(bed, "POST", "/api/order/discount/comp");
  };
  // Two taps before the server answers the first.
  ASSERT_TRUE(bed.tap("action_comp"));
  ASSERT_TRUE(bed.tap("action_comp"));
  ASSERT_TRUE(bed.waitFor([&] { return comps() >= 1; }));
  bed.settle(300);
  EXPECT_EQ(comps(), 1u);
  // Once it has run, the next tap runs again.
  ASSERT_TRUE(bed.tap("action_comp"));
  ASSERT_TRUE(bed.waitFor([&] { return comps() == 2; }));
}

// The switch-staff dialog: centred over its mask, a tap on its card keeps it,
// one beside it answers nothing and the server stays.
TEST_F(WindowRoads, SwitchStaffDialogClosedBesideChangesNothing) {
  grant(bed, "Manager", "changeServer");
  startOrder();
  addItem("Appetizers", "Spring Rolls");
  const std::string server = bed.shell().context->currentOrder()->value()->serverName;
  QQuickItem* staff = opens("serverLink", "AssignNewStaffView");
  ASSERT_NE(staff, nullptr);
  tapOnCardKeepsItOpen(bed, staff);
  ASSERT_TRUE(bed.tap("tableDialogRow_0"));
  dismissBeside("AssignNewStaffView");
  bed.settle(200);
  EXPECT_EQ(requestsTo(bed, "POST", "/api/order/staff"), 0u);
  EXPECT_EQ(bed.shell().context->currentOrder()->value()->serverName, server);
}

TEST_F(WindowRoads, TheCardOrderAndCardTransactionPagesLeadBackAndHome) {
  ASSERT_TRUE(bed.open());
  PosNavigator& nav = bed.shell().nav();
  const std::vector<std::pair<std::string, QString>> routes = {
      {"/card-order-hub", "CardOrderPageHub"},
      {"/cc-transaction", "CcTransactionPage"},
  };
  for (const auto& [name, page] : routes) {
    ASSERT_TRUE(nav.push(name)) << name;
    ASSERT_TRUE(bed.waitForPage(page)) << name;
    ASSERT_TRUE(bed.tap("appBarBack")) << name;
    ASSERT_TRUE(bed.waitForPage("MainPage")) << name;
  }
  // Home leads out too.
  ASSERT_TRUE(nav.push("/cc-transaction"));
  ASSERT_TRUE(bed.waitForPage("CcTransactionPage"));
  ASSERT_TRUE(bed.tap("appBarHome"));
  ASSERT_TRUE(bed.waitForPage("MainPage"));
}

TEST_F(WindowRoads, WindowDialogsCloseOnlyOnATapBesideTheirCard) {
  ASSERT_TRUE(bed.open());
  DialogService& dialogs = bed.shell().context->dialogs();
  // The question.
  std::optional<std::optional<bool>> answer;
  auto ask = [&]() -> QCoro::Task<void> { answer = co_await dialogs.confirmDialog("Title", "Question text", true); };
  auto asked = ask();
  ASSERT_TRUE(bed.waitFor("confirmDialog"));
  QQuickItem* card = bed.find("confirmDialog");
  expectCentredOverMask(bed, card, "alertMask");
  ASSERT_TRUE(bed.tap("confirmDialogContent"));
  bed.settle();
  EXPECT_FALSE(answer.has_value());
  tapOutside(bed);
  ASSERT_TRUE(bed.waitFor([&] { return answer.has_value(); }));
  EXPECT_FALSE(answer->has_value());
  ASSERT_TRUE(bed.waitGone("confirmDialog"));

  // The passcode entry: a tap between its keys types nothing and closes nothing.
  std::optional<std::optional<QString>> code;
  auto enter = [&]() -> QCoro::Task<void> { code = co_await dialogs.passcode(PasscodeDialogForm::Framed); };
  auto entered = enter();
  ASSERT_TRUE(bed.waitFor("passcodeDialog"));
  QQuickItem* pad = bed.find("passcodeDialog");
  expectCentredOverMask(bed, pad, "alertMask");
  bed.tap(pad, QPointF(pad->width() / 2, pad->height() - 4));
  bed.tap(pad, QPointF(8, pad->height() / 2));
  bed.settle();
  EXPECT_FALSE(code.has_value());
  EXPECT_NE(bed.find("passcodeDialog"), nullptr);
  tapOutside(bed);
  ASSERT_TRUE(bed.waitFor([&] { return code.has_value(); }));
  EXPECT_FALSE(code->has_value());
}

// The item that takes a press at `where`, as the window delivers it.
QQuickItem* pressedItem(WindowTestBed& bed, QPointF where) {
  QTest::mousePress(&bed.window(), Qt::LeftButton, Qt::NoModifier, where.toPoint());
  QQuickItem* grabber = bed.window().mouseGrabberItem();
  QTest::mouseRelease(&bed.window(), Qt::LeftButton, Qt::NoModifier, where.toPoint());
  return grabber;
}

TEST_F(WindowRoads, PanelsKeepTheirTapsFromThePageBelow) {
  ASSERT_TRUE(bed.open());
  // A tap on the more-settings strip beside its entries stays on the strip.
  ASSERT_TRUE(bed.tap("appBarAction_more"));
  ASSERT_TRUE(bed.waitFor("moreSettingsPanel"));
  QQuickItem* strip = bed.find("moreSettingsPanel");
  const QRectF frame = WindowTestBed::frameOf(strip);
  QQuickItem* taken = pressedItem(bed, QPointF(frame.left() + 10, frame.center().y()));
  ASSERT_NE(taken, nullptr);
  EXPECT_TRUE(strip->isAncestorOf(taken)) << taken->objectName().toStdString();
  bed.settle();
  EXPECT_NE(bed.find("moreSettingsPanel"), nullptr);
  bed.shoot("Window_MoreSettings");
  // Below the strip, a tap closes it.
  bed.tapAt(QPointF(bed.window().width() / 2, bed.window().height() - 20));
  ASSERT_TRUE(bed.waitGone("moreSettingsPanel"));

  // The notifications panel's header keeps its taps too.
  ASSERT_TRUE(bed.tap("NotificationIconBadge"));
  ASSERT_TRUE(bed.waitFor("notificationsHeader"));
  QQuickItem* header = bed.find("notificationsHeader");
  taken = pressedItem(bed, header->mapToScene(QPointF(header->width() * 0.3, header->height() / 2)));
  ASSERT_NE(taken, nullptr);
  EXPECT_TRUE(bed.find("notificationsPanel")->isAncestorOf(taken)) << taken->objectName().toStdString();
  EXPECT_NE(bed.find("notificationsHeader"), nullptr);
  bed.shoot("Window_Notifications");
}

TEST_F(WindowRoads, ANotificationTappedTwiceActsOnce) {
  bed.shell().bed.server.store().table("notifications") = Json::array({
      {{"id", "n-1"}, {"title", "New online order"}, {"description", "#12"}, {"time", "2026-03-14T07:30:00Z"},
       {"isRead", false}, {"notificationType", "ONLINE_ORDER"}, {"orderID", "oo-1"}},
      {{"id", "n-2"}, {"title", "Kitchen"}, {"description", "Out of rice"}, {"time", "2026-03-14T07:31:00Z"},
       {"isRead", false}, {"notificationType", "CUSTOM"}},
  });
  startOrder();
  ASSERT_TRUE(bed.tap("NotificationIconBadge"));
  ASSERT_TRUE(bed.waitFor("notification_n-2"));
  QQuickItem* custom = bed.find("notification_n-2");
  bed.tap(custom);
  bed.tap(custom);
  ASSERT_TRUE(bed.waitFor([&] { return requestsTo(bed, "PATCH", "/v2/notification/mark-read/n-2") >= 1; }));
  bed.settle(200);
  EXPECT_EQ(requestsTo(bed, "PATCH", "/v2/notification/mark-read/n-2"), 1u);

  QQuickItem* online = bed.find("notification_n-1");
  ASSERT_NE(online, nullptr);
  bed.tap(online);
  bed.tap(online);
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/online-order"; }));
  bed.settle(200);
  EXPECT_EQ(requestsTo(bed, "PATCH", "/v2/notification/mark-read/n-1"), 1u);
  const auto names = bed.shell().nav().names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "/online-order"), 1);
  // The queue leads back.
  ASSERT_TRUE(bed.waitForPage("OnlineOrderPage"));
  ASSERT_TRUE(bed.tap("appBarBack"));
  ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));
}

// The column's and the page's other dialogs, each opened by its control and
// answered in its layer.
TEST_F(WindowRoads, ColumnAndPageDialogsOpenCentredAndAnswer) {
  grant(bed, "Manager", "discountAll");
  grant(bed, "Manager", "priceOverride");
  startOrder();
  addItem("Appetizers", "Spring Rolls");
  const auto line = [&] { return bed.shell().context->currentOrder()->value()->seatList.front()->detailsList.front(); };

  // The quantity on the page's number popup.
  ASSERT_TRUE(opens("quantityTap", "NumberInputPopup", "bodyDialogMask"));
  tapOnCardKeepsItOpen(bed, bed.find("NumberInputPopup"));
  ASSERT_TRUE(bed.tap("numberKey_3"));
  ASSERT_TRUE(bed.tap("numberPopupConfirm"));
  ASSERT_TRUE(bed.waitGone("NumberInputPopup"));
  ASSERT_TRUE(bed.waitFor([&] { return line()->quantity == 3; }));

  // A price for the chosen line; closed without one.
  chooseFirstLine();
  ASSERT_TRUE(bed.tap("action_priceOverride"));
  ASSERT_TRUE(bed.waitFor("NumberInputPopup"));
  ASSERT_TRUE(bed.tap("numberPopupClose"));
  ASSERT_TRUE(bed.waitGone("NumberInputPopup"));

  // The note on the open-item dialog.
  ASSERT_TRUE(opens("action_note", "CustomItemView", "bodyDialogMask"));
  dismissBeside("CustomItemView");

  // The discount editor.
  tapOnCardKeepsItOpen(bed, opens("action_discount", "DiscountDialog"));
  bed.shoot("Window_Discount");
  dismissBeside("DiscountDialog");

  // "stay" asks for the table: the one picked becomes the order's.
  chooseOrderType("stay");
  ASSERT_TRUE(bed.waitFor("SelectNewTableView"));
  ASSERT_TRUE(bed.waitFor("tableDialogRow_3"));
  tapOnCardKeepsItOpen(bed, bed.find("SelectNewTableView"));
  bed.shoot("Window_SelectNewTable");
  ASSERT_TRUE(bed.tap("tableDialogRow_3"));  // P1, P2, T1, "T10": the names sort by character
  ASSERT_TRUE(bed.tap("tableDialogDone"));
  ASSERT_TRUE(bed.waitGone("SelectNewTableView"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.shell().context->currentOrder()->value()->tableName == "T10"; }));
}

// A dine-in order, opened as the dine-in page will open it: its own
// actions and header links, each dialog in its layer.
TEST_F(WindowRoads, DineInDialogsOpenCentredAndAnswer) {
  Json& data = bed.shell().bed.server.store().table("data");
  data["posDisplaySetting"]["delaySend"] = true;
  data["posDisplaySetting"]["orderBySeat"] = true;
  grant(bed, "Manager", "changeGuestNumber");
  grant(bed, "Manager", "changeServer");
  ASSERT_TRUE(bed.open());
  bed.shell().signIn("1111");
  TakingOrderParams table;
  table.orderType = "dinein";
  table.tableName = "T1";
  table.guests = 2;
  ASSERT_TRUE(bed.shell().nav().push("/taking-order", QVariant::fromValue(table)));
  ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));
  ASSERT_TRUE(bed.waitFor("sendButton"));
  ASSERT_TRUE(bed.waitFor([&] { return !orderId().empty(); }));
  addItem("Appetizers", "Spring Rolls");
  const std::string lineId = bed.shell().context->currentOrder()->value()->seatList.front()->detailsList.front()->id.value_or("");

  // Delay send: not closed by a tap beside it; a line picked, a custom time
  // left untouched, ten minutes, confirmed.
  QQuickItem* delay = opens("action_delaySend", "DineInPageDelaySendPopup");
  ASSERT_NE(delay, nullptr);
  tapOutside(bed);
  bed.settle();
  ASSERT_NE(bed.find("DineInPageDelaySendPopup"), nullptr);
  ASSERT_TRUE(bed.tap(QString::fromStdString("delayLine_" + lineId)));
  bed.shoot("Window_DelaySend");
  ASSERT_TRUE(opens("delayCustomTime", "DineInPageDelaySendCustomTime"));
  bed.shoot("Window_DelaySendCustomTime");
  ASSERT_TRUE(bed.tap("customTimeConfirm"));  // the picker untouched: nothing
  ASSERT_TRUE(bed.waitGone("DineInPageDelaySendCustomTime"));
  ASSERT_TRUE(bed.tap("delayMinutes_10"));
  ASSERT_TRUE(bed.waitFor([&] {
    QQuickItem* text = bed.find(QString::fromStdString("delaySendText_" + lineId));
    return text && text->property("text").toString() == "in 10 mins";
  }));
  ASSERT_TRUE(bed.tap("delaySendConfirm"));
  ASSERT_TRUE(bed.waitGone("DineInPageDelaySendPopup"));
  ASSERT_TRUE(bed.waitFor([&] { return requestsTo(bed, "POST", "/v2/details/delay-send") == 1; }));
  const Json sent = Json::parse(bed.shell().bed.server.requestsTo("POST", "/v2/details/delay-send").front().body);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["detailId"], lineId);
  EXPECT_EQ(sent[0]["delayTime"], 10);

  // The table move: the order's party goes to the table picked.
  standin::parties(bed.shell().bed.server.store())[0]["orders"].push_back({{"orderID", orderId()}, {"orderStatus", "seated"}});
  QQuickItem* move = opens("tableLink", "SelectNewTableView");
  ASSERT_NE(move, nullptr);
  ASSERT_TRUE(bed.waitFor("tableDialogRow_0"));
  ASSERT_TRUE(bed.tap("tableDialogRow_0"));
  ASSERT_TRUE(bed.tap("tableDialogDone"));
  ASSERT_TRUE(bed.waitGone("SelectNewTableView"));
  ASSERT_TRUE(bed.waitFor([&] { return requestsTo(bed, "POST", "/v2/party/table") == 1; }));

  // The server: another member serves the order.
  ASSERT_TRUE(opens("serverLink", "AssignNewStaffView"));
  bed.shoot("Window_AssignNewStaff");
  ASSERT_TRUE(bed.tap("tableDialogRow_0"));
  ASSERT_TRUE(bed.tap("tableDialogDone"));
  ASSERT_TRUE(bed.waitGone("AssignNewStaffView"));
  ASSERT_TRUE(bed.waitFor([&] { return requestsTo(bed, "POST", "/api/order/staff") == 1; }));

  // The guest count.
  ASSERT_TRUE(opens("guestLink", "GuestNumberPicker"));
  tapOnCardKeepsItOpen(bed, bed.find("GuestNumberPicker"));
  dismissBeside("GuestNumberPicker");

  // Seats: the preview of the table, then a seat for the chosen line.
  ASSERT_TRUE(opens("seatPreviewButton", "SeatPreview"));
  ASSERT_TRUE(bed.tap("seatConfirm"));
  ASSERT_TRUE(bed.waitGone("SeatPreview"));
  chooseFirstLine();
  ASSERT_TRUE(opens("action_assignSeat", "AssignSeatDialog"));
  bed.shoot("Window_AssignSeat");
  ASSERT_TRUE(bed.tap("assignSeat_1"));
  ASSERT_TRUE(bed.waitGone("AssignSeatDialog"));
  ASSERT_TRUE(bed.waitFor([&] {
    for (const auto& seat : bed.shell().context->currentOrder()->value()->seatList)
      if (seat && seat->seat == 1 && !seat->detailsList.empty()) return true;
    return false;
  }));
}

// The window's remaining questions: the confirm alert and the notice.
TEST_F(WindowRoads, ConfirmAlertAndNoticeAnswerByTheirButtons) {
  ASSERT_TRUE(bed.open());
  DialogService& dialogs = bed.shell().context->dialogs();
  std::optional<std::optional<bool>> yes;
  auto confirm = [&]() -> QCoro::Task<void> { yes = co_await dialogs.confirmAlert("Void this order?"); };
  auto confirming = confirm();
  ASSERT_TRUE(bed.waitFor("confirmAlert"));
  expectCentredOverMask(bed, bed.find("confirmAlert"), "alertMask");
  ASSERT_TRUE(bed.tap("confirmAlertText"));
  bed.settle();
  EXPECT_FALSE(yes.has_value());
  ASSERT_TRUE(bed.tap("confirmAlertYes"));
  ASSERT_TRUE(bed.waitFor([&] { return yes.has_value(); }));
  EXPECT_EQ(*yes, std::optional<bool>(true));

  std::optional<std::optional<bool>> noticed;
  auto notice = [&]() -> QCoro::Task<void> { noticed = co_await dialogs.notice("The printer is offline"); };
  auto noticing = notice();
  ASSERT_TRUE(bed.waitFor("confirmDialog"));
  expectCentredOverMask(bed, bed.find("confirmDialog"), "alertMask");
  ASSERT_TRUE(bed.tap("confirmDialogYes"));
  ASSERT_TRUE(bed.waitFor([&] { return noticed.has_value(); }));
  EXPECT_EQ(*noticed, std::optional<bool>(true));
}

}  // namespace
}  // namespace kelth
