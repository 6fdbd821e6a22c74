/*
 * Expands the record and vector definition macros for home screen tiles.
 */
#include "records/org/pos_home_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(PosHomeSetting)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::PosHomeSetting)
