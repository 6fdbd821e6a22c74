#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// One order type of the company (carried in company order types and tax exclusions).
struct OrderType {
  std::optional<std::int64_t> id;
  std::optional<std::string> name;
  std::optional<std::string> color;

  KELTH_RECORD(OrderType, KF("id", id), KF("name", name), KF("color", color))
};

}  // namespace kelth
