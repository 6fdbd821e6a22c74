// Moving lines between the terminal's current order and another order: the
// moved lines keep their ids and land on the shared seat of the order they
// go to. Every id must name a line of the order it leaves.

#include <optional>
#include <string>
#include <vector>

#include "standin/route_table.h"
#include "standin/routes/order_store.h"

using kelth::Json;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

using namespace kelth::standin::orders;

namespace {

// The lines of `from` named in `ids`, taken out of it; none when an id is unknown.
std::optional<std::vector<Json>> takeLines(Json& from, const Json& ids) {
  std::vector<Json> taken;
  for (const auto& id : ids) {
    if (!id.is_string()) return std::nullopt;
    Json* line = findLine(from, id.get<std::string>());
    if (!line) return std::nullopt;
    taken.push_back(*line);
  }
  for (const auto& id : ids) removeLine(from, id.get<std::string>());
  return taken;
}

void putLines(Json& into, std::vector<Json> lines) {
  Json& seat = seatOf(into, 0);
  for (auto& line : lines) seat["detailsList"].push_back(std::move(line));
}

}  // namespace

KELTH_STANDIN_ROUTES(order_transfer) {
  routes.add("POST", "/v2/order/transfer-items", [](const RouteContext& c) {
    const auto body = jsonBody(c);
    if (!body || !body->is_object() || !body->value("transferOrderID", Json()).is_string() ||
        !body->value("transferedItems", Json()).is_array() || !body->value("receivedItems", Json()).is_array())
      return StandinReply::text("transferOrderID, transferedItems and receivedItems are required", 400);
    Json* current = currentOrder(c);
    if (!current) return noCurrentOrder();
    Json* other = findOrder(c.store, (*body)["transferOrderID"].get<std::string>());
    if (!other || other == current) return orderNotFound();
    Json currentCopy = *current;
    Json otherCopy = *other;
    auto out = takeLines(currentCopy, (*body)["transferedItems"]);
    auto in = takeLines(otherCopy, (*body)["receivedItems"]);
    if (!out || !in) return StandinReply::text("Unknown line", 400);
    putLines(otherCopy, std::move(*out));
    putLines(currentCopy, std::move(*in));
    recompute(currentCopy, c.store);
    recompute(otherCopy, c.store);
    *current = std::move(currentCopy);
    *other = std::move(otherCopy);
    return StandinReply::empty(200);
  });
}
