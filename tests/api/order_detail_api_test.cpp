/*
 * Checks the exact HTTP request that order-line, combo, modifier and promotion calls put on the
 * wire. The route tests fill their request structs first and then hand a table of cases to
 * expectRoutes, which runs the cases one by one on a shared test bed and compares method, encoded
 * path, query items in order, and body text. Bodies are compared as text, so key order, explicit
 * nulls and number forms such as 4.0 are part of what is pinned. The returned orders are dropped
 * by discard and play no part. One test drives its bed by hand, because it has to change the
 * stored device id between building the service and calling it.
 */
#include <gtest/gtest.h>

#include "api/order_route_support.h"
#include "api/combo_detail_api.h"
#include "api/modifier_api.h"
#include "api/order_detail_api.h"
#include "api/promotion_api.h"

namespace kelth {
namespace {

using testing::discard;
using testing::expectRoutes;
using testing::QueryItems;
using testing::RouteCase;

// Argument order differs between the calls: setQuantity and setVariant take the value before the
// line id, setPriceOverride takes the id first. Whole numbers passed as prices or discount values
// must still go out as decimals, so 4 becomes "4.0" and 50 becomes "50.0", while quantity 3 stays
// "3". The id "l 1" contains a space to show that a query value survives encoding.
TEST(OrderDetailApiRoutes, SingleLineChanges) {
  // Sets only four fields, so the expected body also pins the defaults: itemValue 0.0,
  // ignoreGroupProductSetting false, and null for name and quantity. Unset values are sent as null
  // and not left out.
  AddItemRequest plain;
  plain.staff = "amy";
  plain.menuId = "3";
  plain.itemId = 10;
  plain.seat = 1;
  // Starts as a copy, so menuId "3", itemId 10 and seat 1 carry over and only the fields changed
  // below may differ in the second body.
  AddItemRequest weighed = plain;
  // With staff cleared the key must stay in the body as "staff":null.
  weighed.staff.reset();
  // The weight travels under the key itemValue, here as 1.25.
  weighed.weight = 1.25;
  weighed.ignoreGrouping = true;
  weighed.name = "Bulk nuts";
  weighed.quantity = 2;
  // Some expected values are not passed by the case and so come from the API side: orderType "to
  // go" in setOrderType, the deleteReason text, and comp_name "Comp Item". Calls for a single line
  // may still send an array, as setNote and deleteBreakLineV2 do with one element each.
  // addBreakLine repeats its seat for each id, so seat 2 with three ids gives three objects.
  expectRoutes({
      {"addItem", [=](const ApiService& a) { return discard(a.orderDetail().addItem(plain)); }, "POST",
       "/v2/details", {},
       R"({"staff":"amy","menuId":"3","itemId":10,"itemValue":0.0,"seat":1,"ignoreGroupProductSetting":false,)"
       R"("name":null,"quantity":null})"},
      {"addItem weighed", [=](const ApiService& a) { return discard(a.orderDetail().addItem(weighed)); }, "POST",
       "/v2/details", {},
       R"({"staff":null,"menuId":"3","itemId":10,"itemValue":1.25,"seat":1,"ignoreGroupProductSetting":true,)"
       R"("name":"Bulk nuts","quantity":2})"},
      {"setQuantity", [](const ApiService& a) { return discard(a.orderDetail().setQuantity(3, "l 1")); }, "POST",
       "/api/details/quantity", QueryItems{{"detail_id", "l 1"}, {"quantity", "3"}}, {}},
      {"setPriceOverride", [](const ApiService& a) { return discard(a.orderDetail().setPriceOverride("l1", 4)); },
       "POST", "/api/details/price", QueryItems{{"detail_id", "l1"}, {"price", "4.0"}}, {}},
      {"setVariant", [](const ApiService& a) { return discard(a.orderDetail().setVariant(7, "l1")); }, "POST",
       "/api/details/variant", QueryItems{{"detail_id", "l1"}, {"variant_id", "7"}}, {}},
      {"setSpecialRequest",
       [](const ApiService& a) { return discard(a.orderDetail().setSpecialRequest("l1", "add", 55)); }, "POST",
       "/api/details/special-request", QueryItems{{"detail_id", "l1"}, {"prefix", "add"}, {"request_id", "55"}},
       {}},
      {"deleteSpecialRequest",
       [](const ApiService& a) { return discard(a.orderDetail().deleteSpecialRequest("l1", "s1")); }, "DELETE",
       "/api/details/special-request", QueryItems{{"detail_id", "l1"}, {"special_request_id", "s1"}}, {}},
      {"setSpecialRequestQuantity",
       [](const ApiService& a) { return discard(a.orderDetail().setSpecialRequestQuantity("l1", "s1", 2)); },
       "POST", "/api/details/special-request/quantity",
       QueryItems{{"detail_id", "l1"}, {"special_request_id", "s1"}, {"quantity", "2"}}, {}},
      {"setSpecialRequestPrice",
       [](const ApiService& a) { return discard(a.orderDetail().setSpecialRequestPrice("l1", "s1", 1)); }, "POST",
       "/api/details/special-request/price",
       QueryItems{{"detail_id", "l1"}, {"special_request_id", "s1"}, {"price", "1.0"}}, {}},
      {"setTogo", [](const ApiService& a) { return discard(a.orderDetail().setTogo("to go", "l1")); }, "POST",
       "/api/details/order-type", QueryItems{{"detail_id", "l1"}, {"order_type", "to go"}}, {}},
      {"setOrderType", [](const ApiService& a) { return discard(a.orderDetail().setOrderType({"l1", "l2"})); },
       "POST", "/v2/details/order-type", {}, R"({"orderType":"to go","detailIDs":["l1","l2"]})"},
      {"setNote", [](const ApiService& a) { return discard(a.orderDetail().setNote("no salt", "l1")); }, "PATCH",
       "/v2/order/update/notes", {}, R"([{"itemID":"l1","itemType":"detail","note":"no salt"}])"},
      {"addBreakLine", [](const ApiService& a) { return discard(a.orderDetail().addBreakLine(2, {"l1", "l2", "l3"})); },
       "POST", "/v2/details/break-line", {},
       R"([{"seat":2,"detailID":"l1"},{"seat":2,"detailID":"l2"},{"seat":2,"detailID":"l3"}])"},
      {"deleteBreakLineV2", [](const ApiService& a) { return discard(a.orderDetail().deleteBreakLineV2("l1")); },
       "DELETE", "/v2/order/delete/items", {}, R"([{"itemID":"l1","itemType":"detail"}])"},
      {"deleteItem",
       [](const ApiService& a) { return discard(a.orderDetail().deleteItem({{"l1"}, std::string("amy")})); },
       "DELETE", "/api/details", {}, R"({"detailIDs":["l1"],"deletedBy":"amy","deleteReason":"Not a right one"})"},
      {"setItemComp", [](const ApiService& a) { return discard(a.orderDetail().setItemComp({"l1", "amy"})); },
       "POST", "/api/details/discount/comp",
       QueryItems{{"detail_id", "l1"}, {"staff", "amy"}, {"comp_name", "Comp Item"}}, {}},
      {"setDiscount",
       [](const ApiService& a) { return discard(a.orderDetail().setDiscount({"l1", "amy", "Half", "percent", 50})); },
       "POST", "/api/details/discount",
       QueryItems{{"detail_id", "l1"}, {"staff", "amy"}, {"discount_name", "Half"}, {"discount_type", "percent"},
                  {"value", "50.0"}},
       {}},
  });
}

// Covers calls whose payload is a struct or a list, and the kitchen sends. Called without an
// argument, sendNew and sendUnsent must say has_local=false. sendSelected uses both channels at
// once: the ids form a bare JSON array in the body, while synchronous=true goes in the query.
TEST(OrderDetailApiRoutes, BatchesReplaceDelayAndKitchenSends) {
  // Fields left unset here show up in the expected text in three ways: seat as 0, optional values
  // such as note and weight as null, and empty lists as []. Dropping such a key from the body
  // would fail the comparison.
  OrderDetailReqBody body;
  body.variantId = 4;
  body.quantity = 2;
  body.basePrice = 8;
  body.total = 9.5;
  // Filled by position: 30 is modifierId, 2 is quantity, the empty value is priceOverride and 1.5
  // is total. Reordering the struct's fields would change what this line means.
  body.modifierList = {OrderDetailReqBodyModifier{30, 2, std::nullopt, 1.5}};
  SelectedDetailItem line;
  line.type = "detail";
  line.detailId = "l1";
  UpdateDetailRequest request;
  request.detailParentID = "l1";
  request.price = 0.5;
  request.prefix = "Add";
  request.requestID = 40;
  request.requestType = "special_request";
  // This list is both the argument and, through toJsonText, the source of the expected body. The
  // case therefore pins the route and that the whole list is sent in its serialized form, without
  // spelling out the key names.
  const std::vector<UpdateDetailRequest> requests = {request};
  // The id "l 1/2" must reach the server as l%201%2F2. An unencoded slash would split the id into
  // two path segments and address a different route.
  expectRoutes({
      {"setSpecialRequests", [=](const ApiService& a) { return discard(a.orderDetail().setSpecialRequests(requests)); },
       "POST", "/v2/specialrequest", {}, toJsonText(requests)},
      {"replaceOrderDetail",
       [=](const ApiService& a) { return discard(a.orderDetail().replaceOrderDetail("l 1/2", body)); }, "PUT",
       "/v2/details/l%201%2F2", {},
       R"({"seat":0,"modifiedBy":null,"orderType":null,"variantId":4,"quantity":2,"weight":null,)"
       R"("priceOverride":null,"basePrice":8.0,"total":9.5,"note":null,"specialRequestList":[],)"
       R"("modifierList":[{"modifierId":30,"quantity":2,"priceOverride":null,"total":1.5}],)"
       R"("comboDetailsList":[],"discountList":[]})"},
      {"delaySend",
       [](const ApiService& a) {
         // The two entries mirror each other: the first has a delay time of 15 and no type, the
         // second has type "hold" and no time. In each the empty half must be sent as null.
         return discard(a.orderDetail().delaySend({DelaySendReq{15, std::nullopt, "l1", 2, "Soup", true},
                                                   DelaySendReq{std::nullopt, "hold", "l2", 1, "Tea", true}}));
       },
       "POST", "/v2/details/delay-send", {},
       R"([{"delayTime":15,"delayType":null,"detailId":"l1","quantity":2,"name":"Soup","isDirty":true},)"
       R"({"delayTime":null,"delayType":"hold","detailId":"l2","quantity":1,"name":"Tea","isDirty":true}])"},
      {"sendAll", [](const ApiService& a) { return discard(a.orderDetail().sendAll(true)); }, "POST",
       "/api/details/send/all", QueryItems{{"include_packer", "true"}}, {}},
      {"sendNew", [](const ApiService& a) { return discard(a.orderDetail().sendNew()); }, "POST",
       "/v2/details/send/new", QueryItems{{"has_local", "false"}}, {}},
      {"sendUnsent", [](const ApiService& a) { return discard(a.orderDetail().sendUnsent()); }, "POST",
       "/v2/details/send/unsent", QueryItems{{"has_local", "false"}}, {}},
      {"sendSelected", [](const ApiService& a) { return discard(a.orderDetail().sendSelected({"l1", "l2"})); },
       "POST", "/api/details/send", QueryItems{{"synchronous", "true"}}, R"(["l1","l2"])"},
  });
}

// Shows that the terminal id is settled once the service handle exists: a later change in storage
// does not reach requests made through that handle.
TEST(OrderDetailApiRoutes, NoteRepeatsTheTerminalHeaderOfTheHandle) {
  testing::HttpTestBed bed;
  bed.server.replyWith("PATCH", "/v2/order/update/notes", standin::StandinReply::json(Json{{"id", "o1"}}));
  // Has to come before setDeviceId. A service built after the change would take up the new id, and
  // the final check would see till-9 instead of till-7.
  const ApiService api(bed.env());
  bed.storage->setDeviceId("till-9");
  testing::runTask(api.orderDetail().setNote("x", "l1"));
  // An ASSERT, because the next lines index the first request and must not run on an empty list.
  ASSERT_EQ(bed.server.drivenRequests().size(), 1u);
  // The count is checked apart from the value, since a header sent twice with the same text could
  // pass a check on the value alone.
  EXPECT_EQ(bed.server.drivenRequests()[0].headerCount("pos_id"), 1);
  EXPECT_EQ(bed.server.drivenRequests()[0].header("pos_id"), "till-7");
}

// Combo calls name a part by two ids, detail_id for the line and combo_detail_id for the part.
// Modifier calls have one id field and a flag instead: toggling on part c1 sends detail_id=c1 with
// is_combo=true, and on line l1 it sends is_combo=false. The promotion code holds a space, a
// percent sign and an ampersand, because an unencoded ampersand would cut the code short and start
// another parameter.
TEST(OptionApiRoutes, ComboModifierAndPromotion) {
  // Price stays unset here. The query must still carry item_value, but without a value, which is
  // different from sending 0 or leaving the parameter out.
  ComboItem noPrice;
  noPrice.sectionId = "sec 1";
  noPrice.menuItemId = 70;
  // Differs from noPrice in the price alone, so the only change expected in the query is
  // item_value=1.5.
  ComboItem priced = noPrice;
  priced.price = 1.5;
  // The last field of the modifier requests is the quantity. The toggle and delete cases leave it
  // empty and expect no quantity parameter, while setQuantity passes 3 and expects quantity=3.
  expectRoutes({
      {"ComboDetailApi.addItem without price",
       [=](const ApiService& a) { return discard(a.comboDetail().addItem(AddComboItemRequest::of("l1", noPrice))); },
       "POST", "/api/combodetail",
       QueryItems{{"detail_id", "l1"}, {"combo_section_id", "sec 1"}, {"item_id", "70"}, {"item_value", std::nullopt}},
       {}},
      {"ComboDetailApi.addItem",
       [=](const ApiService& a) { return discard(a.comboDetail().addItem(AddComboItemRequest::of("l1", priced))); },
       "POST", "/api/combodetail",
       QueryItems{{"detail_id", "l1"}, {"combo_section_id", "sec 1"}, {"item_id", "70"}, {"item_value", "1.5"}}, {}},
      {"ComboDetailApi.setVariant",
       [](const ApiService& a) { return discard(a.comboDetail().setVariant({"l1", "c1", 5})); }, "POST",
       "/api/combodetail/variant", QueryItems{{"detail_id", "l1"}, {"combo_detail_id", "c1"}, {"variant_id", "5"}},
       {}},
      {"ComboDetailApi.deleteItem", [](const ApiService& a) { return discard(a.comboDetail().deleteItem("l1", "c1")); },
       "DELETE", "/api/combodetail", QueryItems{{"detail_id", "l1"}, {"combo_detail_id", "c1"}}, {}},
      {"ModifierApi.toggle on a combo part",
       [](const ApiService& a) { return discard(a.modifier().toggle({"c1", 31, true, {}})); }, "POST",
       "/api/modifier/toggle", QueryItems{{"detail_id", "c1"}, {"modifier_id", "31"}, {"is_combo", "true"}}, {}},
      {"ModifierApi.toggle", [](const ApiService& a) { return discard(a.modifier().toggle({"l1", 30, false, {}})); },
       "POST", "/api/modifier/toggle",
       QueryItems{{"detail_id", "l1"}, {"modifier_id", "30"}, {"is_combo", "false"}}, {}},
      {"ModifierApi.setQuantity",
       [](const ApiService& a) { return discard(a.modifier().setQuantity({"l1", 30, false, 3})); }, "POST",
       "/api/modifier/quantity",
       QueryItems{{"detail_id", "l1"}, {"modifier_id", "30"}, {"is_combo", "false"}, {"quantity", "3"}}, {}},
      {"ModifierApi.delete", [](const ApiService& a) { return discard(a.modifier().del({"l1", 30, false, {}})); },
       "DELETE", "/api/modifier", QueryItems{{"detail_id", "l1"}, {"modifier_id", "30"}, {"is_combo", "false"}},
       {}},
      {"PromotionApi.setPromotionCode",
       [](const ApiService& a) { return discard(a.promotion().setPromotionCode("SAVE 10%&more")); }, "POST",
       "/v2/promotion", QueryItems{{"code", "SAVE 10%&more"}}, {}},
      {"PromotionApi.removePromoCode", [](const ApiService& a) { return discard(a.promotion().removePromoCode()); },
       "DELETE", "/v2/promotion", {}, {}},
  });
}

}  // namespace
}  // namespace kelth
