// The header of the current order, the order lists, splits with the
// unmerge and merge around them, line replacement and delayed sends: enough
// that each answer stays a coherent order for the service tests and the demo.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/math_utils.h"
#include "standin/route_table.h"
#include "standin/routes/order_store.h"

using kelth::DateTime;
using kelth::Json;
using kelth::MathUtils;
using kelth::standin::LocalStore;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

using namespace kelth::standin::orders;

namespace {

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
  return text;
}

Json queryOrNull(const RouteContext& c, const char* key) {
  const auto value = c.request.queryValue(key);
  return value ? Json(*value) : Json();
}

// A new order of the same group as `parent`, current for nobody. Adding to
// the table moves its orders: references into it do not survive. The tenders
// stay with the first check.
std::string addGroupOrder(LocalStore& store, const Json& parent, std::int64_t sequence) {
  const std::string id = nextId(store, "order-");
  Json order = parent;
  order["id"] = id;
  order["orderGroupSequenceNumber"] = sequence;
  order["sequenceNumber"] = sequence;
  order["seatList"] = Json::array();
  order["paymentList"] = Json::array();
  order["paidAmount"] = 0.0;
  tableOf(store, "orders")[id] = std::move(order);
  return id;
}

// The split of the current order into `checks` orders of one group: the
// current order becomes the first, `fill` gives each the lines it keeps.
template <class Fill>
StandinReply split(const RouteContext& c, std::int64_t checks, Fill fill) {
  Json* current = currentOrder(c);
  if (!current) return noCurrentOrder();
  if (checks < 1) return StandinReply::text("Nothing to split into", 400);
  const Json parent = *current;
  // A check split again stays in its group.
  if (parent.value("orderGroupID", Json()).is_null()) {
    (*current)["orderGroupID"] = parent["id"];
    (*current)["orderGroupParent"] = parent.value("orderNumber", Json());
    (*current)["orderGroupSequenceNumber"] = 1;
    (*current)["sequenceNumber"] = 1;
  }
  const Json first = *current;
  std::int64_t next = 1;
  for (const auto& [id, o] : tableOf(c.store, "orders").items())
    if (o.value("orderGroupID", Json()) == first["orderGroupID"])
      next = std::max(next, o.value("orderGroupSequenceNumber", std::int64_t(1)));
  std::vector<std::string> ids{parent["id"].get<std::string>()};
  for (std::int64_t n = 2; n <= checks; ++n) ids.push_back(addGroupOrder(c.store, first, ++next));
  Json result = Json::array();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    Json& order = *findOrder(c.store, ids[i]);
    if (auto refusal = fill(parent, order, i)) return *refusal;
    recompute(order, c.store);
    result.push_back(order);
  }
  return StandinReply::json(result);
}

struct SeatLine {
  std::int64_t seat;
  Json line;
};

// Every line of the order with its seat, seat by seat.
std::vector<SeatLine> linesOf(const Json& order) {
  std::vector<SeatLine> lines;
  for (const auto& seat : order.value("seatList", Json::array()))
    for (const auto& line : seat.value("detailsList", Json::array()))
      lines.push_back({seat.value("seat", std::int64_t(0)), line});
  return lines;
}

void keepLines(Json& order, const std::vector<SeatLine>& lines) {
  order["seatList"] = Json::array();
  for (const auto& [seat, line] : lines) seatOf(order, seat)["detailsList"].push_back(line);
}

// The part [from, from + width) of a share (of the whole when none).
Split within(const Split& outer, double from, double width) {
  const Split whole = outer.any ? outer : Split{0, 1, true};
  return {whole.start + whole.ratio * from, whole.ratio * width, true};
}

// Every line and the order itself cut to the part [from, from + width) of
// what the parent held: the even and the amount splits.
void keepShare(const Json& parent, Json& order, double from, double width) {
  auto lines = linesOf(parent);
  for (auto& entry : lines) setSplit(entry.line, within(splitOf(entry.line), from, width));
  keepLines(order, lines);
  setSplit(order, within(splitOf(parent), from, width));
}

// A split by lines: each check is priced on its own lines, so what the order
// carries as a fixed amount (tips, delivery fee, fixed discounts and
// promotions) stays with the first check; rate discounts apply to each. A
// share split again by lines takes its part of those amounts as its own.
void keepOrderAmounts(const Json& parent, Json& order, std::size_t index) {
  const Split share = splitOf(parent);
  setSplit(order, {});
  const auto part = [&](const char* key) {
    return index == 0 ? MathUtils::fromCents(partOf(MathUtils::toCents(parent.value(key, 0.0)), share)) : 0.0;
  };
  order["tipsAmount"] = part("tipsAmount");
  order["deliveryFee"] = part("deliveryFee");
  if (index == 0) return;
  order["promotionList"] = Json::array();
  Json rates = Json::array();
  for (const auto& d : parent.value("discountList", Json::array()))
    if (d.value("discountType", "") == "percent" || d.value("discountType", "") == "comp") rates.push_back(d);
  order["discountList"] = std::move(rates);
}

}  // namespace

KELTH_STANDIN_ROUTES(order_header) {
  routes.add("POST", "/v2/order/order-type", [](const RouteContext& c) {
    const auto body = jsonBody(c);
    if (!body || !body->is_object()) return StandinReply::text("Body is not an object", 400);
    return onCurrent(c, [&](Json& o) -> Refusal {
      o["orderType"] = body->value("orderType", "");
      o["tableName"] = body->value("tableName", Json());
      return std::nullopt;
    });
  });
  routes.add("POST", "/api/order/tax-exempt", [](const RouteContext& c) {
    return onCurrent(c, [&](Json& o) -> Refusal {
      const std::string id = c.request.queryValue("tax_id").value_or("");
      o["isTaxExempt"] = !id.empty();
      o["taxExemptID"] = id.empty() ? Json() : Json(id);
      return std::nullopt;
    });
  });
  routes.add("POST", "/v2/order/due-time", [](const RouteContext& c) {
    const auto body = jsonBody(c);
    if (!body || !body->is_object() || !body->value("dueTime", Json()).is_string())
      return StandinReply::text("dueTime is missing", 400);
    return onCurrent(c, [&](Json& o) -> Refusal {
      o["timeDue"] = (*body)["dueTime"];
      o["prepMinutes"] = body->value("prepMinutes", Json());
      return std::nullopt;
    });
  });
  // One seat per guest, so a raised count adds the next seat.
  routes.add("POST", "/api/order/guests", [](const RouteContext& c) {
    return onCurrent(c, [&](Json& o) -> Refusal {
      const auto guests = std::int64_t(number(c.request.queryValue("guests"), 1));
      o["numOfGuest"] = guests;
      for (std::int64_t seat = 1; seat <= guests; ++seat) seatOf(o, seat);
      return std::nullopt;
    });
  });
  // Taken by seat from now on: the shared seat and one seat per guest, each
  // line staying where it is.
  routes.add("POST", "/v2/order/order-by-seat", [](const RouteContext& c) {
    return onCurrent(c, [](Json& o) -> Refusal {
      const Json guests = o.value("numOfGuest", Json(1));
      const std::int64_t count = guests.is_number_integer() ? std::max<std::int64_t>(guests.get<std::int64_t>(), 1) : 1;
      for (std::int64_t seat = 0; seat <= count; ++seat) seatOf(o, seat);
      return std::nullopt;
    });
  });
  routes.add("POST", "/api/order/staff", [](const RouteContext& c) {
    Json* order = currentOrder(c);
    if (!order) return noCurrentOrder();
    (*order)["serverName"] = c.request.queryValue("staff").value_or("");
    return StandinReply::empty(200);
  });
  routes.add("POST", "/api/order/customer", [](const RouteContext& c) {
    return onCurrent(c, [&](Json& o) -> Refusal {
      o["customerID"] = queryOrNull(c, "customer_id");
      o["customerName"] = queryOrNull(c, "name");
      o["customerPhone"] = queryOrNull(c, "phone");
      o["customerAddress"] = queryOrNull(c, "address");
      return std::nullopt;
    });
  });
  // The orders named join the terminal's current order (the first named
  // when none is current).
  routes.add("POST", "/v2/order/combine", [](const RouteContext& c) {
    const auto body = jsonBody(c);
    if (!body || !body->is_object() || !body->value("orderIds", Json()).is_array())
      return StandinReply::text("orderIds is missing", 400);
    const Json& ids = (*body)["orderIds"];
    if (ids.empty()) return StandinReply::text("No orders to combine", 400);
    for (const auto& id : ids)
      if (!id.is_string() || !findOrder(c.store, id.get<std::string>())) return orderNotFound();
    Json* current = currentOrder(c);
    const std::string intoId = current ? current->value("id", "") : ids[0].get<std::string>();
    std::vector<std::string> others;
    for (const auto& id : ids)
      if (id != intoId && std::find(others.begin(), others.end(), id) == others.end()) others.push_back(id);
    Json& into = *findOrder(c.store, intoId);
    into["combinedBy"] = body->value("combinedBy", Json());
    into["authorizedBy"] = body->value("authorizedBy", Json());
    combineInto(c.store, into, others);
    return StandinReply::empty(200);
  });
  routes.add("POST", "/v2/order/tracking", [](const RouteContext& c) {
    const auto body = jsonBody(c);
    if (!body || !body->is_object()) return StandinReply::text("Body is not an object", 400);
    Json* order = currentOrder(c);
    if (!order) return noCurrentOrder();
    (*order)["trackingNumber"] = body->value("trackingNumber", Json());
    return StandinReply::empty(200);
  });
  routes.add("GET", "/v2/order/prep-time", [](const RouteContext& c) {
    const Json& minutes = c.store.table("prepMinutes");
    return StandinReply::json({{"value", minutes.is_number_integer() ? minutes : Json(15)}});
  });
  // A new current order with the old order's lines, unsent again.
  routes.add("GET", "/api/order/reorder/{id}", [](const RouteContext& c) {
    const Json* old = findOrder(c.store, c.params.at("id"));
    if (!old) return orderNotFound();
    const std::string id = nextId(c.store, "order-");
    Json order = *old;
    order["id"] = id;
    order["orderNumber"] = id.substr(6);
    order["orderStatus"] = "open";
    order["serverName"] = c.request.queryValue("staff").value_or("");
    order["paidAmount"] = 0.0;
    order["paymentList"] = Json::array();
    for (auto& seat : order["seatList"]) {
      for (auto& line : seat["detailsList"]) {
        line["id"] = nextId(c.store, "line-");
        line["sendStatus"] = "new";
      }
    }
    recompute(order, c.store);
    tableOf(c.store, "orders")[id] = order;
    makeCurrent(c, id);
    return StandinReply::json(order);
  });
  routes.add("GET", "/v2/order/sequence-number", [](const RouteContext& c) {
    return onCurrent(c, [](Json& o) -> Refusal {
      if (!o.value("sequenceNumber", Json()).is_number_integer()) o["sequenceNumber"] = 1;
      return std::nullopt;
    });
  });
  routes.add("GET", "/v2/order/simple/{id}", [](const RouteContext& c) {
    const Json* order = findOrder(c.store, c.params.at("id"));
    return order ? StandinReply::json(*order) : orderNotFound();
  });
  // The orders made from "start" to before "end" whose number, customer
  // name or phone holds "search" (any case); an empty search keeps every one.
  // Status and type are the terminal's own filters.
  routes.add("GET", "/api/order/date", [](const RouteContext& c) {
    const auto from = timeOf(c.request.queryValue("start").value_or(""));
    const auto to = timeOf(c.request.queryValue("end").value_or(""));
    if (!from || !to) return StandinReply::text("start and end are required date-times", 400);
    const std::string search = lowered(c.request.queryValue("search").value_or(""));
    Json list = Json::array();
    for (const auto& [id, order] : tableOf(c.store, "orders").items()) {
      if (!madeBetween(order, *from, *to)) continue;
      bool found = search.empty();
      for (const char* key : {"orderNumber", "customerName", "customerPhone"}) {
        const Json value = order.value(key, Json());
        found = found || (value.is_string() && lowered(value.get<std::string>()).find(search) != std::string::npos);
      }
      if (found) list.push_back(order);
    }
    return StandinReply::json(list);
  });

  routes.add("POST", "/v2/order/split/evenly", [](const RouteContext& c) {
    const auto body = jsonBody(c);
    if (!body || !body->is_object() || !body->value("splitCount", Json()).is_number_integer())
      return StandinReply::text("splitCount is missing", 400);
    const std::int64_t checks = (*body)["splitCount"];
    return split(c, checks, [&](const Json& parent, Json& order, std::size_t i) -> Refusal {
      keepShare(parent, order, double(i) / double(checks), 1.0 / double(checks));
      return std::nullopt;
    });
  });
  routes.add("POST", "/v2/order/split/seat", [](const RouteContext& c) {
    if (!c.request.body.empty()) return StandinReply::text("A seat split takes no body", 400);
    Json* current = currentOrder(c);
    if (!current) return noCurrentOrder();
    std::vector<Json> seats;
    for (const auto& seat : (*current)["seatList"])
      if (!seat.value("detailsList", Json::array()).empty()) seats.push_back(seat);
    return split(c, std::int64_t(seats.size()), [&](const Json& parent, Json& order, std::size_t i) -> Refusal {
      order["seatList"] = Json::array({seats[i]});
      keepOrderAmounts(parent, order, i);
      return std::nullopt;
    });
  });
  routes.add("POST", "/v2/order/split/item", [](const RouteContext& c) {
    const auto body = jsonBody(c);
    if (!body || !body->is_object() || !body->value("splits", Json()).is_array())
      return StandinReply::text("splits is missing", 400);
    const Json splits = (*body)["splits"];
    return split(c, std::int64_t(splits.size()), [&](const Json& parent, Json& order, std::size_t i) -> Refusal {
      std::vector<SeatLine> kept;
      for (const auto& id : splits[i]) {
        bool found = false;
        for (const auto& entry : linesOf(parent)) {
          if (entry.line.value("id", Json()) == id) {
            kept.push_back(entry);
            found = true;
          }
        }
        if (!found) return StandinReply::text("Line not found", 404);
      }
      keepLines(order, kept);
      keepOrderAmounts(parent, order, i);
      return std::nullopt;
    });
  });
  // Each check keeps every line at the share its amount is of the total.
  routes.add("POST", "/v2/order/split/custom", [](const RouteContext& c) {
    const auto body = jsonBody(c);
    if (!body || !body->is_array() || body->empty()) return StandinReply::text("Body is not a list of amounts", 400);
    const Json amounts = *body;
    double total = 0;
    for (const auto& amount : amounts) {
      if (!amount.is_number() || amount.get<double>() <= 0) return StandinReply::text("Amounts must be positive", 400);
      total += amount.get<double>();
    }
    std::vector<double> from{0};
    for (const auto& amount : amounts) from.push_back(from.back() + amount.get<double>() / total);
    return split(c, std::int64_t(amounts.size()), [&](const Json& parent, Json& order, std::size_t i) -> Refusal {
      keepShare(parent, order, from[i], from[i + 1] - from[i]);
      return std::nullopt;
    });
  });
  // One line per unit: a line of quantity n becomes n lines of one, the
  // copies remembering the line they came from so that a merge folds them
  // back.
  routes.add("POST", "/v2/order/unmerge-items", [](const RouteContext& c) {
    return onCurrent(c, [&](Json& o) -> Refusal {
      for (auto& seat : o["seatList"]) {
        Json lines = Json::array();
        for (const auto& line : seat.value("detailsList", Json::array())) {
          const std::int64_t quantity = line.value("quantity", std::int64_t(1));
          const bool live = line.value("deletedBy", Json()).is_null() && !line.value("breakLine", false);
          if (!live || quantity < 2) {
            lines.push_back(line);
            continue;
          }
          Json one = line;
          one["quantity"] = 1;
          lines.push_back(one);
          for (std::int64_t n = 1; n < quantity; ++n) {
            Json copy = one;
            copy["id"] = nextId(c.store, "line-");
            copy["unmergedFrom"] = line.value("id", Json());
            lines.push_back(std::move(copy));
          }
        }
        seat["detailsList"] = std::move(lines);
      }
      return std::nullopt;
    });
  });
  routes.add("POST", "/v2/order/merge-items", [](const RouteContext& c) {
    return onCurrent(c, [](Json& o) -> Refusal {
      foldUnmerged(o);
      return std::nullopt;
    });
  });
  routes.add("GET", "/v2/order/split/{id}", [](const RouteContext& c) {
    const Json* order = findOrder(c.store, c.params.at("id"));
    if (!order) return orderNotFound();
    const Json group = order->value("orderGroupID", Json());
    Json list = Json::array();
    if (group.is_null()) return StandinReply::json(list);
    for (const auto& [id, o] : tableOf(c.store, "orders").items())
      if (o.value("orderGroupID", Json()) == group) list.push_back(o);
    return StandinReply::json(list);
  });

  // The line takes every field the body gives.
  routes.add("PUT", "/v2/details/{id}", [](const RouteContext& c) {
    const auto body = jsonBody(c);
    if (!body || !body->is_object()) return StandinReply::text("Body is not an object", 400);
    return onCurrent(c, [&](Json& o) -> Refusal {
      Json* line = findLine(o, c.params.at("id"));
      if (!line) return StandinReply::text("Line not found", 404);
      for (const auto& [key, value] : body->items())
        if (!value.is_null()) (*line)[key] = value;
      modified(*line);
      return std::nullopt;
    });
  });
  // "hold" holds a line, "clear" releases it, a delay in minutes is kept as
  // the time the line will be sent.
  routes.add("POST", "/v2/details/delay-send", [](const RouteContext& c) {
    const auto body = jsonBody(c);
    if (!body || !body->is_array()) return StandinReply::text("Body is not a list", 400);
    return onCurrent(c, [&](Json& o) -> Refusal {
      for (const auto& entry : *body) {
        if (!entry.is_object() || !entry.value("detailId", Json()).is_string())
          return StandinReply::text("Each entry needs detailId", 400);
        Json* line = findLine(o, entry["detailId"].get<std::string>());
        if (!line) return StandinReply::text("Line not found", 404);
        if (!entry.value("isDirty", false)) continue;
        const Json type = entry.value("delayType", Json());
        const Json minutes = entry.value("delayTime", Json());
        if (line->value("sendStatus", Json()) == "sent") continue;
        // A delay is kept as the line's send time; hold and clear drop it.
        if (type == "hold") {
          (*line)["sendStatus"] = "hold";
          (*line)["sendTime"] = nullptr;
        } else if (type == "clear") {
          (*line)["sendStatus"] = "new";
          (*line)["sendTime"] = nullptr;
        } else if (minutes.is_number() && minutes.get<double>() > 0) {
          (*line)["sendStatus"] = "new";
          (*line)["sendTime"] = DateTime::nowLocal().addSeconds(std::int64_t(minutes.get<double>() * 60)).toIso();
        }
      }
      return std::nullopt;
    });
  });
}
