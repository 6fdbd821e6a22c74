#pragma once

#include <optional>

#include "core/record.h"

namespace kelth {

// The customer page's address map: shown or not, and the position found.
// Directions are offered only when both lat and lng are present.
struct CustomerAddressMapDto {
  bool toggleMap = false;
  std::optional<double> lng;
  std::optional<double> lat;

  KELTH_RECORD(CustomerAddressMapDto, KF("toggleMap", toggleMap), KF("lng", lng), KF("lat", lat))

  bool hasPosition() const { return lng && lat; }
};

}  // namespace kelth
