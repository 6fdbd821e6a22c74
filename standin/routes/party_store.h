#pragma once

// Tables shared by the party, floor, online-order and notification routes.
// Each is seeded with the sample restaurant on first use, so the demo shows
// parties at the sample floor plan's tables; tests may set any table first.
//   "data"           the store data set; its "floorSections" are the plan
//   "parties"        list of party JSON ("tableType" "dinein" or "bar")
//   "onlineOrders"   list of online-order rows, queued by "originStatus"; each
//                    sample row has its full order in the order routes' "orders"
//   "notifications"  list of notification JSON with "posIDs" (empty: all)

#include <optional>
#include <string>

#include "standin/route_table.h"

namespace kelth::standin {

Json& floorSections(LocalStore& store);
Json& parties(LocalStore& store);
Json& onlineOrders(LocalStore& store);
Json& notifications(LocalStore& store);

// A new table or bar order seats a party of its guests at its table, which
// holds the order (a table may hold several parties: a shared table). Any
// other order seats nobody. Answers the party's id, empty when none.
std::string seatPartyFor(LocalStore& store, const Json& order);

// The current order of the requesting terminal, as the order routes keep it.
std::optional<std::string> currentOrderId(const RouteContext& c);

// The body as a JSON object; none when it is not one.
std::optional<Json> jsonObjectBody(const RouteContext& c);
bool isTextList(const Json& value);

}  // namespace kelth::standin
