#pragma once

#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// The maker's cloud's colours of one branch; the terminal uses `tablet` only.
struct ThemeSetting {
  std::optional<std::string> onlineOrdering;
  std::optional<std::string> onlineCatering;
  std::optional<std::string> qrTable;
  std::optional<std::string> queuing;
  std::optional<std::string> tablet;  // "#" and six hexadecimal digits
  std::optional<bool> allowOverride;

  KELTH_RECORD(ThemeSetting, KF("onlineOrdering", onlineOrdering), KF("onlineCatering", onlineCatering),
               KF("qrTable", qrTable), KF("queuing", queuing), KF("tablet", tablet),
               KF("allowOverride", allowOverride))
};

}  // namespace kelth
