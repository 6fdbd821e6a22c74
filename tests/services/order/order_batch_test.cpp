/*
 * Checks the calls that change many selected parts of an order in one request: quantities, prices,
 * notes and deletions. Each call turns the selection into a JSON list with one element for every
 * part it takes, sends it and stores the order that comes back; what then happens to the selection
 * differs from call to call. The table in batchCases drives both the test with a full selection
 * and the one with an empty selection. A failed reply has to leave order, selection and customer
 * display as they were.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

#include "records/order/order_seat.h"
#include "services/order/order_service.h"
#include "services/order/order_test_bed.h"
#include "support/order_parts.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::OrderServiceBed;
using testing::runTask;
using testing::waitUntil;

using testing::part;
using testing::partsOrderJson;

// One part of each kind on l1 (the combo modifier names the line's own
// modifier), then the line on the other seat.
std::vector<SelectedDetailItem> everyKind() {
  // After the line id come the ids of the modifier, the special request and the combo part, in
  // that order; an empty {} skips one.
  return {part("detail", "l1"),
          part("modifier", "l1", "m1"),
          part("special_request", "l1", {}, "s1"),
          part("modifier_special_request", "l1", "m1", "ms1"),
          part("combo_detail", "l1", {}, {}, "c1"),
          part("combo_special_request", "l1", {}, "cs1", "c1"),
          part("combo_modifier", "l1", "m1", {}, "c1"),
          part("detail", "l2")};
}

// A batch element with its sixteen keys: the reference, then `values`.
Json element(const char* id, const char* type, Json parent, const Json& values) {
  // Keys without a value stay in the element as null, since bodies are compared whole: an element
  // lacking a key does not equal one that holds null under it.
  Json e = {{"itemID", id},         {"itemType", type},   {"detailParentID", parent}, {"note", nullptr},
            {"price", nullptr},     {"quantity", nullptr}, {"seat", nullptr},          {"deletedBy", nullptr},
            {"deleteReason", nullptr}, {"discountType", nullptr}, {"value", nullptr},  {"name", nullptr},
            {"staff", nullptr},     {"prefix", nullptr},  {"requestID", nullptr},     {"requestType", nullptr}};
  for (const auto& [key, value] : values.items()) e[key] = value;
  return e;
}

// Seven elements for the eight parts of everyKind: a quantity change leaves out the combo
// modifier, and q follows the remaining order. A modifier is named by its item id 30 instead of
// m1, and a nested part joins its parents with a comma, as in "l1,m1".
Json quantities(const std::vector<std::int64_t>& q) {
  return Json::array({element("l1", "detail", nullptr, {{"quantity", q[0]}}),
                      element("30", "modifier", "l1", {{"quantity", q[1]}}),
                      element("s1", "special_request", "l1", {{"quantity", q[2]}}),
                      element("ms1", "modifier_special_request", "l1,m1", {{"quantity", q[3]}}),
                      element("c1", "combo_detail", "l1", {{"quantity", q[4]}}),
                      element("cs1", "combo_special_request", "l1,c1", {{"quantity", q[5]}}),
                      element("l2", "detail", nullptr, {{"quantity", q[6]}})});
}

// The parts order held on seat 1 of a staff POS.
struct BatchBed : OrderServiceBed {
  // Seat 1 holds l1, while l2 sits on the other seat. This decides what the price and note calls
  // take, as they keep to the current seat.
  BatchBed() : OrderServiceBed("pos") {
    holders.seatNumber.set(1);
    held = holdOrder(partsOrderJson());
  }
  OrderService orders{deps()};
  // The record from before the call under test. Comparing pointers with it tells whether a reply
  // was stored.
  std::shared_ptr<const Order> held;
};

struct BatchCase {
  const char* name;
  std::function<QCoro::Task<>(OrderService&)> run;
  const char* method;
  const char* path;
  Json body;
};

// A count of -1 steps each part from its own quantity in the direction of the type. The parts
// start at 3, 2, 1, 4, 1, 2, 1, so "add" gives 4, 3, 2, 5, 2, 3, 2. With a count of 3 each part
// simply becomes 3.
std::vector<BatchCase> batchCases() {
  const Json price = {{"price", 2.5}};
  const Json note = {{"note", "no salt"}, {"price", 1.5}};
  // The name comes from the sign-in made by the tests, while the reason is the argument of the
  // call.
  const Json deleted = {{"deletedBy", "amy"}, {"deleteReason", "wrong"}};
  // The kinds taken differ. Prices skip the special requests of modifiers and combo parts, notes
  // take lines and combo parts only, and a deletion leaves out the modifier's special request and
  // the combo modifier but does reach l2 on the other seat.
  return {
      {"plus one", [](OrderService& o) { return o.updatePosQuantity(-1, "add"); }, "PATCH",
       "/v2/order/update/quantities", quantities({4, 3, 2, 5, 2, 3, 2})},
      // No lower limit: a part of 1 goes to 0.
      {"minus one", [](OrderService& o) { return o.updatePosQuantity(-1, "minus"); }, "PATCH",
       "/v2/order/update/quantities", quantities({2, 1, 0, 3, 0, 1, 0})},
      {"three whatever the type", [](OrderService& o) { return o.updatePosQuantity(3, "add"); }, "PATCH",
       "/v2/order/update/quantities", quantities({3, 3, 3, 3, 3, 3, 3})},
      // The current seat only; the combo modifier with its joined parent.
      {"price", [](OrderService& o) { return o.updatePosPrice(2.5); }, "PATCH", "/v2/order/update/prices",
       Json::array({element("l1", "detail", nullptr, price), element("30", "modifier", "l1", price),
                    element("s1", "special_request", "l1", price), element("c1", "combo_detail", "l1", price),
                    element("30", "combo_modifier", "c1,l1", price)})},
      {"notes", [](OrderService& o) { return o.updatePosNotes("no salt", 1.5); }, "PATCH", "/v2/order/update/notes",
       Json::array({element("l1", "detail", nullptr, note), element("c1", "combo_detail", "l1", note)})},
      {"delete", [](OrderService& o) { return o.deletePosItems("wrong"); }, "DELETE", "/v2/order/delete/items",
       Json::array({element("l1", "detail", nullptr, deleted), element("30", "modifier", "l1", deleted),
                    element("s1", "special_request", "l1", deleted), element("c1", "combo_detail", "l1", deleted),
                    element("cs1", "combo_special_request", "l1,c1", deleted),
                    element("l2", "detail", nullptr, deleted)})},
  };
}

TEST(OrderBatch, EachOperationSendsOneElementPerPartItTakesAndStoresTheReply) {
  for (const auto& c : batchCases()) {
    SCOPED_TRACE(c.name);
    BatchBed t;
    // Only the deletion depends on this, as it throws when nobody is signed in. The other calls
    // run without a sign-in further down.
    t.signIn("amy");
    t.holders.selectedDetailItems.set(everyKind());
    runTask(c.run(t.orders));
    const auto sent = t.bed.server.requestsTo(c.method, c.path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query, "");
    EXPECT_EQ(sent[0].json(), c.body);
    // A new pointer shows that the reply was stored, and the id below that it is still the same
    // order.
    EXPECT_NE(t.order.value(), t.held);
    EXPECT_EQ(t.order.value()->id, "o1");
    EXPECT_EQ(t.displayMethods(), std::vector<std::string>{"order"});
    EXPECT_TRUE(t.bed.reporter->alerts.empty());
  }
}

TEST(OrderBatch, AnEmptySelectionStillSendsTheEmptyListAndStoresTheReply) {
  for (const auto& c : batchCases()) {
    SCOPED_TRACE(c.name);
    BatchBed t;
    t.signIn("amy");
    runTask(c.run(t.orders));
    const auto sent = t.bed.server.requestsTo(c.method, c.path);
    ASSERT_EQ(sent.size(), 1u);
    // The raw text is checked, which tells an empty list from an empty body or a null.
    EXPECT_EQ(sent[0].body, "[]");
    EXPECT_NE(t.order.value(), t.held);
    EXPECT_EQ(t.displayMethods(), std::vector<std::string>{"order"});
  }
}

TEST(OrderBatch, PartsTheHeldOrderNoLongerHoldsAreLeftOut) {
  BatchBed t;
  // The first four parts each point at something the order does not have in that place: the line,
  // the modifier m9, the combo part c9, and cm1 among the line's modifiers. Only m1 resolves, so
  // one element remains, and its quantity goes from 2 to 3.
  const std::vector<SelectedDetailItem> selection = {part("detail", "gone"), part("modifier", "l1", "m9"),
                                                     part("combo_special_request", "l1", {}, "cs1", "c9"),
                                                     part("combo_modifier", "l1", "cm1", {}, "c1"),  // not the line's own
                                                     part("modifier", "l1", "m1")};
  t.holders.selectedDetailItems.set(selection);
  runTask(t.orders.updatePosQuantity(-1, "add"));
  EXPECT_TRUE(t.holders.selectedDetailItems.value().empty());  // a selected line is gone
  // Set again because the quantity call has emptied the selection; the price call would otherwise
  // send an empty list.
  t.holders.selectedDetailItems.set(selection);
  runTask(t.orders.updatePosPrice(1.0));
  const auto quantity = t.bed.server.requestsTo("PATCH", "/v2/order/update/quantities");
  ASSERT_EQ(quantity.size(), 1u);
  EXPECT_EQ(quantity[0].json(), Json::array({element("30", "modifier", "l1", {{"quantity", 3}})}));
  const auto price = t.bed.server.requestsTo("PATCH", "/v2/order/update/prices");
  ASSERT_EQ(price.size(), 1u);
  EXPECT_EQ(price[0].json(), Json::array({element("30", "modifier", "l1", {{"price", 1.0}})}));
}

// The line with that id in the held order.
std::shared_ptr<OrderDetail> heldLine(const OrderServiceBed& t, const std::string& id) {
  // Searches the order held at the time of the call, on every seat. After a batch this yields the
  // reply's record, or null when the line is gone.
  for (const auto& line : allLines(*t.order.value()))
    if (line->id == id) return line;
  return nullptr;
}

// A line or combo part in first place is selected again on its own, and the other parts are
// dropped. A combo part missing from the reply falls back to its line, and a modifier leaves the
// selection as it is. If a selected line is gone the selection is emptied, even when only the
// second part belonged to it.
TEST(OrderBatch, AfterAQuantityChangeTheFirstPartDecidesTheSelection) {
  // Both special replies are cut down from the same parts order: this one loses the combo parts of
  // l1, the next one the lines of the first seat, so that only l2 is left.
  Json noCombo = partsOrderJson();
  noCombo["seatList"][0]["detailsList"][0]["comboDetailsList"] = Json::array();
  Json noFirstLine = partsOrderJson();
  noFirstLine["seatList"][0]["detailsList"] = Json::array();
  struct Case {
    const char* name;
    std::vector<SelectedDetailItem> selection;
    std::optional<Json> reply;  // none: the stand-in's own
    std::vector<std::string> types;  // the selection afterwards; "kept" when unchanged
  };
  const std::vector<Case> cases = {
      {"a line", {part("detail", "l1"), part("detail", "l2")}, std::nullopt, {"detail"}},
      {"a combo part", {part("combo_detail", "l1", {}, {}, "c1"), part("detail", "l2")}, std::nullopt,
       {"combo_detail"}},
      {"a combo part gone", {part("combo_detail", "l1", {}, {}, "c1")}, noCombo, {"detail"}},
      {"a modifier", {part("modifier", "l1", "m1"), part("detail", "l2")}, std::nullopt, {"kept"}},
      // The reply no longer holds the second part's line.
      {"a line gone", {part("detail", "l2"), part("modifier", "l1", "m1")}, noFirstLine, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BatchBed t;
    if (c.reply) t.bed.server.replyOnce("PATCH", "/v2/order/update/quantities", StandinReply::json(*c.reply));
    t.holders.selectedDetailItems.set(c.selection);
    runTask(t.orders.updatePosQuantity(-1, "add"));
    const auto& now = t.holders.selectedDetailItems.value();
    // "kept" is a marker of this table and not a type of part. Size and first entry stand for the
    // whole list.
    if (c.types == std::vector<std::string>{"kept"}) {
      ASSERT_EQ(now.size(), c.selection.size());
      EXPECT_EQ(now[0].type, c.selection[0].type);
      EXPECT_EQ(now[0].modifierDetailId, c.selection[0].modifierDetailId);
      continue;
    }
    ASSERT_EQ(now.size(), c.types.size());
    // With an empty expectation the test is done here, since now[0] would reach past the end.
    if (now.empty()) continue;
    EXPECT_EQ(now[0].type, c.types[0]);
    EXPECT_EQ(now[0].detailId, "l1");
    EXPECT_EQ(now[0].detail, heldLine(t, "l1"));  // the reply's record
    if (c.types[0] == "combo_detail") {
      EXPECT_EQ(now[0].comboDetailId, "c1");
      EXPECT_EQ(now[0].itemId, 70);
      // The combo part comes back with its id and item id but without a record of its own; the
      // line's record under detail is the one to read from.
      EXPECT_EQ(now[0].comboDetail, std::nullopt);
    } else {
      EXPECT_EQ(now[0].comboDetailId, std::nullopt);
    }
  }
}

// Notes put the reply's records into the selected lines without a changed signal, so a later read
// sees the new note but no listener is told. l2 gets no note, being on another seat, yet its
// record is exchanged too, as the whole order was replaced. Prices change the order and leave the
// selection alone.
TEST(OrderBatch, NotesRefreshTheSelectedLinesQuietlyAndPricesLeaveTheSelection) {
  BatchBed t;
  t.holders.selectedDetailItems.set({part("detail", "l1"), part("modifier", "l1", "m1"), part("detail", "l2")});
  // Created after the selection was set, so that signal is not counted and zero means the calls
  // were silent.
  QSignalSpy changes(&t.holders.selectedDetailItems, &Holder::changed);
  runTask(t.orders.updatePosNotes("no salt", 0));
  const auto& now = t.holders.selectedDetailItems.value();
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[0].detail, heldLine(t, "l1"));
  EXPECT_EQ(now[0].detail->note, "no salt");
  EXPECT_EQ(now[1].detail, nullptr);  // not a line: left as it was
  EXPECT_EQ(now[2].detail, heldLine(t, "l2"));  // another seat, still refreshed
  EXPECT_EQ(changes.count(), 0);

  runTask(t.orders.updatePosPrice(4));
  EXPECT_EQ(heldLine(t, "l1")->priceOverride, 4.0);
  EXPECT_EQ(t.holders.selectedDetailItems.value()[0].detail->note, "no salt");
  EXPECT_EQ(changes.count(), 0);
}

// What was selected before does not matter: after deleting a modifier of l1 the selection is l2,
// the last line of the order. When the reply has no lines left there is nothing to select, and the
// list becomes empty.
TEST(OrderBatch, AfterADeletionTheOrdersLastLineIsSelected) {
  Json noLines = partsOrderJson();
  // Taken by reference, because a copy of each seat would leave the lines of noLines in place.
  for (auto& seat : noLines["seatList"]) seat["detailsList"] = Json::array();
  BatchBed t;
  t.signIn("amy");
  t.holders.selectedDetailItems.set({part("modifier", "l1", "m1")});
  runTask(t.orders.deletePosItems());
  // Called without a reason, the deletion still sends the key, with null as its value.
  EXPECT_EQ(t.bed.server.requestsTo("DELETE", "/v2/order/delete/items")[0].json()[0]["deleteReason"], nullptr);
  EXPECT_TRUE(heldLine(t, "l1")->modifierList.empty());
  ASSERT_EQ(t.holders.selectedDetailItems.value().size(), 1u);
  EXPECT_EQ(t.holders.selectedDetailItems.value()[0].type, "detail");
  EXPECT_EQ(t.holders.selectedDetailItems.value()[0].detail, heldLine(t, "l2"));

  t.bed.server.replyOnce("DELETE", "/v2/order/delete/items", StandinReply::json(noLines));
  runTask(t.orders.deletePosItems());
  EXPECT_TRUE(t.holders.selectedDetailItems.value().empty());
}

TEST(OrderBatch, DeletingWithNobodySignedInSendsNothing) {
  BatchBed t;
  t.holders.selectedDetailItems.set(everyKind());
  // The exception comes before anything is sent, so the server has seen no request, and order and
  // selection stay as they were.
  EXPECT_THROW(runTask(t.orders.deletePosItems("wrong")), StaffRequiredError);
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());
  EXPECT_EQ(t.order.value(), t.held);
  EXPECT_EQ(t.holders.selectedDetailItems.value().size(), everyKind().size());
}

TEST(OrderBatch, AFailedOrUnreadableReplyChangesNothing) {
  // A refusal is tried with plain text and with a JSON object, since the latter parses and must
  // still not be taken for an order.
  for (const auto& reply : {StandinReply::text("down", 500), StandinReply::text("refused", 400),
                            StandinReply::json({{"message", "refused"}}, 400)}) {
    BatchBed t;
    t.holders.selectedDetailItems.set({part("detail", "l1"), part("detail", "l2")});
    t.bed.server.replyOnce("PATCH", "/v2/order/update/quantities", reply);
    // The type of the exception is left open; the checks are about the state it leaves and the
    // single alert.
    EXPECT_ANY_THROW(runTask(t.orders.updatePosQuantity(-1, "add")));
    EXPECT_EQ(t.order.value(), t.held);
    EXPECT_EQ(t.holders.selectedDetailItems.value().size(), 2u);
    EXPECT_TRUE(t.displayMethods().empty());
    EXPECT_EQ(t.bed.reporter->alerts.size(), 1u);
  }
}

// The general calls setQuantity and setNote end up on the batch paths for a staff POS with a
// selected line. The quantity 7 is sent as it is, not as a step.
TEST(OrderBatch, StaffPosQuantityAndNoteGoToTheBatches) {
  BatchBed t;
  t.holders.selectedDetailItems.set({part("detail", "l1")});
  runTask(t.orders.setQuantity(7));
  // The test waits until the request has arrived and only then reads element 0 of the list, which
  // would be out of range while the list is empty.
  ASSERT_TRUE(waitUntil([&] { return !t.bed.server.requestsTo("PATCH", "/v2/order/update/quantities").empty(); }));
  EXPECT_EQ(t.bed.server.requestsTo("PATCH", "/v2/order/update/quantities")[0].json(),
            Json::array({element("l1", "detail", nullptr, {{"quantity", 7}})}));
  // The first argument appears nowhere in the body: only the note "rare" and the price 0.5 are
  // sent, for the selected line.
  runTask(t.orders.setNote("ignored", "rare", 0.5));
  ASSERT_TRUE(waitUntil([&] { return !t.bed.server.requestsTo("PATCH", "/v2/order/update/notes").empty(); }));
  EXPECT_EQ(t.bed.server.requestsTo("PATCH", "/v2/order/update/notes")[0].json(),
            Json::array({element("l1", "detail", nullptr, {{"note", "rare"}, {"price", 0.5}})}));
}

}  // namespace
}  // namespace kelth
