/*
 * Expands the core record definition macros for PackerReceipt and its vector.
 */
#include "records/receipt/packer_receipt.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(PackerReceipt)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::PackerReceipt)
