#pragma once

#include <optional>
#include <string>

namespace kelth {

// What the tip dialog hands back; no reference number for a cash tip.
struct TipAdjustDialogResult {
  double tipAmount = 0.0;
  std::optional<std::string> posReferenceNumber;
};

}  // namespace kelth
