#pragma once

// Requests of the modifier routes; sent as query parameters.

#include <cstdint>
#include <string>

#include "core/record.h"

namespace kelth {

// A modifier of a line, or of a combo part when isCombo is set.
struct ModifierRequest {
  std::string detailId;  // the line, or the combo part when isCombo
  std::int64_t modifierId = 0;
  bool isCombo = false;
  Json price;  // never set

  KELTH_MUTABLE_RECORD(ModifierRequest, KF("detailId", detailId), KF("modifierId", modifierId),
                       KF("isCombo", isCombo), KF("price", price))
};

struct ModifierQuantityRequest {
  std::string detailId;  // the line, or the combo part when isCombo
  std::int64_t modifierId = 0;
  bool isCombo = false;
  std::int64_t quantity = 0;

  KELTH_MUTABLE_RECORD(ModifierQuantityRequest, KF("detailId", detailId),
                       KF("modifierId", modifierId), KF("isCombo", isCombo),
                       KF("quantity", quantity))
};

}  // namespace kelth
