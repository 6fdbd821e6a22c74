// The kiosk cart, the payment choice and the QR-code payment page: the pure
// rules, and the controllers against the stand-in local server (with the
// fixture catalog) and the cloud stand-in on virtual time.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/format/short_list.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/order/order_seat.h"
#include "records/settings/self_order_setting.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/store/store_data.h"
#include "standin/cloud_standin.h"
#include "standin/standin_reply.h"
#include "ui/kiosk/kiosk_idle.h"
#include "tests/ui/kiosk/kiosk_menu_fixture.h"
#include "ui/kiosk/kiosk_routes.h"
#include "tests/ui/kiosk/kiosk_test_support.h"
#include "ui/kiosk/modifications_page.h"
#include "ui/kiosk/payment_page.h"
#include "ui/kiosk/qr_code_payment_page.h"
#include "ui/kiosk/start_order_controller.h"
#include "ui/kiosk/view_order_page.h"

namespace kelth::kiosk_cart_tests {
namespace {

using standin::StandinReply;
using testing::KioskBed;
using std::chrono::milliseconds;

// ---- Pure rules ----

TEST(KioskCartRules, TheCountedShortListOfModifierNames) {
  // Makes n different names of exactly the given length by padding "n1", "n2" and so on with x:
  // named(6, 12) starts with "n1xxxxxxxxxx". The length must not be below that of the bare name,
  // since the unsigned subtraction would wrap.
  const auto named = [](int n, std::size_t length) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) {
      std::string name = "n" + std::to_string(i);
      out.push_back(name + std::string(length - name.size(), 'x'));
    }
    return out;
  };
  const std::vector<std::string> ten = {"Alpha one", "Bravo two", "Charlie three", "Delta four", "Echo five",
                                        "Foxtrot six", "Golf seven", "Hotel eight", "India nine", "Juliet ten"};
  // The total length alone does not decide the cut: these 6 names of 12 hold 72 characters and
  // lose one, while the 5 names of 20 in the table hold 100 and stay whole.
  const auto six = named(6, 12);
  const auto seven = named(7, 11);
  // Six names of 13 and a last one of a single letter: the short last name must not win back a
  // place for the fourth or fifth.
  auto lastShort = named(6, 13);
  lastShort.push_back("z");
  struct Case {
    const char* name;
    std::vector<std::string> names;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"none", {}, ""},
      {"one", {"Rice"}, "Rice"},
      {"two long ones stay below three", {std::string(50, 'a'), std::string(50, 'b')},
       std::string(50, 'a') + ", " + std::string(50, 'b')},
      {"five reaching the count with the last stay whole", named(5, 20), "n1xxxxxxxxxxxxxxxxxx, n2xxxxxxxxxxxxxxxxxx, "
                                                                        "n3xxxxxxxxxxxxxxxxxx, n4xxxxxxxxxxxxxxxxxx, "
                                                                        "n5xxxxxxxxxxxxxxxxxx"},
      {"six reaching the count with the last lose the fourth", six,
       six[0] + ", " + six[1] + ", " + six[2] + ", ..., " + six[4] + ", " + six[5]},
      {"seven past it keep three and the last two", seven,
       seven[0] + ", " + seven[1] + ", " + seven[2] + ", ..., " + seven[5] + ", " + seven[6]},
      {"the second last already counted", lastShort,
       lastShort[0] + ", " + lastShort[1] + ", " + lastShort[2] + ", ..., " + lastShort[5] + ", z"},
      {"ten names past eighty", ten, "Alpha one, Bravo two, Charlie three, Delta four, ..., India nine, Juliet ten"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(countedShortList(c.names), c.text);
  }
  // Over 100 names: the front ones within 75 (4 each: 18 of them), then "...".
  const std::vector<std::string> many(101, "ab");
  std::string front = "ab";
  // Each "ab" counts 4 with its separator, so 18 names take 72 of the 75 and a 19th would make 76.
  for (int i = 1; i < 18; ++i) front += ", ab";
  EXPECT_EQ(countedShortList(many), front + ", ...");
  // Still at least three, however long.
  const std::vector<std::string> manyLong(101, std::string(40, 'q'));
  // At 40 characters a name, the limit of 75 would hold only one; the minimum of three wins over
  // it.
  EXPECT_EQ(countedShortList(manyLong), std::string(40, 'q') + ", " + std::string(40, 'q') + ", " +
                                            std::string(40, 'q') + ", ...");
  // A list of exactly 100 follows the ordinary form.
  EXPECT_EQ(countedShortList(std::vector<std::string>(100, "ab")).substr(0, 4), "ab, ");
  // The ordinary form keeps the last two names after the dots, while the form for more than 100
  // names ends with the bare dots. Finding the tail here proves that 100 is still on the ordinary
  // side.
  EXPECT_NE(countedShortList(std::vector<std::string>(100, "ab")).find("..., ab, ab"), std::string::npos);
}

// Puts all the lines on one seat. The amounts keep their defaults, so a test that looks at totals
// has to set them itself.
std::shared_ptr<Order> orderOf(std::vector<std::shared_ptr<OrderDetail>> lines, std::string type = "to go") {
  auto order = std::make_shared<Order>();
  order->id = "o-1";
  order->orderType = std::move(type);
  auto seat = std::make_shared<OrderSeat>();
  seat->detailsList = std::move(lines);
  order->seatList.push_back(seat);
  return order;
}

OrderPromotionDetail promotion(std::string name, double amount) {
  OrderPromotionDetail p;
  p.name = std::move(name);
  p.amount = amount;
  return p;
}

TEST(KioskCartRules, TotalsRows) {
  Order order;
  order.subtotalAmount = 1234.5;
  order.totalAmount = 1300;
  order.totalTaxAmount = 65.5;
  // A fixed row is named by its translation key and a promotion row, which has no key, by its own
  // label. That is why "Save 5" stands among the kiosk.viewOrder keys in the expected lists.
  const auto labels = [](const std::vector<CartTotalRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back((r.key.empty() ? r.label : r.key) + "=" + r.value);
    return out;
  };
  // No discount, no promotion, no tax list: subtotal and total only.
  EXPECT_EQ(labels(cartTotals(order)),
            (std::vector<std::string>{"kiosk.viewOrder.subTotal=$1,234.50", "kiosk.viewOrder.total=$1,300.00"}));
  // A discount equal to the first promotion: the promotion's row only.
  order.totalDiscountAmount = 5;
  // The discount of 5 is used up by the first promotion, so no separate discount row appears; the
  // second promotion gets no row either.
  order.promotionList = {promotion("Save 5", 5), promotion("Second", 2)};
  // One entry with nothing filled in is enough to bring up the tax row; the $65.50 it shows is the
  // order's totalTaxAmount.
  OrderTax tax;
  order.taxList = {tax};
  EXPECT_EQ(labels(cartTotals(order)),
            (std::vector<std::string>{"kiosk.viewOrder.subTotal=$1,234.50", "Save 5=$5.00",
                                      "kiosk.viewOrder.tax=$65.50", "kiosk.viewOrder.total=$1,300.00"}));
  // More discount than the promotion: the rest, without grouping; a promotion of 0 still shows.
  order.totalDiscountAmount = 1239.5;
  // The same order is used on, so the tax row of the step before is still expected. The discount
  // row is the discount less the first promotion: 1239.5 - 0 = 1239.50.
  order.promotionList = {promotion("Free", 0)};
  const auto rows = cartTotals(order);
  EXPECT_EQ(labels(rows), (std::vector<std::string>{"kiosk.viewOrder.subTotal=$1,234.50", "kiosk.viewOrder.discount=$1239.50",
                                                    "Free=$0.00", "kiosk.viewOrder.tax=$65.50",
                                                    "kiosk.viewOrder.total=$1,300.00"}));
  // The flags are read by position: row 1 is the discount, row 2 the promotion and the last row
  // the total, so a changed row order has to be followed here.
  EXPECT_TRUE(rows[1].error);
  EXPECT_TRUE(rows[2].error);
  EXPECT_TRUE(rows.back().total);
}

TEST(KioskCartRules, TheCheckOutRoad) {
  using R = CheckOutRoad;
  struct Case {
    std::optional<bool> cash;
    bool card;
    const char* type;
    std::optional<bool> tracker;
    R road;
  };
  // Read the rows in this order: the tracker wins for a stay order only; then cash and card
  // together give the choice page, and card alone goes straight to the tip. Without a card the
  // road is the counter, even when acceptCashPmt is false. A tracker setting that is absent counts
  // as off.
  const std::vector<Case> cases = {
      // A stay order with the tracker goes to the number first, whatever pays.
      {true, true, "stay", true, R::TrackingNumber},
      {false, false, "stay", true, R::TrackingNumber},
      {true, false, "stay", true, R::TrackingNumber},
      {true, true, "to go", true, R::Payment},
      {true, true, "stay", std::nullopt, R::Payment},
      {false, true, "stay", false, R::CardTip},
      {true, false, "to go", false, R::Counter},
      {false, false, "to go", false, R::Counter},
      // No acceptCashPmt counts as false.
      {std::nullopt, true, "to go", false, R::CardTip},
      {std::nullopt, false, "to go", false, R::Counter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.card ? " card" : " no card"));
    SelfOrderSetting s;
    s.acceptCashPmt = c.cash;
    s.tableTrackerMode = c.tracker;
    Order order;
    order.orderType = c.type;
    EXPECT_EQ(checkOutRoad(order, &s, c.card), c.road);
  }
  Order order;
  // Without settings there is no cash and no tracker, so the card flag alone picks the road.
  EXPECT_EQ(checkOutRoad(order, nullptr, true), R::CardTip);
  EXPECT_EQ(checkOutRoad(order, nullptr, false), R::Counter);
}

// ---- The cart on the stand-ins ----

struct KioskCartTest : ::testing::Test {
  // The order of the steps matters: the cloud listens before its address is read, the store table
  // and the storage are filled before loadStore, and the deps are replaced before the kiosk
  // starts. The order is created last, after the start page, if there is one, has finished
  // loading.
  void SetUp() override {
    cloud.listen();
    cloud.seedSample();
    Json store = testing::kioskFixtureStore();
    store["selfOrderSetting"] = {{"acceptCashPmt", true}, {"acceptCitconPmt", true}};
    k.bed.server.store().table("data") = store;
    // This id becomes part of the path that the availability check asks the cloud for, next to the
    // branch id.
    k.bed.storage->store().putString("companyId", "c-1001");
    k.deps.onlineOrderHost = cloud.baseUrl().toStdString();
    // The counter payment and the printer are replaced by recorders, so the tests choose the
    // answer and see the calls without a real payment or slip.
    k.deps.kioskCashPayment = [this](bool directSend, std::string orderId) { return cashPayment(directSend, orderId); };
    k.deps.printOrder = [this](std::shared_ptr<const Order> order) { return print(order); };
    k.loadStore();
    k.start();
    if (auto* start = k.nav().top<StartOrderController>()) ASSERT_TRUE(k.settleUntil([&] { return !start->loading(); }));
    k.createOrder();
  }
  // The call is recorded before the answer is given, and cashAnswer is read when the coroutine
  // runs. A test therefore sets it before the click and may change it between two clicks.
  QCoro::Task<bool> cashPayment(bool directSend, std::string orderId) {
    cashCalls.push_back({directSend, orderId});
    co_return cashAnswer;
  }
  QCoro::Task<> print(std::shared_ptr<const Order> order) {
    printed.push_back(order);
    co_return;
  }
  Holders& holders() { return *k.context->holders(); }
  // A line of the placed item, added on the stand-in.
  void addLine(std::int64_t item) {
    // Both ids must match, so the same item placed on another menu is not added as well. An id
    // that is not on menu 1 adds nothing and reports nothing; the test then fails later on a
    // missing line.
    for (const auto& p : k.context->storeData()->menuTables()->menuBookItems)
      if (p->menuItemId == item && p->menuId == 1) testing::runTask(k.context->orderServiceProvider()->addItem(p));
  }
  // Pushes the menu below the cart, as on a guest's way, so the stack is start, menu, cart. It
  // returns only when the availability check is over; a test of the time before that has to push
  // the page itself.
  ViewOrderPageController& openCart() {
    k.nav().push("/menu");
    k.nav().push("/vieworder");
    k.settle();
    auto* cart = k.nav().top<ViewOrderPageController>();
    EXPECT_TRUE(cart);
    EXPECT_TRUE(k.settleUntil([&] { return !cart->checking(); }));
    return *cart;
  }
  // What the interceptor showed (the kiosk build's centred toast, else the alert).
  QString failureShown() {
    // The toast is looked at first, and an alert counts only if it reports a failure. An empty
    // string means that nothing was shown, which is what the waiting loops test for.
    if (k.dialogs().toastVisible()) return k.dialogs().toastText();
    return k.dialogs().alertIsFailure() ? k.dialogs().alertText() : QString();
  }
  // An index past the end gives an empty map and not a crash, so a wait may read a line before it
  // exists.
  QVariantMap line(ViewOrderPageController& cart, int i) { return cart.lines().value(i).toMap(); }
  // Counts the requests whose path begins with the prefix: rfind from position 0 can match only at
  // the start, and each match adds 1.
  std::size_t cloudChecks() {
    std::size_t n = 0;
    for (const auto& r : cloud.requests()) n += r.path.rfind("/online-order/", 0) == 0;
    return n;
  }

  KioskBed k;
  standin::CloudStandin cloud;
  bool cashAnswer = true;
  std::vector<std::pair<bool, std::string>> cashCalls;
  std::vector<std::shared_ptr<const Order>> printed;
};

TEST_F(KioskCartTest, TheAvailabilityCheckShowsThePanelOnlyForATrueAnswer) {
  addLine(100);
  // openCart has waited for the answer, so exactly one request must have reached the cloud by now.
  ViewOrderPageController& cart = openCart();
  EXPECT_TRUE(cart.promotionAvailable());
  ASSERT_EQ(cloudChecks(), 1u);
  const auto& sent = cloud.requests().back();
  EXPECT_EQ(sent.path, "/online-order/promotion/codeAvailable/c-1001/b-2001");
  EXPECT_FALSE(sent.companyId);  // no headers of the cloud client
  EXPECT_EQ(cart.itemCount(), 1);
  // A rebuild by a new copy of the order asks nothing again.
  k.context->currentOrder()->set(std::make_shared<Order>(*k.context->currentOrder()->value()));
  k.settle();
  EXPECT_EQ(cloudChecks(), 1u);
}

TEST_F(KioskCartTest, AFailedAvailabilityCheckIsSilentAndHidesThePanel) {
  struct Case {
    const char* name;
    std::function<void()> fault;
  };
  // Four ways to get no plain yes: a server error, an object that merely holds a true, a proper
  // false, and no connection. The second shows that only a bare true opens the panel.
  const std::vector<Case> cases = {
      {"500", [&] { cloud.failWith(500, R"({"message":"down"})"); }},
      {"not a boolean", [&] { cloud.failWith(200, R"({"code":0,"data":true})"); }},
      {"false", [&] { cloud.setPromoCodeAvailable("c-1001", "b-2001", false); }},
      {"refused", [&] { cloud.refuseConnections(); }},
  };
  addLine(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous round's fault is cleared first, so each case runs on its own fault and not on
    // two at once.
    cloud.clearFault();
    c.fault();
    ViewOrderPageController& cart = openCart();
    EXPECT_FALSE(cart.checking());
    EXPECT_FALSE(cart.promotionAvailable());
    // Silent means that neither an overlay nor an alert was raised, not only that the panel is
    // hidden.
    EXPECT_EQ(k.dialogs().slot(), DialogService::Slot::Empty);
    EXPECT_EQ(k.dialogs().alertCount(), 0);
    // The cart is taken off the stack, so the next openCart builds a page that asks the cloud
    // again.
    k.nav().replaceAll("/menu");
    k.settle();
  }
}

TEST_F(KioskCartTest, TheBottomPanelWaitsForTheCheck) {
  addLine(100);
  // The page is pushed directly because openCart would wait the check out and miss the state under
  // test.
  k.nav().push("/vieworder");
  auto* cart = k.nav().top<ViewOrderPageController>();
  ASSERT_TRUE(cart);
  EXPECT_TRUE(cart->checking());  // before the cloud answered
  ASSERT_TRUE(k.settleUntil([&] { return !cart->checking(); }));
}

TEST_F(KioskCartTest, LineTextsAndThePriceColumn) {
  // The lines carry ids and amounts only. The names expected below come from the fixture catalog:
  // item 107 with variant 72 gives "Noodles (Large)", and modifier 2021 gives "Egg".
  auto noodles = std::make_shared<OrderDetail>();
  noodles->id = "d-1";
  noodles->menuItemID = 107;
  noodles->menuID = 1;
  noodles->variantID = 72;
  noodles->quantity = 2;
  noodles->subtotalAmount = 2345.5;
  OrderModifierDetail egg;
  egg.modifierItemID = 2021;
  egg.quantity = 1;
  OrderModifierDetail corn;
  corn.modifierItemID = 2023;
  corn.quantity = 3;
  noodles->modifierList = {egg, corn};
  OrderComboDetail tea;
  tea.menuItemID = 110;
  tea.quantity = 1;
  OrderComboDetail plain;
  plain.menuItemID = 100;
  plain.quantity = 2;
  noodles->comboDetailsList = {tea, plain};
  // The zero stands between two real amounts on purpose: its name is still listed, but its amount
  // is dropped, which leaves three names and two amounts.
  noodles->promotionList = {promotion("Lunch", 1234.5), promotion("None", 0), promotion("Tea", 0.5)};
  auto plainLine = std::make_shared<OrderDetail>();
  plainLine->id = "d-2";
  plainLine->menuItemID = 100;
  plainLine->quantity = 1;
  plainLine->note = "no ice";
  // Here the zero comes first, the case in which the amount column stays empty although 2 follows.
  plainLine->promotionList = {promotion("Zero first", 0), promotion("Later", 2)};
  auto order = orderOf({noodles, plainLine});
  k.context->currentOrder()->set(order);

  ViewOrderPageController& cart = openCart();
  ASSERT_EQ(cart.lines().size(), 2);
  QVariantMap first = line(cart, 0);
  EXPECT_EQ(first["name"], "Noodles (Large)");
  EXPECT_EQ(first["promotions"].toStringList(), (QStringList{"Promo: Lunch", "Promo: None", "Promo: Tea"}));
  EXPECT_EQ(first["modifiers"], "Egg, Corn sweet* 3");  // the parentheses go
  // A quantity of 1 is not written, a larger one follows the name: corn with 3 becomes "Corn
  // sweet* 3". The combos keep the same rule.
  EXPECT_EQ(first["combos"].toStringList(), (QStringList{"Green tea", "Plain* 2"}));
  EXPECT_EQ(first["note"], "");  // the note line is there, empty
  EXPECT_EQ(first["price"], "$2,345.50");
  // The promotion amounts are written without grouping, unlike the price of the line above them.
  EXPECT_EQ(first["promotionAmounts"].toStringList(), (QStringList{"- $1234.50", "- $0.50"}));
  EXPECT_TRUE(first["canReduce"].toBool());
  QVariantMap second = line(cart, 1);
  EXPECT_EQ(second["name"], "Plain");
  EXPECT_EQ(second["modifiers"], "");
  EXPECT_EQ(second["note"], "no ice");
  // The first promotion at 0: no amounts, though a later one has one.
  EXPECT_TRUE(second["promotionAmounts"].toStringList().isEmpty());
  EXPECT_EQ(second["promotions"].toStringList().size(), 2);
  EXPECT_FALSE(second["canReduce"].toBool());
  // The count adds up quantities and not lines: 2 noodles and 1 plain make 3.
  EXPECT_EQ(cart.itemCount(), 3);
  EXPECT_TRUE(cart.canCheckOut());

  // The menu-name language renames the lines.
  holders().languageCode.setLanguageCode(2);
  // The line is read again from the cart, so the new name shows without a reload of the store or a
  // new order.
  EXPECT_EQ(line(cart, 1)["name"], "Plain zh");

  // An order without seats shows nothing and cannot check out.
  k.context->currentOrder()->set(std::make_shared<Order>());
  EXPECT_TRUE(cart.lines().isEmpty());
  EXPECT_EQ(cart.itemCount(), 0);
  EXPECT_FALSE(cart.canCheckOut());
}

TEST_F(KioskCartTest, PlusAndMinusSendTheQuantityAsShownWithoutWaiting) {
  addLine(100);
  ViewOrderPageController& cart = openCart();
  // The id is kept from before the changes, to prove that all requests and the selection speak of
  // this same line.
  const QString id = line(cart, 0)["id"].toString();
  cart.reduceQty(0);  // disabled at 1
  // Both taps come while the cart still shows 1, so each asks for 1 + 1 = 2. The target is a
  // quantity and not a step, which is why two quick taps end at 2 and not at 3.
  cart.addQty(0);
  cart.addQty(0);  // before the answer: the same target
  // Waits for both requests and for the redrawn line, since the later steps start from a shown
  // quantity of 2.
  ASSERT_TRUE(k.settleUntil([&] { return k.requestCount("POST", "/api/details/quantity") == 2 && line(cart, 0)["quantity"] == 2; }));
  for (const auto& r : k.bed.server.requestsTo("POST", "/api/details/quantity")) {
    EXPECT_EQ(r.queryValue("quantity"), "2");
    EXPECT_EQ(r.queryValue("detail_id"), id.toStdString());
  }
  EXPECT_TRUE(line(cart, 0)["canReduce"].toBool());
  cart.reduceQty(0);
  ASSERT_TRUE(k.settleUntil([&] { return line(cart, 0)["quantity"] == 1; }));
  // Two plus taps and one minus make three; the minus at quantity 1 sent nothing.
  EXPECT_EQ(k.requestCount("POST", "/api/details/quantity"), 3u);
  // The selection is exactly the line acted on.
  ASSERT_EQ(holders().selectedOrderDetails.value().size(), 1u);
  EXPECT_EQ(holders().selectedOrderDetails.value().front()->id, id.toStdString());

  // A refused change keeps the cart as the last answer drew it.
  k.bed.server.replyWith("POST", "/api/details/quantity", StandinReply::text("no", 500));
  cart.addQty(0);
  ASSERT_TRUE(k.settleUntil([&] { return !failureShown().isEmpty(); }));
  EXPECT_EQ(failureShown(), "no");
  // The quantity shown comes from the order and not from the tap, so a refusal needs no rolling
  // back.
  EXPECT_EQ(line(cart, 0)["quantity"], 1);
}

TEST_F(KioskCartTest, DeleteAsksFirstAndTheLastLineLeavesAnEmptyCart) {
  addLine(100);
  ViewOrderPageController& cart = openCart();
  // True means that the question was opened. Nothing is sent yet; the request waits for the
  // dialog's answer.
  ASSERT_TRUE(cart.deleteClick(0));
  k.settle();
  ASSERT_EQ(k.topDialog(), "qrc:/Kelth/Kiosk/KioskConfirmDialog.qml");
  EXPECT_FALSE(cart.deleteClick(0));  // one at a time
  // A tap beside it is a "no".
  k.dialogs().barrierTapped(k.dialogs().topId());
  k.settle();
  EXPECT_FALSE(k.dialogs().keyedOpen());
  EXPECT_EQ(k.requestCount("DELETE", "/api/details"), 0u);

  ASSERT_TRUE(cart.deleteClick(0));
  k.settle();
  // Closing the dialog with true is the guest's yes.
  k.dialogs().closeKeyed(true);
  ASSERT_TRUE(k.settleUntil([&] { return cart.lines().isEmpty(); }));
  const auto sent = k.bed.server.requestsTo("DELETE", "/api/details");
  ASSERT_EQ(sent.size(), 1u);
  // The server gets a reason along with the deletion, so the text in the body is part of the
  // request's contract.
  EXPECT_NE(sent[0].body.find("Not a right one"), std::string::npos);
  // Deleting the last line does not leave the page; the cart stays open, empty and without a way
  // to check out.
  EXPECT_EQ(k.nav().currentRoute(), "/vieworder");
  EXPECT_FALSE(cart.canCheckOut());
}

TEST_F(KioskCartTest, TheCommentDialogSendsTheNoteAndClosesAtOnce) {
  addLine(100);
  ViewOrderPageController& cart = openCart();
  ASSERT_TRUE(cart.commentClick(0));
  k.settle();
  ASSERT_EQ(k.topDialog(), "qrc:/Kelth/Kiosk/ViewOrderPageDetailCommentDialog.qml");
  const QVariantMap dialog = k.dialogs().dialogs().back().toMap();
  // The dialog's controller travels to the QML as a property, so the test takes it from the
  // properties of the topmost dialog and works it as the QML would.
  auto* comment = qobject_cast<CommentDialogController*>(dialog["properties"].toMap()["controller"].value<QObject*>());
  ASSERT_TRUE(comment);
  EXPECT_TRUE(comment->keyboardOpen());
  EXPECT_EQ(comment->text(), "");
  // The 90 letters are longer than the limit; the controller cuts the text itself and does not
  // leave that to the input field.
  comment->setText(QString(90, 'a'));
  EXPECT_EQ(comment->text().size(), CommentDialogController::kMaxLength);
  comment->setText("no ice");
  // Closed at once, before the server answered.
  comment->confirm();
  EXPECT_FALSE(k.dialogs().keyedOpen());
  // No request has arrived because nothing has let the event loop run since confirm; the closed
  // dialog thus cannot have waited for the server.
  EXPECT_EQ(k.requestCount("PATCH", "/v2/order/update/notes"), 0u);
  ASSERT_TRUE(k.settleUntil([&] { return k.requestCount("PATCH", "/v2/order/update/notes") == 1; }));
  const auto sent = k.bed.server.requestsTo("PATCH", "/v2/order/update/notes")[0];
  EXPECT_NE(sent.body.find("no ice"), std::string::npos);
  EXPECT_FALSE(cart.guard()->busy());

  // Cancel changes nothing; the note shows pre-filled the next time.
  const std::size_t notes = k.requestCount("PATCH", "/v2/order/update/notes");
  // Copying an order copies only the pointers to its seats, and a seat's copy only those to its
  // lines. Each level down to the changed line is therefore copied, or the note would be written
  // into the order that is still current and the change would not come as a new value.
  auto noted = std::make_shared<Order>(*k.context->currentOrder()->value());
  auto seat = std::make_shared<OrderSeat>(*noted->seatList.front());
  auto detail = std::make_shared<OrderDetail>(*seat->detailsList.front());
  detail->note = "extra hot";
  seat->detailsList = {detail};
  noted->seatList = {seat};
  k.context->currentOrder()->set(noted);
  ASSERT_TRUE(cart.commentClick(0));
  k.settle();
  auto* again = qobject_cast<CommentDialogController*>(
      k.dialogs().dialogs().back().toMap()["properties"].toMap()["controller"].value<QObject*>());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text(), "extra hot");
  again->cancel();
  k.settle();
  EXPECT_FALSE(k.dialogs().keyedOpen());
  // Compared with the count taken before the dialog opened, since the confirmed note has already
  // sent one.
  EXPECT_EQ(k.requestCount("PATCH", "/v2/order/update/notes"), notes);
}

TEST_F(KioskCartTest, EditOpensTheOptionsOnlyForAnItemWithThem) {
  addLine(107);
  addLine(100);
  ViewOrderPageController& cart = openCart();
  ASSERT_EQ(cart.lines().size(), 2);
  cart.editClick(1);  // the plain item: nothing
  k.settle();
  EXPECT_EQ(k.nav().currentRoute(), "/vieworder");
  // The item is selected even when no page opens, so an unchanged route does not mean that the
  // click did nothing.
  ASSERT_TRUE(holders().selectedMenuItem.value());
  EXPECT_EQ(holders().selectedMenuItem.value()->menuItemId, 100);

  cart.editClick(0);
  k.settle();
  ASSERT_EQ(k.nav().currentRoute(), "/modifications");
  // This page sits in the navigator inside a holder, so its own controller is reached in two
  // steps.
  auto* holder = qobject_cast<KioskScreenHolder*>(k.nav().topController());
  ASSERT_TRUE(holder);
  auto* page = qobject_cast<ModificationsPageController*>(holder->screenController());
  ASSERT_TRUE(page);
  // The page must know that it changes an existing line; the single selected order detail checked
  // below tells it which one.
  EXPECT_TRUE(page->editing());
  EXPECT_EQ(holders().selectedMenuItem.value()->menuItemId, 107);
  ASSERT_EQ(holders().selectedOrderDetails.value().size(), 1u);
  EXPECT_EQ(holders().selectedOrderDetails.value().front()->menuItemID, 107);
  k.nav().pop();
  k.settle();

  // A line whose item is on no loaded menu: nothing.
  auto stray = std::make_shared<OrderDetail>();
  // Item 107 does have options, but menu 42 is not loaded. The click must look for the item on the
  // line's own menu and not take the same item from menu 1.
  stray->id = "d-9";
  stray->menuItemID = 107;
  stray->menuID = 42;
  stray->quantity = 1;
  k.context->currentOrder()->set(orderOf({stray}));
  cart.editClick(0);
  k.settle();
  EXPECT_EQ(k.nav().currentRoute(), "/vieworder");
}

TEST_F(KioskCartTest, ThePromotionCodeAppliesAndRemoves) {
  addLine(100);
  ViewOrderPageController& cart = openCart();
  EXPECT_FALSE(cart.promoApplied());
  // A refused code keeps the panel as it was; the toast told it.
  cart.setPromoCode("WRONG");
  // A true return says only that the request was started; the outcome is read after the guard is
  // free again.
  ASSERT_TRUE(cart.promoAction());
  ASSERT_TRUE(k.settleUntil([&] { return !cart.guard()->busy(); }));
  EXPECT_FALSE(cart.promoApplied());
  EXPECT_EQ(cart.promoMessage(), "");
  EXPECT_EQ(failureShown(), "Invalid promotion code");

  cart.setPromoCode("SAVE5");
  ASSERT_TRUE(cart.promoAction());
  // The first request still holds the guard, so a second tap is turned away and not queued.
  EXPECT_FALSE(cart.promoAction());  // one at a time
  ASSERT_TRUE(k.settleUntil([&] { return !cart.guard()->busy(); }));
  EXPECT_TRUE(cart.promoApplied());
  EXPECT_EQ(cart.promoMessage(), "Promotion code applied");
  EXPECT_EQ(k.bed.server.requestsTo("POST", "/v2/promotion").back().queryValue("code"), "SAVE5");
  // The order carries the promotion: its row among the totals.
  bool promotionRow = false;
  // The row's position depends on the other totals, so the loop looks through them all for the
  // promotion's label.
  for (const QVariant& r : cart.totals()) promotionRow |= r.toMap()["label"] == "Save 5";
  EXPECT_TRUE(promotionRow);

  // The same action now removes: with a code applied, the button takes it off and clears the field
  // and the message.
  ASSERT_TRUE(cart.promoAction());
  ASSERT_TRUE(k.settleUntil([&] { return !cart.guard()->busy(); }));
  EXPECT_EQ(k.requestCount("DELETE", "/v2/promotion"), 1u);
  EXPECT_FALSE(cart.promoApplied());
  EXPECT_EQ(cart.promoCode(), "");
  EXPECT_EQ(cart.promoMessage(), "");
}

TEST_F(KioskCartTest, ACodeOnTheOrderShowsAsAppliedWhenThePageOpens) {
  addLine(100);
  auto order = std::make_shared<Order>(*k.context->currentOrder()->value());
  // The code is put on the order before the page exists, so the field and the message can come
  // only from the order, not from an action on this page.
  order->promotionCode = "SAVE5";
  k.context->currentOrder()->set(order);
  ViewOrderPageController& cart = openCart();
  EXPECT_EQ(cart.promoCode(), "SAVE5");
  EXPECT_TRUE(cart.promoApplied());
  EXPECT_EQ(cart.promoMessage(), "Promotion code applied");
}

TEST_F(KioskCartTest, TheKeyboardTogglesAndClosesAfterTheFieldLostTheFocus) {
  addLine(100);
  ViewOrderPageController& cart = openCart();
  cart.promoFieldTapped();
  EXPECT_TRUE(cart.keyboardOpen());
  cart.promoFocusChanged(true);
  // Longer than the 300 ms wait, to show that time alone does not close the keyboard while the
  // field has the focus.
  k.settle(milliseconds(400));
  EXPECT_TRUE(cart.keyboardOpen());  // the field still has it
  cart.promoFocusChanged(false);
  // One millisecond short of the wait, so the keyboard must still be there.
  k.settle(milliseconds(299));
  EXPECT_TRUE(cart.keyboardOpen());
  cart.promoFocusChanged(true);  // back within the wait: it starts again
  // Counted from the first loss of focus, 599 ms have now passed. The keyboard is open only
  // because the returning focus cancelled that wait.
  k.settle(milliseconds(300));
  EXPECT_TRUE(cart.keyboardOpen());
  cart.promoFocusChanged(false);
  // A new loss of focus starts a full wait of its own, and it closes exactly at 300 ms.
  k.settle(milliseconds(300));
  EXPECT_FALSE(cart.keyboardOpen());
  // From closed, the first tap opens and the second closes, so a pair leaves it closed.
  cart.promoFieldTapped();
  cart.promoFieldTapped();
  EXPECT_FALSE(cart.keyboardOpen());
}

TEST_F(KioskCartTest, ThreeQuickTapsOnCheckOutGiveOneRun) {
  addLine(100);
  ViewOrderPageController& cart = openCart();
  // Each tap starts a wait of 200 ms again. The taps fall at 0, 150 and 300 ms, so the run is due
  // at 500: at 499 the cart is still shown, one millisecond later the payment page is.
  cart.checkOutClick();
  k.settle(milliseconds(150));
  cart.checkOutClick();
  k.settle(milliseconds(150));
  cart.checkOutClick();
  k.settle(milliseconds(199));
  EXPECT_EQ(k.nav().currentRoute(), "/vieworder");
  k.settle(milliseconds(1));
  EXPECT_EQ(k.nav().currentRoute(), "/payment");
  EXPECT_EQ(k.nav().depth(), 4);  // start, menu, cart, payment: once
}

TEST_F(KioskCartTest, CheckOutRoads) {
  struct Case {
    const char* name;
    Json settings;
    bool card;
    const char* type;
    bool cash;  // the counter's answer
    std::string route;
    std::size_t counterCalls;
  };
  // The roads of the rule table again, now with real settings, clicks and routes. The last two
  // rows differ in the counter's answer: a yes leads to the completion page, a no leaves the guest
  // in the cart, and the counter is called once in both.
  const std::vector<Case> cases = {
      {"tracker first", {{"acceptCashPmt", false}, {"tableTrackerMode", true}}, false, "stay", true, "/tracking-number", 0},
      {"both ways", {{"acceptCashPmt", true}}, true, "to go", true, "/payment", 0},
      {"card only", {{"acceptCashPmt", false}}, true, "to go", true, "/tip-input", 0},
      {"no card: the counter", {{"acceptCashPmt", true}, {"directSendKitchen", true}}, false, "to go", true, "/cash-complete", 1},
      {"a refused counter payment stays", {{"acceptCashPmt", false}}, false, "to go", false, "/vieworder", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json store = testing::kioskFixtureStore();
    store["selfOrderSetting"] = c.settings;
    k.bed.server.store().table("data") = store;
    k.loadStore();
    // Whether cards are taken is a setting of this device, kept in the local storage and not in
    // the store data.
    k.bed.storage->store().putBool("acceptCreditCardPayment", c.card);
    // Each round gets a new order of its own type, so that no line or payment of the round before
    // is carried over.
    k.createOrder(c.type);
    addLine(100);
    cashCalls.clear();
    cashAnswer = c.cash;
    ViewOrderPageController& cart = openCart();
    cart.checkOutClick();
    // Lets the 200 ms of the tap delay pass; only then does the run start and take the guard that
    // the next line waits for.
    k.settle(milliseconds(200));
    ASSERT_TRUE(k.settleUntil([&] { return !cart.guard()->busy(); }));
    EXPECT_EQ(k.nav().currentRoute(), c.route);
    ASSERT_EQ(cashCalls.size(), c.counterCalls);
    if (!cashCalls.empty()) {
      // A missing directSendKitchen counts as false, as in the refused case; otherwise the store's
      // value is handed on unchanged.
      EXPECT_EQ(cashCalls[0].first, c.settings.value("directSendKitchen", false));
      EXPECT_EQ(cashCalls[0].second, k.context->currentOrder()->value()->id);
    }
    if (c.route == "/tip-input") {
      auto* holder = qobject_cast<KioskScreenHolder*>(k.nav().topController());
      ASSERT_TRUE(holder);
      EXPECT_EQ(holder->name(), "TipInputPage");
      // The tip page serves more than one way to pay, so the road has to tell it that a card
      // follows.
      EXPECT_EQ(holder->properties()["paymentMethod"], "creditCard");
    }
    k.nav().replaceAll("/menu");
    k.settle();
  }
}

// ---- The payment choice ----

struct KioskPaymentTest : KioskCartTest {
  // Replaces the whole store table, so nothing of an earlier case remains. A null for the tips
  // keeps that part of the fixture as it is, which differs from writing an empty setting.
  void setStore(Json tips, Json selfOrder) {
    Json store = testing::kioskFixtureStore();
    if (!tips.is_null()) store["tipsSetting"] = tips;
    store["selfOrderSetting"] = selfOrder;
    k.bed.server.store().table("data") = store;
    k.loadStore();
  }
  // Sets a changed copy and not the order in place, so that an open page sees a new value. The
  // number 42 is what the failure dialog and the printed slip are later checked for.
  void setTotal(double total) {
    auto order = std::make_shared<Order>(*k.context->currentOrder()->value());
    order->totalAmount = total;
    order->subtotalAmount = total;
    order->sequenceNumber = 42;
    k.context->currentOrder()->set(order);
  }
  // Returns without letting any time pass, so the caller can still see the page before its
  // adjustment has been answered.
  KioskPaymentPageController& openPayment() {
    k.nav().push("/payment");
    auto* page = k.nav().top<KioskPaymentPageController>();
    EXPECT_TRUE(page);
    return *page;
  }
};

TEST_F(KioskPaymentTest, TilesAndAmountsByTheAdjustment) {
  struct Case {
    const char* name;
    Json tips;
    Json selfOrder;
    bool line;
    QString label, amount, card, cash;
    int columns;
  };
  const Json both = {{"acceptCashPmt", true}, {"acceptCitconPmt", true}};
  // All cases run on a total of 20. The surcharge raises the card price, 20 + 1.5 = 21.50, and
  // leaves cash at 20; the discount lowers the cash price, 20 - 0.8 = 19.20, and leaves the card
  // at 20. Without an adjustment the tiles carry no amounts at all.
  const std::vector<Case> cases = {
      {"no tips setting", nullptr, both, false, "", "$0.00", "", "", 2},
      {"no adjustment", {{"paymentAdjustmentType", 2}}, both, false, "", "$0.00", "", "", 2},
      {"a fixed surcharge", {{"paymentAdjustmentType", 0}, {"ccSurchargeFlag", 1}, {"ccSurchargeValue", 1.5}}, both,
       true, "Credit Card Surcharge", "$1.50", "$21.50", "$20.00", 2},
      {"a cash discount", {{"paymentAdjustmentType", 1}, {"cashDiscountFlag", 1}, {"cashDiscountValue", 0.8}}, both,
       true, "Cash Discount", "$0.80", "$20.00", "$19.20", 2},
      {"no counter", {{"paymentAdjustmentType", 2}}, {{"acceptCashPmt", false}, {"acceptCitconPmt", true}}, false, "",
       "$0.00", "", "", 3},
      {"no QR flag", {{"paymentAdjustmentType", 2}}, {{"acceptCashPmt", true}}, false, "", "$0.00", "", "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setStore(c.tips, c.selfOrder);
    // The adjustment outlives the page, so it is emptied here, or a case would begin with the
    // amounts of the one before.
    k.context->surchargeDiscountNotifierProvider()->set({});
    setTotal(20.0);
    KioskPaymentPageController& page = openPayment();
    // Nothing of the line or the tiles before the answer.
    EXPECT_FALSE(page.ready());
    EXPECT_FALSE(page.showAdjustment());
    // The answer is due after 10 ms of virtual time: 9 are too few, and the one that follows
    // completes it.
    k.settle(milliseconds(9));
    EXPECT_FALSE(page.ready());
    k.settle(milliseconds(1));
    ASSERT_TRUE(page.ready());
    EXPECT_EQ(page.showAdjustment(), c.line);
    EXPECT_EQ(page.adjustmentLabel(), c.label);
    EXPECT_EQ(page.adjustmentAmount(), c.amount);
    EXPECT_EQ(page.cardAmount(), c.card);
    EXPECT_EQ(page.cashAmount(), c.cash);
    EXPECT_EQ(page.columns(), c.columns);
    // The counter tile and the column count go together: 2 columns with it, 3 without.
    EXPECT_EQ(page.acceptCash(), c.columns == 2);
    EXPECT_FALSE(page.acceptQr());  // the QR flag offers nothing: no QR payment completes
    EXPECT_DOUBLE_EQ(page.total(), 20.0);
    k.nav().pop();
  }
}

TEST_F(KioskPaymentTest, OneAdjustmentRequestAcrossRedrawsAndTheAmountsStayAfterwards) {
  setStore({{"paymentAdjustmentType", 0}, {"ccSurchargeFlag", 1}, {"ccSurchargeValue", 1.5}},
           {{"acceptCashPmt", true}});
  setTotal(20.0);
  KioskPaymentPageController& page = openPayment();
  k.settle(milliseconds(10));
  ASSERT_TRUE(page.ready());
  // A new total arrives while the page is open: the tile moves to 30 + 1.5 = 31.50 from the
  // surcharge already known, with no second request.
  setTotal(30.0);
  k.settle(milliseconds(50));
  EXPECT_EQ(page.adjustmentRequests(), 1);
  EXPECT_DOUBLE_EQ(page.total(), 30.0);
  EXPECT_EQ(page.cardAmount(), "$31.50");
  k.nav().pop();
  k.settle();
  // The value is kept beyond the page, so later steps of the payment can still read it.
  EXPECT_DOUBLE_EQ(k.context->surchargeDiscountNotifierProvider()->value().surcharge, 1.5);
}

TEST_F(KioskPaymentTest, TheTilesOpenTheTipPageWithTheirMethod) {
  setStore({{"paymentAdjustmentType", 2}}, {{"acceptCashPmt", true}, {"acceptCitconPmt", true}});
  KioskPaymentPageController& page = openPayment();
  // The store does set the QR flag here, yet the click must lead nowhere, in line with the tile
  // that is not offered.
  page.qrcodeClick();  // no tile, no road
  EXPECT_EQ(k.nav().currentRoute(), "/payment");
  page.creditCardClick();
  ASSERT_EQ(k.nav().currentRoute(), "/tip-input");
  auto* holder = qobject_cast<KioskScreenHolder*>(k.nav().topController());
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->properties()["paymentMethod"], "creditCard");
  k.nav().pop();
  // Popping the tip page brings back the same payment page, so its controller can be used on.
  page.backClick();
  EXPECT_NE(k.nav().currentRoute(), "/payment");
}

TEST_F(KioskPaymentTest, TheCounterPaymentCompletesOrSendsTheGuestToTheCounter) {
  setStore({{"paymentAdjustmentType", 2}}, {{"acceptCashPmt", true}, {"directSendKitchen", true}});
  setTotal(20.0);
  KioskPaymentPageController& page = openPayment();
  k.settle(milliseconds(10));
  // The click only starts the payment; its result shows in the route, once the recorder has
  // answered.
  ASSERT_TRUE(page.cashPaymentClick());
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/cash-complete"; }));
  ASSERT_EQ(cashCalls.size(), 1u);
  EXPECT_TRUE(cashCalls[0].first);
  EXPECT_EQ(k.dialogs().slot(), DialogService::Slot::Empty);  // the overlay closed
  // A completed payment prints nothing through this dep; the slip belongs to the refused one
  // below.
  EXPECT_TRUE(printed.empty());
  k.nav().pop();

  // The recorder reads the answer at the next call, so the same page now meets a refusal.
  cashAnswer = false;
  ASSERT_TRUE(page.cashPaymentClick());
  ASSERT_TRUE(k.settleUntil([&] { return k.dialogs().keyedOpen(); }));
  EXPECT_EQ(k.dialogs().slot(), DialogService::Slot::Empty);
  EXPECT_EQ(k.topDialog(), "qrc:/Kelth/Kiosk/CashPaymentFailedDialog.qml");
  EXPECT_EQ(k.dialogs().dialogs().back().toMap()["properties"].toMap()["sequenceNumber"], 42);
  // The slip carries the same number as the dialog, which lets the counter find the guest's order.
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0]->sequenceNumber, 42);
  // A tap beside it does nothing.
  k.dialogs().barrierTapped(k.dialogs().topId());
  k.settle();
  EXPECT_TRUE(k.dialogs().keyedOpen());
  // Only the dialog's own button lets the guest go on, and it clears the stack down to one page.
  k.dialogs().closeKeyed(true);
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().depth() == 1 && k.nav().currentRoute() != "/payment"; }));
  EXPECT_EQ(cashCalls.size(), 2u);  // no retry
}

// The slip went to the counter: the order is the counter's, so a guest who
// walks away from the failure dialog leaves it there, not voided.
TEST_F(KioskPaymentTest, TheIdleLeavesAnOrderSentToTheCounterAndGoesHome) {
  setStore({{"paymentAdjustmentType", 2}}, {{"acceptCashPmt", true}});
  setTotal(20.0);
  // The id is taken now because the way home may leave no current order to ask for it.
  const std::string id = k.context->currentOrder()->value()->id;
  ASSERT_FALSE(id.empty());
  KioskPaymentPageController& page = openPayment();
  k.settle(milliseconds(10));
  cashAnswer = false;
  ASSERT_TRUE(page.cashPaymentClick());
  ASSERT_TRUE(k.settleUntil([&] { return k.dialogs().keyedOpen(); }));
  // The timer is started by hand; after kIdle the question opens, and left unanswered for
  // kQuestion it starts the clean-up.
  k.idle().initializeTimer();
  k.settle(KioskIdle::kIdle);
  ASSERT_TRUE(k.idle().questionOpen());
  k.settle(KioskIdle::kQuestion);
  ASSERT_TRUE(k.settleUntil([&] { return !k.idle().cleaningUp() && k.nav().depth() == 1; }));
  EXPECT_NE(k.nav().currentRoute(), "/payment");
  // Two checks from both sides: no void was requested, and the server's own record still has the
  // order open.
  EXPECT_TRUE(k.bed.server.requestsTo("POST", "/api/order/void").empty());
  EXPECT_EQ(k.bed.server.store().table("orders")[id].value("orderStatus", ""), "open");
}

// A card tip chosen before (a card payment that failed, then back) is no tip
// of a counter payment: it is set to none before the counter road starts.
TEST_F(KioskPaymentTest, TheCounterPaymentCarriesNoCardTip) {
  setStore({{"paymentAdjustmentType", 2}}, {{"acceptCashPmt", true}});
  // Sends the first tips request itself, so the count further down includes it.
  testing::runTask(k.context->orderServiceProvider()->setTip(5.26));
  ASSERT_DOUBLE_EQ(k.context->currentOrder()->value()->tipsAmount, 5.26);
  KioskPaymentPageController& page = openPayment();
  k.settle(milliseconds(10));
  ASSERT_TRUE(page.cashPaymentClick());
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/cash-complete"; }));
  const auto tips = k.bed.server.requestsTo("POST", "/api/order/tips");
  // One request is the test's 5.26, the other the counter payment's; only the second is checked
  // for zero.
  ASSERT_EQ(tips.size(), 2u);
  // A missing parameter becomes "nan", which equals nothing, so the check fails on it and cannot
  // take it for a zero.
  EXPECT_EQ(std::stod(tips[1].queryValue("tips").value_or("nan")), 0.0);
  EXPECT_DOUBLE_EQ(k.context->currentOrder()->value()->tipsAmount, 0.0);
  EXPECT_EQ(cashCalls.size(), 1u);
}

TEST_F(KioskPaymentTest, ALocalServerFailureInsideTheCounterPaymentAnswersFalse) {
  // The window's own counter payment on the stand-in: a refused hold.
  KioskBed real;
  // A bed of its own is needed because SetUp replaced the payment of the shared one with the
  // recorder, which would never reach the server.
  Json store = testing::kioskFixtureStore();
  store["selfOrderSetting"] = {{"acceptCashPmt", true}};
  real.bed.server.store().table("data") = store;
  real.loadStore();
  real.createOrder();
  // The failure is set after the order was created, so it meets only the hold inside the payment.
  real.bed.server.replyWith("GET", "/api/order/hold", StandinReply::text("down", 500));
  ASSERT_TRUE(real.deps.kioskCashPayment);
  const auto answer = testing::runTask(real.deps.kioskCashPayment(false, real.context->currentOrder()->value()->id));
  // The server's error must come back as a plain false, since the pages choose their next step by
  // that answer and not by an exception.
  EXPECT_FALSE(answer);
  // A single request shows that the failed hold is not tried again.
  EXPECT_EQ(real.requestCount("GET", "/api/order/hold"), 1u);
}

// ---- The QR-code payment page ----

TEST_F(KioskPaymentTest, TheQrPageFollowsTheOrderAndItsHelpClosesOnATapBeside) {
  setTotal(20.0);
  // The page replaces the whole stack, so the back click below has no page to return to.
  k.nav().replaceAll("/qrcodePay");
  auto* page = k.nav().top<QRCodePaymentController>();
  ASSERT_TRUE(page);
  EXPECT_DOUBLE_EQ(page->total(), 20.0);
  // The page was given no amount; it follows the current order, so a total set while it is open
  // must show at once.
  setTotal(25.5);
  EXPECT_DOUBLE_EQ(page->total(), 25.5);
  // With no page below, back closes nothing.
  page->backClick();
  k.settle();
  EXPECT_EQ(k.nav().currentRoute(), "/qrcodePay");
  page->helpClick();
  k.settle();
  ASSERT_EQ(k.topDialog(), "qrc:/Kelth/Kiosk/QRCodePaymentHelp.qml");
  // The help may be closed by a tap beside it, unlike the dialog of the failed counter payment,
  // which has to be answered.
  k.dialogs().barrierTapped(k.dialogs().topId());
  k.settle();
  EXPECT_FALSE(k.dialogs().keyedOpen());
  EXPECT_EQ(k.nav().currentRoute(), "/qrcodePay");
  EXPECT_EQ(k.dialogs().alertCount(), 0);
}

}  // namespace
}  // namespace kelth::kiosk_cart_tests
