// Cash payouts. Table "payouts": the payouts as stored, in the order they
// were made; the list route answers in that order, filtered to the day asked.

#include <optional>
#include <string>

#include "core/date_time.h"
#include "standin/route_table.h"

using kelth::DateTime;
using kelth::Json;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

namespace {

// The reference is to the stored list itself. A push may move its entries, so pointers from
// findPayout do not outlast one.
Json& payouts(kelth::standin::LocalStore& store) {
  Json& list = store.table("payouts");
  if (!list.is_array()) list = Json::array();
  return list;
}

// Deleted payouts are found too, since only the id is compared. An entry without an id yields
// null, which equals no string.
Json* findPayout(kelth::standin::LocalStore& store, const std::string& id) {
  for (auto& p : payouts(store))
    if (p.value("id", Json()) == id) return &p;
  return nullptr;
}

// Reduces a time to its local calendar day, so 02:00 UTC on a Tuesday counts as Monday on a
// machine five hours behind UTC.
std::optional<DateTime> dayOf(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const auto time = DateTime::parseIso(value.get<std::string>());
  if (!time) return std::nullopt;
  return time->toLocal().date();
}

std::optional<Json> payoutBody(const RouteContext& c) {
  try {
    Json body = c.request.json();
    if (body.is_object()) return body;
  } catch (const Json::exception&) {
  }
  return std::nullopt;
}

// Without a staff value the payout keeps the modifiedBy it has, while the time is renewed on each
// call.
void touch(Json& payout, const std::optional<std::string>& staff) {
  if (staff) payout["modifiedBy"] = *staff;
  payout["lastModified"] = DateTime::nowUtc().toIso();
}

}  // namespace

KELTH_STANDIN_ROUTES(payout) {
  routes.add("GET", "/api/payout", [](const RouteContext& c) {
    const auto date = c.request.queryValue("date");
    // A missing date and an unreadable one both end as no day and get the same 400. Since day is
    // set past this check, payouts whose own time cannot be read never compare equal and are left
    // out.
    const auto day = date ? dayOf(Json(*date)) : std::nullopt;
    if (!day) return StandinReply::text("date is required as a date-time", 400);
    Json out = Json::array();
    for (const auto& p : payouts(c.store))
      if (dayOf(p.value("payoutTime", Json())) == day) out.push_back(p);
    return StandinReply::json(out);
  });

  routes.add("GET", "/api/payout/{id}", [](const RouteContext& c) {
    const Json* payout = findPayout(c.store, c.params.at("id"));
    return payout ? StandinReply::json(*payout) : StandinReply::text("Payout not found", 404);
  });

  routes.add("POST", "/api/payout", [](const RouteContext& c) {
    auto body = payoutBody(c);
    if (!body || !body->value("amount", Json()).is_number()) return StandinReply::text("amount is required", 400);
    // With three payouts stored the new id is "payout-4". Deleting only flags an entry, so the
    // count does not shrink and hand out a number again.
    if (!body->value("id", Json()).is_string()) (*body)["id"] = "payout-" + std::to_string(payouts(c.store).size() + 1);
    // Checked once the id is settled, so it covers ids sent by the client as well as generated
    // ones.
    if (findPayout(c.store, (*body)["id"].get<std::string>())) return StandinReply::text("Payout exists", 400);
    if (!body->contains("isDeleted")) (*body)["isDeleted"] = false;
    touch(*body, std::nullopt);
    payouts(c.store).push_back(*body);
    return StandinReply::json(*body);
  });

  routes.add("PUT", "/api/payout", [](const RouteContext& c) {
    auto body = payoutBody(c);
    if (!body || !body->value("id", Json()).is_string()) return StandinReply::text("id is required", 400);
    // The stored payout is then replaced, not merged: any member the body leaves out is lost, so
    // clients must send the full record.
    Json* payout = findPayout(c.store, (*body)["id"].get<std::string>());
    if (!payout) return StandinReply::text("Payout not found", 404);
    *payout = *body;
    // Runs after the replacement, otherwise the body's own lastModified would overwrite the new
    // stamp.
    touch(*payout, c.request.queryValue("staff"));
    return StandinReply::json(*payout);
  });

  // A soft delete: the entry stays in the table and in the day's list with isDeleted set.
  // Repeating it succeeds again and renews the stamp.
  routes.add("DELETE", "/api/payout", [](const RouteContext& c) {
    const auto id = c.request.queryValue("payout_id");
    if (!id) return StandinReply::text("payout_id is required", 400);
    Json* payout = findPayout(c.store, *id);
    if (!payout) return StandinReply::text("Payout not found", 404);
    (*payout)["isDeleted"] = true;
    touch(*payout, c.request.queryValue("staff"));
    return StandinReply::empty(200);
  });
}
