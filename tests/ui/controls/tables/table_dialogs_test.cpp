// The table dialogs against the stand-in local server with a scripted dialog
// host: the lists and their filters, the sort, selections in tap order, the
// bar and table routes, the done rules and what each answers.

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>

#include "records/order/order.h"
#include "services/order/current_order.h"
#include "services/staff/staff_service.h"
#include "standin/routes/party_store.h"
#include "ui/controls/tables/table_dialogs.h"
#include "tests/ui/pos/dine_in/dine_in_test_support.h"
#include "tests/ui/pos/order_column/order_column_fixture.h"

namespace kelth {
namespace {

using testing::ColumnBed;

// Looks every 2 ms for at most 2000 rounds, about four seconds, and the awaited sleep lets the
// load go on in between. At the limit it returns without an error, so the caller then meets a list
// that is not loaded.
QCoro::Task<> untilLoaded(const TableDialogController* c) {
  for (int i = 0; i < 2000 && !c->loaded(); ++i) co_await QCoro::sleepFor(std::chrono::milliseconds(2));
}

// Takes one column's text from the rows in the order shown. A row with fewer cells gives an empty
// string, because value() does not fail on a missing index.
std::vector<std::string> cellsOf(const TableDialogController& c, int column = 0) {
  std::vector<std::string> out;
  for (const QVariant& row : c.rows()) out.push_back(row.toMap()["cells"].toStringList().value(column).toStdString());
  return out;
}

// Gives the row numbers from top to bottom, whatever the order of the taps. The tap order has to
// be read from selection() or from the request sent.
std::vector<int> selectedRows(const TableDialogController& c) {
  std::vector<int> out;
  int i = 0;
  for (const QVariant& row : c.rows()) {
    if (row.toMap()["selected"].toBool()) out.push_back(i);
    ++i;
  }
  return out;
}

// The order column's bed with Mia signed in, plus the helpers the dialog tests share. Controllers
// take pointers from it through deps(), so a test declares the bed first and it is destroyed last.
struct TableBed {
  TableBed() {
    Staff mia;
    mia.id = 7;
    mia.nickName = "Mia";
    column.context().staffServiceProvider()->setStaff(mia);
  }
  // Collects what a dialog works with from the bed's context. The parties are passed by address,
  // and the alerts are the recorder that toasts() reads. It returns a copy, so a test can replace
  // one part, such as the environment, for a single controller.
  TableDialogDeps deps() {
    TableDialogDeps d;
    d.env = column.bench.bed().env();
    d.store = column.context().storeData();
    d.currentOrder = column.context().currentOrder();
    d.orders = column.context().orderServiceProvider();
    d.parties = &column.context().partyServiceProvider();
    d.alerts = column.alerts;
    return d;
  }
  // A reference to the server's own data: a change made through it shows in the next answer.
  standin::LocalStore& store() { return column.bench.bed().server.store(); }
  // o-101 of party p-1 at T1 as the terminal's current, locked order.
  void openCurrent(const std::string& type = "stay") {
    Json o = testing::sampleOrderJson("o-101", "101");
    o["tableName"] = "T1";
    // "stay" or "bar": the type of the current order decides which routes the dialogs take.
    o["orderType"] = type;
    column.openOrder(o);
  }
  // The requests of the dialogs, without the log lines.
  std::vector<std::string> requests() { return column.requestLines(); }
  std::string bodyOf(const std::string& methodAndPath) {
    for (const auto& r : column.bench.bed().server.requests())
      if (r.method + " " + r.path == methodAndPath) return r.body;
    return "<none>";
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (const auto& call : column.alerts->calls)
      if (call.kind == "toast") out.push_back(call.text);
    return out;
  }

  ColumnBed column;
};

TEST(TableDialogs, AssignNewStaffOffersEveryoneButTheServerAndSelfOrder) {
  TableBed bed;
  Json& data = bed.store().table("data");
  // Both additions are copies of the first staff member with a new name. One must be left out for
  // its name, the other must stay in although it is inactive.
  Json selfOrder = data["staffs"][0];
  selfOrder["nickName"] = "Self order";
  Json inactive = data["staffs"][0];
  inactive["nickName"] = "Zed";
  inactive["active"] = false;
  data["staffs"].push_back(selfOrder);
  data["staffs"].push_back(inactive);
  // The terminal holds an earlier copy of the store, so the new staff reach the dialog only after
  // another load.
  ASSERT_TRUE(testing::waitFor(bed.column.context().dataService()->getDataFromPos()));
  bed.openCurrent();  // served by Mia

  AssignNewStaffController c(bed.deps(), "Mia");
  testing::runTask(c.load());
  // Mia is missing as the order's server and "Self order" by its name. Zed shows that inactive
  // staff are still offered.
  EXPECT_EQ(c.names(), (std::vector<std::string>{"Leo", "Ana", "Sam", "Zed"}));

  // Nothing chosen: "done" sends nothing.
  testing::runTask(c.runDone());
  EXPECT_TRUE(bed.requests().empty());
  EXPECT_FALSE(c.closedWith());

  c.tap(0);
  c.tap(1);  // a tap replaces the choice
  EXPECT_EQ(selectedRows(c), std::vector<int>{1});
  testing::runTask(c.runDone());
  // The choice goes out by name in the query; row 1 is Ana.
  EXPECT_EQ(bed.requests(), std::vector<std::string>{"POST /api/order/staff?staff=Ana"});
  ASSERT_TRUE(c.closedWith());
  EXPECT_EQ(*c.closedWith(), QVariant(true));
  // Read back from the server's store, so this checks the effect and not just the request.
  EXPECT_EQ(bed.column.storedOrder("o-101")["serverName"], "Ana");
}

TEST(TableDialogs, AssignNewStaffRefusedStaysOpenWithItsChoice) {
  TableBed bed;  // no order is locked: the server refuses
  AssignNewStaffController c(bed.deps(), "Mia");
  testing::runTask(c.load());
  c.tap(0);
  testing::runTask(c.runDone());
  EXPECT_FALSE(c.closedWith());
  // The choice outlives the refusal, so another "done" could send it again.
  EXPECT_EQ(selectedRows(c), std::vector<int>{0});
  EXPECT_TRUE(bed.toasts().empty());  // the client reported the refusal
}

TEST(TableDialogs, SelectNewTableListsTheAreaByCodeUnitsWithoutTheCurrentTable) {
  TableBed bed;
  // Drops what the setup sent, so the list checked at the end holds the two loads alone.
  bed.column.bench.bed().server.clearRequests();
  // The arguments are the current table, the party and the area. Without an area the dining tables
  // are listed, and T4 is missing from them as the current table.
  SelectNewTableController dining(bed.deps(), {std::string("T4"), std::nullopt, std::nullopt});
  testing::runTask(dining.load());
  // Both dining sections, the current table left out, by character: "T10" before "T2".
  EXPECT_EQ(cellsOf(dining), (std::vector<std::string>{"P1", "P2", "T1", "T10", "T11", "T12", "T2", "T3", "T5", "T6",
                                                       "T7", "T8", "T9"}));

  // With no current table nothing is left out, and the area "bar" changes both the list and the
  // route.
  SelectNewTableController bar(bed.deps(), {std::nullopt, std::nullopt, std::string("bar")});
  testing::runTask(bar.load());
  EXPECT_EQ(cellsOf(bar), (std::vector<std::string>{"B1", "B2", "B3", "B4"}));
  const auto lines = bed.requests();
  EXPECT_EQ(lines, (std::vector<std::string>{"GET /api/floor/tables", "GET /v2/floor/bar/tables"}));
}

TEST(TableDialogs, SelectNewTableWithoutPartyAnswersTheNameAndSendsNothing) {
  TableBed bed;
  SelectNewTableController c(bed.deps(), {});
  testing::runTask(c.load());
  // Cleared after the load, so the empty list at the end speaks for the two "done" calls.
  bed.column.bench.bed().server.clearRequests();
  // With no table chosen "done" neither closes nor answers.
  testing::runTask(c.runDone());
  EXPECT_FALSE(c.closedWith());
  c.tap(1);
  testing::runTask(c.runDone());
  ASSERT_TRUE(c.closedWith());
  // Without a party the answer is the table's name as text, where a completed move answers true.
  // The caller can tell the two apart by the type.
  EXPECT_EQ(c.closedWith()->typeId(), QMetaType::QString);
  EXPECT_EQ(c.closedWith()->toString(), c.tables()[1]);
  EXPECT_TRUE(bed.requests().empty());
}

TEST(TableDialogs, SelectNewTableMovesThePartyByTheOrdersRoute) {
  // One way to move: the type of the open order, the party and area given to the dialog, the route
  // expected, and whether the server accepts it. Order type and area are set separately, so a row
  // has to keep them matched.
  struct Case {
    const char* orderType;
    std::optional<std::string> partyId;
    std::string area;
    std::string route;
    bool moved;
  };
  const Case cases[] = {
      {"stay", std::string("p-1"), "dinein", "POST /v2/party/table", true},
      {"stay", std::string(""), "dinein", "POST /v2/party/table", false},  // an empty id is sent as it is
      {"bar", std::string("p-3"), "bar", "POST /v2/party/bar", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.route + " " + k.partyId.value_or("-"));
    TableBed bed;
    bed.openCurrent(k.orderType);
    SelectNewTableController c(bed.deps(), {std::nullopt, k.partyId, k.area});
    testing::runTask(c.load());
    // Kept before "done" to compare with the body sent. The last table is tapped, at index size -
    // 1.
    const QString target = c.tables().back();
    c.tap(int(c.tables().size()) - 1);
    bed.column.bench.bed().server.clearRequests();
    testing::runTask(c.runDone());
    ASSERT_EQ(bed.requests(), std::vector<std::string>{k.route});
    // The three rows all name a party, so the dereference holds; the empty one must arrive as ""
    // and not be dropped.
    EXPECT_EQ(Json::parse(bed.bodyOf(k.route)),
              (Json{{"partyId", *k.partyId}, {"tableName", target.toStdString()}}));
    // A refused move leaves the dialog open with its row still chosen.
    EXPECT_EQ(c.closedWith().has_value(), k.moved);
    if (k.moved) EXPECT_EQ(*c.closedWith(), QVariant(true));
    if (!k.moved) EXPECT_EQ(selectedRows(c), std::vector<int>{int(c.tables().size()) - 1});
  }
}

TEST(TableDialogs, SelectNewTableFailedListLeavesItEmpty) {
  TableBed bed;
  TableDialogDeps deps = bed.deps();
  // Replaced before the controller is made, so its list request is refused.
  deps.env = bed.column.bench.bed().refusedEnv();
  SelectNewTableController c(deps, {});
  testing::runTask(c.load());
  // A failed load still counts as loaded. Otherwise a waiter such as untilLoaded would run to its
  // limit.
  EXPECT_TRUE(c.loaded());
  EXPECT_TRUE(c.rows().isEmpty());
  EXPECT_GT(bed.column.bench.bed().reporter->reports(), 0u);  // the client's report
  EXPECT_TRUE(bed.toasts().empty());
}

// o-101 (current) and o-105 of p-1 at T1; o-102 and the paid o-103 of p-2 at T4 and T5.
void seedCombine(TableBed& bed) {
  Json& parties = standin::parties(bed.store());
  // A second order for the party that holds the current one, so the list can show that a party's
  // own other orders are offered.
  parties[0]["orders"].push_back({{"orderNum", "A105 Dine In"}, {"staffName", "Mia"}, {"partySize", 2},
                                  {"orderStatus", "sent"}, {"orderID", "o-105"}, {"partyID", "p-1"}});
  // The orders are also put into the server's order table, since the party entries are only
  // summaries. The number is the id without its first two characters: "o-102" gives "102".
  for (const char* id : {"o-102", "o-105"}) {
    Json o = testing::sampleOrderJson(id, std::string(id).substr(2));
    bed.store().table("orders")[id] = o;
  }
}

TEST(TableDialogs, CombineOrderListsOpenOrdersAndCombinesInTapOrderThenCopiesTables) {
  TableBed bed;
  seedCombine(bed);
  bed.openCurrent();
  CombineOrderController c(bed.deps(), bed.column.context().currentOrder()->value(), "p-1");
  EXPECT_EQ(c.subtitleArgs(), (QVariantMap{{"tableName", "T1"}, {"seqNum", "101"}}));
  testing::runTask(c.load());
  // Not the current order, not the paid one; the own party's other order is.
  EXPECT_EQ(cellsOf(c, 1), (std::vector<std::string>{"A105 Dine In", "A102 Dine In"}));
  // The two tables of one party are joined without a space here; the party dialog writes "T4, T5".
  EXPECT_EQ(cellsOf(c, 0), (std::vector<std::string>{"T1", "T4,T5"}));
  EXPECT_EQ(cellsOf(c, 2), (std::vector<std::string>{"Mia", "Leo"}));
  EXPECT_EQ(cellsOf(c, 3), (std::vector<std::string>{"2", "3"}));

  // Row 0 is o-105 and row 1 is o-102. The choice runs 1, then 1 and 0, then 0 alone, then 0 and
  // 1, so the request below must list o-105 before o-102. Keeping row 1's first place would give
  // the reverse.
  c.tap(1);
  c.tap(0);
  c.tap(1);  // out again
  c.tap(1);  // and back, now last
  // These are row numbers from top to bottom and would read the same for either tap order; the
  // request's body is what proves the order.
  EXPECT_EQ(selectedRows(c), (std::vector<int>{0, 1}));
  bed.column.bench.bed().server.clearRequests();
  testing::runTask(c.runDone());
  // The orders are combined first and the tables copied second, so a refused combine would not
  // have changed the party's tables.
  EXPECT_EQ(bed.requests(), (std::vector<std::string>{"POST /v2/order/combine", "POST /v2/party/table/copy"}));
  EXPECT_EQ(Json::parse(bed.bodyOf("POST /v2/order/combine")),
            (Json{{"orderIds", {"o-105", "o-102"}}, {"combinedBy", "Mia"}, {"authorizedBy", "Mia"}}));
  // The party seated at two tables goes as one joined name.
  EXPECT_EQ(Json::parse(bed.bodyOf("POST /v2/party/table/copy")),
            (Json{{"partyId", "p-1"}, {"tableNames", {"T1", "T4,T5"}}}));
  ASSERT_TRUE(c.closedWith());
  EXPECT_EQ(*c.closedWith(), QVariant(true));
}

TEST(TableDialogs, CombineOrderOfABarOrderCopiesNoTable) {
  TableBed bed;
  seedCombine(bed);
  bed.openCurrent("bar");
  CombineOrderController c(bed.deps(), bed.column.context().currentOrder()->value(), "p-1");
  testing::runTask(c.load());
  EXPECT_EQ(bed.requests().back(), "GET /v2/party");  // every party, also for a bar order
  c.tap(0);
  bed.column.bench.bed().server.clearRequests();
  testing::runTask(c.runDone());
  // The same taps on a dine-in order would also send the table copy; for a bar order the combine
  // is the whole work.
  EXPECT_EQ(bed.requests(), std::vector<std::string>{"POST /v2/order/combine"});
  EXPECT_EQ(*c.closedWith(), QVariant(true));
}

TEST(TableDialogs, RefusedCombineStaysOpenWithItsListAndSelection) {
  TableBed bed;
  seedCombine(bed);
  bed.openCurrent();
  CombineOrderController c(bed.deps(), bed.column.context().currentOrder()->value(), "p-1");
  testing::runTask(c.load());
  // Nothing chosen: the empty list goes out, the stand-in refuses it.
  bed.column.bench.bed().server.clearRequests();
  // Unlike the staff and table dialogs, this one sends even with nothing chosen and leaves the
  // refusal to the server.
  testing::runTask(c.runDone());
  EXPECT_EQ(bed.requests(), std::vector<std::string>{"POST /v2/order/combine"});
  EXPECT_EQ(Json::parse(bed.bodyOf("POST /v2/order/combine"))["orderIds"], Json::array());
  EXPECT_FALSE(c.closedWith());
  // The list stays as loaded, so the user can choose and try again.
  EXPECT_EQ(c.rows().size(), 2);

  // A failed request: its general toast when the client showed nothing.
  c.tap(1);
  bed.column.context().staffServiceProvider()->setStaff(std::nullopt);  // nobody to name
  testing::runTask(c.runDone());
  EXPECT_FALSE(c.closedWith());
  // One toast over both tries: the refusal by the server added none, and the failure for want of a
  // staff member added this one.
  EXPECT_EQ(bed.toasts().size(), 1u);
  EXPECT_EQ(selectedRows(c), std::vector<int>{1});
}

// The dine-in page's combine: the dialog answers after the combine and the
// copy, and only then is the order unlocked.
TEST(TableDialogs, DineInCombineIsRecordedBeforeTheUnlock) {
  testing::DineInBed bed;
  Json o = testing::sampleOrderJson("o-101", "101");
  o["tableName"] = "T1";
  bed.preview(o);
  bed.members.push_back(bed.member("Mia", 7));
  bed.store().table("orders")["o-102"] = testing::sampleOrderJson("o-102", "102");
  auto page = bed.page();
  // Plays the user once the page opens its dialog: waits for the list, taps the first order,
  // presses "done" and passes on the dialog's own answer. Another kind of dialog gets no answer.
  bed.column.dialogs.driven.push_back([](const BodyDialog& d) -> QCoro::Task<std::optional<QVariant>> {
    auto* c = testing::ScriptedBodyDialogs::controllerOf<CombineOrderController>(d);
    if (!c) co_return std::nullopt;
    co_await untilLoaded(c);
    c->tap(0);
    co_await c->runDone();
    co_return c->closedWith();
  });
  bed.http().server.clearRequests();
  testing::runTask(page->handleOrderPreviewResponse(DineInPageController::DineinAction::combine, "T1", [] {
    Party p;
    p.id = "p-1";
    return p;
  }()));
  ASSERT_EQ(bed.column.dialogs.opened.size(), 1u);
  EXPECT_EQ(bed.column.dialogs.opened[0].body, "Controls/tables/CombineOrderView.qml");
  EXPECT_EQ(bed.column.dialogs.opened[0].width, 400);
  // Reads of single orders are left out, so the trail holds just the steps whose order matters.
  // The lock and unlock paths do not match the two filters and stay in.
  std::vector<std::string> trail;
  for (const auto& p : bed.paths())
    if (p.find("GET /api/order/order-") == std::string::npos && p.find("GET /api/order/o-") == std::string::npos)
      trail.push_back(p);
  EXPECT_EQ(trail, (std::vector<std::string>{"GET /api/order/lock/o-101", "GET /v2/party", "POST /v2/order/combine",
                                             "POST /v2/party/table/copy", "GET /api/order/unlock"}));
}

TEST(TableDialogs, CombinePartyOffersTheOtherPartiesByTheOrdersRoute) {
  // The order's type with the route that lists the parties and the one that combines them; bar
  // orders have their own pair.
  struct Case {
    const char* orderType;
    std::string list;
    std::string combine;
  };
  for (const Case& k : {Case{"stay", "GET /v2/party", "POST /v2/party/combine"},
                        Case{"bar", "GET /v2/party/bar", "POST /v2/party/bar/combine"}}) {
    SCOPED_TRACE(k.orderType);
    TableBed bed;
    bed.openCurrent(k.orderType);
    CombinePartyController c(bed.deps(), "p-1", "T1");
    EXPECT_EQ(c.subtitleArgs(), (QVariantMap{{"tableName", "T1"}}));
    testing::runTask(c.load());
    EXPECT_EQ(bed.requests(), std::vector<std::string>{k.list});
    // The main party must not be offered for combining with itself.
    for (const Party& p : c.candidates()) EXPECT_NE(p.id, "p-1");
    bed.column.bench.bed().server.clearRequests();
    // Nothing chosen still sends, with an empty list.
    testing::runTask(c.runDone());
    // An empty choice is sent here too, so the body must carry an empty array and not lack the
    // field.
    ASSERT_EQ(bed.requests(), std::vector<std::string>{k.combine});
    EXPECT_EQ(Json::parse(bed.bodyOf(k.combine)), (Json{{"mainParty", "p-1"}, {"combiningParties", Json::array()}}));
  }
}

TEST(TableDialogs, CombinePartyRowsAndSelectionInTapOrder) {
  TableBed bed;
  Json& parties = standin::parties(bed.store());
  // A copy of p-2 with another id and table but no creator and no amount due, to show what a row
  // makes of missing fields: an empty name and $0.00.
  Json other = parties[1];
  other["id"] = "p-9";
  other["tables"] = {"T9"};
  other.erase("createdBy");
  other.erase("amountDue");
  parties.push_back(other);
  bed.openCurrent();
  CombinePartyController c(bed.deps(), "p-1", "T1");
  testing::runTask(c.load());
  ASSERT_EQ(c.rows().size(), 2);
  EXPECT_EQ(c.rows()[0].toMap()["cells"].toStringList(), (QStringList{"T4, T5", "Leo", "6", "$30.63"}));  // what its orders still owe
  EXPECT_EQ(c.rows()[1].toMap()["cells"].toStringList(), (QStringList{"T9", "", "6", "$0.00"}));
  c.tap(1);
  c.tap(0);
  // Row 1 was tapped first, so p-9 leads. Tapping it again takes it out and leaves p-2 in place.
  EXPECT_EQ(c.selection(), (std::vector<std::string>{"p-9", "p-2"}));
  c.tap(1);
  EXPECT_EQ(c.selection(), std::vector<std::string>{"p-2"});
  bed.column.bench.bed().server.clearRequests();
  testing::runTask(c.runDone());
  EXPECT_EQ(Json::parse(bed.bodyOf("POST /v2/party/combine")), (Json{{"mainParty", "p-1"}, {"combiningParties", {"p-2"}}}));
  ASSERT_TRUE(c.closedWith());
}

// Repeats are dropped and the first appearance sets the order, so four rows give three names.
// "T4,T5" is compared as one text and not split, and an empty name is kept like the others.
TEST(TableDialogs, TableCopyNamesEachTableTextOnce) {
  std::vector<DineInOrder> rows(4);
  rows[0].tableName = "T4,T5";
  rows[1].tableName = "T1";
  rows[2].tableName = "T4,T5";
  rows[3].tableName = "";
  EXPECT_EQ(distinctTableNames(rows), (std::vector<std::string>{"T4,T5", "T1", ""}));
}

TEST(TableDialogs, AssignNewStaffWithNoCurrentOrderOffersEveryone) {
  TableBed bed;
  // Without an order there is no server to leave out, so Mia must now be among the names.
  bed.column.context().currentOrder()->set(nullptr);
  std::vector<std::string> offered;
  // Notes the names offered and gives no answer, as when the dialog is dismissed. It writes to
  // offered by reference, which is in order because the task below finishes inside the test.
  bed.column.dialogs.driven.push_back([&](const BodyDialog& d) -> QCoro::Task<std::optional<QVariant>> {
    auto* c = testing::ScriptedBodyDialogs::controllerOf<AssignNewStaffController>(d);
    if (!c) co_return std::nullopt;
    co_await untilLoaded(c);
    offered = c->names();
    co_return std::nullopt;
  });
  const std::optional<QVariant> answer = testing::runTask(showAssignNewStaff(bed.column.dialogs, bed.deps()));
  EXPECT_FALSE(answer);
  // An empty list would fail here as well, so this also shows that the dialog was opened and
  // loaded.
  EXPECT_NE(std::find(offered.begin(), offered.end(), "Mia"), offered.end());
}

}  // namespace
}  // namespace kelth
