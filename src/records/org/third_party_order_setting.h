#pragma once

#include "core/record.h"

namespace kelth {

// Whether an accepted online order prints at once; either flag suffices.
struct ThirdPartyOrderSetting {
  bool autoPrintSalesReceipts = false;
  bool autoPrintReceipt = false;

  bool autoPrints() const { return autoPrintSalesReceipts || autoPrintReceipt; }

  KELTH_RECORD(ThirdPartyOrderSetting, KF("autoPrintSalesReceipts", autoPrintSalesReceipts),
               KF("autoPrintReceipt", autoPrintReceipt))
};

}  // namespace kelth
