/*
 * Expands the record definition macro for the delivery platform print setting.
 */
#include "records/org/kelth_online_order_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(KelthOnlineOrderSetting)
}  // namespace kelth
