/*
 * Exercises the order service against a test server, checking both what goes over the wire and
 * what is left in shared state. A typical test builds a bed, fills the holders the service reads,
 * runs one coroutine to its end with runTask, then inspects the recorded requests, the held order,
 * the lock, the selections and the display messages. The bed's openOrder leaves an order held and
 * locked with no request on record, so counts start from zero. Held orders and lines are shared
 * pointers, so equality between them means the same object: an unchanged pointer proves nothing
 * was stored, a changed one that a reply was decoded and stored.
 */
#include <gtest/gtest.h>

#include "records/catalog/menu_item.h"
#include "records/org/staff.h"
#include "records/order/order_modifier_detail.h"
#include "records/wire/create_order_request.h"
#include "records/wire/order_transfer_detail_request.h"
#include "services/order/order_service.h"
#include "services/order/order_test_bed.h"
#include "support/tables_lookup.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::OrderServiceBed;
using testing::runTask;

// Fills in just the two ids and leaves the other fields at their defaults. In the add request they
// come out differently: the menu id as a string, the item id as a number.
std::shared_ptr<MenuMenuItem> menuItem(std::int64_t menuId, std::int64_t itemId) {
  auto item = std::make_shared<MenuMenuItem>();
  item->menuId = menuId;
  item->menuItemId = itemId;
  return item;
}

TEST(OrderService, OpenByIdLocksAfterTheFetchUnlessToldNot) {
  OrderServiceBed t("pos");
  OrderService orders(t.deps());
  const auto opened = t.openOrder("stay", 1);
  // openOrder leaves the order locked, so it is unlocked here; otherwise the lock check below
  // would pass even if getOrderById never took one.
  runTask(LockService(t.bed.env()).unlockOrder());
  t.bed.server.clearRequests();

  const auto fetched = runTask(orders.getOrderById(opened->id));
  EXPECT_EQ(t.requestLines(),
            (std::vector<std::string>{"GET /api/order/" + opened->id, "GET /api/order/lock/" + opened->id}));
  EXPECT_EQ(t.order.value(), fetched);
  EXPECT_EQ(t.lockedOrder(), opened->id);

  runTask(LockService(t.bed.env()).unlockOrder());
  t.bed.server.clearRequests();
  // isOrderPaid uses the same fetch without the lock: one GET, and the lock stays empty.
  EXPECT_FALSE(runTask(orders.isOrderPaid(opened->id)));
  EXPECT_EQ(t.requestLines(), (std::vector<std::string>{"GET /api/order/" + opened->id}));
  EXPECT_EQ(t.lockedOrder(), "");
  // The fetch still replaces the held order, even though it is the same order by id, so pointers
  // kept from before it are stale.
  EXPECT_NE(t.order.value(), fetched);
}

TEST(OrderService, CreateNamesTheSignedInStaffAndPushesTheOrder) {
  OrderServiceBed t("handpos");
  OrderService orders(t.deps());
  CreateOrderRequest request;
  // The caller's staff name must not reach the server: the service puts the signed-in staff in its
  // place, and with nobody signed in the parameter is dropped altogether.
  request.staff = "someone else";
  request.orderType = "to go";
  const auto created = runTask(orders.createOrder(request));
  // ASSERT rather than EXPECT, because the next line indexes the first request and would read past
  // the end of an empty list.
  ASSERT_EQ(t.bed.server.drivenRequests().size(), 1u);
  const auto got = t.bed.server.drivenRequests()[0];
  EXPECT_EQ(got.path, "/api/order");
  EXPECT_EQ(got.queryValue("staff"), std::nullopt);  // nobody signed in
  EXPECT_EQ(got.queryValue("order_type"), "to go");
  EXPECT_EQ(t.order.value(), created);
  EXPECT_EQ(t.lockedOrder(), created->id);
  EXPECT_EQ(t.displayMethods(), std::vector<std::string>{"order"});
}

TEST(OrderService, VoidSendsTheAuthoriserThenUnlocks) {
  OrderServiceBed t("pos");
  OrderService orders(t.deps());
  const auto opened = t.openOrder("stay", 1);
  Staff manager;
  manager.nickName = "mgr";
  // The arguments are the reason, the print flag and the authorising staff member. The authoriser
  // is sent separately from void_by, which is absent here because nobody is signed in.
  runTask(orders.deleteOrder("spilt", true, manager));
  ASSERT_EQ(t.requestLines().size(), 2u);
  const auto voided = t.bed.server.drivenRequests()[0];
  EXPECT_EQ(voided.path, "/api/order/void");
  EXPECT_EQ(voided.queryValue("order_id"), opened->id);
  EXPECT_EQ(voided.queryValue("void_by"), std::nullopt);
  EXPECT_EQ(voided.queryValue("authorized_by"), "mgr");
  EXPECT_EQ(voided.queryValue("void_reason"), "spilt");
  EXPECT_EQ(voided.queryValue("print"), "true");
  EXPECT_EQ(t.requestLines()[1], "GET /api/order/unlock/" + opened->id);
  // Voiding releases the lock but does not clear or replace the held order; the same object stays
  // in the holder.
  EXPECT_EQ(t.order.value(), opened);
  EXPECT_EQ(t.lockedOrder(), "");
}

TEST(OrderService, ARefusedVoidKeepsTheOrderLockedAndTheNextAddLandsOnIt) {
  OrderServiceBed t("pos");
  OrderService orders(t.deps());
  const auto opened = t.openOrder("stay", 1);
  // The canned reply answers in place of the server's own handling, so the stored order is never
  // voided and still reads "open" below.
  t.bed.server.replyOnce("POST", "/api/order/void", StandinReply::json({{"message", "Order has payments"}}, 400));
  // A refusal comes back as false, not as an exception, and the unlock that follows a successful
  // void is not sent: the void is the sole request.
  EXPECT_FALSE(runTask(orders.deleteOrder("Customer left")));
  ASSERT_EQ(t.bed.server.drivenRequests().size(), 1u);
  EXPECT_EQ(t.bed.server.drivenRequests()[0].path, "/api/order/void");
  EXPECT_EQ(t.lockedOrder(), opened->id);
  EXPECT_EQ(t.bed.server.store().table("orders").at(opened->id).value("orderStatus", ""), "open");
  const auto added = runTask(orders.addItem(menuItem(3, 10)));
  EXPECT_EQ(added->id, opened->id);
  // The add stores a newly decoded order, so opened still has the old line count and serves as the
  // "before" value.
  EXPECT_GT(added->seatList[0]->detailsList.size(), opened->seatList[0]->detailsList.size());
}

TEST(OrderService, ClearDataUnlocksThenResetsTheSelectionsAndTheDisplay) {
  OrderServiceBed t("pos");
  OrderService orders(t.deps());
  const auto opened = t.openOrder("stay", 1);
  // These three holders are given non-default values first, so that the checks after clearData can
  // tell a reset from a value that was never set.
  t.holders.selectedOrderDetails.set(opened->seatList[0]->detailsList);
  t.holders.seatNumber.set(2);
  t.holders.isMultiSelect.set(true);
  runTask(orders.clearData());
  // This unlock carries no order id, unlike the one sent after a void, which ends in the id.
  EXPECT_EQ(t.requestLines(), std::vector<std::string>{"GET /api/order/unlock"});
  EXPECT_TRUE(t.holders.selectedOrderDetails.value().empty());
  EXPECT_TRUE(t.holders.selectedDetailItems.value().empty());
  EXPECT_EQ(t.holders.seatNumber.value(), 0);
  EXPECT_FALSE(t.holders.isMultiSelect.value());
  // The selections are reset but the order itself stays held.
  EXPECT_EQ(t.order.value(), opened);
  EXPECT_EQ(t.displayMethods(), std::vector<std::string>{"reset"});

  // A failed unlock stops before the resets.
  t.holders.seatNumber.set(2);
  t.bed.server.replyOnce("GET", "/api/order/unlock", StandinReply::text("down", 500));
  EXPECT_THROW(runTask(orders.clearData()), RequestError);
  EXPECT_EQ(t.holders.seatNumber.value(), 2);
}

// Leaving: only the order this service created and nobody added a line or
// a tender to is voided before the unlock; any other is only unlocked.
TEST(OrderService, LeavingVoidsOnlyTheOrderItCreatedThatStayedEmpty) {
  // A void is expected only when created is true and line is false; the third case shows that
  // being empty is not enough.
  struct Case {
    const char* name;
    bool created;
    bool line;
    bool voided;
  } cases[] = {
      {"created, left empty", true, false, true},
      {"created, a line added", true, true, false},
      {"opened from the list, empty", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bed and the service are rebuilt for each case, because the service remembers which order
    // it created and that memory must not carry over.
    OrderServiceBed t("pos");
    t.signIn("Robin");
    OrderService orders(t.deps());
    std::string id;
    if (c.created) {
      CreateOrderRequest request;
      request.orderType = "to go";
      id = runTask(orders.createOrder(request))->id;
      if (c.line) runTask(orders.addItem(menuItem(3, 10)));
    } else {
      // Opened through the bed with zero lines, so the order is empty but the service under test
      // did not create it.
      id = t.openOrder("to go", 0)->id;
    }
    // Drops the create and add requests so that what follows counts only what leaving sends.
    t.bed.server.clearRequests();
    runTask(orders.leaveOrder());
    EXPECT_EQ(t.bed.server.requestsTo("POST", "/api/order/void").size(), c.voided ? 1u : 0u);
    EXPECT_EQ(t.bed.server.store().table("orders").at(id).value("orderStatus", ""), c.voided ? "void" : "open");
    EXPECT_EQ(t.lockedOrder(), "");
    // Checked as the last line because a void may come before it; the unlock ends the sequence in
    // all three cases.
    EXPECT_EQ(t.requestLines().back(), "GET /api/order/unlock");
    // Left once: leaving again voids nothing more.
    t.bed.server.clearRequests();
    runTask(orders.leaveOrder());
    EXPECT_TRUE(t.bed.server.requestsTo("POST", "/api/order/void").empty());
  }
}

TEST(OrderService, AddItemSelectsTheNewLineByModeAndPushesOnlyOnTheStaffPos) {
  // The mode decides which selection holder receives the new line and whether the display is told,
  // while the request is the same in both.
  for (const std::string mode : {"pos", "handpos"}) {
    SCOPED_TRACE(mode);
    OrderServiceBed t(mode);
    OrderService orders(t.deps());
    t.openOrder("stay", 1);
    AddItemOptions options;
    // The open price is sent as given: itemValue is 4.5, not multiplied by the quantity of 2 or
    // the weight of 2.0.
    options.openFoodPrice = 4.5;
    options.weight = 2.0;
    options.quantity = 2;
    const auto held = runTask(orders.addItem(menuItem(3, 10), options));
    ASSERT_EQ(t.bed.server.drivenRequests().size(), 1u);
    const Json body = t.bed.server.drivenRequests()[0].json();
    EXPECT_EQ(body["menuId"], "3");
    EXPECT_EQ(body["itemId"], 10);
    EXPECT_EQ(body["itemValue"], 4.5);
    // No seat was chosen, so the line goes to seat 0, and the added line is looked up below as the
    // last one in the first seat entry.
    EXPECT_EQ(body["seat"], 0);
    EXPECT_EQ(body["quantity"], 2);
    EXPECT_EQ(t.order.value(), held);
    EXPECT_TRUE(t.holders.isAddingItem.value());
    const auto added = held->seatList[0]->detailsList.back();
    if (mode == "pos") {
      ASSERT_EQ(t.holders.selectedDetailItems.value().size(), 1u);
      // On "pos" the selection is a record of the line's id and the type "detail", not the line
      // object, so it does not depend on which decoded order is held.
      EXPECT_EQ(t.holders.selectedDetailItems.value()[0].detailId, *added->id);
      EXPECT_EQ(t.holders.selectedDetailItems.value()[0].type, "detail");
      EXPECT_EQ(t.displayMethods(), std::vector<std::string>{"order"});
    } else {
      // On "handpos" the selection is the line object itself, and it must be the one inside the
      // newly held order, not a copy from the earlier one.
      EXPECT_EQ(t.holders.selectedOrderDetails.value(), std::vector{added});
      EXPECT_TRUE(t.displayMethods().empty());
    }
  }
}

TEST(OrderService, ReselectionOfASeatTheReplyLacksStoresTheReplyAndSelectsNothing) {
  OrderServiceBed t("handpos");
  OrderService orders(t.deps());
  const auto opened = t.openOrder("stay", 2);
  t.holders.selectedOrderDetails.set({opened->seatList[0]->detailsList[0]});
  // The order has lines in its first seat entry only, so looking for the line again under seat 5
  // finds nothing.
  t.holders.seatNumber.set(5);
  runTask(orders.setQuantity(4));
  EXPECT_EQ(t.bed.server.drivenRequests()[0].query,
            "detail_id=" + *opened->seatList[0]->detailsList[0]->id + "&quantity=4");
  // The reply is stored even though reselection fails; the selection is emptied rather than left
  // pointing at a line of the replaced order.
  EXPECT_EQ(t.order.value()->seatList[0]->detailsList[0]->quantity, 4);
  EXPECT_TRUE(t.holders.selectedOrderDetails.value().empty());
}

TEST(OrderService, QuantityReselectsTheLineAndDeleteSelectsTheLastLiveLine) {
  OrderServiceBed t("handpos");
  OrderService orders(t.deps());
  const auto opened = t.openOrder("stay", 2);
  const auto lines = opened->seatList[0]->detailsList;
  // Two lines are selected but the operation works on the first: after setQuantity(3) the
  // selection shrinks to lines[0], whose quantity is 3.
  t.holders.selectedOrderDetails.set({lines[0], lines[1]});
  runTask(orders.setQuantity(3));
  ASSERT_EQ(t.holders.selectedOrderDetails.value().size(), 1u);
  // Compared by id, since the reply brings new line objects and the pointers in lines belong to
  // the replaced order.
  EXPECT_EQ(t.holders.selectedOrderDetails.value()[0]->id, lines[0]->id);
  EXPECT_EQ(t.holders.selectedOrderDetails.value()[0]->quantity, 3);

  t.bed.server.clearRequests();
  runTask(orders.deleteItem());
  ASSERT_EQ(t.bed.server.drivenRequests().size(), 1u);
  EXPECT_EQ(t.bed.server.drivenRequests()[0].method, "DELETE");
  EXPECT_EQ(t.bed.server.drivenRequests()[0].path, "/api/details");
  // Ids travel as an array even for one line. With no one signed in, deletedBy is an explicit null
  // here, whereas the query parameters of create and void are left out.
  EXPECT_EQ(t.bed.server.drivenRequests()[0].json(),
            (Json{{"detailIDs", {*lines[0]->id}}, {"deletedBy", nullptr}, {"deleteReason", "Not a right one"}}));
  ASSERT_EQ(t.holders.selectedOrderDetails.value().size(), 1u);
  EXPECT_EQ(t.holders.selectedOrderDetails.value()[0]->id, lines[1]->id);
  // Relies on the first delete having selected the remaining line; once that one is gone too,
  // there is nothing left to select.
  runTask(orders.deleteItem());
  EXPECT_TRUE(t.holders.selectedOrderDetails.value().empty());
  EXPECT_TRUE(t.order.value()->seatList[0]->detailsList.empty());
  EXPECT_EQ(t.displayMethods(), (std::vector<std::string>{"order", "order"}));
}

TEST(OrderService, EmptySelectionSendsNothing) {
  OrderServiceBed t("handpos");
  OrderService orders(t.deps());
  const auto opened = t.openOrder("stay", 1);
  // Each of these five calls takes its target from the selection, so with none they must return
  // before sending and leave the held order untouched.
  runTask(orders.setQuantity(2));
  runTask(orders.setPriceOverride(2.0));
  runTask(orders.deleteItem());
  runTask(orders.toggleTogo());
  runTask(orders.setBreakLine());
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());
  EXPECT_EQ(t.order.value(), opened);
}

TEST(OrderService, FailedOrUnreadableReplyChangesNothing) {
  // Covers four ways an add can fail: a server error, a success status with no body, a body that
  // is not JSON, and a refusal with a message. A success status alone is not enough, because the
  // reply must decode to an order.
  for (const auto& reply : {StandinReply::text("down", 500), StandinReply::empty(204), StandinReply::text("ok"),
                            StandinReply::json({{"message", "Item is sold out"}}, 400)}) {
    OrderServiceBed t("handpos");
    OrderService orders(t.deps());
    const auto opened = t.openOrder("stay", 1);
    const auto selected = opened->seatList[0]->detailsList;
    t.holders.selectedOrderDetails.set(selected);
    t.bed.server.replyOnce("POST", "/v2/details", reply);
    // Any exception type is accepted, since the four replies need not fail at the same stage.
    EXPECT_ANY_THROW(runTask(orders.addItem(menuItem(3, 10))));
    EXPECT_EQ(t.order.value(), opened);
    EXPECT_EQ(t.holders.selectedOrderDetails.value(), selected);
    // A successful add leaves this flag true, so false here shows that it follows the outcome. The
    // chosen menu item, by contrast, is still set after the failure.
    EXPECT_FALSE(t.holders.isAddingItem.value());
    EXPECT_TRUE(t.holders.selectedMenuItem.value());
  }
}

// Each line operation of the handheld on the first of two lines: its one
// request, the reply stored whole, and what becomes of the selection.
TEST(OrderService, LineOperationsSendTheirRequestAndKeepTheReply) {
  struct Case {
    std::string name;
    // The first line's id is passed in because setNote takes it as an argument; the other
    // operations find the line through the selection.
    std::function<QCoro::Task<>(OrderService&, const std::string& first)> run;
    std::string line;  // "METHOD path"
    std::vector<std::pair<std::string, std::string>> query;
    std::function<Json(const std::string& first)> body;  // none: no body
    // Reselected means the matching line of the new order, Unchanged the old line object as it
    // was, and Emptied no selection at all.
    enum { Reselected, Unchanged, Emptied } selection;
    bool pushes;
  };
  const std::vector<Case> cases = {
      {"price", [](OrderService& o, const std::string&) { return o.setPriceOverride(2.5); },
       "POST /api/details/price", {{"price", "2.5"}}, nullptr, Case::Reselected, false},
      {"note",
       [](OrderService& o, const std::string& first) { return o.setNote(first, "no onions", 1.0); },
       "PATCH /v2/order/update/notes", {},
       [](const std::string& first) {
         return Json::array({{{"itemID", first}, {"itemType", "detail"}, {"note", "no onions"}}});
       },
       Case::Reselected, true},
      {"to go", [](OrderService& o, const std::string&) { return o.toggleTogo(); },
       "POST /api/details/order-type", {{"order_type", "to go"}}, nullptr, Case::Reselected, false},
      {"break line", [](OrderService& o, const std::string&) { return o.setBreakLine(); },
       "POST /v2/details/break-line", {},
       [](const std::string& first) { return Json::array({{{"seat", 0}, {"detailID", first}}}); },
       Case::Unchanged, false},
      {"seat", [](OrderService& o, const std::string&) { return o.setItemToSeat(2); },
       "PATCH /v2/order/update/seats", {},
       [](const std::string& first) { return Json::array({{{"itemID", first}, {"seat", 2}}}); },
       Case::Emptied, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OrderServiceBed t("handpos");
    OrderService orders(t.deps());
    const auto opened = t.openOrder("stay", 2);
    const auto first = opened->seatList[0]->detailsList[0];
    t.holders.selectedOrderDetails.set({first});
    // The id is passed by reference and lives in opened, which stays alive past the end of the
    // task even after the held order has been replaced.
    runTask(c.run(orders, *first->id));
    ASSERT_EQ(t.bed.server.drivenRequests().size(), 1u);
    const auto got = t.bed.server.drivenRequests()[0];
    EXPECT_EQ(got.method + " " + got.path, c.line);
    EXPECT_EQ(got.headerCount("pos_id"), 1);
    for (const auto& [key, value] : c.query) EXPECT_EQ(got.queryValue(key), value) << key;
    // Operations that send query pairs name the line there as detail_id; those with a body carry
    // its id inside the JSON instead.
    if (c.query.size()) EXPECT_EQ(got.queryValue("detail_id"), *first->id);
    if (c.body) EXPECT_EQ(got.json(), c.body(*first->id));
    const auto held = t.order.value();
    EXPECT_NE(held, opened);
    // For Unchanged the expected pointer is the line from before the call, which is no longer part
    // of the held order; for Reselected it must come from the new order.
    const std::vector<std::shared_ptr<OrderDetail>> expected =
        c.selection == Case::Reselected  ? std::vector{held->seatList[0]->detailsList[0]}
        : c.selection == Case::Unchanged ? std::vector{first}
                                         : std::vector<std::shared_ptr<OrderDetail>>{};
    EXPECT_EQ(t.holders.selectedOrderDetails.value(), expected);
    EXPECT_EQ(t.displayMethods(), c.pushes ? std::vector<std::string>{"order"} : std::vector<std::string>{});
  }
}

// A change the server made whose reply was lost is not sent again; the held
// order becomes the server's before the failure reaches the screen. A change
// refused outright reads nothing back.
TEST(OrderService, AChangeWhoseReplyIsLostIsReadBackNotResent) {
  for (const bool lost : {true, false}) {
    SCOPED_TRACE(lost ? "reply lost" : "refused");
    OrderServiceBed t("handpos");
    OrderService orders(t.deps());
    const auto opened = t.openOrder("stay", 1);
    // Dropping the reply lets the server carry out the add and loses only the answer. The canned
    // 500 replaces the handling, so there the server's order keeps its one line.
    if (lost)
      t.bed.server.dropRepliesTo("POST", "/v2/details");
    else
      t.bed.server.replyOnce("POST", "/v2/details", StandinReply::text("no", 500));
    // The exception is kept rather than just expected, because outcomeUnknown is what separates
    // the two cases: true for a lost reply, false for a refusal.
    std::optional<RequestError> failed;
    try {
      runTask(orders.addItem(menuItem(3, 10)));
    } catch (const RequestError& e) {
      failed = e;
    }
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->outcomeUnknown(), lost);
    std::vector<std::string> expected{"POST /v2/details"};
    // The read-back is a plain fetch by id with no lock request after it, and the add itself
    // appears once, showing that it was not retried.
    if (lost) expected.push_back("GET /api/order/" + opened->id);
    std::vector<std::string> lines = t.requestLines();
    std::erase_if(lines, [](const std::string& l) { return l.rfind("POST /api/log/", 0) == 0; });  // the report's line
    EXPECT_EQ(lines, expected);
    const Json onServer = t.bed.server.store().table("orders")[opened->id];
    // The stored JSON is decoded and encoded again so that both sides pass through the same
    // conversion; the pointers could not be equal.
    EXPECT_EQ(toJson(t.order.value()), toJson(fromJson<std::shared_ptr<Order>>(onServer)));
    // The order starts with one line: a lost reply gives 1 + 1 = 2 because the server did add it,
    // a refusal leaves 1.
    EXPECT_EQ(t.linesOf(*t.order.value()).size(), lost ? 2u : 1u);
  }
}

TEST(OrderService, ComboModifierDeleteSendsOneObjectAndResetsTheComboSelection) {
  OrderServiceBed t("handpos");
  OrderService orders(t.deps());
  const auto opened = t.openOrder("stay", 1);
  const auto line = opened->seatList[0]->detailsList[0];
  OrderComboDetail part;
  // Ids that the order's line does not contain, so the search for this part in the reply must come
  // up empty.
  part.comboSectionID = "cs-9";
  part.menuItemID = 77;
  t.holders.selectedComboDetails.set({part});
  OrderModifierDetail modifier;
  modifier.modifierItemID = 501;
  // Ties the modifier to its line; this id is sent as detailParentID.
  modifier.orderDetailsID = line->id;
  runTask(orders.deleteComboModifierItem(modifier));
  ASSERT_EQ(t.bed.server.drivenRequests().size(), 1u);
  EXPECT_EQ(t.requestLines()[0], "DELETE /v2/order/delete/items");
  // A single object, not an array, and the numeric modifier id 501 goes out as the string "501".
  EXPECT_EQ(t.bed.server.drivenRequests()[0].json(), (Json{{"deletedBy", nullptr},
                                                      {"deleteReason", "Not a right one"},
                                                      {"itemID", "501"},
                                                      {"itemType", "combo_modifier"},
                                                      {"detailParentID", *line->id}}));
  // The line keeps no such combo part: a default part is selected.
  ASSERT_EQ(t.holders.selectedComboDetails.value().size(), 1u);
  EXPECT_EQ(t.holders.selectedComboDetails.value()[0], OrderComboDetail{});
  // No line was selected beforehand, so the operation itself selects the parent line, using the
  // object from the newly stored order.
  EXPECT_EQ(t.holders.selectedOrderDetails.value(), std::vector{t.order.value()->seatList[0]->detailsList[0]});
  EXPECT_EQ(t.displayMethods(), std::vector<std::string>{"order"});
}

TEST(OrderService, HolderRoadsHoldReopenCurrentValidityAndTransfer) {
  OrderServiceBed t("pos");
  OrderService orders(t.deps());
  const auto opened = t.openOrder("stay", 1);
  EXPECT_TRUE(runTask(orders.holdOrder()));
  EXPECT_EQ(t.order.value(), opened);  // a flag, nothing stored
  // Unlike holding, reopening stores an order in the holder, which is why the pointer is taken
  // again afterwards for the next comparison.
  runTask(orders.reopenOrder());
  EXPECT_EQ(t.order.value()->orderStatus, "open");
  const auto reopened = t.order.value();
  const auto current = runTask(orders.getOrderFromVesk());
  EXPECT_EQ(t.order.value(), current);
  // The current order is fetched without an id and stored as a new object, even though it is the
  // order already held.
  EXPECT_NE(current, reopened);
  EXPECT_EQ(t.requestLines(),
            (std::vector<std::string>{"GET /api/order/hold", "POST /api/order/reopen", "GET /api/order"}));

  EXPECT_EQ(runTask(orders.isValidOrder()).code, 200);  // 204
  // A reply with a reason is reported as code 500 with the reason as its message, while the empty
  // reply above is reported as code 200. Callers read the code; nothing is thrown.
  t.bed.server.replyOnce("GET", "/api/order/is-valid", StandinReply::json({{"reason", "Seat 2 is empty"}}));
  const CustomResponse refused = runTask(orders.isValidOrder());
  EXPECT_EQ(refused.code, 500);
  EXPECT_EQ(refused.message, "Seat 2 is empty");

  t.bed.server.clearRequests();
  OrderTransferDetailRequest transfer;
  // receivedItems is left unset on purpose: the body must still contain it as an empty array.
  transfer.transferOrderID = "o-9";
  transfer.transferedItems = {"d-1"};
  // A success status with no body is enough for a transfer, since no order is read from the reply
  // and the held one stays the same object.
  t.bed.server.replyOnce("POST", "/v2/order/transfer-items", StandinReply::empty(200));
  EXPECT_TRUE(runTask(orders.transferItems(transfer)));
  EXPECT_EQ(t.bed.server.drivenRequests()[0].json(),
            (Json{{"transferOrderID", "o-9"}, {"transferedItems", {"d-1"}}, {"receivedItems", Json::array()}}));
  EXPECT_EQ(t.order.value(), current);
}

// The store's item list is what a line is checked against.
class ItemsLookup : public testing::TablesLookup {
 public:
  // The base class gets empty tables; the item list comes from the override below.
  ItemsLookup() : TablesLookup(std::make_shared<MenuTables>()) {}
  // Returns the address of the member, so items pushed later are seen by a service that was
  // already built with this lookup.
  const std::vector<std::shared_ptr<const MenuItem>>* storeMenuItems() const override { return &items; }
  std::vector<std::shared_ptr<const MenuItem>> items;
};

TEST(OrderService, VerifyStopsAtTheFirstFailingLine) {
  OrderServiceBed t("pos");
  ItemsLookup lookup;
  auto deps = t.deps();
  // The service keeps using this object through a plain pointer, so lookup is declared before
  // orders and outlives it.
  deps.lookup = &lookup;
  OrderService orders(deps);
  EXPECT_EQ(orders.verifyOrder(), std::nullopt);  // no order yet
  EXPECT_EQ(t.holders.inValidOrderDetail.value(), "");

  const auto opened = t.openOrder("stay", 2);  // items 100 and 101
  const auto& lines = opened->seatList[0]->detailsList;
  // Neither item is known yet, but only the first line is reported: the check ends there and its
  // id goes into the holder for the screen to mark.
  EXPECT_EQ(orders.verifyOrder(), "unknown menu item");
  EXPECT_EQ(t.holders.inValidOrderDetail.value(), *lines[0]->id);
  auto item = std::make_shared<MenuItem>();
  item->id = 100;
  // With item 100 known, the first line passes and the failure moves on to the second line, item
  // 101.
  lookup.items.push_back(item);
  EXPECT_EQ(orders.verifyOrder(), "unknown menu item");
  EXPECT_EQ(t.holders.inValidOrderDetail.value(), *lines[1]->id);
  item = std::make_shared<MenuItem>();
  item->id = 101;
  lookup.items.push_back(item);
  // Once both items are known the check passes, and it also clears the line id left by the
  // previous failure.
  EXPECT_EQ(orders.verifyOrder(), std::nullopt);
  EXPECT_EQ(t.holders.inValidOrderDetail.value(), "");
}

}  // namespace
}  // namespace kelth
