/*
 * Expands the record definition macro for the online-order auto-print switches.
 */
#include "records/org/third_party_order_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(ThirdPartyOrderSetting)
}  // namespace kelth
