/*
 * Supplies the out-of-line record definition for the batch-close outcome.
 */
#include "records/wire/batch_close_response.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(BatchCloseResponse)
}  // namespace kelth
