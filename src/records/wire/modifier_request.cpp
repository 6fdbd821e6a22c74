/*
 * Supplies the out-of-line record definitions for the two modifier requests.
 */
#include "records/wire/modifier_request.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(ModifierRequest)
KELTH_RECORD_DEFINE(ModifierQuantityRequest)
}  // namespace kelth
