// Orders and their lines, kept as order JSON in the "orders" table by id;
// "currentOrders" maps each terminal's "pos_id" to its current order. Enough
// for the demo and service tests to create an order, add lines and read it
// back; the finer routes are scripted by the tests that need them.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "standin/route_table.h"
#include "standin/routes/order_store.h"
#include "standin/routes/party_store.h"

using kelth::Json;
using kelth::standin::LocalStore;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

using namespace kelth::standin::orders;

namespace {

StandinReply createOrder(const RouteContext& c) {
  const auto& q = c.request;
  const std::string id = nextId(c.store, "order-");
  Json order = Json::object();
  order["id"] = id;
  order["orderNumber"] = id.substr(6);
  order["numOfGuest"] = std::int64_t(number(q.queryValue("guests"), 1));
  order["orderType"] = q.queryValue("order_type").value_or("");
  order["orderStatus"] = "open";
  order["serverName"] = q.queryValue("staff").value_or("");
  order["terminal"] = terminalOf(c);
  order["tableName"] = q.queryValue("table_name") ? Json(*q.queryValue("table_name")) : Json(nullptr);
  order["customerID"] = q.queryValue("customer_id") ? Json(*q.queryValue("customer_id")) : Json(nullptr);
  order["customerName"] = q.queryValue("customer_name") ? Json(*q.queryValue("customer_name")) : Json(nullptr);
  order["customerPhone"] = q.queryValue("customer_phone") ? Json(*q.queryValue("customer_phone")) : Json(nullptr);
  order["customerAddress"] =
      q.queryValue("customer_address") ? Json(*q.queryValue("customer_address")) : Json(nullptr);
  order["deliveryFee"] = number(q.queryValue("delivery_fee"), 0);
  order["created"] = kelth::DateTime::nowLocal().toIso();
  order["createdTimeForDisplay"] = order["created"];
  order["note"] = "";
  order["tipsAmount"] = 0.0;
  order["paidAmount"] = 0.0;
  order["seatList"] = Json::array({{{"seat", 1}, {"name", nullptr}, {"detailsList", Json::array()}}});
  recompute(order, c.store);
  const std::string party = kelth::standin::seatPartyFor(c.store, order);
  if (!party.empty()) order["partyID"] = party;
  tableOf(c.store, "orders")[id] = order;
  makeCurrent(c, id);
  return StandinReply::json(order);
}

}  // namespace

KELTH_STANDIN_ROUTES(order) {
  routes.add("POST", "/api/order", createOrder);
  routes.add("GET", "/api/order", [](const RouteContext& c) {
    Json* order = currentOrder(c);
    return order ? StandinReply::json(*order) : noCurrentOrder();
  });
  // A customer's past orders as history rows, in the order they were made.
  routes.add("GET", "/api/order/customer", [](const RouteContext& c) {
    const std::optional<std::string> customer = c.request.queryValue("customer_id");
    if (!customer || customer->empty()) return StandinReply::text("customer_id is missing", 400);
    std::vector<Json> rows;
    for (const auto& [id, order] : tableOf(c.store, "orders").items()) {
      if (order.value("customerID", Json()) != Json(*customer)) continue;
      Json row = Json::object();
      for (const char* key : {"id", "orderGroupID", "orderGroupParent", "orderGroupSequenceNumber", "orderStatus",
                              "orderType", "sequenceNumber", "orderNumber", "created", "createdTimeForDisplay",
                              "serverName", "customerID", "customerName", "customerPhone", "customerAddress",
                              "totalAmount", "paidAmount", "origin", "originPlatform", "tableName", "timeDue"})
        if (order.contains(key)) row[key] = order[key];
      rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) {
      return a.value("created", std::string()) < b.value("created", std::string());
    });
    return StandinReply::json(Json(rows));
  });
  routes.add("GET", "/api/order/lock/{id}", [](const RouteContext& c) {
    Json* order = findOrder(c.store, c.params.at("id"));
    if (!order) return orderNotFound();
    makeCurrent(c, c.params.at("id"));
    return StandinReply::json(*order);
  });
  routes.add("GET", "/api/order/{id}", [](const RouteContext& c) {
    Json* order = findOrder(c.store, c.params.at("id"));
    return order ? StandinReply::json(*order) : orderNotFound();
  });
  routes.add("GET", "/api/order/unlock", [](const RouteContext& c) {
    tableOf(c.store, "currentOrders").erase(terminalOf(c));
    return StandinReply::empty(200);
  });
  routes.add("GET", "/api/order/unlock/{id}", [](const RouteContext& c) {
    Json& current = tableOf(c.store, "currentOrders");
    for (auto it = current.begin(); it != current.end();) {
      it = (*it == c.params.at("id")) ? current.erase(it) : std::next(it);
    }
    return StandinReply::empty(200);
  });
  routes.add("POST", "/api/order/tips", [](const RouteContext& c) {
    return onCurrent(c, [&](Json& o) -> Refusal {
      o["tipsAmount"] = number(c.request.queryValue("tips"), 0);
      return std::nullopt;
    });
  });
  // The print count of any stored order, by id.
  routes.add("POST", "/v2/order/print", [](const RouteContext& c) {
    const auto body = jsonBody(c);
    if (!body || !body->is_object() || !body->value("orderID", Json()).is_string())
      return StandinReply::text("orderID is required", 400);
    Json* order = findOrder(c.store, (*body)["orderID"].get<std::string>());
    if (!order) return StandinReply::text("no such order", 404);
    (*order)["printCount"] = order->value("printCount", std::int64_t(0)) + 1;
    return StandinReply::empty(200);
  });
  routes.add("POST", "/api/order/note", [](const RouteContext& c) {
    return onCurrent(c, [&](Json& o) -> Refusal {
      o["note"] = c.request.queryValue("note").value_or("");
      return std::nullopt;
    });
  });
  routes.add("POST", "/api/order/void", [](const RouteContext& c) {
    Json* order = findOrder(c.store, c.request.queryValue("order_id").value_or(""));
    if (!order) return orderNotFound();
    (*order)["orderStatus"] = "void";
    (*order)["voidedByName"] = c.request.queryValue("void_by") ? Json(*c.request.queryValue("void_by")) : Json();
    (*order)["voidReason"] = c.request.queryValue("void_reason").value_or("");
    return StandinReply::empty(200);
  });

  // Lines of the current order.
  routes.add("POST", "/v2/details", [](const RouteContext& c) {
    const auto parsed = jsonBody(c);
    if (!parsed) return StandinReply::text("Body is not JSON", 400);
    const Json& body = *parsed;
    if (!body.is_object()) return StandinReply::text("Body is not an object", 400);
    return onCurrent(c, [&](Json& o) -> Refusal {
      const Json& menuId = body.value("menuId", Json());
      Json line = Json::object();
      line["id"] = nextId(c.store, "line-");
      line["orderType"] = o.value("orderType", "");
      line["menuID"] = menuId.is_string() ? Json(std::int64_t(number(menuId.get<std::string>(), 0))) : Json();
      line["menuItemID"] = body.value("itemId", std::int64_t(0));
      line["quantity"] = body.value("quantity", Json()).is_number() ? body["quantity"] : Json(1);
      line["menuItemName"] = body.value("name", Json());
      const double value = body.value("itemValue", 0.0);
      line["price"] = value != 0.0 ? value : menuPrice(c.store, line["menuItemID"].get<std::int64_t>());
      line["addedBy"] = body.value("staff", Json());
      line["sendStatus"] = "new";
      const std::int64_t seat = body.value("seat", Json()).is_number() ? body["seat"].get<std::int64_t>() : 0;
      seatOf(o, seat)["detailsList"].push_back(std::move(line));
      return std::nullopt;
    });
  });
  routes.add("POST", "/api/details/quantity", [](const RouteContext& c) {
    return onCurrent(c, [&](Json& o) -> Refusal {
      Json* line = findLine(o, c.request.queryValue("detail_id").value_or(""));
      if (!line) return StandinReply::text("Line not found", 404);
      (*line)["quantity"] = std::int64_t(number(c.request.queryValue("quantity"), 0));
      (*line)["sendStatus"] = (*line)["sendStatus"] == "new" ? "new" : "modified";
      return std::nullopt;
    });
  });
  routes.add("DELETE", "/api/details", [](const RouteContext& c) {
    const auto parsed = jsonBody(c);
    if (!parsed) return StandinReply::text("Body is not JSON", 400);
    const Json& body = *parsed;
    return onCurrent(c, [&](Json& o) -> Refusal {
      const Json ids = body.value("detailIDs", Json::array());
      for (auto& seat : o["seatList"]) {
        Json kept = Json::array();
        for (auto& line : seat["detailsList"]) {
          bool gone = false;
          for (const auto& id : ids) gone = gone || line.value("id", "") == id;
          if (!gone) kept.push_back(line);
        }
        seat["detailsList"] = std::move(kept);
      }
      return std::nullopt;
    });
  });

  // Kitchen sends: the unsent lines become sent, but for a delayed line,
  // which goes at its time; lines picked by id go now.
  for (const char* path : {"/api/details/send/all", "/v2/details/send/new", "/v2/details/send/unsent"}) {
    routes.add("POST", path, [](const RouteContext& c) {
      const kelth::DateTime now = kelth::DateTime::nowLocal();
      return onCurrent(c, [&](Json& o) -> Refusal {
        markSent(o, [&](const Json& line) { return !waitingForItsTime(line, now); });
        return std::nullopt;
      });
    });
  }
  routes.add("POST", "/api/details/send", [](const RouteContext& c) {
    const auto parsed = jsonBody(c);
    if (!parsed) return StandinReply::text("Body is not JSON", 400);
    const Json& ids = *parsed;
    if (!ids.is_array()) return StandinReply::text("Body is not a list of line ids", 400);
    return onCurrent(c, [&](Json& o) -> Refusal {
      markSent(o, [&](const Json& line) {
        return std::find(ids.begin(), ids.end(), line.value("id", Json())) != ids.end();
      });
      return std::nullopt;
    });
  });

  routes.add("GET", "/api/order/hold", [](const RouteContext& c) {
    Json* order = currentOrder(c);
    if (!order) return noCurrentOrder();
    (*order)["orderStatus"] = "hold";
    return StandinReply::empty(200);
  });
  routes.add("POST", "/api/order/reopen", [](const RouteContext& c) {
    return onCurrent(c, [](Json& o) -> Refusal {
      o["orderStatus"] = "open";
      return std::nullopt;
    });
  });
  // Valid (204) while every live line has a quantity.
  routes.add("GET", "/api/order/is-valid", [](const RouteContext& c) {
    Json* order = currentOrder(c);
    if (!order) return noCurrentOrder();
    for (const auto& seat : (*order)["seatList"])
      for (const auto& line : seat["detailsList"])
        if (line.value("quantity", std::int64_t(0)) <= 0 && !line.value("breakLine", false))
          return StandinReply::json({{"reason", "A line has no quantity"}});
    return StandinReply::empty(204);
  });
  routes.add("POST", "/api/details/price", [](const RouteContext& c) {
    return onCurrent(c, [&](Json& o) -> Refusal {
      Json* line = findLine(o, c.request.queryValue("detail_id").value_or(""));
      if (!line) return StandinReply::text("Line not found", 404);
      (*line)["priceOverride"] = number(c.request.queryValue("price"), 0);
      modified(*line);
      return std::nullopt;
    });
  });
  routes.add("POST", "/api/details/order-type", [](const RouteContext& c) {
    return onCurrent(c, [&](Json& o) -> Refusal {
      Json* line = findLine(o, c.request.queryValue("detail_id").value_or(""));
      if (!line) return StandinReply::text("Line not found", 404);
      (*line)["orderType"] = c.request.queryValue("order_type").value_or("");
      modified(*line);
      return std::nullopt;
    });
  });
  routes.add("POST", "/v2/details/order-type", [](const RouteContext& c) {
    const auto parsed = jsonBody(c);
    if (!parsed || !parsed->is_object()) return StandinReply::text("Body is not an object", 400);
    return onCurrent(c, [&](Json& o) -> Refusal {
      for (const auto& id : parsed->value("detailIDs", Json::array())) {
        Json* line = id.is_string() ? findLine(o, id.get<std::string>()) : nullptr;
        if (!line) return StandinReply::text("Line not found", 404);
        (*line)["orderType"] = parsed->value("orderType", "");
        modified(*line);
      }
      return std::nullopt;
    });
  });
  routes.add("PATCH", "/v2/order/update/seats", [](const RouteContext& c) {
    return onListedLines(c, "itemID", [](Json& o, const Json& item) -> Refusal {
      Json* line = findLine(o, item["itemID"].get<std::string>());
      if (!line || !item.value("seat", Json()).is_number_integer()) return StandinReply::text("Line not found", 404);
      Json moved = *line;
      removeLine(o, item["itemID"].get<std::string>());
      seatOf(o, item["seat"].get<std::int64_t>())["detailsList"].push_back(std::move(moved));
      return std::nullopt;
    });
  });
  // A break line after the given lines of the seat.
  routes.add("POST", "/v2/details/break-line", [](const RouteContext& c) {
    return onListedLines(c, "detailID", [&](Json& o, const Json& item) -> Refusal {
      if (!findLine(o, item["detailID"].get<std::string>())) return StandinReply::text("Line not found", 404);
      const std::int64_t seat = item.value("seat", Json()).is_number_integer() ? item["seat"].get<std::int64_t>() : 0;
      seatOf(o, seat)["detailsList"].push_back(
          {{"id", nextId(c.store, "line-")}, {"breakLine", true}, {"quantity", 0}, {"sendStatus", "sent"}});
      return std::nullopt;
    });
  });
}
