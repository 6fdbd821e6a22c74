/*
 * Supplies the out-of-line record definition for the add-item request.
 */
#include "records/wire/add_item_request.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(AddItemRequest)
}  // namespace kelth
