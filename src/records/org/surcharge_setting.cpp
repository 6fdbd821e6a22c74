/*
 * Expands the record macros for a preset surcharge and its two link types.
 */
#include "records/org/surcharge_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(SurchargeSettingOrderType)
KELTH_RECORD_DEFINE(SurchargeSettingPaymentType)
KELTH_RECORD_DEFINE(SurchargeSetting)
}  // namespace kelth

// Vector macros take qualified names here, outside the namespace.
KELTH_RECORD_VECTOR_DEFINE(kelth::SurchargeSettingOrderType)
KELTH_RECORD_VECTOR_DEFINE(kelth::SurchargeSettingPaymentType)
KELTH_RECORD_VECTOR_DEFINE(kelth::SurchargeSetting)
