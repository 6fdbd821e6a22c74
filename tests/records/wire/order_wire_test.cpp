/*
 * Pins what order requests and order history look like on the wire. The first part checks sample
 * texts, absent values, copying and the values that requests derive from their inputs. The second
 * part takes one sample order and a list of selected parts, and checks the UpdateDetailRequest
 * batches built from them. Each batch function looks up the selected parts among the given lines,
 * keeps the kinds it supports and skips parts it can't find. The result follows the order of the
 * selection, so the expected rows are ordered too.
 */
#include <gtest/gtest.h>

#include "records/wire/add_combo_item_request.h"
#include "records/wire/add_item_request.h"
#include "records/wire/create_order_request.h"
#include "records/wire/delay_send_req.h"
#include "records/wire/delete_combo_modifier_item_request.h"
#include "records/wire/order_detail_req_body.h"
#include "records/wire/order_history.h"
#include "records/wire/update_detail_request.h"
#include "support/order_parts.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// In the history sample, created and timeDue carry a Z for UTC, while createdTimeForDisplay has no
// zone mark. The contract text therefore holds both forms.
KELTH_RECORD_CONTRACT(
    OrderHistory,
    R"({"id":"o1","orderGroupID":"g1","orderGroupParent":"o0","orderGroupSequenceNumber":2,)"
    R"("orderStatus":"paid","orderType":"to go","sequenceNumber":17,"orderNumber":"17",)"
    R"("created":"2024-03-05T17:45:38.500Z","createdTimeForDisplay":"2024-03-05T12:45:38.500",)"
    R"("serverName":"Amy","customerID":"c1","customerName":"Ann Lee","customerPhone":"555-123-4567",)"
    R"("customerAddress":"1 Main St","totalAmount":12.5,"paidAmount":12.5,"origin":"pos",)"
    R"("originPlatform":null,"tableName":"T4","timeDue":"2024-03-05T18:00:00.000Z"})")
KELTH_RECORD_CONTRACT(OrderDetailReqBodyModifier,
                      R"({"modifierId":30,"quantity":2,"priceOverride":null,"total":1.5})")
KELTH_RECORD_CONTRACT(
    OrderDetailReqBody,
    R"({"seat":0,"modifiedBy":null,"orderType":null,"variantId":4,"quantity":2,"weight":null,)"
    R"("priceOverride":null,"basePrice":8.0,"total":9.5,"note":"no salt","specialRequestList":[],)"
    R"("modifierList":[{"modifierId":30,"quantity":2,"priceOverride":null,"total":1.5}],)"
    R"("comboDetailsList":[],"discountList":[]})")
KELTH_RECORD_CONTRACT(
    DelaySendReq,
    R"({"delayTime":15,"delayType":null,"detailId":"l1","quantity":2,"name":"Soup","isDirty":true})")

TEST(OrderHistory, EmptyObjectReadsAllAbsentAndWritesEveryKeyAsNull) {
  const auto h = fromJsonText<OrderHistory>("{}");
  EXPECT_EQ(h, OrderHistory{});
  const Json written = toJson(h);
  // The writer leaves no key out, so a reader of this JSON sees null for an absent value rather
  // than a missing key.
  ASSERT_EQ(written.size(), 21u);
  for (const auto& [key, value] : written.items()) EXPECT_TRUE(value.is_null()) << key;
  const auto n = fromJsonText<OrderHistory>(R"({"totalAmount":12,"sequenceNumber":7.9})");
  EXPECT_EQ(n.totalAmount, 12.0);
  // A fraction is cut off and not rounded, so 7.9 gives 7.
  EXPECT_EQ(n.sequenceNumber, 7);
  // The amount was read from the whole number 12 but is held as a double, so it is written with a
  // decimal point.
  EXPECT_EQ(toJson(n)["totalAmount"].dump(), "12.0");
}

TEST(OrderDetailReqBody, CopyWithSwapsVariantAndModifiers) {
  OrderDetailReqBody body;
  body.variantId = 4;
  body.quantity = 1;
  // Only the named fields change. The modifier list is replaced as a whole, and the quantity,
  // which is not named, stays 1.
  const auto swapped = body.copyWith({.variantId = std::optional<std::int64_t>(5),
                                      .modifierList = std::vector{OrderDetailReqBodyModifier{30, 1, {}, 0.5}}});
  EXPECT_EQ(swapped.variantId, 5);
  EXPECT_EQ(swapped.modifierList.size(), 1u);
  EXPECT_EQ(swapped.quantity, 1);
  EXPECT_NE(swapped, body);
  // Leaving variantId out would keep 4, so removing it takes an explicit changeToNone.
  EXPECT_EQ(body.copyWith({.variantId = changeToNone<std::int64_t>()}).variantId, std::nullopt);
}

TEST(OrderRequests, CreateOrderQueryAndTextListTheTenFieldsInOrder) {
  CreateOrderRequest r;
  r.staff = "amy";
  r.orderType = "to go";
  r.tableName = "Patio 1/A";
  // Fields without a value stay in the list as empty optionals instead of being dropped, and
  // guests and delivery_fee show their defaults "1" and "0". The space and slash in the table name
  // are still unescaped at this stage.
  const std::vector<std::pair<std::string, std::optional<std::string>>> expected = {
      {"staff", "amy"},      {"order_type", "to go"}, {"guests", "1"},         {"terminal", std::nullopt},
      {"table_name", "Patio 1/A"}, {"customer_id", std::nullopt}, {"customer_name", std::nullopt},
      {"customer_phone", std::nullopt}, {"customer_address", std::nullopt}, {"delivery_fee", "0"}};
  EXPECT_EQ(r.toQuery().items(), expected);
  EXPECT_EQ(toText(r),
            "CreateOrderRequest(staff: amy, orderType: to go, guests: 1, terminal: null, tableName: Patio 1/A, "
            "customerId: null, customerName: null, customerPhone: null, customerAddress: null, deliveryFee: 0)");
}

TEST(OrderRequests, ValuesTheRoutesDeriveFromTheirInputs) {
  // The value is chosen by precedence: the open food price if set, else the weight, else 0.
  // Setting the price to 6.0 while the weight is still 1.25 therefore gives 6.0.
  AddItemRequest add;
  EXPECT_EQ(add.itemValue(), 0.0);
  add.weight = 1.25;
  EXPECT_EQ(add.itemValue(), 1.25);
  add.openFoodPrice = 6.0;
  EXPECT_EQ(add.itemValue(), 6.0);

  ComboItem item;
  item.sectionId = "sec1";
  item.menuItemId = 70;
  EXPECT_EQ(AddComboItemRequest::of("l1", item).itemValue, std::nullopt);
  item.price = 1.5;
  EXPECT_EQ(AddComboItemRequest::of("l1", item).itemValue, 1.5);
  // A price passed in wins over the item's own, so 3.0 replaces 1.5. Without either one the value
  // stays absent and doesn't become 0.
  const auto given = AddComboItemRequest::of("l1", item, 3.0);
  EXPECT_EQ(given.itemValue, 3.0);
  // The member itemValue goes out under the key "price".
  EXPECT_EQ(toJsonText(given), R"({"detailId":"l1","comboSectionId":"sec1","menuItemId":70,"price":3.0})");

  OrderModifierDetail modifier;
  modifier.modifierItemID = 31;
  modifier.orderDetailsID = "c1";
  // The numeric modifier id is written as text, and orderDetailsID becomes the parent. The reason
  // and the item type are not passed in by the caller.
  EXPECT_EQ(toJsonText(DeleteComboModifierItemRequest::of(modifier, "amy")),
            R"({"deletedBy":"amy","deleteReason":"Not a right one","itemID":"31","itemType":"combo_modifier",)"
            R"("detailParentID":"c1"})");
}

using testing::part;

std::shared_ptr<Order> partsOrder() { return fromJson<std::shared_ptr<Order>>(testing::partsOrderJson()); }

// Every selectable kind, plus one part the order does not hold.
std::vector<SelectedDetailItem> everyKind() {
  // After the kind, the arguments are the ids of the line, the modifier, the special request and
  // the combo part. An empty {} marks a level that the part doesn't have.
  return {part("detail", "l1"),
          part("modifier", "l1", "m1"),
          part("special_request", "l1", {}, "s1"),
          part("modifier_special_request", "l1", "m1", "ms1"),
          part("combo_detail", "l1", {}, {}, "c1"),
          part("combo_special_request", "l1", {}, "cs1", "c1"),
          part("combo_modifier", "l1", "cm1", {}, "c1"),
          part("detail", "gone"),
          part("detail", "l2")};
}

// (itemID, itemType, detailParentID, the batch's own value) per element.
using Row = std::tuple<Json, Json, Json, Json>;
// Takes the values from the JSON form, so absent fields compare as null. The key picks the one
// field that the batch under test is about, such as "quantity" or "price".
std::vector<Row> rows(const std::vector<UpdateDetailRequest>& list, const char* key) {
  std::vector<Row> out;
  for (const auto& r : list) {
    const Json j = toJson(r);
    out.emplace_back(j["itemID"], j["itemType"], j["detailParentID"], j[key]);
  }
  return out;
}

TEST(UpdateDetailBatches, QuantitiesTakeEveryKindButComboModifiersAndSkipMissingParts) {
  const auto order = partsOrder();
  const auto lines = allLines(*order);
  // A modifier is identified by its item id 30 and not by m1, while the other kinds use the id
  // they were selected with. Parts nested two levels down name both parents, as in "l1,m1". The
  // combo modifier and the line "gone" yield no row.
  const std::vector<Row> plusOne = {
      {"l1", "detail", nullptr, 4},
      {"30", "modifier", "l1", 3},
      {"s1", "special_request", "l1", 2},
      {"ms1", "modifier_special_request", "l1,m1", 5},
      {"c1", "combo_detail", "l1", 2},
      {"cs1", "combo_special_request", "l1,c1", 3},
      {"l2", "detail", nullptr, 2},
  };
  // With no fixed quantity, the flag picks between one more and one less. Line l1 holds 3, so it
  // becomes 4 here and 2 in the opposite call below.
  EXPECT_EQ(rows(quantityUpdates(lines, everyKind(), std::nullopt, true), "quantity"), plusOne);
  const auto minus = quantityUpdates(lines, {part("detail", "l1"), part("detail", "l2")}, std::nullopt, false);
  EXPECT_EQ(minus[0].quantity, 2);
  EXPECT_EQ(minus[1].quantity, 0);  // no lower limit
  // A given quantity replaces the old one and the flag has no effect, so every row is 7.
  for (const auto& r : quantityUpdates(lines, everyKind(), 7, false)) EXPECT_EQ(r.quantity, 7);
  // Only the chosen seat's lines are searched.
  EXPECT_EQ(quantityUpdates(seatLines(*order, 2), everyKind(), 1, true).size(), 1u);
}

TEST(UpdateDetailBatches, PricesNotesCompsDiscountsAndDeletesTakeTheirKinds) {
  const auto lines = allLines(*partsOrder());
  // Requests attached to a modifier or a combo part get no price row, although the quantity batch
  // does include them.
  const std::vector<Row> prices = {
      {"l1", "detail", nullptr, 2.5}, {"30", "modifier", "l1", 2.5}, {"s1", "special_request", "l1", 2.5},
      {"c1", "combo_detail", "l1", 2.5}, {"l2", "detail", nullptr, 2.5}};
  EXPECT_EQ(rows(priceUpdates(lines, everyKind(), 2.5), "price"), prices);
  // A combo modifier is priced only when the line's own modifiers hold its id.
  const std::vector<Row> comboModifier = {{"30", "combo_modifier", "c1,l1", 2.5}};
  // The part is selected as m1, which is found among the line's modifiers and goes out as 30. The
  // parent text starts with the combo part here, whereas the other batches write "l1,c1".
  EXPECT_EQ(rows(priceUpdates(lines, {part("combo_modifier", "l1", "m1", {}, "c1")}, 2.5), "price"), comboModifier);

  // Notes apply to whole lines and combo parts only. The price given with the note is copied to
  // the rows as well.
  const auto notes = noteUpdates(lines, everyKind(), "no salt", 1.0);
  const std::vector<Row> noteRows = {{"l1", "detail", nullptr, "no salt"},
                                     {"c1", "combo_detail", "l1", "no salt"},
                                     {"l2", "detail", nullptr, "no salt"}};
  EXPECT_EQ(rows(notes, "note"), noteRows);
  EXPECT_EQ(notes[1].price, 1.0);

  // Of the nine selected parts just two produce a comp row. The name "Comp Item" is set by the
  // function, since the caller passes only the staff.
  const auto comps = compUpdates(lines, everyKind(), "amy");
  ASSERT_EQ(comps.size(), 2u);
  EXPECT_EQ(comps[0].name, "Comp Item");
  EXPECT_EQ(comps[0].staff, "amy");

  const auto discounts = discountUpdates(lines, everyKind(), "percent", 10, "Lunch", "amy");
  ASSERT_EQ(discounts.size(), 2u);
  // Comparing the full text shows that fields this batch doesn't use are still written as null,
  // and that the value 10 goes out as the double 10.0.
  EXPECT_EQ(toJsonText(discounts[1]),
            R"({"itemID":"l2","itemType":"detail","detailParentID":null,"note":null,"price":null,"quantity":null,)"
            R"("seat":null,"deletedBy":null,"deleteReason":null,"discountType":"percent","value":10.0,)"
            R"("name":"Lunch","staff":"amy","prefix":null,"requestID":null,"requestType":null})");

  // Special requests on modifiers and combo modifiers get no delete row. The reason is optional
  // and stays absent when none is given.
  const std::vector<Row> deletes = {
      {"l1", "detail", nullptr, "amy"}, {"30", "modifier", "l1", "amy"}, {"s1", "special_request", "l1", "amy"},
      {"c1", "combo_detail", "l1", "amy"}, {"cs1", "combo_special_request", "l1,c1", "amy"},
      {"l2", "detail", nullptr, "amy"}};
  const auto deleted = deleteUpdates(lines, everyKind(), "amy", std::nullopt);
  EXPECT_EQ(rows(deleted, "deletedBy"), deletes);
  EXPECT_EQ(deleted[0].deleteReason, std::nullopt);
}

TEST(UpdateDetailBatches, SpecialRequestsCarryOnlyTheParentAndTheRequest) {
  const auto lines = allLines(*partsOrder());
  auto selection = everyKind();
  selection.push_back(part("combo_modifier", "l1", "cm1", {}, "nope"));  // combo part not in the order
  const auto list = specialRequestUpdates(lines, selection, "Add", 40, 0.5);
  // The kind of the selected part decides the request type: a line gives "special_request", a
  // modifier "modifier_special_request", and so on. Selected parts that are special requests
  // themselves give no row. For the combo modifier the parent is "l1,c1", without the modifier's
  // own id.
  const std::vector<Row> expected = {{nullptr, nullptr, "l1", "special_request"},
                                     {nullptr, nullptr, "l1,m1", "modifier_special_request"},
                                     {nullptr, nullptr, "l1,c1", "combo_special_request"},
                                     {nullptr, nullptr, "l1,c1", "combo_modifier_special_request"},
                                     {nullptr, nullptr, "l2", "special_request"}};
  EXPECT_EQ(rows(list, "requestType"), expected);
  // The prefix, request id and price come from the call, while itemID and itemType stay null. The
  // target can be told only from detailParentID and requestType.
  EXPECT_EQ(toJsonText(list[1]),
            R"({"itemID":null,"itemType":null,"detailParentID":"l1,m1","note":null,"price":0.5,"quantity":null,)"
            R"("seat":null,"deletedBy":null,"deleteReason":null,"discountType":null,"value":null,"name":null,)"
            R"("staff":null,"prefix":"Add","requestID":40,"requestType":"modifier_special_request"})");
}

}  // namespace
}  // namespace kelth
