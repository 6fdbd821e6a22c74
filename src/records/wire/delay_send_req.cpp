/*
 * Supplies the out-of-line record definitions for one delayed-send line and for vectors of it.
 */
#include "records/wire/delay_send_req.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(DelaySendReq)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::DelaySendReq)
