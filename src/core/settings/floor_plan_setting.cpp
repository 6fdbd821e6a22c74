/*
 * Expands the record definition macro once for FloorPlanSetting, outside its header.
 */
#include "core/settings/floor_plan_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(FloorPlanSetting)
}  // namespace kelth
