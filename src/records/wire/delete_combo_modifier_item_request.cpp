/*
 * Supplies the out-of-line record definition for the combo modifier deletion.
 */
#include "records/wire/delete_combo_modifier_item_request.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(DeleteComboModifierItemRequest)
}  // namespace kelth
