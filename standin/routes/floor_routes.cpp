// The floor plan of the store data ("data".floorSections), served with the
// live state of each table: a table where a party sits carries that party's
// orders, the most advanced of their statuses, its size, seat time, server,
// amount due, name and QR flag.

#include <algorithm>
#include <string>

#include "standin/route_table.h"
#include "standin/routes/party_store.h"

using kelth::Json;
using kelth::standin::LocalStore;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

namespace {

namespace st = kelth::standin;

// Answers with one section of the floor plan or with the names of its tables, and uses isBar to
// keep floor and bar routes apart. section() finds the section by id and hands a copy to
// withLiveTables, which lays the party data over the tables where a party sits. names() reads the
// plan alone. The live state is worked out on each request and set only on that copy.
bool isBar(const Json& section) { return section.value("floorType", Json()) == Json("bar"); }

// "seated" > "sent" > "check" > "paid", as the terminal ranks them.
int rank(const Json& status) {
  if (status == Json("seated")) return 4;
  if (status == Json("sent")) return 3;
  if (status == Json("check")) return 2;
  if (status == Json("paid")) return 1;
  // Any other status, null included, ranks 0. withLiveTables starts from 0 and asks for more, so
  // such a status is never chosen, and the conversion to std::string there only meets one of the
  // four texts above.
  return 0;
}

Json withLiveTables(LocalStore& store, Json section) {
  // A section without a list of tables has nothing to fill in and goes back as it came.
  if (!section.contains("tableList") || !section["tableList"].is_array()) return section;
  for (Json& table : section["tableList"]) {
    const Json name = table.value("name", Json());
    for (const Json& party : st::parties(store)) {
      const Json tables = party.value("tables", Json::array());
      // A party may name several tables, and each of them gets its data. A table that no party
      // names keeps just what the plan says.
      if (!tables.is_array() || std::find(tables.begin(), tables.end(), name) == tables.end()) continue;
      Json orders = Json::array();
      int best = 0;
      // Stays "share" when the party has no orders or none with a ranked status.
      std::string status = "share";
      for (const Json& order : party.value("orders", Json::array())) {
        const Json orderStatus = order.value("orderStatus", Json());
        // For orders "paid", "sent", "check" best goes 1, 3, 3, so the table shows "sent".
        if (rank(orderStatus) > best) {
          best = rank(orderStatus);
          status = orderStatus.get<std::string>();
        }
        orders.push_back({{"tableName", name},
                          {"orderId", order.value("orderID", Json())},
                          {"orderNum", order.value("orderNum", Json())},
                          {"staffName", order.value("staffName", Json())},
                          {"partySize", order.value("partySize", Json())},
                          {"amountDue", order.value("amountDue", Json())},
                          {"tableStatus", orderStatus}});
      }
      table["tableStatus"] = status;
      table["seatTime"] = party.value("seatTime", Json());
      table["guests"] = party.value("partySize", Json());
      table["orderList"] = orders;
      table["hasQROrder"] = party.value("hasQROrder", Json(false));
      // This is the party's own amountDue, not a sum over the orders listed above.
      table["orderTotal"] = party.value("amountDue", Json());
      table["server"] = party.value("createdBy", Json());
      // front() must not be called on an empty array, hence the check. The number shown is that of
      // the party's first order.
      if (!orders.empty()) table["orderNumber"] = orders.front().value("orderNum", Json());
      if (party.contains("seatDuration")) table["duration"] = party["seatDuration"];
      if (party.value("name", Json()).is_string()) table["customerName"] = party["name"];
    }
  }
  return section;
}

// The kind has to match as well as the id, so a bar's id asked for on the floor route gives 404.
// Ids are compared as text: a section with the number 3 as its id does not match "3".
StandinReply section(const RouteContext& c, const std::string& id, bool bar) {
  for (const Json& s : st::floorSections(c.store))
    if (isBar(s) == bar && s.value("id", Json()) == Json(id)) return StandinReply::json(withLiveTables(c.store, s));
  return StandinReply::text("Floor not found", 404);
}

StandinReply names(const RouteContext& c, bool bar) {
  Json out = Json::array();
  for (const Json& s : st::floorSections(c.store)) {
    if (isBar(s) != bar || !s.contains("tableList") || !s["tableList"].is_array()) continue;
    // A table without a name adds a null, so the list has one entry for each table.
    for (const Json& table : s["tableList"]) out.push_back(table.value("name", Json()));
  }
  return StandinReply::json(out);
}

}  // namespace

KELTH_STANDIN_ROUTES(floor) {
  routes.add("GET", "/api/floor/tables", [](const RouteContext& c) { return names(c, false); });
  routes.add("GET", "/v2/floor/bar/tables", [](const RouteContext& c) { return names(c, true); });
  routes.add("GET", "/api/floor/{floorId}",
             [](const RouteContext& c) { return section(c, c.params.at("floorId"), false); });
  routes.add("GET", "/v2/floor/bar/{barId}",
             [](const RouteContext& c) { return section(c, c.params.at("barId"), true); });
}
