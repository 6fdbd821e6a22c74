/*
 * Supplies the out-of-line record definitions for the kiosk and table-order settings.
 */
#include "records/settings/self_order_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(KioskADImage)
KELTH_RECORD_DEFINE(SelfOrderSetting)
KELTH_RECORD_DEFINE(TableOrderSetting)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::KioskADImage)
