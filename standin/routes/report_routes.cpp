// Reports of the back office. Tables: "summaryOrders" (the rows the summary
// route lists), "lastCloseoutTime" (ISO text; set to the first asking when
// empty) and "closeoutCount" (close-outs recorded).

#include "core/date_time.h"
#include "standin/route_table.h"

using kelth::DateTime;
using kelth::Json;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

namespace {

Json optionalQuery(const RouteContext& c, const char* key) {
  const auto value = c.request.queryValue(key);
  return value ? Json(*value) : Json();
}

Json& lastCloseout(kelth::standin::LocalStore& store) {
  Json& time = store.table("lastCloseoutTime");
  if (!time.is_string()) time = DateTime::nowUtc().toIso();
  return time;
}

}  // namespace

KELTH_STANDIN_ROUTES(report) {
  routes.add("GET", "/api/report/summary/orders", [](const RouteContext& c) {
    if (!c.request.queryValue("start_time") || !c.request.queryValue("end_time"))
      return StandinReply::text("start_time and end_time are required", 400);
    Json& rows = c.store.table("summaryOrders");
    if (!rows.is_array()) rows = Json::array();
    return StandinReply::json(rows);
  });

  // The report's shape is the server's own; this one echoes what it covers.
  routes.add("GET", "/api/report/closeout", [](const RouteContext& c) {
    for (const char* key : {"start", "end", "closeout_by"}) {
      const auto value = c.request.queryValue(key);
      if (!value || value->empty()) return StandinReply::text(std::string(key) + " is required", 400);
      if (std::string(key) != "closeout_by" && !DateTime::parseIso(*value))
        return StandinReply::text(std::string(key) + " is not a date-time", 400);
    }
    Json report = Json::object();
    report["start"] = *c.request.queryValue("start");
    report["end"] = *c.request.queryValue("end");
    report["closeoutBy"] = *c.request.queryValue("closeout_by");
    report["staff"] = optionalQuery(c, "closeout_for_staff");
    report["terminal"] = optionalQuery(c, "closeout_for_terminal");
    report["closeouts"] = c.store.table("closeoutCount").is_number() ? c.store.table("closeoutCount") : Json(0);
    return StandinReply::json(report);
  });

  routes.add("GET", "/api/report/last-closeout-time",
             [](const RouteContext& c) { return StandinReply::json(lastCloseout(c.store)); });

  routes.add("POST", "/api/report/last-closeout-time", [](const RouteContext& c) {
    lastCloseout(c.store) = DateTime::nowUtc().toIso();
    Json& count = c.store.table("closeoutCount");
    count = (count.is_number() ? count.get<int>() : 0) + 1;
    return StandinReply::empty(200);
  });
}
