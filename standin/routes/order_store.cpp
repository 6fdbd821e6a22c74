#include "standin/routes/order_store.h"

#include <algorithm>

#include "core/math_utils.h"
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

std::optional<DateTime> timeOf(std::string text) {
  if (auto time = DateTime::parseIso(text)) return time;
  std::replace(text.begin(), text.end(), ' ', 'T');
  return DateTime::parseIso(text);
}

std::optional<DateTime> madeAt(const Json& order) {
  const Json created = order.value("created", Json());
  return created.is_string() ? timeOf(created.get<std::string>()) : std::nullopt;
}

bool madeBetween(const Json& order, const DateTime& from, const DateTime& to) {
  const auto at = madeAt(order);
  return at && !(*at < from) && *at < to;
}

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

bool waitingForItsTime(const Json& line, const DateTime& now) {
  if (line.value("sendStatus", Json()) != "new") return false;
  const Json time = line.value("sendTime", Json());
  const auto at = time.is_string() ? DateTime::parseIso(time.get<std::string>()) : std::nullopt;
  return at && now < *at;
}

namespace {

// Two adjacent shares as one; the whole when they cover it.
Split joined(const Split& a, const Split& b) {
  if (!a.any || !b.any) return {};
  const Split both{std::min(a.start, b.start), a.ratio + b.ratio, true};
  return both.ratio >= 1 - 1e-9 ? Split{} : both;
}

}  // namespace

void absorb(Json& into, const Json& other) {
  for (const auto& seat : other.value("seatList", Json::array())) {
    for (const auto& line : seat.value("detailsList", Json::array())) {
      Json* kept = line.contains("id") ? findLine(into, line.value("id", "")) : nullptr;
      if (!kept) {
        seatOf(into, seat.value("seat", std::int64_t(1)))["detailsList"].push_back(line);
        continue;
      }
      setSplit(*kept, joined(splitOf(*kept), splitOf(line)));
    }
  }
  setSplit(into, joined(splitOf(into), splitOf(other)));
  for (const auto& tender : other.value("paymentList", Json::array())) {
    if (!into["paymentList"].is_array()) into["paymentList"] = Json::array();
    into["paymentList"].push_back(tender);
  }
  Cents paid = 0;
  for (const auto& tender : into.value("paymentList", Json::array())) paid += MathUtils::toCents(tender.value("paidAmount", 0.0));
  into["paidAmount"] = MathUtils::fromCents(paid);
}

void foldUnmerged(Json& order) {
  for (auto& seat : order["seatList"]) {
    Json lines = Json::array();
    for (const auto& line : seat.value("detailsList", Json::array())) {
      const Json from = line.value("unmergedFrom", Json());
      Json* into = nullptr;
      for (auto& kept : lines)
        if (!from.is_null() && kept.value("id", Json()) == from) into = &kept;
      if (into && line.value("deletedBy", Json()).is_null() && into->value("deletedBy", Json()).is_null()) {
        (*into)["quantity"] = into->value("quantity", std::int64_t(1)) + line.value("quantity", std::int64_t(1));
        continue;
      }
      lines.push_back(line);
    }
    seat["detailsList"] = std::move(lines);
  }
}

// The orders named join `into`; the others are closed as combined. A whole
// split group joined back leaves the group.
void combineInto(LocalStore& store, Json& into, const std::vector<std::string>& others) {
  for (const auto& id : others) {
    Json& other = *findOrder(store, id);
    absorb(into, other);
    other["seatList"] = Json::array();
    other["paymentList"] = Json::array();
    other["paidAmount"] = 0.0;
    other["orderStatus"] = "combined";
    recompute(other, store);
  }
  foldUnmerged(into);
  const Json group = into.value("orderGroupID", Json());
  bool alone = true;
  for (const auto& [id, o] : tableOf(store, "orders").items())
    if (!group.is_null() && o.value("orderGroupID", Json()) == group && o.value("id", Json()) != into["id"] &&
        o.value("orderStatus", "") != "combined")
      alone = false;
  if (alone && !splitOf(into).any) {
    into["orderGroupID"] = nullptr;
    into["orderGroupParent"] = nullptr;
    into["orderGroupSequenceNumber"] = 0;
  }
  recompute(into, store);
}

}  // namespace kelth::standin::orders
