/*
 * Expands the record and vector definition macros for DiscountSetting and for the two link structs
 * that its lists hold.
 */
#include "records/org/discount_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(DiscountSettingOrderType)
KELTH_RECORD_DEFINE(DiscountSettingPaymentType)
KELTH_RECORD_DEFINE(DiscountSetting)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::DiscountSettingOrderType)
KELTH_RECORD_VECTOR_DEFINE(kelth::DiscountSettingPaymentType)
KELTH_RECORD_VECTOR_DEFINE(kelth::DiscountSetting)
