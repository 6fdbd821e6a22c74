#pragma once

#include <string>

#include "core/record.h"

namespace kelth {

// The outcome of one terminal's batch close.
struct BatchCloseResponse {
  std::string terminalIP;
  bool isSuccessful = false;

  KELTH_RECORD(BatchCloseResponse, KF("terminalIP", terminalIP), KF("isSuccessful", isSuccessful))
};

}  // namespace kelth
