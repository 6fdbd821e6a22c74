/*
 * Drives the services that change an order's variants, modifiers, combos, special requests,
 * discounts and promotion code, and checks the request sent, the order held afterwards and what
 * stays selected. OptionBed joins the services to one set of holders; a typical test holds a
 * sample order, fills the selection, runs a task and reads the recorded requests back. A stored
 * reply brings new line objects, so a selection that follows the order has to be pointed at them
 * again. For several operations the bed's mode decides whether the selected parts or the selected
 * whole lines are used. Some tasks end before their reply is stored, and those tests wait for the
 * result.
 */
#include <gtest/gtest.h>

#include "records/catalog/combo_section.h"
#include "records/catalog/discount_surcharge.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_item.h"
#include "records/catalog/modifier_group.h"
#include "records/order/order_seat.h"
#include "services/order/order_option_services.h"
#include "services/order/order_test_bed.h"
#include "services/order/payment_state_port.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::OrderServiceBed;
using testing::runTask;
using testing::waitUntil;

// Takes what the promotion step hands the payment state.
struct RecordingPaymentState : PaymentStatePort {
  // Keeps a JSON snapshot and not the order itself, so a later change cannot alter what was
  // recorded, and the vector's size counts the calls.
  void setPayment(const Order& order) override { orders.push_back(toJson(order)); }
  std::vector<Json> orders;
};

// The window's option services on a bed of that mode.
struct OptionBed : OrderServiceBed {
  explicit OptionBed(std::string mode) : OrderServiceBed(std::move(mode)) {}
  // Members are built in the order they are declared, after the base: deps() needs the finished
  // bed, and the services below need this object, so it has to stay ahead of them.
  OrderService orders{deps()};
  OrderOptionServices services{deps(), orders, &paymentState};
  RecordingPaymentState paymentState;

  // Searches the lines of every seat in the order held at the moment of the call. After a stored
  // reply the same id therefore gives a different object, and null means that the line is no
  // longer on the order.
  std::shared_ptr<OrderDetail> line(const std::string& id) const {
    for (const auto& l : allLines(*order.value()))
      if (l->id == id) return l;
    return nullptr;
  }
  // Makes the selection entry for a whole line, pointing at the line as held now. Call it after
  // holdOrder, because the lookup reads the held order, and again after a reply if the entry has
  // to carry the new line.
  SelectedDetailItem linePart(const std::string& id) const {
    SelectedDetailItem part;
    part.type = "detail";
    part.detailId = id;
    part.detail = line(id);
    return part;
  }
  // The one request of that method and path, as "path?query".
  std::string only(const std::string& method, const std::string& path) const {
    const auto sent = bed.server.requestsTo(method, path);
    // A wrong count comes back as text, so the caller's comparison fails with a message that says
    // how often the request was sent.
    if (sent.size() != 1) return "sent " + std::to_string(sent.size()) + " times";
    return sent[0].path + "?" + sent[0].query;
  }
  std::vector<std::string> selectedLineIds() const {
    std::vector<std::string> ids;
    // A line without an id is listed as an empty text, so it still counts in the comparison.
    for (const auto& l : holders.selectedOrderDetails.value()) ids.push_back(l->id.value_or(""));
    return ids;
  }
};

// Lines l1 and l3 on seat 0 (l3 added first), l2 on seat 1; l1 has two
// modifiers of group 202 and a combo part of section cs-1.
Json optionsOrderJson() {
  // Parsed anew on each call, so a test can cut a line out of its own copy without touching
  // another's. Line l1 comes first here although l3 has the earlier time; the combo test on
  // sorting depends on that.
  return Json::parse(R"({"id":"o1","seatList":[
    {"seat":0,"detailsList":[
      {"id":"l1","menuItemID":1007,"quantity":1,"addedTime":"2026-12-15T10:05:00.000000",
       "modifierList":[{"id":"m1","modifierItemID":221,"modifierGroupID":202,"quantity":1},
                       {"id":"m2","modifierItemID":222,"modifierGroupID":202,"quantity":1}],
       "comboDetailsList":[{"id":"c1","menuItemID":1003,"comboSectionID":"cs-1","quantity":1,
                            "modifierList":[{"id":"cm1","modifierItemID":211,"modifierGroupID":201,"quantity":1}]}]},
      {"id":"l3","menuItemID":1001,"quantity":1,"addedTime":"2026-12-15T10:00:00.000000"}]},
    {"seat":1,"detailsList":[{"id":"l2","menuItemID":1003,"quantity":1}]}]})");
}

// --- Variants and modifiers

TEST(VariantAndModifier, StaffPosChangesOnlyTheFirstPartsLineAndSelectsItWhole) {
  // Two parts are selected, but one request goes out, for the first part's line, and the selection
  // shrinks to that line.
  OptionBed t("pos");
  t.holdOrder(optionsOrderJson());
  t.holders.seatNumber.set(1);  // the line is found on any seat
  t.holders.selectedDetailItems.set({t.linePart("l1"), t.linePart("l2")});
  runTask(t.services.variants.setVariant(312));
  EXPECT_EQ(t.only("POST", "/api/details/variant"), "/api/details/variant?detail_id=l1&variant_id=312");
  EXPECT_EQ(t.line("l1")->variantID, 312);
  EXPECT_EQ(t.selectedLineIds(), std::vector<std::string>{"l1"});
  ASSERT_EQ(t.holders.selectedDetailItems.value().size(), 1u);
  // Pointer equality: the selected part must refer to the line of the newly stored order, not to
  // the object selected before the request.
  EXPECT_EQ(t.holders.selectedDetailItems.value()[0].detail, t.line("l1"));

  // The same two lines the other way round, so that l2 is now the working line. This shows that
  // the position decides and not the line's id or what was selected last.
  t.holders.selectedDetailItems.set({t.linePart("l2"), t.linePart("l1")});
  EXPECT_TRUE(runTask(t.services.modifiers.setModifier(211)));
  EXPECT_EQ(t.only("POST", "/api/modifier/toggle"), "/api/modifier/toggle?detail_id=l2&modifier_id=211&is_combo=false");
  ASSERT_EQ(t.line("l2")->modifierList.size(), 1u);
  ASSERT_EQ(t.holders.selectedDetailItems.value().size(), 1u);
  EXPECT_EQ(t.holders.selectedDetailItems.value()[0].detail, t.line("l2"));
  EXPECT_EQ(t.selectedLineIds(), std::vector<std::string>{"l2"});
}

TEST(VariantAndModifier, WithoutAWorkingLineNothingIsSent) {
  OptionBed t("pos");
  const auto held = t.holdOrder(optionsOrderJson());
  SelectedDetailItem modifier;
  modifier.type = "modifier";
  modifier.detailId = "l1";
  modifier.modifierDetailId = "m1";
  // The first part is a modifier and a whole line follows it. The services do not search on for
  // that line: they end without a request, and setModifier answers false.
  t.holders.selectedDetailItems.set({modifier, t.linePart("l1")});
  runTask(t.services.variants.setVariant(312));
  EXPECT_FALSE(runTask(t.services.modifiers.setModifier(211)));
  runTask(t.services.modifiers.modifyModifierQty(221, "add"));  // no selected line either
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());
  EXPECT_EQ(t.order.value(), held);
}

TEST(VariantAndModifier, PlusAndMinusSetTheQuantityOrRemoveTheModifier) {
  OptionBed t("handpos");
  t.holdOrder(optionsOrderJson());
  t.holders.selectedOrderDetails.set({t.line("l1")});
  // Modifier 221 has quantity 1, and one less would be 0, so a DELETE is sent in place of a
  // quantity. The list shrinks from two to one, which is awaited because the task may end before
  // the reply is stored.
  runTask(t.services.modifiers.modifyModifierQty(221, "minus"));  // at 1: removed, not set to 0
  ASSERT_TRUE(waitUntil([&] { return t.line("l1")->modifierList.size() == 1; }));
  EXPECT_EQ(t.only("DELETE", "/api/modifier"), "/api/modifier?detail_id=l1&modifier_id=221&is_combo=false");
  // A modifier that the line lacks counts as 0, so adding one sends quantity=1. The request
  // carries the new total and not the step.
  runTask(t.services.modifiers.modifyModifierQty(213, "add"));  // not on the line yet
  ASSERT_TRUE(waitUntil([&] { return t.line("l1")->modifierList.size() == 2; }));
  EXPECT_EQ(t.only("POST", "/api/modifier/quantity"),
            "/api/modifier/quantity?detail_id=l1&modifier_id=213&is_combo=false&quantity=1");
  EXPECT_EQ(t.selectedLineIds(), std::vector<std::string>{"l1"});
}

TEST(VariantAndModifier, ARequirementIsTheGroupsMinimum) {
  OptionBed t("handpos");
  t.holdOrder(optionsOrderJson());
  t.holders.selectedOrderDetails.set({t.line("l1")});
  MenuItem none;
  // An item without modifier groups gives an empty map, so there is no entry that could be read as
  // unmet.
  EXPECT_TRUE(t.services.modifiers.isModifierMeetRequirement(none).empty());
  MenuItem item;
  // The result is keyed by the group's position in this list and not by its id: 202 is 0, 201 is 1
  // and 203 is 2. The order's one modifier of group 201 sits on the combo part of l1 and does not
  // count for the line itself.
  for (const auto& [id, minimum] : std::vector<std::pair<std::int64_t, std::int64_t>>{{202, 2}, {201, 1}, {203, 0}}) {
    auto group = std::make_shared<ModifierGroup>();
    group->id = id;
    group->minSelections = minimum;
    group->maxSelections = 1;  // not consulted
    auto entry = std::make_shared<MenuItemModifierGroup>();
    entry->modifierGroup = group;
    item.modifierGroups.push_back(entry);
  }
  // Two of group 202 at 1 each meet 2; none of 201 misses 1; a minimum of 0 is met.
  EXPECT_EQ(t.services.modifiers.isModifierMeetRequirement(item), (std::map<int, bool>{{0, true}, {1, false}, {2, true}}));
}

TEST(VariantAndModifier, AReplyWithoutTheWorkingLineIsHeldAndKeepsThePartSelection) {
  Json gone = optionsOrderJson();
  // Removes l1, the first line of seat 0, and leaves l3 and l2, so the reply is a valid order
  // without the line being worked on.
  gone["seatList"][0]["detailsList"].erase(0);
  OptionBed t("pos");
  t.holdOrder(optionsOrderJson());
  t.holders.selectedOrderDetails.set({t.line("l1")});
  t.holders.selectedDetailItems.set({t.linePart("l1"), t.linePart("l2")});
  t.bed.server.replyOnce("POST", "/api/modifier/toggle", StandinReply::json(gone));
  // The answer is still true, because the request succeeded and its order was stored; losing the
  // line only affects the selection.
  EXPECT_TRUE(runTask(t.services.modifiers.setModifier(211)));
  EXPECT_EQ(t.line("l1"), nullptr);
  // The expected JSON is parsed into an order and written out again, so that fields absent from
  // the short sample take the same defaults on both sides.
  EXPECT_EQ(toJson(*t.order.value()), toJson(*fromJson<std::shared_ptr<Order>>(gone)));
  // The two selections behave differently here: the whole-line selection is emptied, while the
  // selected parts stay as they were, both of them.
  EXPECT_TRUE(t.holders.selectedOrderDetails.value().empty());
  EXPECT_EQ(t.holders.selectedDetailItems.value().size(), 2u);
}

TEST(VariantAndModifier, AFailedRequestChangesNothing) {
  // A text failure and a JSON refusal have to be handled alike: an exception for the caller, one
  // alert per failed request, and neither the order nor the selection touched.
  for (const auto& reply :
       {StandinReply::text("down", 500), StandinReply::json({{"message", "Variant not offered"}}, 400)}) {
    SCOPED_TRACE(reply.body);
    OptionBed t("pos");
    const auto held = t.holdOrder(optionsOrderJson());
    t.holders.selectedDetailItems.set({t.linePart("l1"), t.linePart("l2")});
    t.bed.server.replyOnce("POST", "/api/details/variant", reply);
    EXPECT_THROW(runTask(t.services.variants.setVariant(312)), RequestError);
    t.bed.server.replyOnce("POST", "/api/modifier/toggle", reply);
    EXPECT_THROW(runTask(t.services.modifiers.setModifier(211)), RequestError);
    EXPECT_EQ(t.order.value(), held);
    EXPECT_EQ(t.holders.selectedDetailItems.value().size(), 2u);
    EXPECT_EQ(t.bed.reporter->alerts.size(), 2u);
  }
}

// --- Combos

ComboItem comboItem(const char* section, std::int64_t menuItemId) {
  ComboItem item;
  item.sectionId = section;
  item.menuItemId = menuItemId;
  // This price reaches the server as item_value=0.5 when the item is added to a line.
  item.price = 0.5;
  return item;
}

std::vector<std::string> comboPartIds(const OrderDetail& line) {
  std::vector<std::string> ids;
  for (const auto& part : line.comboDetailsList) ids.push_back(part.id.value_or(""));
  return ids;
}

TEST(Combo, ATapRemovesAChosenItemUnlessTheSectionAllowsItTwice) {
  OptionBed t("pos");
  t.holdOrder(optionsOrderJson());
  t.holders.selectedDetailItems.set({t.linePart("l1")});
  // The flag says that the section allows the same item twice, so the tap adds a second part
  // although c1 already holds this item.
  runTask(t.services.combos.toggleComboItem(comboItem("cs-1", 1003), true));
  EXPECT_EQ(t.only("POST", "/api/combodetail"),
            "/api/combodetail?detail_id=l1&combo_section_id=cs-1&item_id=1003&item_value=0.5");
  const auto twice = comboPartIds(*t.line("l1"));
  ASSERT_EQ(twice.size(), 2u);
  // The new part is selected, as the combo selection and as a part.
  ASSERT_EQ(t.holders.selectedComboDetails.value().size(), 1u);
  // The new part stands last in the line's list, so index 1 is the one just added and c1 stays at
  // 0.
  EXPECT_EQ(t.holders.selectedComboDetails.value()[0].id, twice[1]);
  ASSERT_EQ(t.holders.selectedDetailItems.value().size(), 1u);
  const auto& part = t.holders.selectedDetailItems.value()[0];
  EXPECT_EQ(part.type, "combo_detail");
  EXPECT_EQ(part.comboDetailId, twice[1]);
  EXPECT_EQ(part.itemId, 1003);
  EXPECT_EQ(part.detail, t.line("l1"));

  // Now two parts match the section and the item. Without the flag the tap removes one of them,
  // the later one, and the selection falls back to c1.
  runTask(t.services.combos.toggleComboItem(comboItem("cs-1", 1003), false));
  ASSERT_TRUE(waitUntil([&] { return comboPartIds(*t.line("l1")).size() == 1; }));
  EXPECT_EQ(t.only("DELETE", "/api/combodetail"), "/api/combodetail?detail_id=l1&combo_detail_id=" + twice[1]);
  EXPECT_EQ(comboPartIds(*t.line("l1")), std::vector<std::string>{"c1"});
  EXPECT_EQ(t.holders.selectedComboDetails.value()[0].id, "c1");
}

TEST(Combo, AfterTheOnlyPartGoesTheEmptyPartIsSelectedAndTheSeatIsInAddedOrder) {
  OptionBed t("pos");
  t.holdOrder(optionsOrderJson());
  t.holders.selectedDetailItems.set({t.linePart("l1")});
  runTask(t.services.combos.deleteComboItem(comboItem("cs-1", 1003)));
  EXPECT_EQ(t.only("DELETE", "/api/combodetail"), "/api/combodetail?detail_id=l1&combo_detail_id=c1");
  // The combo selection is not emptied: it holds one default-built part. Code that reads the
  // selection has to look for a missing id and not for an empty list.
  EXPECT_EQ(t.holders.selectedComboDetails.value(), std::vector<OrderComboDetail>{OrderComboDetail{}});
  ASSERT_EQ(t.holders.selectedDetailItems.value().size(), 1u);
  EXPECT_EQ(t.holders.selectedDetailItems.value()[0].type, "combo_detail");
  // The selected part keeps the combo type and its line but has no part id, so the screen's place
  // in the combo is kept after the part is gone.
  EXPECT_EQ(t.holders.selectedDetailItems.value()[0].comboDetailId, std::nullopt);
  EXPECT_EQ(t.holders.selectedDetailItems.value()[0].detailId, "l1");
  EXPECT_EQ(t.selectedLineIds(), std::vector<std::string>{"l1"});
  // Seat 0 is sorted by the time its lines were added: l3 at 10:00 now comes before l1 at 10:05,
  // though the sample lists l1 first. Seat 1 follows with l2.
  EXPECT_EQ(t.linesOf(*t.order.value()), (std::vector<std::string>{"l3", "l1", "l2"}));
  EXPECT_EQ(t.displayMethods(), std::vector<std::string>{"order"});
}

TEST(Combo, APartsModifierPlusAndMinus) {
  OptionBed t("pos");
  t.holdOrder(optionsOrderJson());
  t.holders.selectedDetailItems.set({t.linePart("l1")});
  // The combo modifier calls work on this selection. Parts are held by value, so the entry is a
  // copy of c1 as it is now.
  t.holders.selectedComboDetails.set({t.line("l1")->comboDetailsList[0]});
  // The request's detail_id is the part's id c1 and not the line's, and is_combo=true is what
  // tells the two apart. The missing modifier counts as 0, which makes the new quantity 1.
  runTask(t.services.combos.setComboItemModifierQty(212, "add"));  // the part lacks it
  ASSERT_TRUE(waitUntil([&] { return !t.bed.server.requestsTo("POST", "/api/modifier/quantity").empty(); }));
  EXPECT_EQ(t.only("POST", "/api/modifier/quantity"),
            "/api/modifier/quantity?detail_id=c1&modifier_id=212&is_combo=true&quantity=1");
  // Takes a new copy of the part from the held order, so the next step does not start from
  // whatever the last one left selected.
  t.holders.selectedComboDetails.set({t.line("l1")->comboDetailsList[0]});
  // At quantity 1 a part's modifier goes through the general item deletion, with its id as text
  // and its own item type, where a line's modifier has a DELETE of its own.
  runTask(t.services.combos.setComboItemModifierQty(211, "minus"));  // at 1: deleted
  ASSERT_TRUE(waitUntil([&] { return !t.bed.server.requestsTo("DELETE", "/v2/order/delete/items").empty(); }));
  const auto deleted = t.bed.server.requestsTo("DELETE", "/v2/order/delete/items")[0].json();
  EXPECT_EQ(deleted["itemID"], "211");
  EXPECT_EQ(deleted["itemType"], "combo_modifier");
}

TEST(Combo, RequirementsAndNoSelectedPart) {
  OptionBed t("pos");
  t.holdOrder(optionsOrderJson());
  t.holders.selectedDetailItems.set({t.linePart("l1")});
  auto entry = std::make_shared<MenuMenuItem>();
  entry->menuItem = std::make_shared<MenuItem>();
  // Line l1 has one part of section cs-1, so a minimum of 2 is missed, and no part of cs-2, whose
  // minimum of 0 is met. The result is keyed by the section's position, as for modifier groups.
  for (const auto& [id, minimum] : std::vector<std::pair<const char*, std::int64_t>>{{"cs-1", 2}, {"cs-2", 0}}) {
    auto section = std::make_shared<ComboSection>();
    section->id = id;
    section->minSelections = minimum;
    entry->menuItem->comboSections.push_back(section);
  }
  t.holders.selectedMenuItem.set(entry);
  EXPECT_EQ(t.services.combos.isComboMeetRequirement(), (std::map<int, bool>{{0, false}, {1, true}}));
  // The holder shares this entry, so changing it here changes what the next call reads. With the
  // minimum at 0 the one part is enough.
  entry->menuItem->comboSections[0]->minSelections = 0;
  EXPECT_EQ(t.services.combos.isComboMeetRequirement(), (std::map<int, bool>{{0, true}, {1, true}}));

  // The default-built part stands for no selected part. Since it has no id to name, all three
  // calls end without a request, and the modifier update answers false.
  t.holders.selectedComboDetails.set({OrderComboDetail{}});
  runTask(t.services.combos.setComboItemVariant(311, comboItem("cs-1", 1003)));
  EXPECT_FALSE(runTask(t.services.combos.updateComboItemModifier(211)));
  runTask(t.services.combos.setComboItemModifierQty(211, "add"));
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());
}

TEST(Combo, AReplyWithoutTheSeatIsHeldWithTheEmptyPartSelected) {
  OptionBed t("pos");
  t.holdOrder(optionsOrderJson());
  // The order has seats 0 and 1 only, so after the reply the services cannot find the current seat
  // and have no line to select again.
  t.holders.seatNumber.set(5);
  t.holders.selectedDetailItems.set({t.linePart("l1")});
  t.holders.selectedOrderDetails.set({t.line("l1")});
  t.holders.selectedComboDetails.set({t.line("l1")->comboDetailsList[0]});
  runTask(t.services.combos.updateComboItemModifier(212));
  EXPECT_EQ(t.only("POST", "/api/modifier/toggle"), "/api/modifier/toggle?detail_id=c1&modifier_id=212&is_combo=true");
  // Part c1 had modifier 211 and now has 212 as well: the reply is stored before, or regardless
  // of, the failed reselection.
  EXPECT_EQ(t.line("l1")->comboDetailsList[0].modifierList.size(), 2u);  // held all the same
  EXPECT_TRUE(t.holders.selectedOrderDetails.value().empty());
  ASSERT_EQ(t.holders.selectedDetailItems.value().size(), 1u);
  // The selected part is still the whole line chosen above; it is not turned into a combo part
  // when the seat is missing.
  EXPECT_EQ(t.holders.selectedDetailItems.value()[0].type, "detail");
  EXPECT_EQ(t.holders.selectedComboDetails.value(), std::vector<OrderComboDetail>{OrderComboDetail{}});
}

// --- Special requests

TEST(SpecialRequest, StaffPosSendsOneElementPerLineModifierAndComboPart) {
  OptionBed t("pos");
  t.holdOrder(optionsOrderJson());
  SelectedDetailItem modifier;
  modifier.type = "modifier";
  modifier.detailId = "l1";
  modifier.modifierDetailId = "m1";
  SelectedDetailItem combo;
  combo.type = "combo_detail";
  combo.detailId = "l1";
  combo.comboDetailId = "c1";
  // An existing special request is selected too. It cannot carry another request, so the four
  // selected parts give three elements.
  SelectedDetailItem request;
  request.type = "special_request";
  request.detailId = "l1";
  request.specialRequestId = "s1";
  t.holders.selectedDetailItems.set({t.linePart("l1"), modifier, combo, request});
  runTask(t.services.specialRequests.setSpecialRequest(231, "Add", 0.75));
  ASSERT_TRUE(waitUntil([&] { return !t.bed.server.requestsTo("POST", "/v2/specialrequest").empty(); }));
  const Json body = t.bed.server.requestsTo("POST", "/v2/specialrequest")[0].json();
  ASSERT_EQ(body.size(), 3u);
  // The parent id is the line alone for a whole line, and the line and its part joined by a comma
  // for a modifier or a combo part. The request type changes along with it.
  const std::vector<std::pair<const char*, const char*>> expected = {
      {"l1", "special_request"}, {"l1,m1", "modifier_special_request"}, {"l1,c1", "combo_special_request"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(body[i]["detailParentID"], expected[i].first);
    EXPECT_EQ(body[i]["requestType"], expected[i].second);
    EXPECT_EQ(body[i]["price"], 0.75);
    EXPECT_EQ(body[i]["prefix"], "Add");
    EXPECT_EQ(body[i]["requestID"], 231);
    // Each element must have all 16 fields, so a field that is left out, even an unset one, shows
    // up here.
    EXPECT_EQ(body[i].size(), 16u);
  }
  // The task can end before the reply is stored, so the line is polled until its request has
  // arrived.
  ASSERT_TRUE(waitUntil([&] { return t.line("l1")->specialRequestList.size() == 1; }));
  EXPECT_EQ(t.holders.selectedDetailItems.value().size(), 4u);  // left as it was

  // With nothing that can take a request the batch is empty, but it is sent all the same. The last
  // recorded body is read because the first batch went to the same path.
  t.holders.selectedDetailItems.set({request});
  runTask(t.services.specialRequests.updatePosSpecialRequests(231, "Add", 0.75));
  EXPECT_EQ(t.bed.server.requestsTo("POST", "/v2/specialrequest").back().body, "[]");
}

TEST(SpecialRequest, TheWholeLineRoadSendsNoPriceAndReselectsFromTheCurrentSeat) {
  OptionBed t("handpos");
  t.holdOrder(optionsOrderJson());
  t.holders.selectedOrderDetails.set({t.line("l1"), t.line("l2")});
  // The price given here appears nowhere in the request below, and of the two selected lines only
  // the first, l1, receives the special request.
  runTask(t.services.specialRequests.setSpecialRequest(231, "No", 9.99));
  EXPECT_EQ(t.only("POST", "/api/details/special-request"),
            "/api/details/special-request?detail_id=l1&prefix=No&request_id=231");
  EXPECT_EQ(t.line("l1")->specialRequestList.size(), 1u);
  EXPECT_EQ(t.selectedLineIds(), std::vector<std::string>{"l1"});  // l2 sits on another seat
  EXPECT_EQ(t.displayMethods(), std::vector<std::string>{"order"});

  // A copy, because the following replies replace the line that owns the list. It also stays
  // usable for the deletion after its quantity and price have changed on the server.
  const auto request = t.line("l1")->specialRequestList[0];
  const std::string id = request.id.value_or("");
  // The special request supplies its own id, while the line's id comes from the selection. That is
  // why the calls further down, with no line selected, send nothing.
  runTask(t.services.specialRequests.setSpecialRequestQuantity(request, 2));
  runTask(t.services.specialRequests.setSpecialRequestPrice(request, 1.5));
  EXPECT_EQ(t.only("POST", "/api/details/special-request/quantity"),
            "/api/details/special-request/quantity?detail_id=l1&special_request_id=" + id + "&quantity=2");
  EXPECT_EQ(t.only("POST", "/api/details/special-request/price"),
            "/api/details/special-request/price?detail_id=l1&special_request_id=" + id + "&price=1.5");
  EXPECT_EQ(t.line("l1")->specialRequestList[0].quantity, 2);
  runTask(t.services.specialRequests.deleteSpecialRequest(request));
  EXPECT_EQ(t.only("DELETE", "/api/details/special-request"),
            "/api/details/special-request?detail_id=l1&special_request_id=" + id);
  EXPECT_TRUE(t.line("l1")->specialRequestList.empty());

  t.holders.selectedOrderDetails.set({});
  t.bed.server.clearRequests();
  runTask(t.services.specialRequests.setSpecialRequest(231, "No", 0));
  runTask(t.services.specialRequests.deleteSpecialRequest(request));
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());
}

// --- Discounts, comps and promotions

DiscountSurcharge tenPercent() {
  DiscountSurcharge d;
  d.type = "percent";
  // Sent as it stands: a rate of 10 is expected as the value 10.0 in both the batch body and the
  // query.
  d.rate = 10;
  d.name = "Item Discount";
  return d;
}

TEST(Discount, StaffPosBatchesTakeTheSelectedLinesOfTheCurrentSeat) {
  OptionBed t("pos");
  t.signIn("amy");
  t.holdOrder(optionsOrderJson());
  SelectedDetailItem modifier;
  modifier.type = "modifier";
  modifier.detailId = "l1";
  modifier.modifierDetailId = "m1";
  // Only two of these four parts may count: the modifier is no whole line, and l2 lies on seat 1
  // while the current seat is 0. The elements keep the order of the selection.
  t.holders.selectedDetailItems.set({t.linePart("l1"), modifier, t.linePart("l3"), t.linePart("l2")});
  runTask(t.services.discounts.updatePosDiscounts(tenPercent()));
  const auto discounts = t.bed.server.requestsTo("PATCH", "/v2/order/update/discounts");
  ASSERT_EQ(discounts.size(), 1u);
  const Json body = discounts[0].json();
  ASSERT_EQ(body.size(), 2u);  // the modifier adds nothing; l2 is on another seat
  EXPECT_EQ(body[0]["itemID"], "l1");
  EXPECT_EQ(body[1]["itemID"], "l3");
  EXPECT_EQ(body[1]["itemType"], "detail");
  EXPECT_EQ(body[1]["discountType"], "percent");
  EXPECT_EQ(body[1]["value"], 10.0);
  EXPECT_EQ(body[1]["name"], "Item Discount");
  EXPECT_EQ(body[1]["staff"], "amy");
  EXPECT_EQ(t.line("l3")->discountList.size(), 1u);
  EXPECT_EQ(t.displayMethods(), std::vector<std::string>{"order"});

  // In pos mode an item comp is a batch too, and it still finds l1 and l3 through the selection
  // that the discount step left behind.
  runTask(t.services.discounts.setItemComp());
  ASSERT_TRUE(waitUntil([&] { return !t.bed.server.requestsTo("PATCH", "/v2/order/update/comps").empty(); }));
  const Json comps = t.bed.server.requestsTo("PATCH", "/v2/order/update/comps")[0].json();
  ASSERT_EQ(comps.size(), 2u);
  EXPECT_EQ(comps[0]["name"], "Comp Item");
  EXPECT_EQ(comps[0]["staff"], "amy");

  // Nothing selected: the order's discount.
  t.holders.selectedDetailItems.set({});
  runTask(t.services.discounts.updatePosDiscounts(tenPercent()));
  ASSERT_TRUE(waitUntil([&] { return !t.bed.server.requestsTo("POST", "/api/order/discount").empty(); }));
  // The fallback for the whole order uses a query in place of a JSON list, and it too carries the
  // signed-in name.
  EXPECT_EQ(t.only("POST", "/api/order/discount"),
            "/api/order/discount?staff=amy&discount_name=Item%20Discount&discount_type=percent&value=10.0");
}

TEST(Discount, StaffPosBatchesNeedASignedInMember) {
  OptionBed t("pos");
  t.holdOrder(optionsOrderJson());
  t.holders.selectedDetailItems.set({t.linePart("l1")});
  // The two batches end quietly without a member, whereas the order discount below throws
  // StaffRequiredError. None of the three may reach the server.
  runTask(t.services.discounts.updatePosDiscounts(tenPercent()));
  runTask(t.services.discounts.updatePosComps());
  EXPECT_THROW(runTask(t.services.discounts.orderDiscount(tenPercent())), StaffRequiredError);
  EXPECT_TRUE(t.bed.server.drivenRequests().empty());
}

TEST(Discount, WholeLineFrontEndsTakeTheLastLineAndKeepTheFirstSelected) {
  OptionBed t("handpos");
  t.signIn("amy");
  t.holdOrder(optionsOrderJson());
  // Three lines on two seats are selected. The discount goes to the last one, l3, and afterwards
  // only the first one, l1, is selected, so the changed line is not the selected one.
  t.holders.selectedOrderDetails.set({t.line("l1"), t.line("l2"), t.line("l3")});
  runTask(t.services.discounts.itemDiscount(tenPercent()));
  EXPECT_EQ(t.only("POST", "/api/details/discount"),
            "/api/details/discount?detail_id=l3&staff=amy&discount_name=Item%20Discount&discount_type=percent&value=10.0");
  EXPECT_EQ(t.line("l3")->discountList.size(), 1u);
  EXPECT_EQ(t.selectedLineIds(), std::vector<std::string>{"l1"});
  // No display call for a line discount in this mode, although a special request in the same mode
  // does push the order.
  EXPECT_TRUE(t.displayMethods().empty());

  // The reverse order separates position from id: now l1 is last and gets the comp, and l3 is
  // first and stays selected.
  t.holders.selectedOrderDetails.set({t.line("l3"), t.line("l1")});
  runTask(t.services.discounts.setItemComp());
  EXPECT_EQ(t.only("POST", "/api/details/discount/comp"),
            "/api/details/discount/comp?detail_id=l1&staff=amy&comp_name=Comp%20Item");
  EXPECT_EQ(t.selectedLineIds(), std::vector<std::string>{"l3"});

  // A failed line discount ends quietly, the holders as they were.
  const auto held = t.order.value();
  for (const auto& reply :
       {StandinReply::text("down", 500), StandinReply::json({{"message", "Discount not allowed"}}, 400)}) {
    t.bed.server.replyOnce("POST", "/api/details/discount", reply);
    // No exception may leave the task here, in contrast to a failed variant or modifier change,
    // which throws to its caller.
    runTask(t.services.discounts.itemDiscount(tenPercent()));
    EXPECT_EQ(t.order.value(), held);
    EXPECT_EQ(t.selectedLineIds(), std::vector<std::string>{"l3"});
  }
}

TEST(Discount, AnOrderCompWithNobodySignedInNamesNoStaff) {
  OptionBed t("handpos");
  t.holdOrder(optionsOrderJson());
  runTask(t.services.discounts.setOrderComp());
  // The staff key stays in the query with an empty value. An order comp does not need a signed-in
  // member, as an order discount does.
  EXPECT_EQ(t.only("POST", "/api/order/discount/comp"), "/api/order/discount/comp?staff=&comp_name=Comp%20Order");
  EXPECT_EQ(t.order.value()->discountList.size(), 1u);
}

TEST(Promotion, ACodeUpdatesTheOrderAndThePaymentStateWithTheSameOrder) {
  OptionBed t("pos");
  const auto held = t.holdOrder(optionsOrderJson());
  // The caller gets a result flag with the message to show; the changed order itself travels
  // through the holder and the payment state.
  EXPECT_EQ(runTask(t.services.promotions.setPromoCode("SAVE5")),
            (Json{{"result", true}, {"message", "Promotion code applied"}}));
  EXPECT_EQ(t.only("POST", "/v2/promotion"), "/v2/promotion?code=SAVE5");
  EXPECT_EQ(t.order.value()->promotionCode, "SAVE5");
  ASSERT_EQ(t.paymentState.orders.size(), 1u);
  // Comparing the snapshot with the held order shows that the payment state received the reply's
  // order, with the code on it, and not the one from before.
  EXPECT_EQ(t.paymentState.orders[0], toJson(*t.order.value()));
  EXPECT_EQ(t.displayMethods(), std::vector<std::string>{"order"});

  EXPECT_TRUE(runTask(t.services.promotions.removePromoCode()));
  // Removing the code leaves the field unset and not empty, and the payment state is told a second
  // time so that it does not go on with the old order.
  EXPECT_EQ(t.order.value()->promotionCode, std::nullopt);
  ASSERT_EQ(t.paymentState.orders.size(), 2u);
  EXPECT_EQ(t.paymentState.orders[1], toJson(*t.order.value()));
  (void)held;
}

TEST(Promotion, ARefusedCodeLeavesTheOrderAndThePaymentState) {
  // The stand-in's own refusal is text; a JSON object is as much a refusal.
  const std::optional<StandinReply> replies[] = {std::nullopt,
                                                 StandinReply::json({{"message", "Code expired"}}, 400)};
  for (const auto& reply : replies) {
    OptionBed t("pos");
    const auto held = t.holdOrder(optionsOrderJson());
    if (reply) t.bed.server.replyOnce("POST", "/v2/promotion", *reply);
    EXPECT_THROW(runTask(t.services.promotions.setPromoCode("NOPE")), RequestError);
    EXPECT_EQ(t.order.value(), held);
    // The payment state must not be called at all on a refusal, not even with the unchanged order.
    // The user learns of it through a single alert.
    EXPECT_TRUE(t.paymentState.orders.empty());
    EXPECT_TRUE(t.displayMethods().empty());
    EXPECT_EQ(t.bed.reporter->alerts.size(), 1u);
  }
}

// --- What the stand-in charges

// The stand-in prices the lines as the server does, so the totals the
// demo shows add up: item or variant price plus modifiers, times the
// quantity; discounts and comps off; the item's tax (8.25 %) on the rest.
TEST(StandinPricing, OptionsDiscountsCompsAndTaxAddUp) {
  OptionBed t("pos");
  t.signIn("Mia");
  t.holdOrder(Json::parse(R"({"id":"o1","orderType":"to go","seatList":[{"seat":0,"detailsList":[
      {"id":"l1","menuItemID":1003,"price":12.95,"quantity":2,"sendStatus":"new"}]}]})"));
  // Reads the held order on each call, since every step stores a new one. The values are compared
  // exactly as doubles, so the amounts have to arrive rounded to cents.
  const auto totals = [&] {
    const Order& o = *t.order.value();
    return std::vector<double>{t.line("l1")->subtotalAmount, o.subtotalAmount, o.totalTaxAmount, o.totalAmount,
                               o.balanceAmount};
  };
  t.holders.selectedDetailItems.set({t.linePart("l1")});
  ASSERT_TRUE(runTask(t.services.modifiers.setModifier(211)));  // Egg ($1.00)
  // 12.95 plus 1.00 is 13.95, times 2 is 27.90. The tax is 2.30175, rounded to 2.30, and the total
  // 30.20. Nothing is paid, so the balance equals the total.
  EXPECT_EQ(totals(), (std::vector<double>{27.9, 27.9, 2.3, 30.2, 30.2}));
  ASSERT_EQ(t.order.value()->taxList.size(), 1u);
  EXPECT_EQ(t.order.value()->taxList[0].amount, 2.3);

  t.holders.selectedDetailItems.set({t.linePart("l1")});
  runTask(t.services.variants.setVariant(311));  // $9.50 in place of $12.95
  // The variant's price replaces the item's and the modifier stays: 9.50 plus 1.00, times 2, is
  // 21.00. The tax of 1.7325 is rounded to 1.73, which gives 22.73.
  EXPECT_EQ(totals(), (std::vector<double>{21.0, 21.0, 1.73, 22.73, 22.73}));

  runTask(t.services.discounts.orderDiscount(DiscountSurcharge{"percent", 0.1, "Ten"}));
  ASSERT_EQ(t.order.value()->discountList.size(), 1u);
  EXPECT_EQ(t.order.value()->discountList[0].amount, 2.1);
  // 21.00 - 2.10 = 18.90, and 8.25 % of that.
  EXPECT_EQ(totals(), (std::vector<double>{21.0, 21.0, 1.56, 20.46, 20.46}));

  t.holders.selectedDetailItems.set({t.linePart("l1")});
  runTask(t.services.discounts.updatePosComps());
  ASSERT_EQ(t.line("l1")->discountList.size(), 1u);
  // The comp takes off the line's full 21.00. The line's own subtotal still shows that amount,
  // while the order's subtotal falls to 0, so the earlier order discount has nothing left to
  // reduce and the total does not go below zero.
  EXPECT_EQ(t.line("l1")->discountList[0].amount, 21.0);
  EXPECT_EQ(totals(), (std::vector<double>{21.0, 0.0, 0.0, 0.0, 0.0}));
}

}  // namespace
}  // namespace kelth
