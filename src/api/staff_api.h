#pragma once

// Clock-in and clock-out of staff members on the local server. Runs on a
// client without failure reporting (the ApiService getter drops it): the
// shift reads answer none or an empty list on any failure, and a clock-in
// fails only on a status of 500 or more or a transport failure.

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/http_client.h"
#include "core/http/request_error.h"
#include "records/wire/shift_response.h"

namespace kelth {

class StaffApi {
 public:
  static constexpr const char* kV2Path = "/v2/staff";
  static constexpr const char* kClockOut = "clock out";
  static constexpr const char* kRequestOvertime = "request overtime";

  explicit StaffApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  // The staff member's open shift from any JSON object reply up to 499 (a
  // 404 object holding neither key gives an empty response); none otherwise.
  QCoro::Task<std::optional<ShiftResponse>> getShift(std::int64_t staffId) const;
  // The same read strictly, for a page that must not take a failure for "not
  // clocked in": 404 and a reply that is not a JSON object give none; no
  // reply, a server failure and any other refusal throw RequestError.
  QCoro::Task<std::optional<ShiftResponse>> getShiftOrFail(std::int64_t staffId) const;
  // Empty when the reply is not a list of shifts or the request fails.
  QCoro::Task<std::vector<AttendanceShift>> getAvailableShift(std::int64_t staffId) const;
  // True on status 200; "shiftID" is sent as null without a shift.
  QCoro::Task<bool> clockin(std::int64_t staffId, std::optional<std::string> shiftId = std::nullopt) const;
  // The attendance as recorded, on status 200 only: a refusal that carries
  // a JSON object must not pass for a clock-out. None on any failure.
  QCoro::Task<std::optional<ShiftResponse>> clockout(std::int64_t staffId, std::string clockOutType) const;

 private:
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth
