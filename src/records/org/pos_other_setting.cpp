/*
 * Expands the record macros for the branch switches and their language entries.
 */
#include "records/org/pos_other_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(PosLanguage)
KELTH_RECORD_DEFINE(PosOtherSetting)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::PosLanguage)
