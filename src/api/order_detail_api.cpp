/*
 * Turns each change to order lines into one HTTP request and hands the pending reply to
 * order_reply::toOrder, which reads the updated order from it. Small edits of one line travel as
 * query text without a body; structured and batch edits travel as JSON. No method here is a
 * coroutine: each builds its request in plain code and returns the task, so nothing refers back to
 * the API object once the call has returned. The two route families, kApiPath and kV2Path, are not
 * interchangeable, and a few operations use paths outside both.
 */
#include "api/order_detail_api.h"

#include "core/query.h"

namespace kelth {

namespace {

using OrderPtr = OrderDetailApi::OrderPtr;

// The tail is appended unchanged, so it must bring its own leading slash and be encoded already:
// v2("/break-line") gives "/v2/details/break-line", and api("") the bare "/api/details".
std::string api(const std::string& rest) { return std::string(OrderDetailApi::kApiPath) + rest; }
std::string v2(const std::string& rest) { return std::string(OrderDetailApi::kV2Path) + rest; }

// An absent value becomes an explicit JSON null instead of a missing key, so the body has the same
// keys whether or not the option is set.
Json nullable(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
Json nullable(const std::optional<std::int64_t>& v) { return v ? Json(*v) : Json(nullptr); }

// The value of a default header of the client, as the handle was made with it.
std::string defaultHeader(const HttpClient& client, const std::string& name) {
  // Names are compared exactly, case included, and the first match wins. A missing header yields
  // empty text, which the caller cannot tell from a header configured as empty.
  for (const auto& [key, value] : client.config().defaultHeaders) {
    if (key == name) return value;
  }
  return {};
}

}  // namespace

// Staff, name and quantity are optional and go out as null when unset. The item value comes from a
// method of the request, while the other entries are copied from its fields.
QCoro::Task<OrderPtr> OrderDetailApi::addItem(AddItemRequest request) const {
  Json body = Json::object();
  body["staff"] = nullable(request.staff);
  body["menuId"] = request.menuId;
  body["itemId"] = request.itemId;
  body["itemValue"] = request.itemValue();
  body["seat"] = request.seat;
  body["ignoreGroupProductSetting"] = request.ignoreGrouping;
  body["name"] = nullable(request.name);
  body["quantity"] = nullable(request.quantity);
  return order_reply::toOrder(m_client->post(v2(""), body));
}

// The quantity comes before the line id here, the reverse of setPriceOverride. The nullopt fills
// the body position so that the query lands in the third argument.
QCoro::Task<OrderPtr> OrderDetailApi::setQuantity(std::int64_t quantity, std::string detailId) const {
  Query q;
  q.add("detail_id", detailId).add("quantity", quantity);
  return order_reply::toOrder(m_client->post(api("/quantity"), std::nullopt, q.toString()));
}

QCoro::Task<OrderPtr> OrderDetailApi::setPriceOverride(std::string detailId, double price) const {
  Query q;
  q.add("detail_id", detailId).add("price", price);
  return order_reply::toOrder(m_client->post(api("/price"), std::nullopt, q.toString()));
}

QCoro::Task<OrderPtr> OrderDetailApi::setVariant(std::int64_t variantId, std::string detailId) const {
  Query q;
  q.add("detail_id", detailId).add("variant_id", variantId);
  return order_reply::toOrder(m_client->post(api("/variant"), std::nullopt, q.toString()));
}

// The numeric request_id picks the request to add. The delete, quantity and price operations below
// take a textual special_request_id instead, under a different key.
QCoro::Task<OrderPtr> OrderDetailApi::setSpecialRequest(std::string detailId, std::string prefix,
                                                        std::int64_t requestId) const {
  Query q;
  q.add("detail_id", detailId).add("prefix", prefix).add("request_id", requestId);
  return order_reply::toOrder(m_client->post(api("/special-request"), std::nullopt, q.toString()));
}

// The path lies outside both base paths and is therefore written in full. An empty list is not
// filtered out; the request is still sent.
QCoro::Task<OrderPtr> OrderDetailApi::setSpecialRequests(std::vector<UpdateDetailRequest> list) const {
  return order_reply::toOrder(m_client->post("/v2/specialrequest", toJson(list)));
}

// Shares its path with setSpecialRequest, so only the DELETE verb separates removing from adding.
// Both ids are plain strings, and swapped arguments would still compile.
QCoro::Task<OrderPtr> OrderDetailApi::deleteSpecialRequest(std::string detailId, std::string specialRequestId) const {
  Query q;
  q.add("detail_id", detailId).add("special_request_id", specialRequestId);
  return order_reply::toOrder(m_client->del(api("/special-request"), std::nullopt, q.toString()));
}

QCoro::Task<OrderPtr> OrderDetailApi::setSpecialRequestQuantity(std::string detailId, std::string specialRequestId,
                                                                std::int64_t quantity) const {
  Query q;
  q.add("detail_id", detailId).add("special_request_id", specialRequestId).add("quantity", quantity);
  return order_reply::toOrder(m_client->post(api("/special-request/quantity"), std::nullopt, q.toString()));
}

QCoro::Task<OrderPtr> OrderDetailApi::setSpecialRequestPrice(std::string detailId, std::string specialRequestId,
                                                             double price) const {
  Query q;
  q.add("detail_id", detailId).add("special_request_id", specialRequestId).add("price", price);
  return order_reply::toOrder(m_client->post(api("/special-request/price"), std::nullopt, q.toString()));
}

// Forwards whatever order type the caller names, for one line; setOrderType below fixes the type
// and takes many lines. Both parameters are strings, with the type first, so a swapped call
// compiles unnoticed.
QCoro::Task<OrderPtr> OrderDetailApi::setTogo(std::string orderType, std::string detailId) const {
  Query q;
  q.add("detail_id", detailId).add("order_type", orderType);
  return order_reply::toOrder(m_client->post(api("/order-type"), std::nullopt, q.toString()));
}

QCoro::Task<OrderPtr> OrderDetailApi::setOrderType(std::vector<std::string> detailIds) const {
  Json body = Json::object();
  body["orderType"] = "to go";
  body["detailIDs"] = detailIds;
  return order_reply::toOrder(m_client->post(v2("/order-type"), body));
}

// The note goes out as a list holding one object, with itemType "detail" marking the id as that of
// a line.
QCoro::Task<OrderPtr> OrderDetailApi::setNote(std::string note, std::string detailId) const {
  Json item = Json::object();
  item["itemID"] = detailId;
  item["itemType"] = "detail";
  item["note"] = note;
  // The PATCH is assembled by hand and passed to send(), with pos_id copied in explicitly from the
  // client's configured default headers.
  HttpRequest request{HttpMethod::Patch, "/v2/order/update/notes", {}, Json::array({item}),
                      {{"pos_id", defaultHeader(*m_client, "pos_id")}}};
  return order_reply::toOrder(m_client->send(std::move(request)));
}

// Sends one object per line id, all with the same seat: seat 2 with ids "a" and "b" gives
// [{"seat":2,"detailID":"a"},{"seat":2,"detailID":"b"}]. Starting from Json::array() keeps the
// body a list even when no ids are given.
QCoro::Task<OrderPtr> OrderDetailApi::addBreakLine(std::int64_t seat, std::vector<std::string> detailIds) const {
  Json body = Json::array();
  for (const auto& id : detailIds) {
    Json e = Json::object();
    e["seat"] = seat;
    e["detailID"] = id;
    body.push_back(std::move(e));
  }
  return order_reply::toOrder(m_client->post(v2("/break-line"), body));
}

// A break line is addressed like any other line, with itemType "detail", and is removed through an
// order route instead of the break-line route that created it.
QCoro::Task<OrderPtr> OrderDetailApi::deleteBreakLineV2(std::string detailId) const {
  Json item = Json::object();
  item["itemID"] = detailId;
  item["itemType"] = "detail";
  return order_reply::toOrder(m_client->del("/v2/order/delete/items", Json::array({item})));
}

QCoro::Task<OrderPtr> OrderDetailApi::deleteItem(DeleteItemRequest request) const {
  return order_reply::toOrder(m_client->del(api(""), toJson(request)));
}

// Unlike OrderApi::setComp, which takes the same request type, this sends the line id, and that
// limits the comp to one line.
QCoro::Task<OrderPtr> OrderDetailApi::setItemComp(ItemCompRequest request) const {
  Query q;
  q.add("detail_id", request.detailId).add("staff", request.staff).add("comp_name", request.compName);
  return order_reply::toOrder(m_client->post(api("/discount/comp"), std::nullopt, q.toString()));
}

QCoro::Task<OrderPtr> OrderDetailApi::setDiscount(ItemDiscountRequest request) const {
  Query q;
  q.add("detail_id", request.detailId)
      .add("staff", request.staff)
      .add("discount_name", request.discountName)
      .add("discount_type", request.discountType)
      .add("value", request.value);
  return order_reply::toOrder(m_client->post(api("/discount"), std::nullopt, q.toString()));
}

// The id is part of the path here, not of the query, so it has to be encoded: a slash inside it
// would otherwise split into a further segment.
QCoro::Task<OrderPtr> OrderDetailApi::replaceOrderDetail(std::string detailId, OrderDetailReqBody body) const {
  return order_reply::toOrder(m_client->put(v2("/" + encodePathSegment(detailId)), toJson(body)));
}

QCoro::Task<OrderPtr> OrderDetailApi::delaySend(std::vector<DelaySendReq> list) const {
  return order_reply::toOrder(m_client->post(v2("/delay-send"), toJson(list)));
}

QCoro::Task<OrderPtr> OrderDetailApi::sendAll(bool includePacker) const {
  return order_reply::toOrder(
      m_client->post(api("/send/all"), std::nullopt, Query().add("include_packer", includePacker).toString()));
}

// Differs from sendUnsent only in the route; both send has_local as a fixed false.
QCoro::Task<OrderPtr> OrderDetailApi::sendNew() const {
  return order_reply::toOrder(
      m_client->post(v2("/send/new"), std::nullopt, Query().add("has_local", false).toString()));
}

QCoro::Task<OrderPtr> OrderDetailApi::sendUnsent() const {
  return order_reply::toOrder(
      m_client->post(v2("/send/unsent"), std::nullopt, Query().add("has_local", false).toString()));
}

// Uses body and query together: the line ids form a bare JSON list, while synchronous=true goes in
// the query.
QCoro::Task<OrderPtr> OrderDetailApi::sendSelected(std::vector<std::string> detailIds) const {
  return order_reply::toOrder(
      m_client->post(api("/send"), Json(detailIds), Query().add("synchronous", true).toString()));
}

}  // namespace kelth
