// Parties at the floor plan's tables and bar seats, kept in the "parties"
// table (see party_store.h). Moving, copying and combining check the names
// and ids they are given; clearing drops the party.

#include <algorithm>
#include <string>

#include "standin/route_table.h"
#include "standin/routes/order_store.h"
#include "standin/routes/party_store.h"

using kelth::Json;
using kelth::standin::LocalStore;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

namespace {

namespace st = kelth::standin;

// A party whose tableType is missing or not text counts as dine-in, so a party falls on exactly
// one of the two sides; a side other than "bar" selects dine-in.
bool onSide(const Json& party, const std::string& side) {
  const bool bar = party.value("tableType", Json()).is_string() && party["tableType"] == "bar";
  return side == "bar" ? bar : !bar;
}

// Names are compared whole and with their case: "T1" is not "t1". A party whose tables is missing
// or not a list is at no table.
bool atTable(const Json& party, const std::string& name) {
  const Json& tables = party.contains("tables") ? party["tables"] : Json::array();
  return tables.is_array() && std::find(tables.begin(), tables.end(), Json(name)) != tables.end();
}

// The side is part of the key: a bar party's id asked for on the dine-in side finds nothing. The
// pointer leads into the stored list, so writes through it change the store, and it must not be
// used once parties are added to or erased from that list.
Json* findParty(LocalStore& store, const std::string& id, const std::string& side) {
  for (Json& party : st::parties(store))
    if (party.value("id", Json()) == Json(id) && onSide(party, side)) return &party;
  return nullptr;
}

// A section counts as bar only when its floorType is exactly "bar"; one without the field belongs
// to dine-in. Sections of the other side, or without a table list, are passed over, so a name
// found only on the bar plan is unknown to dine-in parties.
bool tableExists(LocalStore& store, const std::string& name, const std::string& side) {
  for (const Json& section : st::floorSections(store)) {
    const bool bar = section.value("floorType", Json()) == Json("bar");
    if (bar != (side == "bar") || !section.contains("tableList") || !section["tableList"].is_array()) continue;
    for (const Json& table : section["tableList"])
      if (table.value("name", Json()) == Json(name)) return true;
  }
  return false;
}

// A null table lists the whole side. No match answers an empty list, not a 404, even for a table
// name the floor plan lacks.
StandinReply list(const RouteContext& c, const std::string& side, const std::string* table) {
  Json out = Json::array();
  for (const Json& party : st::parties(c.store))
    if (onSide(party, side) && (!table || atTable(party, *table))) out.push_back(party);
  return StandinReply::json(out);
}

StandinReply partyNotFound() { return StandinReply::text("Party not found", 404); }

StandinReply moveParty(const RouteContext& c, const std::string& side) {
  const auto body = st::jsonObjectBody(c);
  if (!body || !body->value("partyId", Json()).is_string() || !body->value("tableName", Json()).is_string())
    return StandinReply::text("partyId and tableName are required", 400);
  Json* party = findParty(c.store, (*body)["partyId"], side);
  if (!party) return partyNotFound();
  const std::string table = (*body)["tableName"];
  // Checked before the write, so an unknown table leaves the party where it was. The write then
  // replaces the whole list: p-2 at T4 and T5, moved to T1, is at T1 alone.
  if (!tableExists(c.store, table, side)) return StandinReply::text("Table not found", 404);
  (*party)["tables"] = Json::array({table});
  return StandinReply::empty(200);
}

StandinReply combine(const RouteContext& c, const std::string& side) {
  const auto body = st::jsonObjectBody(c);
  if (!body || !body->value("mainParty", Json()).is_string() || !st::isTextList(body->value("combiningParties", Json())))
    return StandinReply::text("mainParty and combiningParties are required", 400);
  const std::string mainId = (*body)["mainParty"];
  if (!findParty(c.store, mainId, side)) return partyNotFound();
  // The ids are checked before anything changes, so one unknown id leaves the parties as they
  // were.
  for (const Json& id : (*body)["combiningParties"])
    if (!findParty(c.store, id, side)) return partyNotFound();

  Json& all = st::parties(c.store);
  Json joined = *findParty(c.store, mainId, side);
  if (!joined["tables"].is_array()) joined["tables"] = Json::array();
  if (!joined["orders"].is_array()) joined["orders"] = Json::array();
  Json kept = Json::array();
  for (Json& party : all) {
    const Json id = party.value("id", Json());
    const auto& others = (*body)["combiningParties"];
    // The main party's id listed among the others does not absorb it into itself, and a party of
    // the other side stays even when its id is listed.
    const bool absorbed = id != Json(mainId) && onSide(party, side) &&
                          std::find(others.begin(), others.end(), id) != others.end();
    if (!absorbed) {
      kept.push_back(party);
      continue;
    }
    // p-1 at T1 taking in p-2 at T4 and T5 ends at T1, T4, T5; a table both parties share is
    // listed once.
    for (const Json& t : party.value("tables", Json::array()))
      if (!atTable(joined, t.is_string() ? t.get<std::string>() : std::string())) joined["tables"].push_back(t);
    // Taken by value, so the new partyID is written on the joined copy, and the entry then names
    // the party that holds it now.
    for (Json order : party.value("orders", Json::array())) {
      order["partyID"] = mainId;
      joined["orders"].push_back(order);
    }
  }
  // The joined party goes into the main party's old slot, so the list keeps its order.
  for (Json& party : kept)
    if (party.value("id", Json()) == Json(mainId) && onSide(party, side)) party = joined;
  all = kept;
  return StandinReply::empty(200);
}

StandinReply clear(const RouteContext& c, const std::string& side) {
  const auto id = c.request.queryValue("party_id");
  if (!id) return StandinReply::text("party_id is required", 400);
  Json& all = st::parties(c.store);
  // erase makes the iterator invalid, so the loop returns at once. Only the party row goes; order
  // records in the order store are not touched here.
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (it->value("id", Json()) == Json(*id) && onSide(*it, side)) {
      all.erase(it);
      return StandinReply::empty(200);
    }
  }
  return partyNotFound();
}

// The party and the order entry holding that order id; none when absent.
std::pair<Json*, Json*> holderOf(LocalStore& store, const std::string& orderId) {
  // The first entry with the id wins. Both pointers are set or both are null, so callers need to
  // test just one; they lead into the stored list.
  for (Json& party : st::parties(store)) {
    if (!party.contains("orders") || !party["orders"].is_array()) continue;
    for (Json& order : party["orders"])
      if (order.value("orderID", Json()) == Json(orderId)) return {&party, &order};
  }
  return {nullptr, nullptr};
}

}  // namespace

KELTH_STANDIN_ROUTES(party) {
  routes.add("GET", "/v2/party", [](const RouteContext& c) { return list(c, "dinein", nullptr); });
  routes.add("GET", "/v2/party/bar", [](const RouteContext& c) { return list(c, "bar", nullptr); });
  routes.add("GET", "/v2/party/table/{tableName}",
             [](const RouteContext& c) { return list(c, "dinein", &c.params.at("tableName")); });
  routes.add("GET", "/v2/party/bar/{barName}",
             [](const RouteContext& c) { return list(c, "bar", &c.params.at("barName")); });
  routes.add("GET", "/v2/order/party/{orderId}", [](const RouteContext& c) {
    const auto [party, order] = holderOf(c.store, c.params.at("orderId"));
    return party ? StandinReply::json(*party) : partyNotFound();
  });

  // The party's whole orders, in the party's order; ids the store lacks are left out.
  routes.add("GET", "/v2/order/orders-in-party/{partyId}", [](const RouteContext& c) {
    Json out = Json::array();
    for (const Json& party : st::parties(c.store)) {
      if (party.value("id", Json()) != Json(c.params.at("partyId"))) continue;
      for (const Json& entry : party.value("orders", Json::array())) {
        const Json id = entry.value("orderID", Json());
        if (!id.is_string()) continue;
        if (const Json* order = st::orders::findOrder(c.store, id.get<std::string>())) out.push_back(*order);
      }
      // Returning inside the loop keeps two cases apart: a party without orders answers an empty
      // list, an unknown id the 404 below.
      return StandinReply::json(out);
    }
    return partyNotFound();
  });
  routes.add("POST", "/v2/party/table", [](const RouteContext& c) { return moveParty(c, "dinein"); });
  routes.add("POST", "/v2/party/bar", [](const RouteContext& c) { return moveParty(c, "bar"); });
  routes.add("POST", "/v2/party/table/copy", [](const RouteContext& c) {
    const auto body = st::jsonObjectBody(c);
    if (!body || !body->value("partyId", Json()).is_string() || !st::isTextList(body->value("tableNames", Json())))
      return StandinReply::text("partyId and tableNames are required", 400);
    Json* party = findParty(c.store, (*body)["partyId"], "dinein");
    if (!party) return partyNotFound();
    // The names are all tested first, so a request with one unknown table adds none of them.
    for (const Json& name : (*body)["tableNames"])
      if (!tableExists(c.store, name, "dinein")) return StandinReply::text("Table not found", 404);
    if (!(*party)["tables"].is_array()) (*party)["tables"] = Json::array();
    // Copying adds to the tables held, where a move replaces them; a name already there, or given
    // twice, is added once.
    for (const Json& name : (*body)["tableNames"])
      if (!atTable(*party, name)) (*party)["tables"].push_back(name);
    return StandinReply::empty(200);
  });
  routes.add("POST", "/v2/party/combine", [](const RouteContext& c) { return combine(c, "dinein"); });
  routes.add("POST", "/v2/party/bar/combine", [](const RouteContext& c) { return combine(c, "bar"); });
  routes.add("POST", "/v2/party/clear", [](const RouteContext& c) { return clear(c, "dinein"); });
  routes.add("POST", "/v2/party/bar/clear", [](const RouteContext& c) { return clear(c, "bar"); });
  routes.add("POST", "/v2/party/check-requested", [](const RouteContext& c) {
    const auto orderId = st::currentOrderId(c);
    if (!orderId) return StandinReply::text("No current order", 404);
    const auto [party, order] = holderOf(c.store, *orderId);
    if (!party) return partyNotFound();
    (*order)["isCheckRequested"] = true;
    return StandinReply::empty(200);
  });
}
