/*
 * Expands the record definition macro for the preparation time and fee defaults.
 */
#include "records/org/pos_delivery_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(PosDeliverySetting)
}  // namespace kelth
