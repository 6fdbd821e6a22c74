/*
 * Supplies the out-of-line definitions for the card transaction and for vectors of it.
 */
#include "records/wire/cc_transaction_response.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(CcTransactionResponse)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::CcTransactionResponse)
