/*
 * Pins down the order calls as a table of routes: each row makes one call and states the method,
 * path, query, body and, where it isn't the default, the kind of reply the call reads. Most calls
 * name no order, because they act on the current one. Parameters travel either as query items or
 * as a JSON body, and which of the two is part of the contract of each route. The batch test goes
 * further and follows selected parts of a sample order through the functions that build the update
 * lists. The last test checks the raw query text, where encoding mistakes would show.
 */
#include <gtest/gtest.h>

#include "api/order_route_support.h"
#include "core/format/string_extension.h"
#include "api/order_api.h"

namespace kelth {
namespace {

using testing::discard;
using testing::expectRoutes;
using testing::QueryItems;
using testing::ReplyKind;
using testing::RouteCase;

// One seat with one line, l1, of quantity 3. It carries modifier m1 (item 30, quantity 2) and
// combo part c1, which has its own modifier cm1 (item 31). The text is parsed anew on each call,
// so a test that changes its order doesn't affect another.
std::shared_ptr<Order> anOrder() { return fromJsonText<std::shared_ptr<Order>>(R"({"id":"o1","seatList":[
  {"seat":1,"detailsList":[{"id":"l1","menuItemID":10,"quantity":3,
    "modifierList":[{"id":"m1","modifierItemID":30,"quantity":2}],
    "comboDetailsList":[{"id":"c1","menuItemID":70,"quantity":1,
                         "modifierList":[{"id":"cm1","modifierItemID":31,"quantity":1}]}]}]}]})"); }

// Describes a selected part of line l1. With no further ids it means the line itself; a modifier
// id narrows it to that modifier, and a combo id says which combo part the modifier belongs to.
SelectedDetailItem part(std::string type, std::optional<std::string> modifier = {},
                        std::optional<std::string> combo = {}) {
  SelectedDetailItem s;
  s.type = std::move(type);
  s.detailId = "l1";
  s.modifierDetailId = std::move(modifier);
  s.comboDetailId = std::move(combo);
  return s;
}

// The end that the written-out quantity and price elements share. It has no leading comma and
// includes the closing brace, so the text before it must end with a comma and what follows starts
// after the object.
const std::string kNullTail = R"("seat":null,"deletedBy":null,"deleteReason":null,"discountType":null,)"
                              R"("value":null,"name":null,"staff":null,"prefix":null,"requestID":null,)"
                              R"("requestType":null})";

// The id "7/A b?" holds a slash, a blank and a question mark, which would each change the meaning
// of a URL if sent bare. Releasing a lock is a GET, just like taking it.
TEST(OrderApiRoutes, LockReadAndRelease) {
  expectRoutes({
      {"lockOrderById", [](const ApiService& a) { return discard(a.order().lockOrderById("7/A b?")); }, "GET",
       "/api/order/lock/7%2FA%20b%3F", {}, {}},
      {"getOrder", [](const ApiService& a) { return discard(a.order().getOrder()); }, "GET", "/api/order", {}, {}},
      {"getOrderById", [](const ApiService& a) { return discard(a.order().getOrderById("o 1")); }, "GET",
       "/api/order/o%201", {}, {}},
      {"getSeqNumber", [](const ApiService& a) { return discard(a.order().getSeqNumber()); }, "GET",
       "/v2/order/sequence-number", {}, {}},
      {"unlockOrder", [](const ApiService& a) { return discard(a.order().unlockOrder()); }, "GET",
       "/api/order/unlock", {}, {}},
      {"unlockOrderById", [](const ApiService& a) { return discard(a.order().unlockOrderById("o1")); }, "GET",
       "/api/order/unlock/o1", {}, {}},
      {"isValid", [](const ApiService& a) { return discard(a.order().isValid()); }, "GET", "/api/order/is-valid",
       {}, {}},
      {"getSimpleOrder", [](const ApiService& a) { return discard(a.order().getSimpleOrder("o1")); }, "GET",
       "/v2/order/simple/o1", {}, {}, ReplyKind::SimpleOrder},
  });
}

// Mixes both styles of sending: creating, reordering and voiding use query items, while the print
// count and tracking routes take a JSON body.
TEST(OrderApiRoutes, CreateVoidAndState) {
  // The terminal and customer id are left unset on purpose, to show what happens to missing values
  // next to given ones.
  CreateOrderRequest create;
  create.staff = "amy";
  create.orderType = "to go";
  create.guests = "2";
  create.tableName = "Patio 1/A";
  create.customerName = "Ann & Bob";
  create.customerPhone = "+1 555";
  // Empty but set. It is expected as an empty text, whereas the unset terminal and customer id are
  // expected as std::nullopt, so the two cases must not be merged.
  create.customerAddress = "";
  // Missing staff is treated differently by route: reorderByOrderId sends an empty text,
  // deleteOrder keeps the value absent. The create row also fixes the delivery fee at "0" when
  // none was set.
  expectRoutes({
      {"createOrder", [=](const ApiService& a) { return discard(a.order().createOrder(create)); }, "POST",
       "/api/order",
       QueryItems{{"staff", "amy"},
                  {"order_type", "to go"},
                  {"guests", "2"},
                  {"terminal", std::nullopt},
                  {"table_name", "Patio 1/A"},
                  {"customer_id", std::nullopt},
                  {"customer_name", "Ann & Bob"},
                  {"customer_phone", "+1 555"},
                  {"customer_address", ""},
                  {"delivery_fee", "0"}},
       {}},
      {"reorderByOrderId",
       [](const ApiService& a) { return discard(a.order().reorderByOrderId("o1", std::string("amy"))); }, "GET",
       "/api/order/reorder/o1", QueryItems{{"staff", "amy"}}, {}},
      {"reorderByOrderId without staff",
       [](const ApiService& a) { return discard(a.order().reorderByOrderId("o1", std::nullopt)); }, "GET",
       "/api/order/reorder/o1", QueryItems{{"staff", ""}}, {}},
      {"deleteOrder",
       [](const ApiService& a) {
         // The braces hold the order id, who voids, who authorizes and the reason, in that order.
         // The separate flag becomes the print item.
         return discard(a.order().deleteOrder({"o1", "amy", "amy", "Wrong table"}, true));
       },
       "POST", "/api/order/void",
       QueryItems{{"order_id", "o1"}, {"void_by", "amy"}, {"authorized_by", "amy"}, {"void_reason", "Wrong table"},
                  {"print", "true"}},
       {}},
      {"deleteOrder without staff",
       [](const ApiService& a) { return discard(a.order().deleteOrder({"o1", {}, {}, ""}, false)); }, "POST",
       "/api/order/void",
       QueryItems{{"order_id", "o1"}, {"void_by", std::nullopt}, {"authorized_by", std::nullopt},
                  {"void_reason", ""}, {"print", "false"}},
       {}},
      {"reopenOrder", [](const ApiService& a) { return discard(a.order().reopenOrder()); }, "POST",
       "/api/order/reopen", {}, {}},
      {"holdOrder", [](const ApiService& a) { return discard(a.order().holdOrder()); }, "GET", "/api/order/hold",
       {}, {}},
      {"incrementPrintCount", [](const ApiService& a) { return discard(a.order().incrementPrintCount("o1")); },
       "POST", "/v2/order/print", {}, R"({"orderID":"o1"})"},
      {"tracking", [](const ApiService& a) { return discard(a.order().tracking("TN 1")); }, "POST",
       "/v2/order/tracking", {}, R"({"trackingNumber":"TN 1"})"},
  });
}

// Covers the setters for the order as a whole. Several rows exist in pairs, one with and one
// without an optional value, because the item or key is still expected when the value is absent.
TEST(OrderApiRoutes, HeaderOfTheCurrentOrder) {
  auto customer = std::make_shared<Customer>();
  customer->id = "c 1";
  customer->fName = "Ann";
  customer->lName = "Lee";
  // The first number stays blank and only the second is filled in, so the expected phone shows
  // that a blank entry is passed over.
  customer->phoneNumbers = {std::make_shared<PhoneNumber>(), std::make_shared<PhoneNumber>()};
  customer->phoneNumbers[1]->phone = "5551234567";
  customer->phoneNumbers[1]->extension = "12";
  // Number and extension are joined with an "x" before formatting, so the extension is part of the
  // single phone item.
  const std::string phone = StringExtension::formatPhoneNumber("5551234567x12");
  // A copy, so that the addresses added next don't reach the customer used in the row without an
  // address.
  auto withAddress = customer->copyWith();
  // Again a blank first entry and a filled second one; the address expected in the query is that
  // of the second.
  withAddress->addresses = std::vector{std::make_shared<CustomerAddress>(), std::make_shared<CustomerAddress>()};
  (*withAddress->addresses)[1]->street = "1 Main St";
  (*withAddress->addresses)[1]->city = "Springfield";
  const std::string address = (*withAddress->addresses)[1]->getFullAddress();
  // Seconds and milliseconds are set so that the two due time calls can be told apart: setDueTime
  // sends 17:45:00.000, cut to the minute, while updateDueTime sends 17:45:38.500 unchanged.
  const DateTime due = DateTime::fromFields(2024, 3, 5, 17, 45, 38, 500);
  // Holds characters with a meaning in a query, such as &, #, = and +, plus a percent sign and a
  // letter outside ASCII. The note has to arrive as exactly this text.
  const std::string note = "a&b #c=d+e % ü";

  // Number formats differ by type and are part of the request: the guest count 4 is sent as "4",
  // but the tip 10 and the discount value 10 are sent as "10.0". For setComp only the staff and
  // the comp name are expected; the "l1" given to it is not sent.
  expectRoutes({
      {"setOrderType without table",
       [](const ApiService& a) { return discard(a.order().setOrderType("stay", std::nullopt)); }, "POST",
       "/v2/order/order-type", {}, R"({"orderType":"stay","tableName":null})"},
      {"setOrderType",
       [](const ApiService& a) { return discard(a.order().setOrderType("dinein", std::string("T4"))); }, "POST",
       "/v2/order/order-type", {}, R"({"orderType":"dinein","tableName":"T4"})"},
      {"setStaff", [](const ApiService& a) { return discard(a.order().setStaff("amy")); }, "POST",
       "/api/order/staff", QueryItems{{"staff", "amy"}}, {}},
      {"setGuestNumber", [](const ApiService& a) { return discard(a.order().setGuestNumber(4)); }, "POST",
       "/api/order/guests", QueryItems{{"guests", "4"}}, {}},
      {"setNote", [=](const ApiService& a) { return discard(a.order().setNote(note)); }, "POST", "/api/order/note",
       QueryItems{{"note", note}}, {}},
      {"updateCustomer without address", [=](const ApiService& a) { return discard(a.order().updateCustomer(*customer)); },
       "POST", "/api/order/customer",
       QueryItems{{"customer_id", "c 1"}, {"name", "Ann Lee"}, {"phone", phone}, {"address", std::nullopt}}, {}},
      {"updateCustomer", [=](const ApiService& a) { return discard(a.order().updateCustomer(*withAddress)); },
       "POST", "/api/order/customer",
       QueryItems{{"customer_id", "c 1"}, {"name", "Ann Lee"}, {"phone", phone}, {"address", address}}, {}},
      {"setDueTime", [=](const ApiService& a) { return discard(a.order().setDueTime(due, 20)); }, "POST",
       "/v2/order/due-time", {}, R"({"dueTime":"2024-03-05T17:45:00.000","prepMinutes":20})"},
      {"updateDueTime", [=](const ApiService& a) { return discard(a.order().updateDueTime(due, 20)); }, "POST",
       "/v2/order/due-time", {}, R"({"dueTime":"2024-03-05T17:45:38.500","prepMinutes":20})"},
      {"getPrepTime", [](const ApiService& a) { return discard(a.order().getPrepTime()); }, "GET",
       "/v2/order/prep-time", {}, {}},
      {"setTip", [](const ApiService& a) { return discard(a.order().setTip(10)); }, "POST", "/api/order/tips",
       QueryItems{{"tips", "10.0"}}, {}},
      {"setDiscount",
       [](const ApiService& a) { return discard(a.order().setDiscount({"amy", "Lunch 10%", "percent", 10})); },
       "POST", "/api/order/discount",
       QueryItems{{"staff", "amy"}, {"discount_name", "Lunch 10%"}, {"discount_type", "percent"}, {"value", "10.0"}},
       {}},
      {"setComp", [](const ApiService& a) { return discard(a.order().setComp({"l1", "", "Comp Order"})); }, "POST",
       "/api/order/discount/comp", QueryItems{{"staff", ""}, {"comp_name", "Comp Order"}}, {}},
      {"setSurcharge",
       [](const ApiService& a) {
         // The request is built from a DiscountSurcharge, whose type, value and name become
         // surchargeType, value and surchargeName in the body.
         return discard(
             a.order().setSurcharge(OrderSurchargeRequest::of("amy", DiscountSurcharge{"amount", 2.5, "Service"})));
       },
       "POST", "/v2/order/surcharge", {},
       R"({"staff":"amy","surchargeName":"Service","surchargeType":"amount","value":2.5})"},
      {"setTaxExempt removing", [](const ApiService& a) { return discard(a.order().setTaxExempt("")); }, "POST",
       "/api/order/tax-exempt", QueryItems{{"tax_id", ""}}, {}},
      {"setTaxExempt", [](const ApiService& a) { return discard(a.order().setTaxExempt("TX-9")); }, "POST",
       "/api/order/tax-exempt", QueryItems{{"tax_id", "TX-9"}}, {}},
  });
}

// The split calls and the party lookup read a list of orders, hence ReplyKind::List; combining and
// transferring items keep the default kind.
TEST(OrderApiRoutes, SeatsSplitsCombiningAndTransfer) {
  // The two splits with a list differ in shape: splitItems wraps its groups in a "splits" key,
  // while splitCustom sends a bare array, with 10 written as 10.0. Key spellings such as
  // "transferedItems" are what is sent and can't be corrected on one side alone.
  expectRoutes({
      {"setSeats", [](const ApiService& a) { return discard(a.order().setSeats()); }, "POST",
       "/v2/order/order-by-seat", {}, {}},
      {"mergeItems", [](const ApiService& a) { return discard(a.order().mergeItems()); }, "POST",
       "/v2/order/merge-items", {}, {}},
      {"unmergeItems", [](const ApiService& a) { return discard(a.order().unmergeItems()); }, "POST",
       "/v2/order/unmerge-items", {}, {}},
      {"splitEvenly", [](const ApiService& a) { return discard(a.order().splitEvenly(3)); }, "POST",
       "/v2/order/split/evenly", {}, R"({"splitCount":3})", ReplyKind::List},
      {"splitSeat", [](const ApiService& a) { return discard(a.order().splitSeat()); }, "POST",
       "/v2/order/split/seat", {}, {}, ReplyKind::List},
      {"splitItems", [](const ApiService& a) { return discard(a.order().splitItems({{"l1", "l2"}, {"l3"}})); },
       "POST", "/v2/order/split/item", {}, R"({"splits":[["l1","l2"],["l3"]]})", ReplyKind::List},
      {"splitCustom", [](const ApiService& a) { return discard(a.order().splitCustom({10, 5.5})); }, "POST",
       "/v2/order/split/custom", {}, "[10.0,5.5]", ReplyKind::List},
      {"getSplitOrders", [](const ApiService& a) { return discard(a.order().getSplitOrders("o1")); }, "GET",
       "/v2/order/split/o1", {}, {}, ReplyKind::List},
      {"getOrdersInParty", [](const ApiService& a) { return discard(a.order().getOrdersInParty("p 1/2")); }, "GET",
       "/v2/order/orders-in-party/p%201%2F2", {}, {}, ReplyKind::List},
      {"combineOrder", [](const ApiService& a) { return discard(a.order().combineOrder({"o2", "o3"}, "amy", "mgr")); },
       "POST", "/v2/order/combine", {}, R"({"orderIds":["o2","o3"],"combinedBy":"amy","authorizedBy":"mgr"})"},
      {"transferItems",
       [](const ApiService& a) { return discard(a.order().transferItems({"o2", {"l1", "l2"}, {"l9"}})); }, "POST",
       "/v2/order/transfer-items", {},
       R"({"transferOrderID":"o2","transferedItems":["l1","l2"],"receivedItems":["l9"]})"},
  });
}

// Builds update batches from one selection and checks the bodies they produce. The selection has
// three parts, yet the quantity and price batches hold two elements, because the combo part's
// modifier is left out.
TEST(OrderApiRoutes, BatchesOfSelectedParts) {
  const auto lines = allLines(*anOrder());
  // The line itself, its modifier m1, and modifier cm1 inside combo part c1: one part of each kind
  // that the builders have to tell apart.
  const std::vector<SelectedDetailItem> selection = {part("detail"), part("modifier", "m1"),
                                                     part("combo_modifier", "cm1", "c1")};
  // With no fixed quantity and the flag set, each part goes up by one from its own current value:
  // line l1 from 3 to 4 and modifier m1 from 2 to 3.
  const auto quantities = quantityUpdates(lines, selection, std::nullopt, true);
  // Unlike the quantities, the price is absolute, so the line and the modifier both get 4.0.
  const auto prices = priceUpdates(lines, selection, 4.0);
  const auto notes = noteUpdates(lines, selection, "extra hot", 0.5);
  const auto comps = compUpdates(lines, selection, "amy");
  const auto discounts = discountUpdates(lines, selection, "amount", 2, "Staff", "amy");
  // The reason is given explicitly here; the combo modifier request further down shows the default
  // used when there is none.
  const auto deletes = deleteUpdates(lines, selection, "amy", std::string("Guest left"));
  // The modifier is identified by its item id 30, not by its row id m1, and needs detailParentID
  // "l1" to say which line it sits on. The line is identified by its own id and has no parent.
  const std::string quantityBody =
      R"([{"itemID":"l1","itemType":"detail","detailParentID":null,"note":null,"price":null,"quantity":4,)" +
      kNullTail +
      R"(,{"itemID":"30","itemType":"modifier","detailParentID":"l1","note":null,"price":null,"quantity":3,)" +
      kNullTail + "]";
  // No element for the combo part's modifier.
  const std::string priceBody =
      R"([{"itemID":"l1","itemType":"detail","detailParentID":null,"note":null,"price":4.0,"quantity":null,)" +
      kNullTail +
      R"(,{"itemID":"30","itemType":"modifier","detailParentID":"l1","note":null,"price":4.0,"quantity":null,)" +
      kNullTail + "]";
  // Takes modifier cm1 out of a fresh sample order. Its item id 31 becomes the itemID, and with no
  // reason passed the text "Not a right one" is sent.
  auto combo = DeleteComboModifierItemRequest::of(anOrder()->seatList[0]->detailsList[0]->comboDetailsList[0]
                                                      .modifierList[0],
                                                  std::string("amy"));
  // The modifier's data doesn't say which combo part holds it, so the parent is set by hand to c1,
  // the combo part, and not to line l1.
  combo.detailParentID = "c1";
  // The quantity and price bodies are written out in full. Notes, comps, discounts and deletes are
  // compared with the serialized batch, so those rows check the route and that the batch goes out
  // unchanged. A deletion of nothing still sends an empty array, and a single combo modifier goes
  // to the same route as a bare object.
  expectRoutes({
      {"updateQuanties", [=](const ApiService& a) { return discard(a.order().updateQuanties(quantities)); },
       "PATCH", "/v2/order/update/quantities", {}, quantityBody},
      {"updatePrices", [=](const ApiService& a) { return discard(a.order().updatePrices(prices)); }, "PATCH",
       "/v2/order/update/prices", {}, priceBody},
      {"assignItemToSeat",
       [](const ApiService& a) { return discard(a.order().assignItemToSeat({{"l1", 2}, {"l2", 2}})); }, "PATCH",
       "/v2/order/update/seats", {}, R"([{"itemID":"l1","seat":2},{"itemID":"l2","seat":2}])"},
      {"updatePosNotes", [=](const ApiService& a) { return discard(a.order().updatePosNotes(notes)); }, "PATCH",
       "/v2/order/update/notes", {}, toJsonText(notes)},
      {"updatePosComps", [=](const ApiService& a) { return discard(a.order().updatePosComps(comps)); }, "PATCH",
       "/v2/order/update/comps", {}, toJsonText(comps)},
      {"updatePosDiscounts", [=](const ApiService& a) { return discard(a.order().updatePosDiscounts(discounts)); },
       "PATCH", "/v2/order/update/discounts", {}, toJsonText(discounts)},
      {"deleteItems", [=](const ApiService& a) { return discard(a.order().deleteItems(deletes)); }, "DELETE",
       "/v2/order/delete/items", {}, toJsonText(deletes)},
      {"deleteItems of nothing", [](const ApiService& a) { return discard(a.order().deleteItems({})); }, "DELETE",
       "/v2/order/delete/items", {}, "[]"},
      {"deleteComboModifierItem",
       [=](const ApiService& a) { return discard(a.order().deleteComboModifierItem(combo)); }, "DELETE",
       "/v2/order/delete/items", {},
       R"({"deletedBy":"amy","deleteReason":"Not a right one","itemID":"31","itemType":"combo_modifier",)"
       R"("detailParentID":"c1"})"},
  });
  // The batches the bodies above stand for, element by element.
  ASSERT_EQ(notes.size(), 1u);
  // Three parts were selected but only one can be comped, and the same holds for the note above.
  ASSERT_EQ(comps.size(), 1u);
  EXPECT_EQ(deletes[1].deleteReason, "Guest left");
  // The discount was given as the whole number 2, yet it is written with a decimal, the same form
  // as the 10.0 values in the queries.
  EXPECT_EQ(toJson(discounts[0])["value"].dump(), "2.0");
}

// getOrdersByDate and getSimpleOrders share one route. The first passes its texts on as they are,
// the second turns DateTime values into text and sends an empty search.
TEST(OrderApiRoutes, ListsAndHistory) {
  expectRoutes({
      {"getOrdersByDate",
       [](const ApiService& a) {
         // The end date contains a "+", and the search contains "&" and "=", so an unencoded value
         // would be split or altered on arrival.
         return discard(a.order().getOrdersByDate("2024-03-01 00:00", "2024-03-02+00:00", "Ann & Bob=1"));
       },
       "GET", "/api/order/date",
       QueryItems{{"start", "2024-03-01 00:00"}, {"end", "2024-03-02+00:00"}, {"search", "Ann & Bob=1"}}, {},
       ReplyKind::List},
      {"getSimpleOrders",
       [](const ApiService& a) {
         // The fraction of a second has three digits, or six when there are microseconds: the
         // start ends in .000, and 999 ms with 250 µs ends in .999250.
         return discard(a.order().getSimpleOrders(DateTime::fromFields(2024, 3, 1),
                                                  DateTime::fromFields(2024, 3, 2, 23, 59, 59, 999, 250)));
       },
       "GET", "/api/order/date",
       QueryItems{{"start", "2024-03-01 00:00:00.000"}, {"end", "2024-03-02 23:59:59.999250"}, {"search", ""}}, {},
       ReplyKind::List},
      {"getOrderHistoryByCustomerId",
       [](const ApiService& a) { return discard(a.order().getOrderHistoryByCustomerId("c 1&2")); }, "GET",
       "/api/order/customer", QueryItems{{"customer_id", "c 1&2"}}, {}, ReplyKind::List},
  });
}

TEST(OrderApiRoutes, QueryTextSurvivesFormDecoding) {
  // A form decoder reads "+" as a blank; neither may travel bare.
  testing::HttpTestBed bed;
  // Plants a small order as the reply, so that setNote has something to read and the call can
  // finish.
  bed.server.replyWith("POST", "/api/order/note", standin::StandinReply::json(Json{{"id", "o1"}}));
  testing::runTask(ApiService(bed.env()).order().setNote("1 + 1 = 2 & more"));
  ASSERT_EQ(bed.server.drivenRequests().size(), 1u);
  // Compares the undecoded query: blanks become %20, "+" becomes %2B, "=" becomes %3D and "&"
  // becomes %26. Only the first "=", which separates name and value, stays bare.
  EXPECT_EQ(bed.server.drivenRequests()[0].query, "note=1%20%2B%201%20%3D%202%20%26%20more");
}

}  // namespace
}  // namespace kelth
