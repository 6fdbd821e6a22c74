/*
 * Supplies the out-of-line record definition for the CardConnect request body.
 */
#include "records/wire/cardconnect_request.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(CardconnectRequest)
}  // namespace kelth
