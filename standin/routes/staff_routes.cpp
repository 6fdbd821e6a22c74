// Clock-in and clock-out. Tables: "staffShifts" (attendance shifts, each
// with "staffID") and "attendances" (one per clock-in; "end" null while the
// staff member is clocked in).

#include <cstdint>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "standin/route_table.h"

using kelth::DateTime;
using kelth::Json;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

namespace {

// Anything but an array is replaced by an empty one in the store itself, so callers can loop over
// the result or push to it directly.
Json& listTable(kelth::standin::LocalStore& store, const char* name) {
  Json& list = store.table(name);
  if (!list.is_array()) list = Json::array();
  return list;
}

// The whole text must be used up by the number: "12" gives 12, but "12a" stops after two
// characters and gives nothing. Empty text and numbers too large for the type throw, which also
// ends as no value. Leading spaces and a sign are accepted.
std::optional<std::int64_t> staffIdOf(const std::string& text) {
  try {
    std::size_t used = 0;
    const long long id = std::stoll(text, &used);
    if (used == text.size()) return id;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// Finds the first attendance of the staff member that has no end, a missing "end" counting as
// null. The pointer leads into the table so that shift-out can edit the entry in place; pushing to
// "attendances" may invalidate it.
Json* openAttendance(kelth::standin::LocalStore& store, std::int64_t staffId) {
  for (auto& a : listTable(store, "attendances"))
    if (a.value("staffId", Json()) == staffId && a.value("end", Json()).is_null()) return &a;
  return nullptr;
}

// Returns a copy, or JSON null when the id is not text or matches no shift.
Json shiftById(kelth::standin::LocalStore& store, const Json& id) {
  if (!id.is_string()) return nullptr;
  for (const auto& s : listTable(store, "staffShifts"))
    if (s.value("id", Json()) == id) return s;
  return nullptr;
}

// The shift is null when the attendance was started without one or its shift is no longer listed.
Json responseOf(kelth::standin::LocalStore& store, const Json& attendance) {
  return {{"attendance", attendance}, {"shift", shiftById(store, attendance.value("shiftId", Json()))}};
}

// Gives a body only if it is an object whose staffID is a JSON integer, so the handlers can read
// the id without checking; "7" in quotes is refused. Unreadable JSON ends the same way.
std::optional<Json> bodyWithStaff(const RouteContext& c) {
  try {
    Json body = c.request.json();
    if (body.is_object() && body.value("staffID", Json()).is_number_integer()) return body;
  } catch (const Json::exception&) {
  }
  return std::nullopt;
}

}  // namespace

KELTH_STANDIN_ROUTES(staff) {
  routes.add("GET", "/v2/staff/shift/{staffId}", [](const RouteContext& c) {
    const auto staffId = staffIdOf(c.params.at("staffId"));
    if (!staffId) return StandinReply::text("staffId must be a number", 400);
    const Json* attendance = openAttendance(c.store, *staffId);
    // Not clocked in: the server answers an empty object with 404.
    if (!attendance) return StandinReply::json(Json::object(), 404);
    return StandinReply::json(responseOf(c.store, *attendance));
  });

  routes.add("GET", "/v2/staff/available-shifts/{staffId}", [](const RouteContext& c) {
    const auto staffId = staffIdOf(c.params.at("staffId"));
    if (!staffId) return StandinReply::text("staffId must be a number", 400);
    Json out = Json::array();
    // Shifts spell the key "staffID", attendances "staffId"; mixing them up would match nothing.
    for (const auto& s : listTable(c.store, "staffShifts"))
      if (s.value("staffID", Json()) == *staffId) out.push_back(s);
    return StandinReply::json(out);
  });

  routes.add("POST", "/v2/staff/shift-in", [](const RouteContext& c) {
    const auto body = bodyWithStaff(c);
    // The shiftID key must be present but may be null, which clocks in without a shift.
    if (!body || !body->contains("shiftID")) return StandinReply::text("staffID and shiftID are required", 400);
    const std::int64_t staffId = (*body)["staffID"].get<std::int64_t>();
    // Keeps each staff member to one open attendance, which openAttendance relies on when it
    // returns the first match.
    if (openAttendance(c.store, staffId)) return StandinReply::json({{"message", "Already clocked in"}}, 400);
    const Json& shiftId = (*body)["shiftID"];
    if (!shiftId.is_null() && shiftById(c.store, shiftId).is_null())
      return StandinReply::json({{"message", "Shift not found"}}, 404);
    Json& attendances = listTable(c.store, "attendances");
    // Read once, so that the start and the date agree even around midnight.
    const DateTime now = DateTime::nowLocal();
    // The number follows the table's size, so an empty table gives "att-1"; ids stay distinct
    // because these routes add entries and remove none.
    Json attendance = {{"id", "att-" + std::to_string(attendances.size() + 1)},
                       {"shiftId", shiftId},
                       {"start", now.toIso()},
                       {"end", nullptr},
                       {"staffId", staffId},
                       {"date", now.date().toIso()},
                       {"mins", 0}};
    attendances.push_back(attendance);
    return StandinReply::json(responseOf(c.store, attendance));
  });

  routes.add("POST", "/v2/staff/shift-out", [](const RouteContext& c) {
    const auto body = bodyWithStaff(c);
    // A missing body or a type that is not text leaves this empty, so the one test below refuses
    // both and the body can be dereferenced after it.
    const std::string type = body ? body->value("clockOutType", Json()).is_string()
                                        ? (*body)["clockOutType"].get<std::string>()
                                        : std::string()
                                  : std::string();
    if (type != "clock out" && type != "request overtime")
      return StandinReply::text("staffID and clockOutType are required", 400);
    Json* attendance = openAttendance(c.store, (*body)["staffID"].get<std::int64_t>());
    if (!attendance) return StandinReply::json({{"message", "Not clocked in"}}, 400);
    const DateTime now = DateTime::nowLocal();
    // The minutes are whole ones, cut off, so 90 seconds count as 1. A start that cannot be parsed
    // gives 0.
    const auto start = DateTime::parseIso((*attendance)["start"].get<std::string>());
    (*attendance)["end"] = now.toIso();
    (*attendance)["mins"] = start ? (now.microsSinceEpoch() - start->microsSinceEpoch()) / 60'000'000 : 0;
    // An overtime request also clocks out; it only adds this mark.
    if (type == "request overtime") (*attendance)["otRequestStatus"] = 1;
    return StandinReply::json(responseOf(c.store, *attendance));
  });
}
