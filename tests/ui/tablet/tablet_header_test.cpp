// The tablet's header bars against the stand-in: the home road by working
// mode with its requests in order, the language toggle, the cart badge, the
// button widths and sets, the order-page logo, the call for service and the
// stay-or-to-go page.

#include <gtest/gtest.h>

#include "core/detached_task.h"
#include "records/order/order.h"
#include "records/order/order_detail.h"
#include "records/order/order_seat.h"
#include "ui/tablet/tablet_header.h"
#include "ui/tablet/tablet_routes.h"
#include "tests/ui/tablet/tablet_test_support.h"

namespace kelth::tablet_header_tests {
namespace {

using testing::TabletBed;
using tablet::CallServiceController;
using tablet::StayTogoPageController;
using tablet::TabletHeaderController;
using tablet::TabletPageHolder;

// opened() compares these addresses with the top dialog, so they must match character for
// character. choose(2) leaves the first dialog and opens the second, which takes the free text.
const QString kCall = "qrc:/Kelth/Tablet/CallServiceDialog.qml";
const QString kOther = "qrc:/Kelth/Tablet/CallServiceOtherDialog.qml";

// Wraps one request line in a list so it can be compared with asked(). Equality then checks the
// request and also that no second one was sent.
std::vector<std::string> onlyRequest(const char* name) { return {name}; }

// Holds one bed and one header block, and onMenu() must run before anything uses `header`. The
// block is opened by hand on the shell, so a test can press its buttons without going through the
// page's own controller.
struct TabletHeader : ::testing::Test {
  // The tablet on "/menu" in `mode` with a header block opened there.
  TabletHeaderController& onMenu(const char* mode) {
    // The mode is set before the start, so the start page and everything after it are built in
    // that mode.
    t.setMode(mode);
    // The start follows the storage's local server switch: a test that turns it off before
    // onMenu() gets the plain start, the others wait for the loaded store.
    if (t.bed.storage->enableLocalServer()) {
      t.startLoaded();
    } else {
      t.start();
    }
    t.nav().push("/menu");
    t.settle();
    header = std::make_unique<TabletHeaderController>();
    header->open(*t.shell);
    t.settle();
    return *header;
  }
  // The order requests since the last clear, in order (the start page's own
  // load after the road is not one of them).
  std::vector<std::string> asked() {
    // rfind with position 0 is a prefix test, so "/api/order/void" and "/api/order/unlock" are
    // kept as well as "/api/order/<id>". Other traffic is dropped, which lets the tests compare
    // whole lists.
    std::vector<std::string> out;
    for (const auto& r : t.bed.server.drivenRequests())
      if (r.path.rfind("/api/order", 0) == 0) out.push_back(r.method + " " + r.path);
    return out;
  }
  // The wait is an ASSERT, which is possible because the helper returns void. On failure it leaves
  // only this helper, and the calling test goes on to its own checks.
  void home(bool plain = false) {
    header->homeClick(plain);
    ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/start-order"; }));
    t.settle();
  }
  // Creating the order is itself an order request, so the record is cleared afterwards and asked()
  // starts with what the home button sends.
  std::string guestOrder() {
    const std::string id = t.createOrder();
    t.bed.server.clearRequests();
    return id;
  }

  // Declared before the header, so it is destroyed after it: members go in reverse order, and the
  // header was opened on this bed's shell.
  TabletBed t;
  std::unique_ptr<TabletHeaderController> header;
};

// The list is compared whole, so the order counts: fetch the order, void it, unlock it by id, then
// unlock the terminal. An extra or a swapped request fails the test just as a lost one does.
TEST_F(TabletHeader, HomeInSelfOrderVoidsAnOpenOrderThenGoesHomeThenUnlocks) {
  TabletHeaderController& h = onMenu("selfOrder");
  (void)h;
  const std::string id = guestOrder();
  // A selection of one detail is put in first. Without it the later check for an empty selection
  // would pass even if the home road never cleared anything.
  t.holders().selectedOrderDetails.set({std::make_shared<OrderDetail>()});
  home();
  // The void unlocks the order by its id too; the terminal's unlock comes after the way home,
  // so it may still be on its way when the start page shows.
  t.settleUntil([&] { return asked().size() >= 4; });
  EXPECT_EQ(asked(), (std::vector<std::string>{"GET /api/order/" + id, "POST /api/order/void",
                                               "GET /api/order/unlock/" + id, "GET /api/order/unlock"}));
  // Log lines are posted without waiting.
  EXPECT_TRUE(t.settleUntil([&] { return t.logged(TabletHeaderController::kHomeLog); }));
  EXPECT_TRUE(t.holders().selectedOrderDetails.value().empty());
  EXPECT_EQ(t.storedOrder(id)->value("orderStatus", ""), "void");
}

// The fetch is still made, because the status is known only from its reply. A "paid" order then
// gets no void and no unlock by id, which leaves two requests instead of four.
TEST_F(TabletHeader, HomeInSelfOrderLeavesANotOpenOrderAndLogsIt) {
  onMenu("selfOrder");
  const std::string id = guestOrder();
  (*t.storedOrder(id))["orderStatus"] = "paid";
  home();
  // The terminal's unlock follows the way home; it may still be on its way.
  t.settleUntil([&] { return asked().size() >= 2; });
  EXPECT_EQ(asked(), (std::vector<std::string>{"GET /api/order/" + id, "GET /api/order/unlock"}));
  EXPECT_TRUE(t.settleUntil([&] { return t.logged(std::string(TabletHeaderController::kNotVoided) + id); }));
  EXPECT_EQ(t.storedOrder(id)->value("orderStatus", ""), "paid");
}

// With the fetch answered by a 500 the order's status is unknown, so the guest stays on "/menu"
// and no void is sent.
TEST_F(TabletHeader, AFailedFetchKeepsTheGuestOnThePage) {
  onMenu("selfOrder");
  const std::string id = guestOrder();
  t.bed.server.replyWith("GET", "/api/order/" + id, standin::StandinReply::empty(500));
  header->homeClick(false);
  t.settle();
  // Something that must not happen gives no condition to wait for. The extra 100 ms lets a late
  // page change or void show up before the checks.
  t.settle(std::chrono::milliseconds(100));
  EXPECT_EQ(t.nav().currentRoute(), "/menu");
  EXPECT_TRUE(t.bed.server.requestsTo("POST", "/api/order/void").empty());
}

// Unlike self ordering, these modes neither fetch nor void the order: it is still "open" at the
// end. They differ only in the terminal's unlock, sent once in the two table modes and not at all
// by the digital menu.
TEST_F(TabletHeader, HomeAtATableOnlyUnlocksAndTheDigitalMenuAsksNothing) {
  for (const auto& [mode, unlocks] : std::vector<std::pair<const char*, std::size_t>>{
           {"staffOrder", 1}, {"useTableSide", 1}, {"digitalMenu", 0}}) {
    SCOPED_TRACE(mode);
    // Each mode gets a bed of its own, so the requests, orders and pages of one round cannot count
    // in the next.
    TabletBed bed;
    bed.setMode(mode);
    bed.startLoaded();
    const std::string id = bed.createOrder("stay");
    bed.nav().push("/menu");
    bed.settle();
    TabletHeaderController h;
    h.open(*bed.shell);
    bed.settle();
    bed.bed.server.clearRequests();
    h.homeClick(false);
    ASSERT_TRUE(bed.settleUntil([&] { return bed.nav().currentRoute() == "/start-order"; }));
    // The unlock may still be on its way once the page has moved.
    const std::size_t expected = unlocks;
    // With an expected count of 0 this wait is true at once. The settle and the exact comparison
    // after it are what catch an unlock the digital menu should not send, or a second one in the
    // other modes.
    EXPECT_TRUE(bed.settleUntil([&] { return bed.requestCount("GET", "/api/order/unlock") >= expected; }));
    bed.settle();
    EXPECT_EQ(bed.requestCount("GET", "/api/order/unlock"), unlocks);
    EXPECT_EQ(bed.requestCount("GET", "/api/order/" + id), 0u);
    EXPECT_TRUE(bed.bed.server.requestsTo("POST", "/api/order/void").empty());
    EXPECT_EQ(bed.storedOrder(id)->value("orderStatus", ""), "open");
  }
}

// Same mode and same open order as the voiding test, but homeClick gets true. That flag alone
// leaves out the fetch, the void and the clearing of the selection, so the one selected detail is
// still there.
TEST_F(TabletHeader, HomeOnTheStayOrToGoPageOnlyUnlocksAndKeepsTheSelection) {
  onMenu("selfOrder");
  guestOrder();
  t.holders().selectedOrderDetails.set({std::make_shared<OrderDetail>()});
  home(true);
  // The unlock may still be on its way once the page has moved.
  EXPECT_TRUE(t.settleUntil([&] { return !asked().empty(); }));
  t.settle();
  EXPECT_EQ(asked(), onlyRequest("GET /api/order/unlock"));
  EXPECT_EQ(t.holders().selectedOrderDetails.value().size(), 1u);
}

// Only lines with status "new" on the first seat count, and by quantity, not by line: 2 + 3 = 5.
// The 4 already sent and the second seat's 7 are left out. A null order and an order without seats
// both give 0.
TEST(TabletHeaderParts, TheCartBadgeCountsTheFirstSeatsNewQuantities) {
  auto line = [](const char* status, std::int64_t quantity) {
    auto d = std::make_shared<OrderDetail>();
    d->sendStatus = status;
    d->quantity = quantity;
    return d;
  };
  Order order;
  EXPECT_EQ(TabletHeaderController::badgeOf(&order), 0);
  auto seat = std::make_shared<OrderSeat>();
  seat->detailsList = {line("new", 2), line("new", 3), line("sent", 4)};
  auto second = std::make_shared<OrderSeat>();
  second->detailsList = {line("new", 7)};
  order.seatList = {seat, second};
  EXPECT_EQ(TabletHeaderController::badgeOf(&order), 5);
  // The order holds the same shared seat, so changing the list here changes what badgeOf sees.
  // With only a sent line left the badge falls back to 0.
  seat->detailsList = {line("sent", 4)};
  EXPECT_EQ(TabletHeaderController::badgeOf(&order), 0);
  EXPECT_EQ(TabletHeaderController::badgeOf(nullptr), 0);
}

// The lists are compared in order, so this also fixes the place of each button on the bar, for
// example callService between language and cart.
TEST(TabletHeaderParts, TheMenuBarsButtonsByMode) {
  const std::vector<std::pair<const char*, QStringList>> cases = {
      {"selfOrder", {"home", "language", "cart"}},
      {"staffOrder", {"home", "language", "cart", "order"}},
      {"useTableSide", {"home", "language", "callService", "cart", "order"}},
      {"digitalMenu", {"home", "language"}},
  };
  for (const auto& [mode, buttons] : cases) EXPECT_EQ(TabletHeaderController::buttonsFor(mode), buttons) << mode;
}

// The first bar was opened in digitalMenu and keeps its two buttons after the mode changes. The
// one opened afterwards has the five of useTableSide: home, language, callService, cart and order.
TEST_F(TabletHeader, TheBarKeepsTheModeItWasBuiltInAndAPageOpenedLaterShowsTheNew) {
  TabletHeaderController& h = onMenu("digitalMenu");
  t.setMode("useTableSide");
  EXPECT_EQ(h.buttons(), (QStringList{"home", "language"}));
  TabletHeaderController later;
  later.open(*t.shell);
  EXPECT_EQ(later.buttons().size(), 5);
}

// Texts and widths are read from the same open header after each change, so they have to follow
// the holders and the language live, unlike the button set.
TEST_F(TabletHeader, TheTableTextGuestsAndWidths) {
  TabletHeaderController& h = onMenu("useTableSide");
  EXPECT_EQ(h.tableText(), "Table #: ");
  auto table = std::make_shared<FloorSectionTable>();
  table->name = "12";
  TabletOrderSetting s = t.holders().tabletOrderMode.value();
  // A copy of the settings: changes to it reach the header only when it is set back into the
  // holder. It is reused below, so earlier fields stay filled in.
  s.userLockedTableSection = table;
  t.holders().tabletOrderMode.set(s);
  EXPECT_EQ(h.tableText(), "Table #: 12");
  EXPECT_TRUE(h.showGuests());
  // The locked table "12" is still in the settings. With staffOrder and lockTable off the chosen
  // table "T4" must win over it.
  s.mode = "staffOrder";
  s.lockTable = false;
  auto chosen = std::make_shared<FloorSectionTable>();
  chosen->name = "T4";
  s.selectedTableSection = chosen;
  t.holders().tabletOrderMode.set(s);
  EXPECT_EQ(h.tableText(), "Table #: T4");
  // Both tables are still set here, so the empty text comes from the mode and not from a lack of
  // tables.
  s.mode = "selfOrder";
  t.holders().tabletOrderMode.set(s);
  EXPECT_EQ(h.tableText(), "");
  EXPECT_FALSE(h.showGuests());
  EXPECT_DOUBLE_EQ(h.buttonWidth(), 300);
  // Loading the language is enough to change the width from 300 to 460; the header is not opened
  // again.
  t.context->i18n().load("es-MX");
  EXPECT_DOUBLE_EQ(h.buttonWidth(), 460);
}

TEST_F(TabletHeader, TheLanguageToggleWithoutStoreDataAndBack) {
  // Must come before onMenu(), which reads this switch to pick the start that loads no store.
  t.bed.storage->setEnableLocalServer(false);
  TabletHeaderController& h = onMenu("selfOrder");
  // The toggle is meant to be tried without store data, so the test stops here if some was cached.
  // From there it goes from code 1 to 2 and back, and the text language and the holder's code must
  // move together.
  ASSERT_FALSE(t.context->storeData()->cachedData());
  h.languageClick();
  EXPECT_EQ(t.context->i18n().language(), "zh-Hant");
  EXPECT_EQ(t.holders().languageCode.value(), 2);
  h.languageClick();
  EXPECT_EQ(t.context->i18n().language(), "en_US");
  EXPECT_EQ(t.holders().languageCode.value(), 1);
}

// The good reply comes first and proves that the probe asks for the company's and branch's own
// path. Both refusals then leave the logo empty and show the guest no toast.
TEST_F(TabletHeader, TheOrderPageLogoShowsOnlyWhenItsProbeSucceeded) {
  TabletHeaderController& h = onMenu("selfOrder");
  ASSERT_TRUE(t.settleUntil([&] { return h.logoAvailable(); }));
  EXPECT_TRUE(t.images.logoPaths.contains("/c-1001/b-2001/order-page-logo.png"));
  for (const int status : {403, 404}) {
    // Set before the new controller opens, so that its own probe meets this status. The earlier
    // header already has its answer and plays no part.
    t.images.logoStatus = status;
    TabletHeaderController refused;
    refused.open(*t.shell);
    t.settle(std::chrono::milliseconds(50));
    t.settle();
    EXPECT_FALSE(refused.logoAvailable()) << status;
    EXPECT_TRUE(refused.logo().isEmpty());
    EXPECT_FALSE(t.dialogs().toastVisible());
  }
}

// Puts the header in useTableSide, the mode whose bar has the call button, and locks table "12",
// which the notification's title is built from.
struct TabletCallService : TabletHeader {
  void SetUp() override {
    onMenu("useTableSide");
    auto table = std::make_shared<FloorSectionTable>();
    table->name = "12";
    TabletOrderSetting s = t.holders().tabletOrderMode.value();
    s.userLockedTableSection = table;
    t.holders().tabletOrderMode.set(s);
  }
  // Returns null when another dialog is on top or its controller has another type, so callers
  // assert on the result before using it. The controller is taken from the properties the dialog
  // was opened with.
  CallServiceController* opened(const QString& url) {
    if (t.topDialog() != url) return nullptr;
    return qobject_cast<CallServiceController*>(
        t.dialogs().dialogs().back().toMap().value("properties").toMap().value("controller").value<QObject*>());
  }
  std::vector<standin::RecordedRequest> sent() { return t.bed.server.requestsTo("POST", "/v2/Notification"); }
};

TEST_F(TabletCallService, CheckOutAndWaterAreSentAndToastedAtOnce) {
  struct Case {
    int choice;
    std::vector<std::string> terminals;
    const char* description;
  };
  // The two cases also differ in their terminals: two for the water, none for the check-out. The
  // request must go out even when no terminal is set.
  for (const Case& c : std::vector<Case>{{1, {"till-1", "till-2"}, CallServiceController::kMoreWater},
                                         {0, {}, CallServiceController::kCheckOut}}) {
    SCOPED_TRACE(c.choice);
    t.bed.storage->setNotifierPOSs(c.terminals);
    // Cleared in each round, so that sent() can be expected to hold exactly one request.
    t.bed.server.clearRequests();
    header->callServiceClick();
    t.settle();
    CallServiceController* call = opened(kCall);
    ASSERT_TRUE(call);
    call->choose(c.choice);
    t.settle();
    // The toast and the closed dialog are checked before the request is waited for: the guest is
    // told at once and not when the reply arrives.
    EXPECT_EQ(t.dialogs().toastText(), t.context->i18n().text(CallServiceController::kCalled));
    EXPECT_EQ(t.dialogs().toastPosition(), DialogService::Position::Center);
    EXPECT_TRUE(t.openDialogs().isEmpty());
    ASSERT_TRUE(t.settleUntil([&] { return sent().size() == 1; }));
    // Made an array explicitly. A default Json is null, so with no terminals the loop would leave
    // null where the request carries an empty list.
    Json terminals = Json::array();
    for (const auto& id : c.terminals) terminals.push_back(id);
    EXPECT_EQ(sent().front().json(), (Json{{"title", "Table 12"},
                                           {"description", c.description},
                                           {"orderID", nullptr},
                                           {"playSound", true},
                                           {"posIDs", terminals}}));
  }
  // The loop compares the request with this same constant, so it would not notice a changed text.
  // Spelling it out once fixes the wording and the line break between the two languages.
  EXPECT_EQ(std::string(CallServiceController::kMoreWater), "Asked for more water\n請求加水");
}

TEST_F(TabletCallService, TheFreeTextIsSentAsTypedThenClosedAndToasted) {
  header->callServiceClick();
  t.settle();
  ASSERT_TRUE(opened(kCall));
  // Choosing the free text only changes the dialog. Nothing is sent and no toast shows until a
  // text is submitted.
  opened(kCall)->choose(2);
  t.settle();
  CallServiceController* other = opened(kOther);
  ASSERT_TRUE(other);
  EXPECT_FALSE(t.dialogs().toastVisible());
  EXPECT_TRUE(sent().empty());
  // An empty text is not sent, and the dialog stays open so the guest can still type.
  other->submit("");
  t.settle();
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(t.topDialog(), kOther);
  other->submit("Ice please");
  other->submit("Ice please");  // a second submit while the first is sent does nothing
  ASSERT_TRUE(t.settleUntil([&] { return t.openDialogs().isEmpty(); }));
  ASSERT_EQ(sent().size(), 1u);
  // The typed text goes in twice, once after each language's label, with a line break between
  // them.
  EXPECT_EQ(sent().front().json()["description"], "Other: Ice please\n其它: Ice please");
  EXPECT_EQ(t.dialogs().toastText(), t.context->i18n().text(CallServiceController::kCalled));
}

TEST_F(TabletCallService, CancelAndTheCloseGlyphSendNothing) {
  header->callServiceClick();
  t.settle();
  ASSERT_TRUE(opened(kCall));
  // A tap beside the dialog must not close it; the same dialog has to be on top afterwards. Only
  // its own buttons end the call.
  t.dialogs().barrierTapped(t.dialogs().topId());
  t.settle();
  ASSERT_TRUE(opened(kCall));
  opened(kCall)->cancel();
  t.settle();
  EXPECT_TRUE(t.openDialogs().isEmpty());
  header->callServiceClick();
  t.settle();
  opened(kCall)->choose(2);
  t.settle();
  ASSERT_TRUE(opened(kOther));
  opened(kOther)->closeOther();
  t.settle();
  EXPECT_TRUE(t.openDialogs().isEmpty());
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(t.dialogs().toastVisible());
}

// With rewards on, the tap opens the member page and hands it the order type, and no order is made
// yet. With rewards off, the order is created straight away for one guest and the menu follows.
TEST_F(TabletHeader, StayOrToGoCreatesTheOrderOrHandsTheTypeToTheMemberJoin) {
  for (const bool rewards : {true, false}) {
    SCOPED_TRACE(rewards);
    TabletBed bed;
    bed.bed.server.store().table("data")["selfOrderSetting"]["enableRewards"] = rewards;
    bed.setMode("selfOrder");
    bed.startLoaded();
    bed.nav().push("/stay-togo");
    bed.settle();
    auto* page = qobject_cast<StayTogoPageController*>(bed.nav().topController());
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->back());
    page->orderTypeTap(rewards ? "stay" : "to go");
    // Three pages are the start page, "/stay-togo" and the one the tap adds. The posts are read
    // right after this, so the order must have been sent before the menu shows.
    ASSERT_TRUE(bed.settleUntil([&] { return bed.nav().names().size() == 3; }));
    const auto posts = bed.bed.server.requestsTo("POST", "/api/order");
    if (rewards) {
      auto* holder = qobject_cast<TabletPageHolder*>(bed.nav().topController());
      ASSERT_TRUE(holder);
      EXPECT_EQ(holder->name(), "MemberJoinCreate");
      EXPECT_EQ(holder->properties().value("orderType").toString(), "stay");
      EXPECT_TRUE(posts.empty());
    } else {
      EXPECT_EQ(bed.nav().names().back(), "/menu");
      ASSERT_EQ(posts.size(), 1u);
      EXPECT_EQ(posts.front().queryValue("order_type").value_or(""), "to go");
      EXPECT_EQ(posts.front().queryValue("guests").value_or(""), "1");
    }
  }
}

}  // namespace
}  // namespace kelth::tablet_header_tests
