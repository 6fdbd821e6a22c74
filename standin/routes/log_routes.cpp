// Remote log lines: kept in the "log" table as {level, logger, line}.

#include "standin/route_table.h"

using kelth::Json;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

namespace {

// Parses a posted log line and appends it to one list that both levels share, in order of arrival.
// A body that does not parse is refused before the table is touched.
StandinReply keepLine(const RouteContext& c, const char* level) {
  Json line;
  try {
    line = c.request.json();
  } catch (const Json::exception&) {
    return StandinReply::text("Log line is not JSON", 400);
  }
  Json& log = c.store.table("log");
  if (!log.is_array()) log = Json::array();
  // Any JSON value is accepted as the line; a missing logger becomes empty text.
  log.push_back({{"level", level}, {"logger", c.request.queryValue("logger").value_or("")}, {"line", line}});
  return StandinReply::empty(200);
}

}  // namespace

KELTH_STANDIN_ROUTES(log) {
  routes.add("POST", "/api/log/info", [](const RouteContext& c) { return keepLine(c, "info"); });
  routes.add("POST", "/api/log/error", [](const RouteContext& c) { return keepLine(c, "error"); });
}
