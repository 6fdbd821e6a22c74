/*
 * Supplies the out-of-line record definitions for the two combo requests.
 */
#include "records/wire/add_combo_item_request.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(AddComboItemRequest)
KELTH_RECORD_DEFINE(ComboItemVariantRequest)
}  // namespace kelth
