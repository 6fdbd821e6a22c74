#include "standin/routes/order_store.h"

#include "standin/sample_store_data.h"

namespace kelth::standin::orders {

Json& tableOf(LocalStore& store, const char* name) {
  Json& t = store.table(name);
  if (!t.is_object()) t = Json::object();
  return t;
}

std::string nextId(LocalStore& store, const char* prefix) {
  Json& counter = store.table("orderCounter");
  if (!counter.is_number_integer()) counter = 0;
  counter = counter.get<std::int64_t>() + 1;
  return std::string(prefix) + std::to_string(counter.get<std::int64_t>());
}

std::optional<Json> jsonBody(const RouteContext& c) {
  try {
    return c.request.json();
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

std::string terminalOf(const RouteContext& c) { return c.request.header("pos_id").value_or(""); }

Json* findOrder(LocalStore& store, const std::string& id) {
  Json& orders = tableOf(store, "orders");
  const auto it = orders.find(id);
  return it == orders.end() ? nullptr : &*it;
}

Json* currentOrder(const RouteContext& c) {
  const Json& current = tableOf(c.store, "currentOrders");
  const auto it = current.find(terminalOf(c));
  if (it == current.end() || !it->is_string()) return nullptr;
  return findOrder(c.store, it->get<std::string>());
}

void makeCurrent(const RouteContext& c, const std::string& orderId) {
  tableOf(c.store, "currentOrders")[terminalOf(c)] = orderId;
}

StandinReply noCurrentOrder() { return StandinReply::text("No current order", 404); }
StandinReply orderNotFound() { return StandinReply::text("Order not found", 404); }

double number(const std::optional<std::string>& text, double fallback) {
  if (!text || text->empty()) return fallback;
  try {
    return std::stod(*text);
  } catch (...) {
    return fallback;
  }
}

Json* findLine(Json& order, const std::string& lineId) {
  for (auto& seat : order["seatList"]) {
    for (auto& line : seat["detailsList"]) {
      if (line.value("id", "") == lineId) return &line;
    }
  }
  return nullptr;
}

Json& seatOf(Json& order, std::int64_t seatNumber) {
  for (auto& seat : order["seatList"]) {
    if (seat.value("seat", std::int64_t(0)) == seatNumber) return seat;
  }
  // Seats stay in number order.
  Json& seats = order["seatList"];
  auto at = seats.begin();
  while (at != seats.end() && at->value("seat", std::int64_t(0)) < seatNumber) ++at;
  at = seats.insert(at, Json{{"seat", seatNumber}, {"name", nullptr}, {"detailsList", Json::array()}});
  return *at;
}



const Json& storeData(LocalStore& store) {
  Json& data = store.table("data");
  if (data.is_null()) data = kelth::standin::sampleStoreData();
  return data;
}

// The menu price of an item of the store data, 0 when it has none.
double menuPrice(LocalStore& store, std::int64_t itemId) {
  for (const auto& item : storeData(store).value("menuItems", Json::array()))
    if (item.value("id", std::int64_t(-1)) == itemId) return item.value("defaultPrice", 0.0);
  return 0.0;
}

// A changed line is unsent again.
void modified(Json& line) { line["sendStatus"] = line.value("sendStatus", Json()) == "new" ? "new" : "modified"; }


void removeLine(Json& order, const std::string& lineId) {
  for (auto& seat : order["seatList"]) {
    Json kept = Json::array();
    for (auto& line : seat["detailsList"])
      if (line.value("id", "") != lineId) kept.push_back(line);
    seat["detailsList"] = std::move(kept);
  }
}

bool unsent(const Json& line) {
  const Json status = line.value("sendStatus", Json());
  return status == "new" || status == "modified";
}



}  // namespace kelth::standin::orders
