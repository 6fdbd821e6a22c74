// The handheld's table map and its shared-table sheet against the stand-in
// with the sample floor plan: the drawing (factor, colours, pictures), the
// loads, the tap road to the preview, the guest count or the sheet, and the
// sheet's answers and party actions with their rights.

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "core/date_time.h"
#include "records/order/party.h"
#include "standin/sample_order_lists.h"
#include "standin/standin_reply.h"
#include "support/scoped_zone.h"
#include "ui/controls/future_action.h"
#include "ui/controls/tables/table_dialogs.h"
#include "ui/handheld/dine_in_page.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/order_preview_controller.h"
#include "ui/handheld/show_share_table.h"
#include "ui/handheld/taking_order_page.h"
#include "tests/ui/handheld/handheld_test_support.h"

namespace kelth::handheld_dine_in_tests {
namespace {

using testing::HandheldBed;
using namespace kelth::handheld;

Json party(const char* id, const char* table, Json orders, const char* seat = "2026-12-15T18:00:00.000Z") {
  return {{"id", id},        {"name", table},    {"seatTime", seat},
          {"partySize", 2},  {"amountDue", 10.0}, {"tables", Json::array({table})},
          {"tableType", "dinein"}, {"createdBy", "Mia"}, {"orders", std::move(orders)}};
}
// The number is passed as Json so that a test can hand in null for an order without one. The
// status decides the tile's colour and whether the party counts as paid.
Json order(const char* id, const char* status, Json number = "A1 Dine In") {
  return {{"seatTime", "2026-12-15T18:05:00.000Z"},
          {"orderNum", std::move(number)},
          {"staffName", "Mia"},
          {"partySize", 2},
          {"amountDue", 12.5},
          {"orderStatus", status},
          {"orderID", id}};
}

// Each test starts signed in with a passcode that holds the rights needed here, with the first
// section loaded; tests about missing rights sign in again as someone else and reopen the map.
struct DineIn : ::testing::Test {
  void SetUp() override {
    t.start();
    t.onMain("1111");
    // The orders the parties hold, as the server keeps them: the preview opened in the map's place reads its order.
    standin::seedOrderLists(t.bed.server.store(), DateTime::nowLocal());
    parties() = standinParties();
    openMap();
  }
  // A fresh map over the main menu, its first section loaded.
  void openMap() {
    // The stack is set to the main menu with the map on top, whatever was open before, so a page
    // that takes the map's place leaves the main menu beneath it.
    ASSERT_TRUE(t.nav().replaceAll("/main"));
    ASSERT_TRUE(t.nav().push("/dine-in"));
    ASSERT_NE(page(), nullptr);
    // The revision goes up when a loaded section has been applied, so a value above zero means the
    // tiles can be read.
    ASSERT_TRUE(t.settleUntil([&] { return page()->revision() > 0; }));
  }
  // Selects a tab and waits for its load to end.
  void select(int tab) {
    const int before = page()->revision();
    const std::size_t asks = t.requests();
    page()->selectTab(tab);
    // A load ends in one of two ways: the revision goes up, or a request was made and a failure is
    // shown. The second is needed because a refused load leaves the revision as it was, and
    // waiting on that alone would run into the time limit.
    ASSERT_TRUE(t.settleUntil([&] { return page()->revision() > before || (t.requests() > asks && t.failuresShown() > 0); }));
    t.settle();
  }
  // The sample parties, and two more at T6 and a party without orders at T3.
  static Json standinParties() {
    Json all = Json::parse(R"([])");
    all.push_back(party("p-1", "T1", Json::array({order("ol-101", "seated")})));
    all.push_back(party("p-2", "T4", Json::array({order("ol-102", "sent"), order("ol-103", "paid")})));
    // The party seated later, at 19:00, is put before the one seated at 17:00, so that a test can
    // tell the server's order from the order of seating.
    all.push_back(party("p-6a", "T6", Json::array({order("ol-104", "paid")}), "2026-12-15T19:00:00.000Z"));
    // This order has no number, and its status is not paid, unlike that of the other party at the
    // same table.
    all.push_back(party("p-6b", "T6", Json::array({order("ol-105", "seated", Json())}), "2026-12-15T17:00:00.000Z"));
    all.push_back(party("p-3", "T3", Json::array()));
    return all;
  }
  // A reference into the server's own store: setting it changes what the server answers, and
  // reading it shows what a request has changed.
  Json& parties() { return t.bed.server.store().table("parties"); }
  // Null when something other than the map is on top, which the tests also use to see whether the
  // map is still there.
  DineInPage* page() { return t.nav().top<DineInPage>(); }
  std::size_t loads(const char* section) { return t.bed.server.requestsTo("GET", std::string("/api/floor/") + section).size(); }
  // Looks through all sections, not just the selected one, and gives null for an unknown name.
  FloorSectionTablePtr table(const char* name) {
    for (const auto& s : page()->sections())
      for (const auto& tb : s->tableList)
        if (tb && tb->name == name) return tb;
    return nullptr;
  }
  // Runs the tap road of `name` until it ends or waits on a dialog.
  QCoro::Task<> tap(const char* name) {
    auto road = page()->tableOnClicked(table(name));
    // The wait also ends when a dialog is open, since the coroutine can't finish until that is
    // answered. Call this with no dialog open, or it returns before the tap has got anywhere.
    t.settleUntil([&] { return road.isReady() || t.dialogs().alertCount() > 0; });
    // The caller must keep the task while the dialog is open and pass it to finish() after
    // answering.
    return road;
  }
  QObject* topController() {
    const QVariantList all = t.dialogs().dialogs();
    if (all.isEmpty()) return nullptr;
    // The last dialog in the list is the topmost. Callers cast the result to the controller they
    // expect and get null if another dialog is on top.
    return all.back().toMap().value("properties").toMap().value("controller").value<QObject*>();
  }
  void answerTop(const QVariant& value) { t.dialogs().answer(t.dialogs().topId(), value); }
  void finish(QCoro::Task<> road) {
    // The dialog must have been answered or dismissed before this, otherwise the task never
    // becomes ready and the assertion fails.
    ASSERT_TRUE(t.settleUntil([&] { return road.isReady(); }));
    testing::waitFor(std::move(road));
    t.settle();
  }
  HandheldPageHolder* opened() { return t.nav().top<HandheldPageHolder>(); }
  // What the page in the map's place was opened with.
  const OrderPreview* preview() {
    // Null unless the page on top is held by a HandheldPageHolder and its controller is the
    // preview's, so a test can assert which page was opened before it reads the arguments.
    auto* c = opened() ? qobject_cast<OrderPreviewController*>(opened()->pageController()) : nullptr;
    return c ? &c->preview() : nullptr;
  }
  const TakingOrderArgs* newOrder() {
    auto* c = opened() ? qobject_cast<TakingOrderPageController*>(opened()->pageController()) : nullptr;
    return c ? &c->args() : nullptr;
  }

  HandheldBed t;
};

TEST(HandheldDineInDrawing, TheFactorFollowsTheAvailableHeightAndFitsAVeryHighSection) {
  struct Case {
    std::optional<double> height;
    double available;
    double factor;
  };
  // Up to 1000 the expected factor is 2 - height / available: 2 - 400/800 = 1.5 and 2 - 1000/800 =
  // 0.75. At 1600 that would come to 0 and draw nothing, so there the factor is available /
  // height, 800/1600 = 0.5. A missing or zero height gives 1.
  const Case cases[] = {
      {800, 800, 1.0},       // as high as the screen: 1:1
      {400, 800, 1.5},       // half as high: enlarged by half
      {1000, 800, 0.75},     // a quarter higher: a quarter smaller
      {1600, 800, 0.5},      // twice as high: fitted, never at no size
      {3200, 800, 0.25},     // higher still: fitted
      {std::nullopt, 800, 1}, {0, 800, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height.value_or(-1));
    EXPECT_DOUBLE_EQ(dineInFactor(c.height, c.available), c.factor);
  }
}

TEST(HandheldDineInDrawing, AGuestCountOfAtLeastOneOpensAnOrder) {
  EXPECT_EQ(guestCount("3"), 3);
  // Leading zeros are dropped and the rest is read as a decimal number. An empty text, zero
  // however it is written, and letters all give no count, which the tap treats as no order.
  EXPECT_EQ(guestCount("012"), 12);
  for (const char* nothing : {"", "0", "00", "x"}) EXPECT_EQ(guestCount(nothing), std::nullopt) << nothing;
}

TEST_F(DineIn, TheSectionsAreTabsInTheStoredOrderAndTheFirstIsLoadedOnOpening) {
  EXPECT_EQ(page()->tabs(), (QStringList{"Main Hall", "Bar", "Patio"}));
  // Opening loads the first section once and no more.
  EXPECT_EQ(loads("fs-1"), 1u);
  EXPECT_EQ(page()->statusOf(std::string("t-7")), "seated");
  // A tab's tap loads its section; its list is what every tab shows.
  select(2);
  EXPECT_EQ(page()->currentTab(), 2);
  EXPECT_EQ(loads("fs-3"), 1u);
  // The statuses come from the latest load alone. The list of fs-3 has no entry for t-7, so the
  // "seated" from the first section is gone.
  EXPECT_EQ(page()->statusOf(std::string("t-7")), "");
}

TEST_F(DineIn, TilesAreColouredByLiveStatusAndPicturedByObjectType) {
  // Main Hall: 1000 high; drawn at 1000 the figures are the stored ones.
  const QVariantList tables = page()->tables(0, 1000);
  // Looked up by name, so the checks don't depend on the order in which the tiles are listed.
  QVariantMap byName;
  for (const QVariant& v : tables) byName[v.toMap().value("name").toString()] = v;
  const auto tile = [&](const char* n) { return byName.value(n).toMap(); };
  // No live entry and "available": the primary colour ("").
  EXPECT_EQ(tile("T2").value("colour").toString(), "");
  EXPECT_EQ(tile("T12").value("colour").toString(), "");
  EXPECT_EQ(tile("T7").value("colour").toString(), "#ffe600");
  EXPECT_EQ(tile("T8").value("colour").toString(), "#56d02b");
  EXPECT_TRUE(tile("T12").value("picture").toString().endsWith("assets/floorPlan/empty.png"));
  EXPECT_TRUE(tile("T11").value("picture").toString().endsWith("assets/floorPlan/door3.png"));
  EXPECT_EQ(tile("T1").value("x").toDouble(), 100);
  EXPECT_EQ(tile("T1").value("width").toDouble(), 120);
  // Half as high as the space: one and a half times.
  const QVariantMap big = page()->tables(0, 2000).front().toMap();
  EXPECT_EQ(big.value("x").toDouble(), 150);
  EXPECT_EQ(big.value("width").toDouble(), 180);
  EXPECT_EQ(page()->planWidth(0, 2000), 2400);

  const QVariantList decorations = page()->decorations(0, 1000);
  ASSERT_EQ(decorations.size(), 11);
  // Decoration 12 is a plain rectangle in its own colour; 10 is a picture.
  const QVariantMap wall = decorations[1].toMap();
  // A decoration has either a picture or a fill colour here, and the one it does not use is an
  // empty string.
  EXPECT_EQ(wall.value("picture").toString(), "");
  EXPECT_EQ(wall.value("fill").toString(), "#8b5a2b");
  const QVariantMap door = decorations[0].toMap();
  EXPECT_TRUE(door.value("picture").toString().endsWith("door1.png"));
  EXPECT_EQ(door.value("fill").toString(), "");
}

TEST_F(DineIn, ARecordWithoutGeometryOrAStatusWithoutColourNeverFailsThePage) {
  FloorSectionTable noPlace;
  noPlace.name = "T99";
  noPlace.width = 100;
  // Without a position and a height there is nothing to draw, so the tile is left out instead of
  // being placed at a default.
  EXPECT_EQ(page()->buildTable(noPlace, "", 1), std::nullopt);
  FloorSectionTable placed = noPlace;
  // Zero is a real position: a table in the top left corner is drawn, unlike one whose position is
  // missing.
  placed.x = 0;
  placed.y = 0;
  placed.height = 100;
  const std::optional<QVariantMap> odd = page()->buildTable(placed, "no such status", 1);
  ASSERT_TRUE(odd);
  // An unknown status falls back to the empty string, the same value that stands for the primary
  // colour.
  EXPECT_EQ(odd->value("colour").toString(), "");
  FloorSectionDecoration d;
  d.x = 1;
  EXPECT_EQ(page()->buildDecoration(d, 1), std::nullopt);
}

TEST_F(DineIn, ARefusedLoadKeepsTheTilesAndIsShownOnce) {
  const std::string before = page()->statusOf(std::string("t-7"));
  const int revision = page()->revision();
  t.bed.server.replyWith("GET", "/api/floor/fs-3", standin::StandinReply::text("busy", 500));
  // The section is asked for by its tab, and the wait is for the failure message, because the
  // revision must not move here.
  page()->selectTab(2);
  ASSERT_TRUE(t.settleUntil([&] { return t.failuresShown() > 0; }));
  t.settle();
  // The old statuses stay in place, so a refused load doesn't blank the map.
  EXPECT_EQ(page()->statusOf(std::string("t-7")), before);
  EXPECT_EQ(page()->revision(), revision);
  EXPECT_EQ(t.failuresShown(), 1);
}

TEST_F(DineIn, OnePartyWithOneOrderReplacesTheMapWithItsPreview) {
  finish(tap("T1"));
  // The preview replaces the map and is not put on top of it: going back from there leads to the
  // main menu.
  EXPECT_EQ(t.nav().names(), (std::vector<std::string>{"/main", "/order-preview"}));
  ASSERT_NE(opened(), nullptr);
  EXPECT_EQ(opened()->name(), "OrderPreview");
  ASSERT_NE(preview(), nullptr);
  EXPECT_EQ(preview()->orderId, "ol-101");
  EXPECT_EQ(preview()->name, "T1");
  ASSERT_TRUE(preview()->party);
  // The preview is given the party along with the order id, so it need not look the party up again
  // to know it.
  EXPECT_EQ(preview()->party->id, "p-1");
}

TEST_F(DineIn, NoPartyOrAPartyWithoutOrdersAsksTheGuestCount) {
  struct Case {
    const char* table;
    std::optional<QVariant> answer;  // none: a tap beside the sheet
    bool opens;
  };
  const std::vector<Case> cases = {
      {"T2", QVariant("0"), false}, {"T2", std::nullopt, false}, {"T3", QVariant(""), false},
      {"T3", QVariant("4"), true},  {"T2", QVariant("2"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + (c.answer ? c.answer->toString().toStdString() : "beside"));
    // After a case that opened an order the map is gone and has to be opened again; after the
    // others it is still on top and is used as it stands.
    if (!page()) openMap();
    const std::size_t partyAsks = t.bed.server.requestsTo("GET", std::string("/v2/party/table/") + c.table).size();
    auto road = tap(c.table);
    // One tap makes one request for the table's party, whichever way it goes on.
    EXPECT_EQ(t.bed.server.requestsTo("GET", std::string("/v2/party/table/") + c.table).size(), partyAsks + 1);
    ASSERT_TRUE(t.topDialog().contains("DineInGuestSheet"));
    if (c.answer) answerTop(*c.answer);
    else t.dialogs().barrierTapped(t.dialogs().topId());
    finish(std::move(road));
    EXPECT_EQ(t.dialogs().alertCount(), 0);
    if (!c.opens) {
      EXPECT_EQ(t.nav().currentRoute(), "/dine-in");
      continue;
    }
    EXPECT_EQ(t.nav().names(), (std::vector<std::string>{"/main", "/takingOrder"}));
    ASSERT_NE(opened(), nullptr);
    EXPECT_EQ(opened()->name(), "TakingOrderPage");
    ASSERT_NE(newOrder(), nullptr);
    EXPECT_EQ(newOrder()->orderType, "stay");
    EXPECT_EQ(newOrder()->tableName, c.table);
    EXPECT_EQ(newOrder()->guestNumber, c.answer->toString().toInt());
    // A null order marks a new one: the page gets the type, the table and the guest count, but
    // nothing to continue from.
    EXPECT_EQ(newOrder()->order, nullptr);
  }
}

TEST_F(DineIn, TwoOrdersOrTwoPartiesOpenTheSheetAndItsAnswersLeadOn) {
  // One party with two orders: a choice opens that order's preview.
  auto road = tap("T4");
  ASSERT_TRUE(t.topDialog().contains("ShowShareTable"));
  auto* sheet = qobject_cast<ShowShareTable*>(topController());
  ASSERT_NE(sheet, nullptr);
  // Party 0 and its order 1, both counted from zero: the second order of p-2, ol-103.
  sheet->chooseOrder(0, 1);
  finish(std::move(road));
  EXPECT_EQ(t.nav().names(), (std::vector<std::string>{"/main", "/order-preview"}));
  ASSERT_NE(preview(), nullptr);
  EXPECT_EQ(preview()->orderId, "ol-103");
  ASSERT_TRUE(preview()->party);
  EXPECT_EQ(preview()->party->id, "p-2");

  // Two parties: "addParty" asks the guest count.
  openMap();
  road = tap("T6");
  ASSERT_TRUE(t.topDialog().contains("ShowShareTable"));
  qobject_cast<ShowShareTable*>(topController())->addParty();
  // The sheet's answer leads to another dialog within the same tap, so that dialog has to be
  // waited for before it can be answered.
  ASSERT_TRUE(t.settleUntil([&] { return t.topDialog().contains("DineInGuestSheet"); }));
  answerTop("5");
  finish(std::move(road));
  EXPECT_EQ(opened()->name(), "TakingOrderPage");
  ASSERT_NE(newOrder(), nullptr);
  EXPECT_EQ(newOrder()->tableName, "T6");
}

TEST_F(DineIn, TheSheetClosedBesideItReloadsTheSelectedSection) {
  // Another section than the first is selected, so the reload can be told apart from one that
  // falls back to fs-1, whose count must stay at 1.
  select(2);
  const std::size_t before = loads("fs-3");
  auto road = tap("T6");
  ASSERT_TRUE(t.topDialog().contains("ShowShareTable"));
  t.dialogs().barrierTapped(t.dialogs().topId());
  finish(std::move(road));
  EXPECT_EQ(t.nav().currentRoute(), "/dine-in");
  ASSERT_TRUE(t.settleUntil([&] { return loads("fs-3") == before + 1; }));
  EXPECT_EQ(loads("fs-1"), 1u);
}

TEST_F(DineIn, WithoutTakeOrderTheTapAsksNothingOfTheServer) {
  t.onMain("3333");
  openMap();
  // The empty answer stands for a passcode prompt that was dismissed.
  t.scripted->passcodes = {std::nullopt};
  const std::size_t asks = t.bed.server.requestsTo("GET", "/v2/party/table/T1").size();
  // The right is asked for before the table's party, so a refusal ends the tap with no request and
  // no dialog left open.
  finish(tap("T1"));
  EXPECT_EQ(t.passcodeAsks(), 1u);
  EXPECT_EQ(t.bed.server.requestsTo("GET", "/v2/party/table/T1").size(), asks);
  EXPECT_EQ(t.nav().currentRoute(), "/dine-in");
  EXPECT_EQ(t.dialogs().alertCount(), 0);
}

TEST_F(DineIn, TheBackArrowLeavesTheMainMenuAlone) {
  page()->back();
  t.settle();
  EXPECT_EQ(t.nav().names(), std::vector<std::string>{"/main"});
}

// ---- the sheet

struct ShareSheet : DineIn {
  // The sheet of `table`, open over the map.
  ShowShareTable* open(const char* table) {
    road = std::make_unique<QCoro::Task<>>(tap(table));
    // Null when the tap led to something other than the sheet, so the caller's assertion fails
    // before the controller is used.
    if (!t.topDialog().contains("ShowShareTable")) return nullptr;
    return qobject_cast<ShowShareTable*>(topController());
  }
  void run(ShowShareTable* sheet, int party, ShowShareTable::ActionButton action) {
    auto a = sheet->runAction(party, action);
    // The sheet itself counts as one open dialog, so more than one means that the action has
    // opened its own and is waiting for an answer.
    t.settleUntil([&] { return a.isReady() || t.dialogs().alertCount() > 1; });
    pending = std::make_unique<QCoro::Task<>>(std::move(a));
  }
  std::size_t clears() { return t.bed.server.requestsTo("POST", "/v2/party/clear").size(); }
  std::unique_ptr<QCoro::Task<>> road, pending;
};

TEST_F(ShareSheet, PartiesAreNumberedInArrivalOrderAndTilesShowTheirFourLines) {
  // The seat time is shown in local time; with the zone fixed at UTC, 18:05Z reads as 6:05 PM on
  // any machine.
  testing::ScopedZone zone("UTC");
  ShowShareTable* sheet = open("T6");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->name(), "T6");
  const QVariantList blocks = sheet->partyBlocks();
  ASSERT_EQ(blocks.size(), 2);
  // The later-seated party came first from the server, and is Party 1.
  EXPECT_EQ(blocks[0].toMap().value("number").toInt(), 1);
  // The numbers follow the order of the server's answer and not the seat times: p-6a was seated at
  // 19:00 and is still Party 1.
  EXPECT_EQ(sheet->parties()[0].id, "p-6a");
  EXPECT_EQ(blocks[1].toMap().value("number").toInt(), 2);
  const QVariantMap first = blocks[0].toMap().value("orders").toList().front().toMap();
  // The number in brackets is the party size of the order.
  EXPECT_EQ(first.value("number").toString(), "# A1 Dine In (2)");
  EXPECT_EQ(first.value("seatTime").toString(), "6:05\u202FPM");
  EXPECT_EQ(first.value("staff").toString(), "Mia");
  EXPECT_EQ(first.value("amount").toString(), "$12.50");
  EXPECT_EQ(first.value("colour").toString(), "#56D02B");
  // Without a number: 0000.
  EXPECT_EQ(blocks[1].toMap().value("orders").toList().front().toMap().value("number").toString(), "# 0000 (2)");
  EXPECT_EQ(sheet->actions(), (QStringList{"clearParty", "combineParty", "switchTable"}));

  PartyOrder bare;
  // An order with nothing filled in must still give a tile, with 0000 and a size of 0 for the
  // number line and empty strings for the rest.
  const ShareOrderTile empty = shareOrderTile(bare);
  EXPECT_EQ(empty.number, "# 0000 (0)");
  EXPECT_EQ(empty.seatTime, "");
  EXPECT_EQ(empty.amount, "");
  EXPECT_EQ(empty.colour, "");
}

TEST_F(ShareSheet, APartyAllPaidIsClearedWithoutAQuestionWhateverTheCurrentOrder) {
  // The window's current order is the empty one, no table order.
  ShowShareTable* sheet = open("T6");
  ASSERT_NE(sheet, nullptr);
  const std::size_t reloads = loads("fs-1");
  run(sheet, 0, ShowShareTable::ActionButton::clearParty);
  // The sheet closes once the clear has gone through, and that lets the tap's task finish.
  ASSERT_TRUE(t.settleUntil([&] { return road->isReady(); }));
  const auto sent = t.bed.server.requestsTo("POST", "/v2/party/clear");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().queryValue("party_id"), "p-6a");
  t.settle();
  EXPECT_EQ(t.dialogs().alertCount(), 0);
  // The closing of the sheet reloads the section once, so the map no longer shows the cleared
  // party.
  EXPECT_EQ(loads("fs-1"), reloads + 1);
  EXPECT_EQ(parties().size(), standinParties().size() - 1);
}

TEST_F(ShareSheet, AnyOtherPartyAsksFirstAndTheQuestionStaysWhileTheClearFails) {
  ShowShareTable* sheet = open("T6");
  ASSERT_NE(sheet, nullptr);
  // A guarded pointer turns null if the sheet is destroyed, so it can be checked without touching
  // a dead object.
  const QPointer<ShowShareTable> alive(sheet);
  // No: nothing sent, the sheet stays.
  run(sheet, 1, ShowShareTable::ActionButton::clearParty);
  ASSERT_TRUE(t.topDialog().contains("ClearPartyQuestion"));
  qobject_cast<ClearPartyQuestion*>(topController())->no();
  ASSERT_TRUE(t.settleUntil([&] { return pending->isReady(); }));
  EXPECT_EQ(clears(), 0u);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(t.topDialog().contains("ShowShareTable"));

  // A tap beside the question does not close it.
  run(sheet, 1, ShowShareTable::ActionButton::clearParty);
  ASSERT_TRUE(t.topDialog().contains("ClearPartyQuestion"));
  t.dialogs().barrierTapped(t.dialogs().topId());
  t.settle();
  ASSERT_TRUE(t.topDialog().contains("ClearPartyQuestion"));
  // Yes, refused by the server: the question stays open.
  t.bed.server.replyWith("POST", "/v2/party/clear", standin::StandinReply::text("busy", 500));
  auto* question = qobject_cast<ClearPartyQuestion*>(topController());
  ASSERT_NE(question, nullptr);
  testing::waitFor(question->yesAction()->run());
  t.settle();
  // The refused request counts too, which is why the total is 2 after the second try.
  EXPECT_EQ(clears(), 1u);
  // The client's one alert over the question, which stays.
  EXPECT_EQ(t.dialogs().alertCount(), 3);
  t.dialogs().acceptAlert();
  t.settle();
  EXPECT_TRUE(t.topDialog().contains("ClearPartyQuestion"));
  EXPECT_TRUE(alive);
  // Yes again, answered: the question and the sheet close.
  t.bed.server.replyWith("POST", "/v2/party/clear", standin::StandinReply::empty(200));
  testing::waitFor(qobject_cast<ClearPartyQuestion*>(topController())->yesAction()->run());
  ASSERT_TRUE(t.settleUntil([&] { return road->isReady(); }));
  t.settle();
  EXPECT_EQ(clears(), 2u);
  EXPECT_EQ(t.dialogs().alertCount(), 0);
  EXPECT_EQ(t.nav().currentRoute(), "/dine-in");
}

TEST_F(ShareSheet, CombineAndSwitchAskTheirRightsAndDoNothingWhenRefused) {
  struct Case {
    ShowShareTable::ActionButton action;
    const char* dialog;
  };
  const Case cases[] = {{ShowShareTable::ActionButton::combineParty, "CombinePartyView"},
                        {ShowShareTable::ActionButton::switchTable, "SelectNewTableView"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    // Leo takes orders but neither combines nor moves parties.
    t.onMain("2222");
    openMap();
    ShowShareTable* sheet = open("T6");
    ASSERT_NE(sheet, nullptr);
    // The recorded calls are emptied for each case, so the counts of 1 and 2 passcode prompts
    // below start from zero.
    t.scripted->calls.clear();
    t.scripted->passcodes = {std::nullopt};
    run(sheet, 0, c.action);
    // With the prompt dismissed the action ends on its own and opens nothing.
    ASSERT_TRUE(t.settleUntil([&] { return pending->isReady(); }));
    EXPECT_EQ(t.passcodeAsks(), 1u);
    EXPECT_TRUE(t.topDialog().contains("ShowShareTable"));
    // A manager's passcode opens the dialog over the sheet.
    t.scripted->passcodes = {"1111"};
    run(sheet, 0, c.action);
    ASSERT_TRUE(t.settleUntil([&] { return t.topDialog().contains(c.dialog); }));
    EXPECT_EQ(t.passcodeAsks(), 2u);
    // Dismissed: the sheet stays.
    t.dialogs().barrierTapped(t.dialogs().topId());
    ASSERT_TRUE(t.settleUntil([&] { return pending->isReady(); }));
    EXPECT_TRUE(t.topDialog().contains("ShowShareTable"));
    // The second tap closes the sheet itself. The tap's task has to end before the next case,
    // because open() puts a new one in its place.
    t.dialogs().barrierTapped(t.dialogs().topId());
    ASSERT_TRUE(t.settleUntil([&] { return road->isReady(); }));
    t.settle();
  }
}

TEST_F(ShareSheet, ASwitchThatMovesThePartyClosesTheSheetSoTheMapReloads) {
  ShowShareTable* sheet = open("T6");
  ASSERT_NE(sheet, nullptr);
  const std::size_t reloads = loads("fs-1");
  run(sheet, 1, ShowShareTable::ActionButton::switchTable);
  // The signed-in user holds the right to move parties, so the table list opens without a passcode
  // prompt.
  ASSERT_TRUE(t.settleUntil([&] { return t.topDialog().contains("SelectNewTableView"); }));
  auto* pick = qobject_cast<SelectNewTableController*>(topController());
  ASSERT_NE(pick, nullptr);
  // The tables are loaded after the dialog opens, so the list must not be read before loaded() is
  // true.
  ASSERT_TRUE(t.settleUntil([&] { return pick->loaded(); }));
  // Its own table is not offered.
  const auto& offered = pick->tables();
  EXPECT_EQ(std::find(offered.begin(), offered.end(), QString("T6")), offered.end());
  const auto at = std::find(offered.begin(), offered.end(), QString("T9"));
  ASSERT_NE(at, offered.end());
  // tap() takes a position in the offered list, so T9 is looked up first and its distance from the
  // beginning is passed.
  pick->tap(int(at - offered.begin()));
  testing::waitFor(pick->runDone());
  // A move that succeeds closes the table list and the sheet together; dismissing the list, as in
  // the test before, leaves the sheet open.
  ASSERT_TRUE(t.settleUntil([&] { return road->isReady(); }));
  t.settle();
  EXPECT_EQ(t.dialogs().alertCount(), 0);
  EXPECT_EQ(loads("fs-1"), reloads + 1);
  // Read from the server's store: the party's tables are replaced by the new one, with T6 no
  // longer among them.
  for (const Json& p : parties())
    if (p["id"] == "p-6b") EXPECT_EQ(p["tables"], Json::array({"T9"}));
}

}  // namespace
}  // namespace kelth::handheld_dine_in_tests
