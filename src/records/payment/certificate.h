#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// A gift-certificate product of the company, from the store data.
struct Certificate {
  std::int64_t id = 0;
  std::optional<std::string> companyID;
  std::string name;
  double price = 0.0;

  KELTH_RECORD(Certificate, KF("id", id), KF("companyID", companyID), KF("name", name),
               KF("price", price))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::Certificate)
