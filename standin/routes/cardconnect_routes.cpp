// The local server's CardConnect bridge on the print port: capture of an
// adjusted tip and void. Each accepted body is kept in the table
// "cardconnect" as {route, body}.

#include "standin/route_table.h"

using kelth::Json;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

KELTH_STANDIN_ROUTES(cardconnect) {
  for (const std::string route : {"/api/cardconnect/capture", "/api/cardconnect/void"}) {
    routes.add("POST", route, [route](const RouteContext& c) {
      Json body;
      try {
        body = c.request.json();
      } catch (const Json::exception&) {
        return StandinReply::text("body is not JSON", 400);
      }
      if (!body.is_object() || !body.contains("transactionID")) return StandinReply::text("transactionID is required", 400);
      Json& calls = c.store.table("cardconnect");
      if (!calls.is_array()) calls = Json::array();
      calls.push_back({{"route", route}, {"body", body}});
      return StandinReply::empty(200);
    });
  }
}
