/*
 * Reads shifts and clocks staff members in and out over HTTP. getShift, getAvailableShift and
 * clockout await inside a try, so a failed request and an unreadable reply both turn into none or
 * an empty list. getShiftOrFail and clockin have no try: their exceptions reach the caller, who
 * can then tell a failure from a plain no.
 */
#include "api/staff_api.h"

namespace kelth {

namespace {

// Does not look at the status: that is left to the caller, and only clockout checks it first.
std::optional<ShiftResponse> shiftResponseOf(const HttpReply& reply) {
  if (!reply.data.is_object()) return std::nullopt;
  try {
    return fromJson<ShiftResponse>(reply.data);
  } catch (const RecordReadError&) {
    return std::nullopt;
  }
}

}  // namespace

QCoro::Task<std::optional<ShiftResponse>> StaffApi::getShift(std::int64_t staffId) const {
  const auto client = m_client;
  try {
    const HttpReply reply = co_await client->get(std::string(kV2Path) + "/shift/" + std::to_string(staffId));
    co_return shiftResponseOf(reply);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

QCoro::Task<std::optional<ShiftResponse>> StaffApi::getShiftOrFail(std::int64_t staffId) const {
  const auto client = m_client;
  const HttpReply reply = co_await client->get(std::string(kV2Path) + "/shift/" + std::to_string(staffId));
  // The server's answer for a member who is not clocked in.
  if (reply.status == 404) co_return std::nullopt;
  // Comes after the 404 test, as it would throw for that status too.
  requireSuccess(reply);
  if (!reply.data.is_object()) co_return std::nullopt;
  // An object that does not read as a shift throws RecordReadError here, where shiftResponseOf
  // would give none.
  co_return fromJson<ShiftResponse>(reply.data);
}

QCoro::Task<std::vector<AttendanceShift>> StaffApi::getAvailableShift(std::int64_t staffId) const {
  const auto client = m_client;
  try {
    const HttpReply reply =
        co_await client->get(std::string(kV2Path) + "/available-shifts/" + std::to_string(staffId));
    if (!reply.data.is_array()) co_return std::vector<AttendanceShift>{};
    co_return fromJson<std::vector<AttendanceShift>>(reply.data);
  } catch (const std::exception&) {
    co_return std::vector<AttendanceShift>{};
  }
}

QCoro::Task<bool> StaffApi::clockin(std::int64_t staffId, std::optional<std::string> shiftId) const {
  const auto client = m_client;
  Json body = Json::object();
  body["staffID"] = staffId;
  body["shiftID"] = shiftId ? Json(*shiftId) : Json(nullptr);
  const HttpReply reply = co_await client->post(std::string(kV2Path) + "/shift-in", std::move(body));
  // By the client's rule a 409 comes back as a reply and gives false, while a 500 is thrown by the
  // co_await.
  co_return reply.status == 200;
}

QCoro::Task<std::optional<ShiftResponse>> StaffApi::clockout(std::int64_t staffId, std::string clockOutType) const {
  const auto client = m_client;
  Json body = Json::object();
  body["staffID"] = staffId;
  body["clockOutType"] = clockOutType;
  try {
    const HttpReply reply = co_await client->post(std::string(kV2Path) + "/shift-out", std::move(body));
    if (reply.status != 200) co_return std::nullopt;
    co_return shiftResponseOf(reply);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

}  // namespace kelth
