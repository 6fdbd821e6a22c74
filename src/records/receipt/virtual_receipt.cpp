/*
 * Expands the core record definition macros for VirtualReceipt and its vector.
 */
#include "records/receipt/virtual_receipt.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(VirtualReceipt)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::VirtualReceipt)
