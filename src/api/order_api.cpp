/*
 * Turns operations on orders into HTTP requests and their replies into orders, lists or yes/no
 * answers. Each OrderApi method is a plain function that builds its request and passes the pending
 * reply to a small coroutine, and that coroutine alone decides whether a failure throws or comes
 * back as nothing. Routes under kApiPath take their values in the path or query, those under
 * kV2Path in the path or a JSON body. Many routes name no order and act on the current one, so the
 * order to work on has to be current before they are called.
 */
#include "api/order_api.h"

#include "core/format/string_extension.h"
#include "core/query.h"

namespace kelth {

namespace order_reply {

// The status is tested before the body, so a refusal is reported as a failed request and not as an
// unreadable order. orderWhenOk uses this too, after its own status test.
std::shared_ptr<Order> order(const HttpReply& reply) {
  requireSuccess(reply);
  // An empty body would read as no order at all; the caller expects one.
  if (!reply.data.is_object()) throw RecordReadError("Order", "the reply is not an order object");
  return fromJson<std::shared_ptr<Order>>(reply.data);
}

// The task is taken by value so that it lives in this coroutine's frame. The OrderApi object is
// not used here and may be gone by the time the reply arrives.
QCoro::Task<std::shared_ptr<Order>> toOrder(QCoro::Task<HttpReply> pending) {
  co_return order(co_await std::move(pending));
}

// A refusing status gives false, but an exception raised while waiting for the reply still reaches
// the caller.
QCoro::Task<bool> toOk(QCoro::Task<HttpReply> pending) { co_return ok(co_await std::move(pending)); }

}  // namespace order_reply

namespace {

using OrderPtr = OrderApi::OrderPtr;

// The rest must bring its own leading slash. An empty rest gives the bare route, which getOrder
// reads with GET and createOrder posts to.
std::string api(const std::string& rest) { return std::string(OrderApi::kApiPath) + rest; }
std::string v2(const std::string& rest) { return std::string(OrderApi::kV2Path) + rest; }
// Supplies the slash itself, so callers write "/lock" + segment(id) with none at the end. Encoding
// keeps an id from being read as further path or as a query.
std::string segment(const std::string& text) { return "/" + encodePathSegment(text); }

std::string queryOf(const Query& q) { return q.toString(); }

// The first phone entry with a number, shaped for the server; none when no entry has one.
std::optional<std::string> customerPhone(const Customer& customer) {
  // Null entries and entries without a number are skipped, and the search stops at the first hit,
  // so later numbers are not sent.
  for (const auto& phone : customer.phoneNumbers) {
    if (phone && phone->phone) return StringExtension::formatPhoneNumber(phone->getFullPhoneNumber());
  }
  return std::nullopt;
}

// Follows the same rule as customerPhone, with the street deciding: an entry that has only a city
// is passed over. The list itself may be absent, which is tested before the loop dereferences it.
std::optional<std::string> customerAddress(const Customer& customer) {
  if (!customer.addresses) return std::nullopt;
  for (const auto& address : *customer.addresses) {
    if (address && address->street) return address->getFullAddress();
  }
  return std::nullopt;
}

// The reply rules of the operations that are more than "read the order".
// Operations build their request in plain code and hand the pending reply
// here, so no request text lives in a coroutine frame.

QCoro::Task<CustomResponse> validity(QCoro::Task<HttpReply> pending) {
  const HttpReply reply = co_await std::move(pending);
  // A 204 means the order is valid and is answered as 200. It must be handled before the object
  // check below, since a reply without content would fail there.
  if (reply.status == 204) co_return CustomResponse{200, std::nullopt, std::nullopt};
  // The reasons come in a 2xx reply; a refusal is the interceptor's failure.
  requireSuccess(reply);
  if (!reply.data.is_object()) throw RecordReadError("CustomResponse", "the reply is not an object");
  // A 2xx reply other than 204 means the order is not valid, with or without a reason. A body of
  // {"reason": "No items"} gives 500 with that text as the message, and {} gives 500 with no
  // message.
  CustomResponse result{500, std::nullopt, std::nullopt};
  if (const auto it = reply.data.find("reason"); it != reply.data.end() && !it->is_null()) {
    if (!it->is_string()) throw RecordReadError("CustomResponse.reason", "expected a text");
    result.message = it->get<std::string>();
  }
  co_return result;
}

// A refusal throws before its body is read as an order.
QCoro::Task<SimpleOrder> simpleOrderOf(QCoro::Task<HttpReply> pending) {
  const HttpReply reply = co_await std::move(pending);
  co_return fromJson<SimpleOrder>(requireSuccess(reply).data);
}

// None unless 200, and none on any failure.
QCoro::Task<OrderPtr> orderWhenOk(QCoro::Task<HttpReply> pending) {
  // The await sits inside the try, so a transport failure, a refusal raised by the client and an
  // unreadable order all end as a null pointer. Callers must test the result and cannot learn the
  // cause from it.
  try {
    const HttpReply reply = co_await std::move(pending);
    if (!order_reply::ok(reply)) co_return OrderPtr();
    co_return order_reply::order(reply);
  } catch (...) {
    co_return OrderPtr();
  }
}

// A body of {"value": 25} gives 25. A refusal, a body that is not an object, a missing value or an
// exception gives none, so a caller needs a fallback of its own.
QCoro::Task<std::optional<std::int64_t>> prepTimeOf(QCoro::Task<HttpReply> pending) {
  try {
    const HttpReply reply = co_await std::move(pending);
    if (!order_reply::ok(reply) || !reply.data.is_object()) co_return std::nullopt;
    const auto it = reply.data.find("value");
    if (it == reply.data.end()) co_return std::nullopt;
    co_return fromJson<std::optional<std::int64_t>>(*it);
  } catch (...) {
    co_return std::nullopt;
  }
}

// An empty list can mean a customer without orders or a request that failed; the result does not
// tell them apart.
QCoro::Task<std::vector<OrderHistory>> historyOf(QCoro::Task<HttpReply> pending) {
  try {
    const HttpReply reply = co_await std::move(pending);
    if (!order_reply::ok(reply)) co_return std::vector<OrderHistory>{};
    co_return order_reply::listOf<OrderHistory>(reply);
  } catch (...) {
    co_return std::vector<OrderHistory>{};
  }
}

}  // namespace

// Lock, read and release.

QCoro::Task<OrderPtr> OrderApi::lockOrderById(std::string orderId) const {
  // The reply to the lock is the order itself, so no separate read is needed afterwards.
  return order_reply::toOrder(m_client->get(api("/lock" + segment(orderId))));
}

QCoro::Task<OrderPtr> OrderApi::getOrder() const {
  return order_reply::toOrder(m_client->get(api("")));
}

QCoro::Task<OrderPtr> OrderApi::getOrderById(std::string orderId) const {
  return order_reply::toOrder(m_client->get(api(segment(orderId))));
}

// The reply is read as the whole order, not as a bare number.
QCoro::Task<OrderPtr> OrderApi::getSeqNumber() const {
  return order_reply::toOrder(m_client->get(v2("/sequence-number")));
}

// Names no order, unlike unlockOrderById, which puts the id in the path.
QCoro::Task<bool> OrderApi::unlockOrder() const {
  return order_reply::toOk(m_client->get(api("/unlock")));
}

QCoro::Task<bool> OrderApi::unlockOrderById(std::string orderId) const {
  return order_reply::toOk(m_client->get(api("/unlock" + segment(orderId))));
}

QCoro::Task<CustomResponse> OrderApi::isValid() const { return validity(m_client->get(api("/is-valid"))); }

QCoro::Task<SimpleOrder> OrderApi::getSimpleOrder(std::string orderId) const {
  return simpleOrderOf(m_client->get(v2("/simple" + segment(orderId))));
}

// Create, void and change state.

QCoro::Task<OrderPtr> OrderApi::createOrder(CreateOrderRequest request) const {
  // The same path as getOrder; the POST method and the query make it a creation.
  return order_reply::toOrder(m_client->post(api(""), std::nullopt, request.toQuery().toString()));
}

QCoro::Task<OrderPtr> OrderApi::reorderByOrderId(std::string orderId, std::optional<std::string> staff) const {
  // An absent staff is sent as an empty text. Failures come back as a null order here, where most
  // reads above throw.
  return orderWhenOk(m_client->get(api("/reorder" + segment(orderId)), Query().add("staff", staff.value_or("")).toString()));
}

// The order is named by the request and need not be the current one. Only success is reported, so
// a caller holding an order object must refresh or drop it.
QCoro::Task<bool> OrderApi::deleteOrder(DeleteOrderRequest request, bool print) const {
  Query q;
  q.add("order_id", request.orderId)
      .add("void_by", request.voidBy)
      .add("authorized_by", request.authorizedBy)
      .add("void_reason", request.voidReason)
      .add("print", print);
  return order_reply::toOk(m_client->post(api("/void"), std::nullopt, queryOf(q)));
}

QCoro::Task<OrderPtr> OrderApi::reopenOrder() const {
  return order_reply::toOrder(m_client->post(api("/reopen")));
}

QCoro::Task<bool> OrderApi::holdOrder() const {
  return order_reply::toOk(m_client->get(api("/hold")));
}

QCoro::Task<bool> OrderApi::incrementPrintCount(std::string orderId) const {
  // The inner braces form a key and value pair starting with a text, so this builds the object
  // {"orderID": id} and not an array.
  return order_reply::toOk(m_client->post(v2("/print"), Json{{"orderID", orderId}}));
}

QCoro::Task<bool> OrderApi::tracking(std::string trackingNumber) const {
  return order_reply::toOk(m_client->post(v2("/tracking"), Json{{"trackingNumber", trackingNumber}}));
}

// The header of the current order.

QCoro::Task<OrderPtr> OrderApi::setOrderType(std::string orderType, std::optional<std::string> tableName) const {
  Json body = Json::object();
  body["orderType"] = orderType;
  // Without a table the key is still sent, holding null.
  body["tableName"] = tableName ? Json(*tableName) : Json(nullptr);
  return order_reply::toOrder(m_client->post(v2("/order-type"), body));
}

QCoro::Task<bool> OrderApi::setStaff(std::string staff) const {
  return order_reply::toOk(m_client->post(api("/staff"), std::nullopt, Query().add("staff", staff).toString()));
}

QCoro::Task<OrderPtr> OrderApi::setGuestNumber(std::int64_t count) const {
  return order_reply::toOrder(
      m_client->post(api("/guests"), std::nullopt, Query().add("guests", count).toString()));
}

QCoro::Task<OrderPtr> OrderApi::setNote(std::string note) const {
  return order_reply::toOrder(m_client->post(api("/note"), std::nullopt, Query().add("note", note).toString()));
}

// The server takes one phone and one address, so the customer's lists are narrowed to their first
// usable entries. Both are optional and may be none.
QCoro::Task<OrderPtr> OrderApi::updateCustomer(Customer customer) const {
  Query q;
  q.add("customer_id", customer.id)
      .add("name", customer.getFullName())
      .add("phone", customerPhone(customer))
      .add("address", customerAddress(customer));
  return order_reply::toOrder(m_client->post(api("/customer"), std::nullopt, queryOf(q)));
}

QCoro::Task<OrderPtr> OrderApi::setDueTime(DateTime time, std::int64_t prepMinutes) const {
  const DateTime local = time.toLocal();
  // Cuts the time down to its minute by subtracting the smaller parts in microseconds. For
  // 18:42:37.250125 that is 37000000 + 250000 + 125 = 37250125, which leaves 18:42:00. The
  // conversion to local time comes first because the parts are read from the local value and the
  // text sent is made from it.
  const DateTime minute = local.addMicros(-(std::int64_t(local.second()) * 1000000 +
                                            std::int64_t(local.millisecond()) * 1000 + local.microsecond()));
  Json body = Json::object();
  body["dueTime"] = minute.toIso();
  body["prepMinutes"] = prepMinutes;
  // A failed change gives a null order and does not throw.
  return orderWhenOk(m_client->post(v2("/due-time"), std::move(body)));
}

// Posts to the same route as setDueTime, but sends the time as given, with its seconds and without
// conversion to local time. The answer is only yes or no, and an exception from the request is not
// swallowed.
QCoro::Task<bool> OrderApi::updateDueTime(DateTime time, std::int64_t prepMinutes) const {
  Json body = Json::object();
  body["dueTime"] = time.toIso();
  body["prepMinutes"] = prepMinutes;
  return order_reply::toOk(m_client->post(v2("/due-time"), body));
}

QCoro::Task<std::optional<std::int64_t>> OrderApi::getPrepTime() const {
  return prepTimeOf(m_client->get(v2("/prep-time")));
}

QCoro::Task<OrderPtr> OrderApi::setTip(double tips) const {
  return order_reply::toOrder(m_client->post(api("/tips"), std::nullopt, Query().add("tips", tips).toString()));
}

QCoro::Task<OrderPtr> OrderApi::setDiscount(OrderDiscountRequest request) const {
  Query q;
  q.add("staff", request.staff)
      .add("discount_name", request.discountName)
      .add("discount_type", request.discountType)
      .add("value", request.value);
  return order_reply::toOrder(m_client->post(api("/discount"), std::nullopt, queryOf(q)));
}

// Comps go to a route below the discount one and carry a name but no amount.
QCoro::Task<OrderPtr> OrderApi::setComp(ItemCompRequest request) const {
  Query q;
  q.add("staff", request.staff).add("comp_name", request.compName);
  return order_reply::toOrder(m_client->post(api("/discount/comp"), std::nullopt, queryOf(q)));
}

// The request record becomes the JSON body, whereas setDiscount spells its fields out in the
// query.
QCoro::Task<OrderPtr> OrderApi::setSurcharge(OrderSurchargeRequest request) const {
  return order_reply::toOrder(m_client->post(v2("/surcharge"), toJson(request)));
}

QCoro::Task<OrderPtr> OrderApi::setTaxExempt(std::string taxId) const {
  return order_reply::toOrder(
      m_client->post(api("/tax-exempt"), std::nullopt, Query().add("tax_id", taxId).toString()));
}

// Seats, merging, splitting, combining, transfer.

QCoro::Task<OrderPtr> OrderApi::setSeats() const {
  // No seat is passed: the request has neither query nor body, as with the two merge calls below.
  return order_reply::toOrder(m_client->post(v2("/order-by-seat")));
}

QCoro::Task<OrderPtr> OrderApi::mergeItems() const {
  return order_reply::toOrder(m_client->post(v2("/merge-items")));
}

QCoro::Task<OrderPtr> OrderApi::unmergeItems() const {
  return order_reply::toOrder(m_client->post(v2("/unmerge-items")));
}

// A count of 3 is sent as {"splitCount": 3}. The count is not checked here, so zero or a negative
// number goes out as it is.
QCoro::Task<std::vector<OrderPtr>> OrderApi::splitEvenly(std::int64_t count) const {
  return order_reply::toList<OrderPtr>(m_client->post(v2("/split/evenly"), Json{{"splitCount", count}}));
}

QCoro::Task<std::vector<OrderPtr>> OrderApi::splitSeat() const {
  return order_reply::toList<OrderPtr>(m_client->post(v2("/split/seat")));
}

QCoro::Task<std::vector<OrderPtr>> OrderApi::splitItems(std::vector<std::vector<std::string>> splits) const {
  Json body = Json::object();
  // The nesting carries over unchanged: {{"a", "b"}, {"c"}} is sent as {"splits": [["a", "b"],
  // ["c"]]}, and an empty inner list stays in place.
  body["splits"] = splits;
  return order_reply::toList<OrderPtr>(m_client->post(v2("/split/item"), body));
}

QCoro::Task<std::vector<OrderPtr>> OrderApi::splitCustom(std::vector<double> amounts) const {
  // The body is a bare array such as [10.5, 20.0], not an object. The parentheses matter, since
  // braces could wrap the array in a second one.
  return order_reply::toList<OrderPtr>(m_client->post(v2("/split/custom"), Json(amounts)));
}

QCoro::Task<std::vector<SimpleOrder>> OrderApi::getSplitOrders(std::string orderId) const {
  return order_reply::toList<SimpleOrder>(m_client->get(v2("/split" + segment(orderId))));
}

QCoro::Task<std::vector<OrderPtr>> OrderApi::getOrdersInParty(std::string partyId) const {
  return order_reply::toList<OrderPtr>(m_client->get(v2("/orders-in-party" + segment(partyId))));
}

QCoro::Task<bool> OrderApi::combineOrder(std::vector<std::string> orderIds, std::optional<std::string> combinedBy,
                                         std::optional<std::string> authorizedBy) const {
  Json body = Json::object();
  body["orderIds"] = orderIds;
  // Both names are sent even when absent, as null, so the body has the same three keys each time.
  body["combinedBy"] = combinedBy ? Json(*combinedBy) : Json(nullptr);
  body["authorizedBy"] = authorizedBy ? Json(*authorizedBy) : Json(nullptr);
  return order_reply::toOk(m_client->post(v2("/combine"), body));
}

QCoro::Task<bool> OrderApi::transferItems(OrderTransferDetailRequest request) const {
  return order_reply::toOk(m_client->post(v2("/transfer-items"), toJson(request)));
}

// Batch changes of selected line parts.

QCoro::Task<OrderPtr> OrderApi::updateQuanties(std::vector<UpdateDetailRequest> list) const {
  // The batch updates that take UpdateDetailRequest send the list as it stands; the route alone
  // tells the server which change is meant.
  return order_reply::toOrder(m_client->patch(v2("/update/quantities"), toJson(list)));
}

QCoro::Task<OrderPtr> OrderApi::updatePrices(std::vector<UpdateDetailRequest> list) const {
  return order_reply::toOrder(m_client->patch(v2("/update/prices"), toJson(list)));
}

QCoro::Task<OrderPtr> OrderApi::assignItemToSeat(std::vector<std::pair<std::string, std::int64_t>> list) const {
  // Starting from an array makes an empty list go out as [] and not as null. A pair of "x1" and 2
  // becomes {"itemID": "x1", "seat": 2}; order and repeated lines are kept.
  Json body = Json::array();
  for (const auto& [lineId, seat] : list) {
    Json e = Json::object();
    e["itemID"] = lineId;
    e["seat"] = seat;
    body.push_back(std::move(e));
  }
  return order_reply::toOrder(m_client->patch(v2("/update/seats"), body));
}

QCoro::Task<OrderPtr> OrderApi::updatePosNotes(std::vector<UpdateDetailRequest> list) const {
  return order_reply::toOrder(m_client->patch(v2("/update/notes"), toJson(list)));
}

QCoro::Task<OrderPtr> OrderApi::updatePosComps(std::vector<UpdateDetailRequest> list) const {
  return order_reply::toOrder(m_client->patch(v2("/update/comps"), toJson(list)));
}

QCoro::Task<OrderPtr> OrderApi::updatePosDiscounts(std::vector<UpdateDetailRequest> list) const {
  return order_reply::toOrder(m_client->patch(v2("/update/discounts"), toJson(list)));
}

QCoro::Task<OrderPtr> OrderApi::deleteItems(std::vector<UpdateDetailRequest> list) const {
  return order_reply::toOrder(m_client->del(v2("/delete/items"), toJson(list)));
}

// Shares its route and method with deleteItems, but the body is made from a single request and not
// from a list.
QCoro::Task<OrderPtr> OrderApi::deleteComboModifierItem(DeleteComboModifierItemRequest request) const {
  return order_reply::toOrder(m_client->del(v2("/delete/items"), toJson(request)));
}

// Lists and history.

QCoro::Task<std::vector<OrderPtr>> OrderApi::getOrdersByDate(std::string start, std::string end,
                                                             std::string search) const {
  Query q;
  // The bounds are passed on as text without parsing, so the caller is responsible for their
  // format.
  q.add("start", start).add("end", end).add("search", search);
  return order_reply::toList<OrderPtr>(m_client->get(api("/date"), queryOf(q)));
}

QCoro::Task<std::vector<SimpleOrder>> OrderApi::getSimpleOrders(DateTime from, DateTime to) const {
  Query q;
  // Uses the route of getOrdersByDate but reads each entry as a SimpleOrder. The bounds become
  // local time before they turn into text, and the search is sent empty.
  q.add("start", from.toLocal().toString()).add("end", to.toLocal().toString()).add("search", "");
  return order_reply::toList<SimpleOrder>(m_client->get(api("/date"), queryOf(q)));
}

QCoro::Task<std::vector<OrderHistory>> OrderApi::getOrderHistoryByCustomerId(std::string customerId) const {
  // A GET on the path that updateCustomer posts to. Failures end as an empty list in historyOf.
  return historyOf(m_client->get(api("/customer"), Query().add("customer_id", customerId).toString()));
}

}  // namespace kelth
