// The table-side cart against the stand-in with the sample store, on virtual
// time: the counts, labels, texts and money of its rows; the confirm roads of
// each working mode (the guest's check-out, the kitchen send, the waiter's
// PIN, the staff's payment road, the call for the check-out) with their
// single flight; the row controls; the promotion code's availability and its
// apply and remove; the sent notice's own timer.

#include <gtest/gtest.h>

#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/detached_task.h"
#include "core/format/short_list.h"
#include "records/catalog/menu_tables.h"
#include "records/catalog/floor_section_table.h"
#include "records/order/order.h"
#include "records/order/order_seat.h"
#include "services/order/current_order.h"
#include "services/order/kitchen_service.h"
#include "services/store/data_service.h"
#include "standin/cloud_standin.h"
#include "standin/standin_reply.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/number_keys.h"
#include "ui/controls/passcode_controller.h"
#include "ui/tablet/options_page.h"
#include "ui/tablet/start_order_page.h"
#include "ui/tablet/tablet_header.h"
#include "ui/tablet/view_order_page.h"
#include "tests/ui/tablet/tablet_test_support.h"

namespace kelth::tablet_cart_tests {
namespace {

using namespace std::chrono_literals;
using standin::StandinReply;
using tablet::ViewOrderPageController;
using testing::TabletBed;

// Addresses of the dialog bodies, compared as whole strings with topDialog() and openDialogs(). A
// renamed or moved QML file has to be changed here too, or the checks that a dialog is absent
// would pass without testing anything.
constexpr const char* kCash = "qrc:/Kelth/Tablet/Cash.qml";
constexpr const char* kCheckOut = "qrc:/Kelth/Tablet/ViewOrderPageCheckOutDialog.qml";
constexpr const char* kDelete = "qrc:/Kelth/Tablet/ViewOrderPageDeleteDialog.qml";
constexpr const char* kComment = "qrc:/Kelth/Tablet/ViewOrderPageComment.qml";
constexpr const char* kSent = "qrc:/Kelth/Tablet/ViewOrderPageSentNotice.qml";
constexpr const char* kPromo = "qrc:/Kelth/Tablet/ViewOrderPagePromoCodeDialog.qml";

// A line with just a status and a quantity, which is what the counting and label rules look at; it
// names no menu item.
std::shared_ptr<OrderDetail> detail(const char* status, std::int64_t quantity) {
  auto d = std::make_shared<OrderDetail>();
  d->sendStatus = status;
  d->quantity = quantity;
  return d;
}

// Builds one seat for each inner list. orderOf({}) has no seat, while an empty first list gives a
// first seat without lines; the rules are tested on both, since code that takes the front seat
// must handle each.
std::shared_ptr<Order> orderOf(std::vector<std::vector<std::shared_ptr<OrderDetail>>> seats) {
  auto o = std::make_shared<Order>();
  for (auto& lines : seats) {
    auto seat = std::make_shared<OrderSeat>();
    seat->detailsList = std::move(lines);
    o->seatList.push_back(seat);
  }
  return o;
}

// ---- rules -----------------------------------------------------------------

TEST(TabletCartRules, CountsAddQuantitiesOfTheFirstSeatByStatus) {
  const auto order = orderOf({{detail("new", 2), detail("new", 1), detail("sent", 3), detail("hold", 1),
                               detail("modified", 2)},
                              {detail("new", 9), detail("sent", 9)}});
  // 2 + 1 of the first seat; the nine on the second seat are left out.
  EXPECT_EQ(tablet::getTotalQuantity(order.get(), std::string("new")), 3);
  // The third argument excludes a status: 3 sent + 1 hold + 2 modified = 6.
  EXPECT_EQ(tablet::getTotalQuantity(order.get(), std::nullopt, std::string("new")), 6);
  // With neither a status to count nor one to exclude the answer is 0, not the sum of the seat.
  EXPECT_EQ(tablet::getTotalQuantity(order.get(), std::nullopt), 0);
  EXPECT_EQ(tablet::getTotalQuantity(orderOf({}).get(), std::string("new")), 0);
  EXPECT_EQ(tablet::getTotalQuantity(nullptr, std::string("new")), 0);
  // The cart and the sent list split the first seat; the hold line is sent.
  EXPECT_EQ(tablet::firstSeatLines(order.get(), false).size(), 2u);
  // Sent, hold and modified: whatever is not "new" belongs to the sent list. These are numbers of
  // lines, not quantities.
  EXPECT_EQ(tablet::firstSeatLines(order.get(), true).size(), 3u);
  EXPECT_TRUE(tablet::firstSeatLines(orderOf({}).get(), true).empty());
}

TEST(TabletCartRules, TheActionButtonByModeAndTheFirstSeatsNewLines) {
  const auto fresh = orderOf({{detail("new", 1)}});
  const auto sent = orderOf({{detail("sent", 1)}});
  // The new line sits on the second seat, so the label rule must pass over it and offer the
  // check-out instead of a send.
  const auto secondSeatOnly = orderOf({{}, {detail("new", 1)}});
  struct Case {
    const char* mode;
    std::shared_ptr<Order> order;
    QString key;
  };
  const std::vector<Case> cases = {
      {"digitalMenu", fresh, ""},
      {"selfOrder", fresh, "kiosk.viewOrder.confirmOrder"},
      {"staffOrder", fresh, "kiosk.viewOrder.sendOrder"},
      {"staffOrder", sent, "kiosk.viewOrder.checkOut"},
      {"useTableSide", fresh, "kiosk.viewOrder.sendOrder"},
      {"useTableSide", secondSeatOnly, "kiosk.viewOrder.checkOut"},
  };
  // The mode is printed on failure because the cases share one EXPECT line.
  for (const Case& c : cases) EXPECT_EQ(tablet::actionButtonKey(c.mode, c.order.get()), c.key) << c.mode;
  EXPECT_FALSE(tablet::hasFirstSeatLine(secondSeatOnly.get()));
}

TEST(TabletCartRules, LineTextsAndMoney) {
  // The 1 in each name entry matches the 1 passed last to itemInfoText, which picks the name to
  // show.
  MenuTables tables;
  tables.menuItemNameList[100] = {{1, "Noodles"}};
  tables.variantsNameList[7] = {{1, "Large"}};
  tables.modifierItemNameList[1] = {{1, "Cheese"}};
  tables.modifierItemNameList[2] = {{1, "Sauce (hot)"}};
  OrderDetail line;
  line.menuItemID = 100;
  line.variantID = 7;
  line.modifierList = {OrderModifierDetail{}, OrderModifierDetail{}};
  line.modifierList[0].modifierItemID = 1;
  // A quantity above 1 is added to the text as "* 2"; a quantity of 1 adds nothing. The brackets
  // of "Sauce (hot)" are dropped.
  line.modifierList[0].quantity = 2;
  line.modifierList[1].modifierItemID = 2;
  line.modifierList[1].quantity = 1;
  line.note = "No onions";
  OrderPromotionDetail zero, some;
  zero.name = "Zero";
  some.name = "Half";
  some.amount = 2.5;
  // The order of the two matters: the zero promotion comes first here, and the list is turned
  // round below. The names show either way, the amounts do not.
  line.promotionList = {zero, some};
  const tablet::ItemInfoText t = tablet::itemInfoText(line, &tables, 1);
  EXPECT_EQ(t.name, "Noodles (Large)");
  EXPECT_EQ(t.modifiers, "Cheese* 2, Sauce hot");
  EXPECT_EQ(t.promotions, (std::vector<std::string>{"Promo: Zero", "Promo: Half"}));
  EXPECT_EQ(t.note, "No onions");
  // The amounts only when the first promotion is above 0.
  EXPECT_TRUE(tablet::rowPromotionAmounts(line).empty());
  line.promotionList = {some, zero};
  // With 2.50 in front the amounts appear, and the zero one behind it is left out.
  EXPECT_EQ(tablet::rowPromotionAmounts(line), std::vector<std::string>{"- $ 2.50"});
  // The sent rows' money has no grouping.
  EXPECT_EQ(tablet::sentRowMoney(1234.5), "$1234.50");
}

TEST(TabletCartRules, ALongModifierTextKeepsWhatFitsAroundTheEllipsis) {
  // Makes n different entries of exactly `width` characters: width - 1 times a letter, then an x.
  // The letters run on from 'a', so up to 26 entries stay lower case and distinct.
  const auto names = [](int n, std::size_t width) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(std::string(width - 1, char('a' + i)) + "x");
    return out;
  };
  const auto seven = names(7, 15);
  // Joined in full these take 7 * 15 + 6 * 2 = 117 characters. Three leading and two last entries
  // are kept around the ellipsis even though that makes 5 * 15 + 3 + 5 * 2 = 88, so 80 is no hard
  // limit for long entries.
  EXPECT_EQ(shortJoinedList(seven), seven[0] + ", " + seven[1] + ", " + seven[2] + ", ..., " + seven[5] + ", " + seven[6]);
  // Short ones keep as many leading entries as fit in 80 characters.
  const auto many = names(20, 5);
  // In full 20 * 5 + 19 * 2 = 138 characters. With k leading entries the cut text takes 7k + 17,
  // so nine would give exactly 80; the checks below ask for at least seven and the last two.
  const std::string cut = shortJoinedList(many);
  EXPECT_LE(cut.size(), 80u);
  // The length is seven entries, the six separators between them and the one after the seventh: 35
  // + 12 + 2 = 49.
  EXPECT_EQ(cut.substr(0, 5 * 7 + 2 * 6 + 2), many[0] + ", " + many[1] + ", " + many[2] + ", " + many[3] + ", " +
                                                  many[4] + ", " + many[5] + ", " + many[6] + ", ");
  EXPECT_NE(cut.find(", ..., " + many[18] + ", " + many[19]), std::string::npos);
  // Within 80 nothing is cut; the bracket form counts its brackets.
  EXPECT_EQ(shortJoinedList(names(3, 20)), names(3, 20)[0] + ", " + names(3, 20)[1] + ", " + names(3, 20)[2]);
  EXPECT_EQ(shortListText(seven), "(" + shortJoinedList(seven) + ")");
}

TEST(TabletCartRules, TheEditsVariantGroupNeedsSeveralPricesAndOneActiveGroup) {
  // An active price of one variant; tests switch isActived off where they need an inactive one.
  const auto price = [](std::int64_t variant) {
    auto p = std::make_shared<MenuMenuItemPrice>();
    p->variantId = variant;
    p->isActived = true;
    return p;
  };
  // The id is not stored in the group; it just tells the groups apart for the reader of the calls.
  const auto group = [](std::int64_t id, bool active, std::vector<std::int64_t> variants) {
    auto g = std::make_shared<VariantGroup>();
    g->isActive = active;
    for (auto v : variants) {
      auto item = std::make_shared<VariantItem>();
      item->id = v;
      g->variantList.push_back(item);
    }
    (void)id;
    return g;
  };
  const auto sizes = group(1, true, {7, 8});
  const auto off = group(2, false, {7});
  const auto other = group(3, true, {9});
  // `off` holds variant 7 but is inactive, and `other` is active without it, which leaves `sizes`.
  // The comparison is by pointer, so the group itself must come back and not a copy.
  EXPECT_EQ(tablet::editVariantGroup({price(7), price(8)}, {off, other, sizes}, 7), sizes);
  // One active price: no variant step, whatever the line's variant.
  EXPECT_EQ(tablet::editVariantGroup({price(7)}, {sizes}, 7), nullptr);
  // No group, or two, holding it: none.
  EXPECT_EQ(tablet::editVariantGroup({price(7), price(8)}, {other}, 7), nullptr);
  // Two active groups hold variant 7, so the choice would be ambiguous and there is no group.
  EXPECT_EQ(tablet::editVariantGroup({price(7), price(8)}, {sizes, group(4, true, {7})}, 7), nullptr);
  MenuMenuItem placed;
  placed.prices = {price(7), price(8)};
  // The price list for an edit leaves inactive prices out, so one of two remains.
  placed.prices[1]->isActived = false;
  EXPECT_EQ(tablet::editPriceList(placed).size(), 1u);
}

// ---- the page against the stand-in ----------------------------------------

struct TabletCartTest : ::testing::Test {
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    cloud.seedSample();
    t.bed.storage->store().putString("companyId", "c-1001");
    t.deps.onlineOrderHost = cloud.baseUrl().toStdString();
    t.startLoaded();
  }
  // Sets all three values at once, so a call with the mode alone also switches direct send and
  // card payment off again. The holder's value is copied, changed and set back, so that the change
  // goes through the holder.
  void setMode(const char* mode, bool directSend = false, bool acceptCard = false) {
    TabletOrderSetting s = t.holders().tabletOrderMode.value();
    s.mode = mode;
    s.directSendKitchen = directSend;
    s.acceptCreditCardPayment = acceptCard;
    t.holders().tabletOrderMode.set(s);
  }
  // A null removes the setting from the server's data instead of storing a null, which is how the
  // cases without a self-order setting are made. The data is then loaded again, because changing
  // the server's table alone does not reach the tablet.
  void setSelfOrder(const Json& selfOrder) {
    Json& d = t.bed.server.store().table("data");
    if (selfOrder.is_null()) d.erase("selfOrderSetting");
    else d["selfOrderSetting"] = selfOrder;
    ASSERT_TRUE(testing::runTask(t.context->dataService()->getDataFromPos()));
  }
  // A new order of `type` with `lines` of the first placed item.
  void orderWith(int lines, const char* type = "stay") {
    ASSERT_FALSE(t.createOrder(type).empty());
    const auto tables = t.context->storeData()->menuTables();
    ASSERT_TRUE(tables && !tables->menuBookItems.empty());
    // Line i takes the i-th placed item, so `lines` must not exceed the list. ignoreGrouping asks
    // for separate lines instead of a raised quantity.
    for (int i = 0; i < lines; ++i) {
      AddItemOptions options;
      options.ignoreGrouping = true;
      testing::runTask(t.orders().addItem(tables->menuBookItems[std::size_t(i)], options));
    }
  }
  // Pushes a new cart page and returns its controller, or null if another page is on top. The
  // controller belongs to the page, so the pointer must not be used after the page is popped.
  ViewOrderPageController* open(const char* segment = "cart") {
    t.nav().push("/vieworder", QVariant::fromValue(tablet::viewOrderPage(*t.shell, segment)));
    auto* holder = t.nav().top<tablet::TabletPageHolder>();
    auto* page = holder ? qobject_cast<ViewOrderPageController*>(holder->pageController()) : nullptr;
    t.settle();
    return page;
  }
  // Back on the start page once its load ended (a load still on its way
  // would bring the settings of before).
  void backToStart() {
    t.nav().replaceAll("/start-order");
    t.settle();
    ASSERT_TRUE(t.settleUntil([&] {
      auto* start = t.nav().top<tablet::StartOrderPageController>();
      return start && !start->loading();
    }));
  }
  // What the value means depends on the dialog: true or false for a question, a string for the
  // comment, and an empty QVariant for a dialog closed without an answer.
  void answerTop(const QVariant& value) {
    t.dialogs().answer(t.dialogs().topId(), value);
    t.settle();
  }
  // Reads the order afresh on each call, so it gives the present line even after the current order
  // was replaced. The order must have a first seat and that row.
  std::shared_ptr<OrderDetail> firstSeatLineAt(int row) {
    return t.context->currentOrder()->value()->seatList.front()->detailsList[std::size_t(row)];
  }
  std::string firstLineId() {
    const auto order = t.context->currentOrder()->value();
    return order->seatList.front()->detailsList.front()->id.value_or("");
  }
  std::size_t requests(const char* method, const char* path) { return t.requestCount(method, path); }
  std::size_t sends() { return requests("POST", "/v2/details/send/new"); }
  // The count runs on from earlier rounds, so a test with several cases compares it with the
  // number taken before the press.
  std::size_t holds() { return requests("GET", "/api/order/hold"); }
  // Null when the top page is not the passcode page, so it serves both to reach the page and to
  // see that it closed.
  PasscodePageController* passcode() {
    auto* holder = t.nav().top<tablet::TabletPageHolder>();
    return holder ? qobject_cast<PasscodePageController*>(holder->pageController()) : nullptr;
  }
  // The Cash notice counted down: the start page alone.
  void expectCounterEnd() {
    ASSERT_TRUE(t.settleUntil([&] { return t.topDialog() == kCash; }));
    // Long enough for the notice to count down and close by itself; the stack must then hold the
    // start page and nothing below it.
    t.settle(16s);
    ASSERT_TRUE(t.settleUntil([&] { return t.nav().names() == std::vector<std::string>{"/start-order"}; }));
    EXPECT_FALSE(t.openDialogs().contains(kCash));
  }

  // Declared before the bed so that it outlives it: the tablet keeps the cloud's address until it
  // is torn down.
  standin::CloudStandin cloud;
  TabletBed t;
};

TEST_F(TabletCartTest, DigitalMenuHasNoButtonAndAnEmptyFirstSeatConfirmsNothing) {
  setMode("digitalMenu");
  orderWith(1);
  auto* page = open();
  ASSERT_TRUE(page);
  // Without an action the key is empty and a press is refused, so a stray call cannot confirm a
  // digital menu's order.
  EXPECT_TRUE(page->actionKey().isEmpty());
  EXPECT_FALSE(page->actionClick());

  // Lines only on a second seat: nothing shows, confirm does nothing.
  setMode("selfOrder");
  // Without the local server the guest's confirm would take the counter road and hold the order.
  // That makes the zero holds below a real check that nothing was confirmed.
  t.bed.storage->setEnableLocalServer(false);
  // The copy gets an empty seat in front, which turns the seat with the line into the second one.
  // The original order's seat list is not touched.
  auto moved = std::make_shared<Order>(*t.context->currentOrder()->value());
  moved->seatList.insert(moved->seatList.begin(), std::make_shared<OrderSeat>());
  t.context->currentOrder()->set(moved);
  t.settle();
  EXPECT_TRUE(page->cartLines().isEmpty());
  EXPECT_EQ(page->cartCount(), 0);
  // The press itself is accepted and returns true; the confirm then stops at the empty first seat.
  // The log line is the one trace it leaves, so the test waits for that.
  ASSERT_TRUE(page->actionClick());
  t.settle();
  EXPECT_EQ(holds(), 0u);
  EXPECT_EQ(t.nav().currentRoute(), "/vieworder");
  EXPECT_TRUE(t.openDialogs().isEmpty());
  ASSERT_TRUE(t.settleUntil([&] { return t.logged(ViewOrderPageController::kConfirmLog); }));
  setMode("staffOrder");
  EXPECT_EQ(page->actionKey(), "kiosk.viewOrder.checkOut");
}

TEST_F(TabletCartTest, TheGuestsConfirmTakesItsRoadByTheSettings) {
  setMode("selfOrder");
  struct Case {
    const char* name;
    bool localServer;
    const char* orderType;
    Json selfOrder;
    bool acceptCard;
    const char* route;  // none: the counter road
  };
  // The cases show what goes before what: the table tracker wins over cash and card, no self-order
  // setting counts like cash off, and without the local server the order goes to the counter even
  // with the tracker on.
  const std::vector<Case> cases = {
      {"table tracker", true, "stay", {{"tableTrackerMode", true}, {"acceptCashPmt", true}}, true, "/tracking-number"},
      {"no self-order setting", true, "stay", nullptr, true, "/creditcard"},
      {"cash off", true, "to go", {{"acceptCashPmt", false}}, true, "/creditcard"},
      {"cash and card", true, "to go", {{"acceptCashPmt", true}}, true, "/payment"},
      {"cash only", true, "to go", {{"acceptCashPmt", true}}, false, nullptr},
      {"without the local server", false, "stay", {{"acceptCashPmt", true}, {"tableTrackerMode", true}}, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from a start page that has finished loading, so that no late answer
    // overwrites the settings made next.
    backToStart();
    t.bed.storage->setEnableLocalServer(c.localServer);
    setSelfOrder(c.selfOrder);
    setMode("selfOrder", false, c.acceptCard);
    orderWith(1, c.orderType);
    // Put under the cart so that the counter road has pages to clear; expectCounterEnd then
    // demands the start page alone.
    t.nav().push("/menu");
    auto* page = open();
    ASSERT_TRUE(page);
    const std::size_t heldBefore = holds();
    ASSERT_TRUE(page->actionClick());
    t.settle();
    // A road with a page of its own must not hold the order: the guest has not finished yet.
    if (c.route) {
      EXPECT_EQ(t.nav().currentRoute(), c.route);
      EXPECT_EQ(holds(), heldBefore);
      continue;
    }
    // The counter: held once, the notice, then "/" alone, and nothing after it.
    expectCounterEnd();
    EXPECT_EQ(holds() - heldBefore, 1u);
    EXPECT_FALSE(t.nav().contains("/payment"));
    EXPECT_FALSE(t.nav().contains("/tracking-number"));
  }
}

TEST_F(TabletCartTest, ARefusedHoldShowsTheFailureNoNoticeAndTheCartStays) {
  // The counter road is reached both ways, by cash without card and by the missing local server,
  // and must fail alike.
  for (const bool localServer : {true, false}) {
    SCOPED_TRACE(localServer);
    t.bed.storage->setEnableLocalServer(localServer);
    setSelfOrder({{"acceptCashPmt", true}});
    setMode("selfOrder");
    orderWith(1, "to go");
    t.bed.server.replyWith("GET", "/api/order/hold", StandinReply::text("down", 500));
    auto* page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->actionClick());
    // The guard is released after a failure too, so the guest can press again.
    ASSERT_TRUE(t.settleUntil([&] { return !page->guard()->busy(); }));
    EXPECT_EQ(t.dialogs().alertCount(), 1);
    EXPECT_FALSE(t.openDialogs().contains(kCash));
    EXPECT_EQ(t.nav().currentRoute(), "/vieworder");
    // The alert and the page are cleared away so that the second round starts without them.
    t.dialogs().acceptAlert();
    t.nav().pop();
    t.settle();
  }
}

TEST_F(TabletCartTest, TheStaffSendsOnceThenTheLabelTurnsAndTheNextPressPays) {
  setMode("staffOrder");
  // With cash off and card payment not accepted, the check-out press below still ends on the card
  // page.
  setSelfOrder({{"acceptCashPmt", false}});
  orderWith(2);
  auto* page = open();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->actionKey(), "kiosk.viewOrder.sendOrder");
  EXPECT_EQ(page->cartLines().size(), 2);
  ASSERT_TRUE(page->actionClick());
  // The first press holds the guard until the send is answered, so the second one returns false
  // and the send count stays at 1.
  EXPECT_FALSE(page->actionClick());  // the send still runs
  ASSERT_TRUE(t.settleUntil([&] { return !page->guard()->busy(); }));
  EXPECT_EQ(sends(), 1u);
  EXPECT_EQ(page->actionKey(), "kiosk.viewOrder.checkOut");
  EXPECT_TRUE(page->cartLines().isEmpty());
  // The same two lines have changed from new to sent, so they move from one list to the other and
  // the label follows.
  EXPECT_EQ(page->sentLines().size(), 2);
  EXPECT_TRUE(t.openDialogs().isEmpty());  // no sent notice in staff ordering
  EXPECT_EQ(t.nav().currentRoute(), "/vieworder");
  ASSERT_TRUE(page->actionClick());
  t.settle();
  EXPECT_EQ(t.nav().currentRoute(), "/creditcard");
  EXPECT_EQ(sends(), 1u);
}

TEST_F(TabletCartTest, TheStaffPaymentRoadBySettings) {
  setMode("staffOrder");
  orderWith(1);
  // The line is sent before the loop, which turns the button to the check-out in each case.
  testing::runTask(t.context->kitchenServiceProvider()->sendNew(false));
  struct Case {
    const char* name;
    Json selfOrder;
    bool acceptCard;
    const char* route;  // none: the pay-at-counter dialog
  };
  const std::vector<Case> cases = {
      {"no self-order setting", nullptr, true, "/creditcard"},
      {"cash and card", {{"acceptCashPmt", true}}, true, "/payment"},
      {"cash only", {{"acceptCashPmt", true}}, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setSelfOrder(c.selfOrder);
    setMode("staffOrder", false, c.acceptCard);
    auto* page = open();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->actionKey(), "kiosk.viewOrder.checkOut");
    ASSERT_TRUE(page->actionClick());
    t.settle();
    if (c.route) {
      EXPECT_EQ(t.nav().currentRoute(), c.route);
    } else {
      // Cash without card differs from the guest's road: staff get a dialog, and the cart stays
      // open after it instead of going back to the start page.
      ASSERT_EQ(t.topDialog(), kCheckOut);
      EXPECT_EQ(t.dialogs().dialogs().back().toMap().value("properties").toMap().value("textKey"), "kiosk.payAtCounter");
      // The guard is held as long as the dialog waits for its answer, so another press cannot open
      // a second one.
      EXPECT_TRUE(page->guard()->busy());
      answerTop(true);
      EXPECT_TRUE(t.openDialogs().isEmpty());
      EXPECT_FALSE(page->guard()->busy());
      EXPECT_EQ(t.nav().currentRoute(), "/vieworder");
    }
    backToStart();
  }
}

TEST_F(TabletCartTest, TheTableSideDirectSendShowsTheNoticeForThreeSeconds) {
  // Direct send skips the waiter's PIN, so the press goes straight to the kitchen.
  setMode("useTableSide", true);
  orderWith(1);
  auto* page = open();
  ASSERT_TRUE(page);
  ASSERT_TRUE(page->actionClick());
  ASSERT_TRUE(t.settleUntil([&] { return t.topDialog() == kSent; }));
  EXPECT_EQ(sends(), 1u);
  // 2900 ms and then 100 ms make the three seconds: the notice must still be up just before and
  // close by itself at the end.
  t.settle(2900ms);
  EXPECT_EQ(t.topDialog(), kSent);
  t.settle(100ms);
  ASSERT_TRUE(t.settleUntil([&] { return t.openDialogs().isEmpty(); }));
  EXPECT_EQ(t.nav().currentRoute(), "/vieworder");
  // A refused send shows no notice.
  orderWith(1);
  t.bed.server.replyWith("POST", "/v2/details/send/new", StandinReply::text("down", 500));
  ASSERT_TRUE(page->actionClick());
  ASSERT_TRUE(t.settleUntil([&] { return !page->guard()->busy(); }));
  EXPECT_FALSE(t.openDialogs().contains(kSent));
}

TEST_F(TabletCartTest, ANoticeTappedAwayStopsItsTimer) {
  BodyDialogScope scope(&t.dialogs());
  QPointer<tablet::TabletShell> shell = t.shell.get();
  // Started detached, because the notice runs until its timer or a tap ends it and the test has to
  // act in between.
  startDetached(tablet::showSentNotice(shell, scope), "test notice");
  t.settle();
  ASSERT_EQ(t.topDialog(), kSent);
  // One second has passed when the notice is tapped away, so a timer left running would fire two
  // seconds later.
  t.settle(1s);
  answerTop(QVariant());
  ASSERT_TRUE(t.openDialogs().isEmpty());
  // Another dialog of the same host stays past the notice's three seconds.
  BodyDialog question;
  question.body = QStringLiteral("Tablet/ViewOrderPageDeleteDialog.qml");
  OpenedDialog other = scope.open(std::move(question));
  // Together three more seconds, which goes past the end of the first notice's time. If its timer
  // still closed a dialog, it would be this one.
  t.settle(2s);
  t.settle(1s);
  EXPECT_TRUE(other.handle.isOpen());
  EXPECT_EQ(t.topDialog(), kDelete);
}

TEST_F(TabletCartTest, TheWaitersPinMustNameOneMemberWithTheRight) {
  setMode("useTableSide");
  // Sam shares Leo's PIN.
  Json& d = t.bed.server.store().table("data");
  for (Json& s : d["staffs"])
    if (s["nickName"] == "Sam") s["posPin"] = "4242";
  ASSERT_TRUE(testing::runTask(t.context->dataService()->getDataFromPos()));
  orderWith(1);
  // Opened on the sent list, so that the switch to the cart after a successful send can be seen.
  auto* page = open("order");
  ASSERT_TRUE(page);
  // Without direct send the press opens the passcode page and sends nothing yet.
  ASSERT_TRUE(page->actionClick());
  t.settle();
  PasscodePageController* pin = passcode();
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->title(), "kiosk.askServer");
  // Clears the field first, because an unknown PIN leaves its digits there and the next entry
  // would be added to them. The digits go in one by one, and the enter key then starts the check.
  const auto enter = [&](const char* digits) {
    pin->field()->clear();
    for (const char* c = digits; *c; ++c) pin->field()->typeKey(QString(QChar(*c)));
    pin->press(QVariantMap{{"keyType", "action"}, {"action", "enter"}});
    t.settle();
  };
  struct Case {
    const char* name;
    const char* digits;
    bool toast;        // "noPermission"
    bool keepsDigits;  // the entry stays
  };
  // Two kinds of refusal: an entry that names nobody is passed over in silence and its digits
  // stay, while a known member without the right gets the toast and an empty field.
  const std::vector<Case> nobody = {
      {"an empty entry", "", false, true},
      {"an unknown PIN", "9999", false, true},
      {"a member without the right", "3333", true, false},
  };
  for (const Case& c : nobody) {
    SCOPED_TRACE(c.name);
    // Takes the toast of the case before away, so that the check below reads this entry's own
    // result.
    t.dialogs().dismiss();
    enter(c.digits);
    EXPECT_EQ(sends(), 0u);
    EXPECT_EQ(passcode(), pin);
    EXPECT_EQ(t.dialogs().toastVisible() && t.dialogs().toastText() == t.context->i18n().text("noPermission"), c.toast);
    EXPECT_EQ(pin->field()->text(), c.keepsDigits ? QString(c.digits) : QString());
  }
  // A PIN two members share names nobody.
  for (Json& s : d["staffs"])
    if (s["nickName"] == "Sam") s["posPin"] = "2222";
  // With 2222 on two members the entry names neither, even though one of them has the right. It is
  // refused like an unknown PIN, without a toast.
  ASSERT_TRUE(testing::runTask(t.context->dataService()->getDataFromPos()));
  t.dialogs().dismiss();
  enter("2222");
  EXPECT_EQ(sends(), 0u);
  EXPECT_FALSE(t.dialogs().toastVisible());
  // Leo's own PIN sends, closes the page, toasts and shows the cart.
  for (Json& s : d["staffs"])
    if (s["nickName"] == "Sam") s["posPin"] = "4444";
  ASSERT_TRUE(testing::runTask(t.context->dataService()->getDataFromPos()));
  // Sam has 4444 now, so 2222 belongs to one member again and the same digits that were refused
  // above send the order.
  enter("2222");
  ASSERT_TRUE(t.settleUntil([&] { return passcode() == nullptr; }));
  EXPECT_EQ(sends(), 1u);
  EXPECT_EQ(t.nav().currentRoute(), "/vieworder");
  EXPECT_EQ(page->segment(), "cart");
  EXPECT_EQ(t.dialogs().toastText(), t.context->i18n().text("kiosk.tableOrderSentTitle"));
  EXPECT_EQ(t.dialogs().toastPosition(), DialogService::Position::Center);
}

TEST_F(TabletCartTest, TheCheckOutCallAsksForAWaiterAtTheTable) {
  setMode("useTableSide");
  orderWith(1);
  testing::runTask(t.context->kitchenServiceProvider()->sendNew(false));
  for (const char* table : {"12", ""}) {
    SCOPED_TRACE(table);
    TabletOrderSetting s = t.holders().tabletOrderMode.value();
    // An empty name stands for a tablet that is not locked to a table. The title is then "Table "
    // with nothing after it.
    if (*table) {
      s.userLockedTableSection = std::make_shared<FloorSectionTable>();
      s.userLockedTableSection->name = table;
    } else {
      s.userLockedTableSection = nullptr;
    }
    t.holders().tabletOrderMode.set(s);
    // Empties the request list so that each round can wait for exactly one notification.
    t.bed.server.clearRequests();
    auto* page = open();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->actionKey(), "kiosk.viewOrder.checkOut");
    ASSERT_TRUE(page->actionClick());
    t.settle();
    ASSERT_EQ(t.topDialog(), kCheckOut);
    // The question alone must not call anybody; the notification goes out after the yes.
    EXPECT_TRUE(t.bed.server.requestsTo("POST", "/v2/Notification").empty());
    answerTop(true);
    ASSERT_TRUE(t.settleUntil([&] { return t.bed.server.requestsTo("POST", "/v2/Notification").size() == 1; }));
    const Json body = t.bed.server.requestsTo("POST", "/v2/Notification")[0].json();
    EXPECT_EQ(body["title"], std::string("Table ") + table);
    EXPECT_EQ(body["description"], "Asked to checkout\n請求結帳");
    EXPECT_EQ(body["playSound"], true);
    t.nav().pop();
  }
}

TEST_F(TabletCartTest, RowControlsSendTheShownQuantityAndConfirmTheDelete) {
  setMode("useTableSide");
  orderWith(1);
  auto* page = open();
  ASSERT_TRUE(page);
  ASSERT_EQ(page->cartLines().size(), 1);
  ASSERT_EQ(page->cartLines()[0].toMap().value("quantity").toLongLong(), 1);
  // The quantity parameter of each request in the order sent; a request without one gives an empty
  // text, which matches no expected number.
  const auto quantities = [&] {
    std::vector<std::string> out;
    for (const auto& r : t.bed.server.requestsTo("POST", "/api/details/quantity"))
      out.push_back(r.queryValue("quantity").value_or(""));
    return out;
  };
  // Two quick taps on plus both send the shown quantity plus one.
  page->onAdd(0);
  page->onAdd(0);
  ASSERT_TRUE(t.settleUntil([&] { return quantities().size() == 2; }));
  // Both taps start from the shown 1, so both ask for 2. The end is 2 and not 3, because the
  // request carries the quantity itself and not a step.
  EXPECT_EQ(quantities(), (std::vector<std::string>{"2", "2"}));
  // The minus works from the row as shown, so it has to wait for the 2. On a row still showing 1
  // it would open the delete question.
  ASSERT_TRUE(t.settleUntil([&] { return page->cartLines()[0].toMap().value("quantity").toLongLong() == 2; }));
  page->onReduce(0);
  ASSERT_TRUE(t.settleUntil([&] { return quantities().size() == 3; }));
  EXPECT_EQ(quantities().back(), "1");
  ASSERT_TRUE(t.settleUntil([&] { return page->cartLines()[0].toMap().value("quantity").toLongLong() == 1; }));
  // Minus at 1 asks first; cancel sends nothing, delete the default reason.
  page->onReduce(0);
  t.settle();
  ASSERT_EQ(t.topDialog(), kDelete);
  answerTop(false);
  // Still the three requests from before: neither the question nor its cancel sends a quantity.
  EXPECT_EQ(quantities().size(), 3u);
  EXPECT_TRUE(t.bed.server.requestsTo("DELETE", "/api/details").empty());
  page->onReduce(0);
  t.settle();
  answerTop(true);
  ASSERT_TRUE(t.settleUntil([&] { return t.bed.server.requestsTo("DELETE", "/api/details").size() == 1; }));
  EXPECT_EQ(t.bed.server.requestsTo("DELETE", "/api/details")[0].json()["deleteReason"], "Not a right one");
  ASSERT_TRUE(t.settleUntil([&] { return page->cartLines().isEmpty(); }));
}

TEST_F(TabletCartTest, AnEmptyCommentClearsTheNoteAndTheCloseSavesNothing) {
  setMode("useTableSide");
  orderWith(1);
  const std::string id = firstLineId();
  testing::runTask(t.orders().setNote(id, "No onions", 0));
  auto* page = open();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->cartLines()[0].toMap().value("note"), "No onions");
  const auto notes = [&] { return t.bed.server.requestsTo("PATCH", "/v2/order/update/notes"); };
  // The note set above has already made a request, so the checks count from here.
  const std::size_t before = notes().size();
  page->commentClick(0);
  t.settle();
  ASSERT_EQ(t.topDialog(), kComment);
  EXPECT_EQ(t.dialogs().dialogs().back().toMap().value("properties").toMap().value("note"), "No onions");
  // An empty QVariant means closed without an answer and sends nothing. The empty QString further
  // down is an answer, and it clears the note.
  answerTop(QVariant());
  EXPECT_EQ(notes().size(), before);
  page->commentClick(0);
  t.settle();
  answerTop(QString());
  ASSERT_TRUE(t.settleUntil([&] { return notes().size() == before + 1; }));
  const Json body = notes().back().json();
  // The request body is a list, with the one changed line as its first entry.
  EXPECT_EQ(body[0]["note"], "");
  EXPECT_EQ(body[0].value("itemID", ""), id);
  ASSERT_TRUE(t.settleUntil([&] { return page->cartLines()[0].toMap().value("note").toString().isEmpty(); }));
}

TEST_F(TabletCartTest, TheEditWaitsForTheLastTapAndOpensTheOptionsPageInEditMode) {
  setMode("useTableSide");
  orderWith(2);
  auto* page = open();
  ASSERT_TRUE(page);
  // The sample's first item has options; the second has none.
  ASSERT_TRUE(page->cartLines()[0].toMap().value("editable").toBool());
  ASSERT_FALSE(page->cartLines()[1].toMap().value("editable").toBool());
  const auto lineAt = [&](int row) { return firstSeatLineAt(row); };
  // Depth tells whether an edit opened a page, whatever page that is.
  const int depth = t.nav().depth();

  // A line without options: it becomes the selected item, and that is all.
  page->onEdit(1);
  // Waits out the full 300 ms delay, so the unchanged depth means that no page opens, not that it
  // is still to come.
  t.settle(300ms);
  EXPECT_EQ(t.nav().depth(), depth);
  ASSERT_TRUE(t.holders().selectedMenuItem.value());
  EXPECT_EQ(t.holders().selectedMenuItem.value()->menuItemId, lineAt(1)->menuItemID);

  // Of two taps 200 ms apart only the second edits, 300 ms after it.
  page->onEdit(0);
  t.settle(200ms);
  page->onEdit(0);
  // The taps are at 0 and 200 ms, and the clock now stands at 499. The first tap's own time, 300,
  // has passed without a page, so the second tap restarted the wait; the edit comes at 500.
  t.settle(299ms);
  EXPECT_EQ(t.nav().depth(), depth);
  t.settle(1ms);
  ASSERT_EQ(t.nav().depth(), depth + 1);
  auto* holder = t.nav().top<tablet::TabletPageHolder>();
  ASSERT_TRUE(holder);
  auto* options = qobject_cast<tablet::OptionsPageController*>(holder->pageController());
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->editMode());
  ASSERT_EQ(t.holders().selectedOrderDetails.value().size(), 1u);
  // The edit has to carry the tapped row and not the line without options that was selected before
  // it.
  EXPECT_EQ(t.holders().selectedOrderDetails.value()[0]->id, lineAt(0)->id);
  EXPECT_EQ(t.holders().selectedMenuItem.value()->menuItemId, lineAt(0)->menuItemID);
}

TEST_F(TabletCartTest, SentRowsShowPlainMoneyAndTheCartGroupedMoney) {
  setMode("staffOrder");
  orderWith(2);
  // Order, seat and lines are copied one level after the other, since a copied order still shares
  // its seats and a copied seat its lines. The current order is changed by the set at the end and
  // not before.
  auto order = std::make_shared<Order>(*t.context->currentOrder()->value());
  auto seat = std::make_shared<OrderSeat>(*order->seatList.front());
  for (auto& line : seat->detailsList) {
    line = std::make_shared<OrderDetail>(*line);
    line->subtotalAmount = 1234.5;
  }
  // One line on hold, so that each of the two lists has exactly one row with the same amount to
  // compare.
  seat->detailsList[1]->sendStatus = "hold";
  order->seatList.front() = seat;
  t.context->currentOrder()->set(order);
  auto* page = open("order");
  ASSERT_TRUE(page);
  ASSERT_EQ(page->cartLines().size(), 1);
  ASSERT_EQ(page->sentLines().size(), 1);
  EXPECT_EQ(page->cartLines()[0].toMap().value("price"), "$1,234.50");
  EXPECT_EQ(page->sentLines()[0].toMap().value("price"), "$1234.50");
  // The count adds the quantities of the sent lines and not the rows.
  EXPECT_EQ(page->orderCount(), int(seat->detailsList[1]->quantity));
  EXPECT_EQ(page->segment(), "order");
  page->setSegment("cart");
  EXPECT_EQ(page->segment(), "cart");
}

TEST_F(TabletCartTest, ThePromotionCodeAvailabilityAnswers) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    bool available;
  };
  const std::vector<Case> cases = {
      {"true", [] {}, true},
      {"false", [&] { cloud.setPromoCodeAvailable("c-1001", "b-2001", false); }, false},
      {"an object", [&] { cloud.failWith(200, R"({"available":true})"); }, false},
  };
  orderWith(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.answer();
    // Taken before each opening, because every new cart asks once and the requests of the earlier
    // cases stay in the list.
    const std::size_t asked = cloud.requests().size();
    auto* page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(t.settleUntil([&] { return cloud.requests().size() == asked + 1; }));
    if (c.available) ASSERT_TRUE(t.settleUntil([&] { return page->promoAvailable(); }));
    // A false answer changes nothing that could be waited for, so the page gets a little time in
    // which it could wrongly turn to available.
    t.settle(50ms);
    EXPECT_EQ(page->promoAvailable(), c.available);
    // The question runs in the background, so an answer the page cannot use must not disturb the
    // guest with an alert.
    EXPECT_EQ(t.dialogs().alertCount(), 0);
    t.nav().pop();
    cloud.clearFault();
  }
  // The path names the company and then the branch.
  EXPECT_EQ(cloud.requests().back().path, "/online-order/promotion/codeAvailable/c-1001/b-2001");
}

TEST_F(TabletCartTest, ThePromotionCodeAppliesAndRemovesAndARefusalKeepsTheDialog) {
  orderWith(1);
  auto* page = open();
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->promoApplied());
  page->promoCodeClick();
  t.settle();
  ASSERT_EQ(t.topDialog(), kPromo);
  // A refused code: the client's alert, the dialog and the code stay.
  page->setPromoCode("WRONG");
  // One action serves both ways: it applies the code while none is applied and removes it once one
  // is.
  ASSERT_TRUE(page->promoAction());
  ASSERT_TRUE(t.settleUntil([&] { return !page->promoGuard()->busy(); }));
  // The alert may lie on top of the dialog, so it is enough that the dialog is among the open
  // ones.
  EXPECT_EQ(t.topDialog() == kPromo || t.openDialogs().contains(kPromo), true);
  EXPECT_EQ(page->promoCode(), "WRONG");
  EXPECT_FALSE(page->promoApplied());
  // The alert and toast of the refusal are cleared, so that the next code is tried from the dialog
  // alone.
  if (t.dialogs().alertVisible()) t.dialogs().acceptAlert();
  t.dialogs().dismiss();
  page->setPromoCode("SAVE5");
  ASSERT_TRUE(page->promoAction());
  ASSERT_TRUE(t.settleUntil([&] { return !t.openDialogs().contains(kPromo); }));
  EXPECT_TRUE(page->promoApplied());
  EXPECT_EQ(t.context->currentOrder()->value()->promotionCode, "SAVE5");
  // The order's promotion shows among the totals.
  bool shown = false;
  // Looks through the totals for the label of the promotion, which is "Save 5" and not the code
  // typed in.
  for (const QVariant& r : page->totals()) shown = shown || r.toMap().value("label") == "Save 5";
  EXPECT_TRUE(shown);
  // Reopened: the code kept; remove clears it.
  page->promoCodeClick();
  t.settle();
  ASSERT_EQ(t.topDialog(), kPromo);
  EXPECT_EQ(page->promoCode(), "SAVE5");
  // The code is applied at this point, so the same action now removes it. The dialog closes, the
  // field is emptied and the server gets one delete.
  ASSERT_TRUE(page->promoAction());
  ASSERT_TRUE(t.settleUntil([&] { return !t.openDialogs().contains(kPromo); }));
  EXPECT_FALSE(page->promoApplied());
  EXPECT_TRUE(page->promoCode().isEmpty());
  EXPECT_EQ(t.bed.server.requestsTo("DELETE", "/v2/promotion").size(), 1u);
  // A cart opened on an order with a code starts from it.
  page->setPromoCode("SAVE5");
  ASSERT_TRUE(page->promoAction());
  ASSERT_TRUE(t.settleUntil([&] { return page->promoApplied(); }));
  t.nav().pop();
  // A new controller that has not been given a code, so what it shows comes from the order and not
  // from the page closed before.
  auto* again = open();
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->promoApplied());
  EXPECT_EQ(again->promoCode(), "SAVE5");
}

}  // namespace
}  // namespace kelth::tablet_cart_tests
