#pragma once

// Routes of the stand-in local server. Each resource's routes live in their
// own file standin/routes/<name>_routes.cpp:
//
//   #include "standin/route_table.h"
//   KELTH_STANDIN_ROUTES(order) {
//     routes.add("POST", "/api/order/lock/{id}", [](const kelth::standin::RouteContext& c) {
//       return kelth::standin::StandinReply::text("locked " + c.params.at("id"));
//     });
//   }
//
// The build finds the file by its name and registers it; nothing else to edit.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "standin/local_store.h"
#include "standin/recorded_request.h"
#include "standin/standin_reply.h"

namespace kelth::standin {

using PathParams = std::map<std::string, std::string>;

struct RouteContext {
  const RecordedRequest& request;
  const PathParams& params;  // "{name}" segments, percent-decoded
  LocalStore& store;
};

using RouteHandler = std::function<StandinReply(const RouteContext&)>;

class RouteTable {
 public:
  // `pattern` is a path whose "{name}" segments match any one segment.
  // Fixed paths win over patterns; among patterns the first added wins.
  void add(std::string method, std::string pattern, RouteHandler handler);
  std::optional<StandinReply> dispatch(const RecordedRequest& request, LocalStore& store) const;

 private:
  struct Route {
    std::string method;
    std::vector<std::string> segments;
    bool fixed = true;
    RouteHandler handler;
  };
  std::vector<Route> m_routes;
};

// Every routes/*_routes.cpp file, registered by the build.
void addAllRoutes(RouteTable& routes);

}  // namespace kelth::standin

#define KELTH_STANDIN_ROUTES(name) void kelthStandinRoutes_##name(::kelth::standin::RouteTable& routes)
