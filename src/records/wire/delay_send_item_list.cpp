/*
 * Supplies the out-of-line record definitions for the delayed-send list and its categories.
 */
#include "records/wire/delay_send_item_list.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(DelaySendCategory)
KELTH_RECORD_DEFINE(DelaySendItemList)
}  // namespace kelth

// Stands outside the namespace, like its counterpart in the header, so the type is qualified.
KELTH_RECORD_VECTOR_DEFINE(kelth::DelaySendCategory)
