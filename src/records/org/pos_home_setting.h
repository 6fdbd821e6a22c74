#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// One tile of the POS home screen; typeId is its function.
struct PosHomeSetting {
  std::optional<std::int64_t> id;
  std::optional<std::string> branchID;
  std::optional<std::int64_t> typeId;
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::optional<std::string> color;

  KELTH_RECORD(PosHomeSetting, KF("id", id), KF("branchID", branchID), KF("typeId", typeId),
               KF("x", x), KF("y", y), KF("color", color))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::PosHomeSetting)
