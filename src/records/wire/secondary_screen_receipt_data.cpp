/*
 * Instantiates the record support for the struct whose fields the header lists.
 */
#include "records/wire/secondary_screen_receipt_data.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(SecondaryScreenReceiptData)
}  // namespace kelth
