/*
 * Supplies the out-of-line record definition for the line deletion request.
 */
#include "records/wire/delete_item_request.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(DeleteItemRequest)
}  // namespace kelth
