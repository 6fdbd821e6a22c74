// The online-order queue: rows of the "onlineOrders" table (see
// party_store.h) listed by their online status, "originStatus". The status
// routes change the row and the order of the terminal's current order.

#include <string>

#include "standin/route_table.h"
#include "standin/routes/order_store.h"
#include "standin/routes/party_store.h"

using kelth::Json;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

namespace {

namespace st = kelth::standin;

// Sorts the online orders into named lists and moves the current order from one status to another.
// Each pair here links a stored status to the key of its list in the answer. The status routes all
// go through mark(), which checks the body, finds the row of the current order and writes the
// status. The next listing sorts by that stored value, so a marked row changes lists with no
// further step.
constexpr std::pair<const char*, const char*> kQueues[] = {
    {"new", "newOrders"},           {"inprogress", "inprogressOrders"}, {"ready", "readyOrders"},
    {"scheduled", "scheduledOrders"}, {"catering", "cateringOrders"},     {"completed", "completedOrders"},
    {"rejected", "rejectedOrders"}, {"missed", "missedOrders"},         {"void", "voidOrders"},
};

// What a status route demands of its body; every value but Nothing includes a "staff" text.
enum class Needs { Nothing, Staff, StaffAndDuration, Rejection };

// The key has to be present, though its value may be null: {"reason": null} passes and {} does
// not.
bool nullOrText(const Json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && (it->is_null() || it->is_string());
}

bool bodyFits(const RouteContext& c, Needs needs) {
  // Returns before the body is parsed, so these routes accept any body or none.
  if (needs == Needs::Nothing) return true;
  const auto body = st::jsonObjectBody(c);
  if (!body || !body->value("staff", Json()).is_string()) return false;
  // 15 passes; 15.5 and "15" do not.
  if (needs == Needs::StaffAndDuration) return body->value("duration", Json()).is_number_integer();
  if (needs == Needs::Rejection) return nullOrText(*body, "reason") && nullOrText(*body, "explanation");
  return true;
}

// The checks run before any write, so a refused request leaves both the row and the order
// unchanged. A bad body gives 400; a missing current order or row gives 404.
StandinReply mark(const RouteContext& c, const char* status, Needs needs) {
  if (!bodyFits(c, needs)) return StandinReply::text("Bad request body", 400);
  const auto orderId = st::currentOrderId(c);
  if (!orderId) return StandinReply::text("No current order", 404);
  for (Json& row : st::onlineOrders(c.store)) {
    if (row.value("id", Json()) != Json(*orderId)) continue;
    // The row's former status is not consulted, so a status may follow any other.
    row["originStatus"] = status;
    // The row and the order each hold a copy of the status, so both are set here. An order that is
    // not found is passed over, and the answer is still 200.
    if (Json* order = kelth::standin::orders::findOrder(c.store, *orderId)) (*order)["originStatus"] = status;
    return StandinReply::empty(200);
  }
  return StandinReply::text("Online order not found", 404);
}

}  // namespace

KELTH_STANDIN_ROUTES(external_order) {
  routes.add("GET", "/v2/external-order", [](const RouteContext& c) {
    Json queue = Json::object();
    // Each list is created up front, so a status without orders shows as an empty array and not as
    // a missing key.
    for (const auto& [status, key] : kQueues) queue[key] = Json::array();
    // A row whose status is not in kQueues, or that has none, lands in no list and is left out.
    for (const Json& row : st::onlineOrders(c.store))
      for (const auto& [status, key] : kQueues)
        if (row.value("originStatus", Json()) == Json(status)) queue[key].push_back(row);
    return StandinReply::json(queue);
  });
  routes.add("PATCH", "/v2/external-order/status/inprogress",
             [](const RouteContext& c) { return mark(c, "inprogress", Needs::StaffAndDuration); });
  routes.add("PATCH", "/v2/external-order/status/scheduled",
             [](const RouteContext& c) { return mark(c, "scheduled", Needs::StaffAndDuration); });
  routes.add("PATCH", "/v2/external-order/status/catering",
             [](const RouteContext& c) { return mark(c, "catering", Needs::Staff); });
  routes.add("PATCH", "/v2/external-order/status/rejected",
             [](const RouteContext& c) { return mark(c, "rejected", Needs::Rejection); });
  routes.add("PATCH", "/v2/external-order/status/ready",
             [](const RouteContext& c) { return mark(c, "ready", Needs::Nothing); });
  routes.add("PATCH", "/v2/external-order/status/completed",
             [](const RouteContext& c) { return mark(c, "completed", Needs::Nothing); });
}
