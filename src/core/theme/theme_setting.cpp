/*
 * Holds the out-of-line record definitions of ThemeSetting in one translation unit.
 */
#include "core/theme/theme_setting.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(ThemeSetting)
}  // namespace kelth
