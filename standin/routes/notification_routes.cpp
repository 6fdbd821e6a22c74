// Notifications per terminal in the "notifications" table (see
// party_store.h): an entry is for the terminals in its "posIDs", or for all
// when that list is empty. New ones come from the display's cancel-payment
// request and the table-side call for service.

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/date_time.h"
#include "standin/route_table.h"
#include "standin/routes/party_store.h"

using kelth::Json;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

namespace {

namespace st = kelth::standin;

// Keeps one list of notifications for all terminals and filters it on each read, by the pos_id
// header and the optional is_read flag. create() appends to the list and mark-read changes the
// stored entry. An entry has a single isRead flag, so marking it at one terminal marks it for
// every terminal that sees it. posIDs serves the filter only and is taken out of the answers.
bool addressedTo(const Json& entry, const std::string& terminal) {
  const Json ids = entry.value("posIDs", Json::array());
  if (!ids.is_array() || ids.empty()) return true;
  return std::find(ids.begin(), ids.end(), Json(terminal)) != ids.end();
}

StandinReply create(const RouteContext& c) {
  const auto body = st::jsonObjectBody(c);
  if (!body || !body->value("title", Json()).is_string() || !st::isTextList(body->value("posIDs", Json())))
    return StandinReply::text("title and posIDs are required", 400);
  Json& all = st::notifications(c.store);
  // The counter has its own table, so ids do not depend on the length of the list. It starts from
  // 0, which makes the first id "n-new-1".
  Json& counter = c.store.table("notificationCounter");
  if (!counter.is_number_integer()) counter = 0;
  counter = counter.get<std::int64_t>() + 1;
  Json entry = {{"id", "n-new-" + std::to_string(counter.get<std::int64_t>())},
                {"title", (*body)["title"]},
                {"description", body->value("description", Json(""))},
                {"time", kelth::DateTime::nowUtc().toIso()},
                {"isRead", false},
                {"notificationType", body->value("notificationType", Json("CUSTOM"))},
                {"orderID", body->contains("orderID") ? (*body)["orderID"] : body->value("orderId", Json())},
                {"posIDs", (*body)["posIDs"]}};
  all.push_back(entry);
  // The list already holds its own copy, so this trims only the answer. Erasing before push_back
  // would store the entry without posIDs, and addressedTo would then show it to every terminal.
  entry.erase("posIDs");
  return StandinReply::json(entry);
}

}  // namespace

KELTH_STANDIN_ROUTES(notification) {
  routes.add("GET", "/v2/notification", [](const RouteContext& c) {
    const auto read = c.request.queryValue("is_read");
    if (read && *read != "true" && *read != "false") return StandinReply::text("is_read is not a flag", 400);
    // Without the header the terminal is empty text, which still matches entries meant for all.
    const std::string terminal = c.request.header("pos_id").value_or("");
    Json out = Json::array();
    for (const Json& entry : st::notifications(c.store)) {
      if (!addressedTo(entry, terminal)) continue;
      // Without is_read both kinds are listed. An entry lacking isRead counts as unread: it is
      // kept for is_read=false and skipped for is_read=true.
      if (read && entry.value("isRead", false) != (*read == "true")) continue;
      Json shown = entry;
      shown.erase("posIDs");
      out.push_back(shown);
    }
    return StandinReply::json(out);
  });
  routes.add("PATCH", "/v2/notification/mark-read/{notificationId}", [](const RouteContext& c) {
    for (Json& entry : st::notifications(c.store)) {
      // Only the id is compared, not the terminal that asks. Marking an entry that is already read
      // succeeds again.
      if (entry.value("id", Json()) != Json(c.params.at("notificationId"))) continue;
      entry["isRead"] = true;
      return StandinReply::empty(200);
    }
    return StandinReply::text("Notification not found", 404);
  });
  routes.add("POST", "/v2/notification", create);
  routes.add("POST", "/v2/Notification", create);
}
