/*
 * Holds the record definitions for SecondaryScreenData, whose keys the header lists.
 */
#include "records/wire/secondary_screen_data.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(SecondaryScreenData)
}  // namespace kelth
