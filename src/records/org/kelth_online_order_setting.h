#pragma once

#include "core/record.h"

namespace kelth {

// Whether an accepted order of an outside delivery platform prints at once
// when the store data has no third-party order setting.
struct KelthOnlineOrderSetting {
  bool autoPrintReceipt = false;

  KELTH_RECORD(KelthOnlineOrderSetting, KF("autoPrintReceipt", autoPrintReceipt))
};

}  // namespace kelth
