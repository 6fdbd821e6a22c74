// The dine-in page's table roads against the stand-in local server: the
// passcode of a tap, the table's parties deciding between preview, new order
// and the shared-table picker, the party actions and the reopening of the
// preview that a notification asks for.

#include <gtest/gtest.h>

#include "records/catalog/data.h"
#include "records/catalog/floor_section_table.h"
#include "records/customer/customer.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "tests/ui/pos/dine_in/dine_in_test_support.h"

namespace kelth {
namespace {

using testing::DineInBed;

std::shared_ptr<FloorSectionTable> tappedTable(const char* name) {
  auto t = std::make_shared<FloorSectionTable>();
  t->name = name;
  return t;
}

// One party in the server's JSON shape, with its orders given as id and status pairs. The party
// size is fixed at 2, so a guest count of 3 or 4 further down can only have come from the number
// dialog. An empty list gives a party with an empty "orders" array, not one without the key.
Json dineInParty(const char* id, std::vector<std::pair<const char*, const char*>> orders, const char* tableName = "T4",
               const char* type = "dinein") {
  Json p{{"id", id}, {"partySize", 2}, {"tables", Json::array({tableName})}, {"tableType", type}, {"orders", Json::array()}};
  for (auto [orderId, status] : orders) p["orders"].push_back({{"orderID", orderId}, {"orderStatus", status}});
  return p;
}

// A sample order whose lines are all sent, or with one line still new.
Json dineInOrder(const std::string& id, const char* status, bool allSent = true) {
  // The last three characters of the id become the second argument: "order-701" gives "701". An id
  // needs at least three characters, because a shorter one would wrap the unsigned subtraction and
  // make substr throw.
  Json o = testing::sampleOrderJson(id, id.substr(id.size() - 3));
  o["orderStatus"] = status;
  bool first = true;
  // Both loops take references, so the statuses are written into the order itself and not into
  // copies.
  for (auto& seat : o["seatList"])
    for (auto& line : seat["detailsList"]) {
      // The flag is declared outside both loops, so with allSent false exactly one line of the
      // whole order stays "new", not one per seat.
      line["sendStatus"] = (!allSent && first) ? "new" : "sent";
      first = false;
    }
  return o;
}

// Sets the switch on a copy made through JSON and puts that copy in as the new cached data, so the
// object cached before is not edited in place. Display settings that already exist are kept, and
// defaults stand in when there are none. The cached data is dereferenced, so it must already be
// there.
void skipTablePinOf(DineInBed& bed, bool skip) {
  auto data = fromJson<std::shared_ptr<Data>>(toJson(*bed.context().storeData()->cachedData()));
  PosDisplaySetting s = data->posDisplaySetting.value_or(PosDisplaySetting{});
  s.skipTablePin = skip;
  data->posDisplaySetting = s;
  bed.context().storeData()->setCachedData(data);
}

// Callers assert the size of the pushed list before they index it, so a missing navigation ends
// the test there instead of reading past the end.
TakingOrderParams takingParamsOf(const DineInBed::Pushed& p) { return p.argument.value<TakingOrderParams>(); }

TEST(DineInTableTap, EmptyTableAsksThePasscodeThenTheGuestNumber) {
  DineInBed bed;
  // No parties at the table is what sends the tap down the new order road.
  bed.store().table("parties") = Json::array();
  auto page = bed.page();
  skipTablePinOf(bed, false);
  // The signed-in member holds every right; the tap asks all the same, and
  // who entered the PIN is signed in from then on.
  bed.members.push_back(bed.member("Leo", 9));
  // Answers are queued before the tap, because the task runs through its dialogs before control
  // comes back to the test. This 4 is the guest count expected in the pushed parameters.
  bed.column.dialogs.answer(QVariant(qlonglong(4)));
  testing::runTask(page->tableOnClicked(tappedTable("T4")));
  ASSERT_EQ(bed.asked.size(), 1u);
  EXPECT_EQ(bed.asked[0].rights, std::vector<StaffPermission>{StaffPermission::takeOrder});
  // The current member's own rights are not enough here, in contrast to undoSplit below, which
  // asks with this flag set.
  EXPECT_FALSE(bed.asked[0].checkCurrentStaff);
  EXPECT_EQ(bed.context().staffServiceProvider()->staff()->nickName, "Leo");
  ASSERT_EQ(bed.column.dialogs.opened.size(), 1u);
  EXPECT_EQ(bed.column.dialogs.opened[0].body, "Controls/popups/NumberInputPopup.qml");
  EXPECT_FALSE(bed.column.dialogs.opened[0].barrierDismissible);
  ASSERT_EQ(bed.pushed.size(), 1u);
  EXPECT_EQ(bed.pushed[0].route, "/taking-order");
  const TakingOrderParams p = takingParamsOf(bed.pushed[0]);
  EXPECT_EQ(p.orderType, "stay");
  EXPECT_EQ(p.tableName, "T4");
  EXPECT_EQ(p.guests, 4);
  EXPECT_EQ(p.deliveryFee, "0");

  // An empty entry (0), a closed entry and a refused passcode open nothing.
  bed.members.push_back(bed.member("Leo", 9));
  bed.column.dialogs.answer(QVariant(qlonglong(0)));
  testing::runTask(page->tableOnClicked(tappedTable("T4")));
  bed.members.push_back(bed.member("Leo", 9));
  bed.column.dialogs.answer(std::nullopt);
  testing::runTask(page->tableOnClicked(tappedTable("T4")));
  // No member is queued for this third tap, so it ends at the passcode. The dialog count is
  // therefore 1 from the first tap plus 2 from the zero and the closed entry, which makes 3.
  testing::runTask(page->tableOnClicked(tappedTable("T4")));
  EXPECT_EQ(bed.pushed.size(), 1u);
  EXPECT_EQ(bed.column.dialogs.opened.size(), 3u);
}

TEST(DineInTableTap, SkipTablePinGoesStraightToTheTable) {
  DineInBed bed;
  bed.store().table("parties") = Json::array();
  skipTablePinOf(bed, true);
  auto page = bed.page();
  // Only the guest number is prepared and no member is queued, since the passcode step should not
  // be reached at all.
  bed.column.dialogs.answer(QVariant(qlonglong(2)));
  testing::runTask(page->tableOnClicked(tappedTable("T4")));
  EXPECT_TRUE(bed.asked.empty());
  ASSERT_EQ(bed.pushed.size(), 1u);
  EXPECT_EQ(takingParamsOf(bed.pushed[0]).guests, 2);
}

TEST(DineInTableTap, BarSeatWithAndWithoutTheName) {
  DineInBed bed;
  bed.store().table("parties") = Json::array();
  skipTablePinOf(bed, true);
  auto page = bed.page("bar");
  testing::runTask(page->tableOnClicked(tappedTable("B1")));
  ASSERT_EQ(bed.pushed.size(), 1u);
  TakingOrderParams p = takingParamsOf(bed.pushed[0]);
  EXPECT_EQ(p.orderType, "bar");
  EXPECT_EQ(p.tableName, "B1");
  // A bar seat counts as one guest without asking, which is why no dialog was prepared and none
  // may have opened.
  EXPECT_EQ(p.guests, 1);
  EXPECT_FALSE(p.customer);
  EXPECT_TRUE(bed.column.dialogs.opened.empty());
  EXPECT_EQ(bed.http().server.requestsTo("GET", "/v2/party/bar/B1").size(), 1u);

  // The page was built before this flag is raised, so the setting has to be read at the time of
  // the tap.
  bed.context().holders()->barAskForName.set(true);
  bed.column.dialogs.answer(QVariant(QString("Ann")));
  // The empty name belongs to the second tap and pushes nothing: 1 earlier order plus 1 for Ann
  // gives the 2 expected below.
  bed.column.dialogs.answer(QVariant(QString("")));
  testing::runTask(page->tableOnClicked(tappedTable("B1")));
  testing::runTask(page->tableOnClicked(tappedTable("B1")));
  ASSERT_EQ(bed.pushed.size(), 2u);
  p = takingParamsOf(bed.pushed[1]);
  ASSERT_TRUE(p.customer);
  EXPECT_EQ(p.customer->fName, "Ann");
  // The customer carries just the typed name. Without an id it does not refer to a stored
  // customer.
  EXPECT_FALSE(p.customer->id.has_value());
  EXPECT_EQ(bed.column.dialogs.opened[0].body, "Pos/floor_plan/EnterName.qml");
}

TEST(DineInTableTap, PartiesDecideBetweenPreviewPickerAndNothing) {
  DineInBed bed;
  skipTablePinOf(bed, true);
  bed.preview(dineInOrder("order-701", "open"));
  auto page = bed.page();

  // One party, one order: its preview, and no lock.
  bed.store().table("parties") = Json::array({dineInParty("p-1", {{"order-701", "sent"}})});
  // Requests made while the page was set up are dropped, so the search for locks sees only what
  // this tap sends.
  bed.http().server.clearRequests();
  bed.column.dialogs.answer(std::nullopt);
  testing::runTask(page->tableOnClicked(tappedTable("T4")));
  ASSERT_EQ(bed.column.dialogs.opened.size(), 1u);
  EXPECT_EQ(bed.column.dialogs.opened[0].body, "Pos/order_column/OrderPreview.qml");
  EXPECT_EQ(bed.column.dialogs.opened[0].width, 450);
  for (const auto& path : bed.paths()) EXPECT_EQ(path.find("/lock"), std::string::npos) << path;

  // One party, two orders: the shared-table picker with that party.
  bed.store().table("parties") = Json::array({dineInParty("p-1", {{"order-701", "sent"}, {"order-702", "paid"}})});
  bed.column.dialogs.answer(std::nullopt);
  testing::runTask(page->tableOnClicked(tappedTable("T4")));
  ASSERT_EQ(bed.column.dialogs.opened.size(), 2u);
  EXPECT_EQ(bed.column.dialogs.opened[1].body, "Pos/floor_plan/ShowShareTable.qml");

  // One party without orders leads nowhere.
  bed.store().table("parties") = Json::array({dineInParty("p-1", {})});
  // The dialog list is cumulative, so staying at 2 means that this tap opened nothing.
  testing::runTask(page->tableOnClicked(tappedTable("T4")));
  EXPECT_EQ(bed.column.dialogs.opened.size(), 2u);
  EXPECT_TRUE(bed.pushed.empty());
}

TEST(DineInTableTap, PickerAddPartyStartsANewOrderAtTheTable) {
  DineInBed bed;
  skipTablePinOf(bed, true);
  bed.store().table("parties") =
      Json::array({dineInParty("p-1", {{"order-701", "sent"}}), dineInParty("p-2", {{"order-702", "sent"}})});
  auto page = bed.page();
  // The answers are used in order: the first closes the picker with "addParty", the second is the
  // guest number that the new order asks for.
  bed.column.dialogs.answer(QVariant(QString("addParty")));
  bed.column.dialogs.answer(QVariant(qlonglong(3)));
  testing::runTask(page->tableOnClicked(tappedTable("T4")));
  ASSERT_EQ(bed.pushed.size(), 1u);
  EXPECT_EQ(takingParamsOf(bed.pushed[0]).guests, 3);
  EXPECT_EQ(takingParamsOf(bed.pushed[0]).tableName, "T4");
}

// Groups A (two orders), B (one) and two orders without a group: lock and
// combine per group in order, each combine done before the next lock.
TEST(DineInPartyActions, UndoSplitCombinesEachGroupUnderItsOldestOrder) {
  DineInBed bed;
  // Stores an order under its id with the group and creation time that the grouping depends on. A
  // null group is written as JSON null, so the key is present either way.
  auto add = [&](const char* id, const char* group, const char* created) {
    Json o = dineInOrder(id, "open");
    o["orderGroupID"] = group ? Json(group) : Json(nullptr);
    o["created"] = created;
    bed.store().table("orders")[id] = o;
  };
  // Within each pair the newer order is listed first: a01 at 19:10 before a02 at 19:00, n01 at
  // 19:20 before n02 at 19:15. Taking the first listed order as the target would therefore fail
  // the checks below.
  add("order-a01", "A", "2026-12-16T19:10:00.000");
  add("order-n01", nullptr, "2026-12-16T19:20:00.000");
  add("order-a02", "A", "2026-12-16T19:00:00.000");
  add("order-b01", "B", "2026-12-16T19:05:00.000");
  add("order-n02", nullptr, "2026-12-16T19:15:00.000");
  bed.store().table("parties") = Json::array({dineInParty(
      "p-9", {{"order-a01", "sent"}, {"order-n01", "sent"}, {"order-a02", "sent"}, {"order-b01", "sent"}, {"order-n02", "sent"}})});
  auto page = bed.page();
  Party party;
  // The party passed in has an id but no orders, so the five orders must be found through the
  // server.
  party.id = "p-9";
  bed.members.push_back(bed.member("Ava", 11));
  bed.http().server.clearRequests();
  testing::runTask(page->handlePartyAction(party, "undoSplit"));
  ASSERT_EQ(bed.asked.size(), 1u);
  EXPECT_EQ(bed.asked[0].rights, std::vector<StaffPermission>{StaffPermission::combineOrder});
  EXPECT_TRUE(bed.asked[0].checkCurrentStaff);

  // Locks, combines and unlocks go into one list in order of arrival, because the test is about
  // how they interleave and not only about how many there are.
  std::vector<std::string> seen;
  std::vector<Json> combines;
  for (const auto& r : bed.http().server.requests()) {
    if (r.path.find("/lock/") != std::string::npos || r.path.find("/unlock") != std::string::npos) seen.push_back(r.path);
    if (r.path == "/v2/order/combine") {
      seen.push_back(r.path);
      combines.push_back(r.json());
    }
  }
  // Group B has a single order, so there is nothing to combine and it is not locked. The lock on
  // order-n02 follows the first combine without an unlock between them, and a single unlock closes
  // the whole run.
  EXPECT_EQ(seen, (std::vector<std::string>{"/api/order/lock/order-a02", "/v2/order/combine", "/api/order/lock/order-n02",
                                            "/v2/order/combine", "/api/order/unlock"}));
  ASSERT_EQ(combines.size(), 2u);
  // The oldest order comes first in the list, and it is also the one that was locked.
  EXPECT_EQ(combines[0]["orderIds"], Json::array({"order-a02", "order-a01"}));
  EXPECT_EQ(combines[1]["orderIds"], Json::array({"order-n02", "order-n01"}));
  EXPECT_EQ(combines[0]["authorizedBy"], "Ava");
  EXPECT_EQ(bed.lockedOrder(), "");
}

// An open order all sent, a "check" order and one with a new line: the first
// is checked, the second skipped, the third asked about first; each check
// request stands between its order's lock and unlock.
TEST(DineInPartyActions, PartyCheckPrintsAndRequestsPerOrder) {
  DineInBed bed;
  bed.store().table("orders")["order-801"] = dineInOrder("order-801", "open");
  bed.store().table("orders")["order-802"] = dineInOrder("order-802", "check");
  bed.store().table("orders")["order-803"] = dineInOrder("order-803", "open", false);
  bed.store().table("parties") =
      Json::array({dineInParty("p-8", {{"order-801", "sent"}, {"order-802", "check"}, {"order-803", "seated"}})});
  auto page = bed.page();
  Party party;
  party.id = "p-8";
  // One answer is enough, since only order-803 has an unsent line to ask about.
  bed.confirms.push_back(true);
  bed.http().server.clearRequests();
  testing::runTask(page->handlePartyAction(party, "check"));
  ASSERT_EQ(bed.questions.size(), 1u);
  const auto& tr = *bed.context().translations();
  EXPECT_EQ(bed.questions[0], tr.tr("notice") + "|" + tr.tr("promptCheckParty"));
  std::vector<std::string> seen;
  // Searching for "lock" without a slash catches both the lock and the unlock paths.
  for (const auto& p : bed.paths())
    if (p.find("lock") != std::string::npos || p.find("check-requested") != std::string::npos ||
        p.find("/details/send/unsent") != std::string::npos)
      seen.push_back(p);
  // For order-803 the new line is sent before the check is requested, and both happen under the
  // same lock. Order-802 leaves no trace, not even a lock.
  EXPECT_EQ(seen, (std::vector<std::string>{"GET /api/order/lock/order-801", "POST /v2/party/check-requested",
                                            "GET /api/order/unlock", "GET /api/order/lock/order-803",
                                            "POST /v2/details/send/unsent", "POST /v2/party/check-requested",
                                            "GET /api/order/unlock"}));
  EXPECT_EQ(bed.lockedOrder(), "");

  // Refused: the unsent order is skipped.
  bed.store().table("orders")["order-803"] = dineInOrder("order-803", "open", false);
  bed.confirms.push_back(false);
  bed.http().server.clearRequests();
  testing::runTask(page->handlePartyAction(party, "check"));
  // The one request left is that of order-801: refusing the question skips order-803 alone and
  // does not stop the rest of the party.
  EXPECT_EQ(bed.http().server.requestsTo("POST", "/v2/party/check-requested").size(), 1u);
  EXPECT_TRUE(bed.http().server.requestsTo("POST", "/v2/details/send/unsent").empty());
}

TEST(DineInPartyActions, ClearPartyAsksUnlessEveryOrderIsPaid) {
  DineInBed bed;
  bed.preview(dineInOrder("order-701", "open"));  // a table order is current
  auto page = bed.page();
  Party paid;
  paid.id = "p-1";
  paid.orders = {PartyOrder{}, PartyOrder{}};
  for (auto& o : paid.orders) o.orderStatus = "paid";
  bed.store().table("parties") = Json::array({dineInParty("p-1", {{"order-701", "paid"}})});
  testing::runTask(page->handlePartyAction(paid, "clearParty"));
  EXPECT_TRUE(bed.questions.empty());
  EXPECT_EQ(bed.http().server.requestsTo("POST", "/v2/party/clear").size(), 1u);

  // A copy with one of its two orders unpaid, which is enough to bring up the question. The party
  // on the server was stored with a paid order only, so the question follows from the party passed
  // in.
  Party open = paid;
  open.orders[1].orderStatus = "sent";
  bed.confirms.push_back(false);
  testing::runTask(page->handlePartyAction(open, "clearParty"));
  EXPECT_EQ(bed.questions.size(), 1u);
  // Requests were not cleared in between, so the count of 1 is still the first clearing and the
  // refused one added nothing.
  EXPECT_EQ(bed.http().server.requestsTo("POST", "/v2/party/clear").size(), 1u);
}

// A notification's request: one reopening per rise of the flag, 500 ms
// later, of the current order's preview; a closed preview clears the flag.
TEST(DineInPreviewReopening, OncePerRequestAfterHalfASecond) {
  DineInBed bed;
  bed.store().table("parties") = Json::array({dineInParty("p-1", {{"order-701", "sent"}})});
  bed.preview(dineInOrder("order-701", "open"));
  Holders& h = *bed.context().holders();
  // The flag is already up before the page exists, so opening the page has to look at its current
  // value and not only wait for a change.
  h.showOrderPreview.set(true);
  auto page = bed.page();
  page->open();
  ASSERT_EQ(bed.timers.pending.size(), 1u);
  EXPECT_EQ(bed.timers.pending[0].first, std::chrono::milliseconds(500));
  bed.column.dialogs.answer(std::nullopt);
  bed.timers.fireAll();
  // The flag drops once the preview has been closed, so waiting for it also makes sure that the
  // dialog and the request checked below have happened.
  ASSERT_TRUE(testing::waitUntil([&] { return !h.showOrderPreview.value(); }));
  ASSERT_EQ(bed.column.dialogs.opened.size(), 1u);
  EXPECT_EQ(bed.column.dialogs.opened[0].body, "Pos/order_column/OrderPreview.qml");
  EXPECT_EQ(bed.http().server.requestsTo("GET", "/v2/order/party/order-701").size(), 1u);

  // Asked again while shown: once more.
  bed.column.dialogs.answer(std::nullopt);
  // The page is already open this time, so the change of the flag itself must start the timer. A
  // single pending timer also shows that the first one is gone.
  h.showOrderPreview.set(true);
  ASSERT_EQ(bed.timers.pending.size(), 1u);
  bed.timers.fireAll();
  ASSERT_TRUE(testing::waitUntil([&] { return bed.column.dialogs.opened.size() == 2; }));
  EXPECT_TRUE(testing::waitUntil([&] { return !h.showOrderPreview.value(); }));
}

}  // namespace
}  // namespace kelth
