// Store data and terminal registration. Tables: "data" (the store data set,
// seeded from the sample restaurant on first use), "terminals" (a list of
// {computerName, terminalName}), "lastSyncTime" (ISO text or null) and
// "invalidations" ({data, floor} counters).

#include "core/date_time.h"
#include "standin/route_table.h"
#include "standin/sample_store_data.h"

using kelth::Json;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

namespace {

// Serves the store data set and keeps the register of terminal names, with all state held in
// tables of the LocalStore. Handlers give a table its expected shape when it has another, so they
// work on a fresh store. Lookup, renaming and listing share one list through terminals(), which
// hands out a reference so that changes land in the store. Both invalidation routes run
// countInvalidation, which also sets the time that the last-sync route reports.
Json& terminals(kelth::standin::LocalStore& store) {
  Json& list = store.table("terminals");
  if (!list.is_array()) list = Json::array();
  return list;
}

StandinReply countInvalidation(const RouteContext& c, const char* what) {
  Json& counts = c.store.table("invalidations");
  if (!counts.is_object()) counts = Json::object();
  // A counter not yet there reads as 0, so the first call stores 1 under that name.
  counts[what] = counts.value(what, 0) + 1;
  // The server reloads from the cloud at once: that is its last sync.
  c.store.table("lastSyncTime") = kelth::DateTime::nowUtc().toIso();
  return StandinReply::empty(200);
}

}  // namespace

KELTH_STANDIN_ROUTES(data) {
  routes.add("GET", "/api/data", [](const RouteContext& c) {
    // Only the presence of both ids is checked; their values do not change the answer.
    if (!c.request.queryValue("company_id") || !c.request.queryValue("branch_id"))
      return StandinReply::text("company_id and branch_id are required", 400);
    Json& data = c.store.table("data");
    // Seeding happens only while the table is null, so data already stored is served as it stands.
    if (data.is_null()) data = kelth::standin::sampleStoreData();
    return StandinReply::json(data);
  });

  routes.add("GET", "/api/data/terminal", [](const RouteContext& c) {
    const auto computer = c.request.queryValue("computer_name");
    if (!computer || computer->empty()) return StandinReply::text("computer_name is required", 400);
    Json& list = terminals(c.store);
    for (const auto& t : list)
      if (t.value("computerName", "") == *computer) return StandinReply::text(t.value("terminalName", ""));
    // A machine the server has not seen gets the next free name.
    const std::string name = "POS " + std::to_string(list.size() + 1);
    // Storing the row makes the lookup repeatable: the same computer_name finds it next time and
    // gets the same name, until the PUT route renames it. With two rows stored, size() + 1 gives
    // "POS 3".
    list.push_back({{"computerName", *computer}, {"terminalName", name}});
    return StandinReply::text(name);
  });

  routes.add("PUT", "/v2/data/terminal", [](const RouteContext& c) {
    Json body;
    try {
      body = c.request.json();
    } catch (const Json::exception&) {
      return StandinReply::text("body is not JSON", 400);
    }
    // A missing key reads as null and fails is_string() like a wrong type. is_object() has to come
    // first, since value() throws on anything but an object.
    if (!body.is_object() || !body.value("computerName", Json()).is_string() ||
        !body.value("terminalName", Json()).is_string())
      return StandinReply::text("computerName and terminalName are required", 400);
    Json& list = terminals(c.store);
    for (auto& t : list) {
      if (t.value("computerName", "") == body["computerName"]) {
        t["terminalName"] = body["terminalName"];
        return StandinReply::empty(200);
      }
    }
    // A computer not in the list is added under the name it sent, not refused.
    list.push_back({{"computerName", body["computerName"]}, {"terminalName", body["terminalName"]}});
    return StandinReply::empty(200);
  });

  routes.add("GET", "/v2/data/terminals", [](const RouteContext& c) { return StandinReply::json(terminals(c.store)); });

  routes.add("GET", "/service/last-sync-time", [](const RouteContext& c) {
    const Json& time = c.store.table("lastSyncTime");
    // Until a time has been stored the table holds no text, and the answer is a 200 without a
    // body.
    return time.is_string() ? StandinReply::json(time) : StandinReply::empty(200);
  });

  routes.add("GET", "/api/data/invalidate", [](const RouteContext& c) { return countInvalidation(c, "data"); });
  routes.add("GET", "/v2/data/invalidate/floor", [](const RouteContext& c) { return countInvalidation(c, "floor"); });
}
