/*
 * Supplies the out-of-line record definitions for the comp and line discount requests.
 */
#include "records/wire/item_comp_request.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(ItemCompRequest)
KELTH_RECORD_DEFINE(ItemDiscountRequest)
}  // namespace kelth
