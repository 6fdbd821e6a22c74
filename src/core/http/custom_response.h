#pragma once

// A result that API objects and services build themselves; never read from a
// reply. The "data" key is always written as null.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

struct CustomResponse {
  std::int64_t code = 200;  // 200 success, 500 failure
  std::optional<std::string> message;
  std::optional<std::vector<Json>> data;
  KELTH_RECORD(CustomResponse, KF("code", code), KF("message", message), KF("data", data))
};

}  // namespace kelth
