/*
 * Expands the core record definition macros for KitchenReceipt and its vector.
 */
#include "records/receipt/kitchen_receipt.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(KitchenReceipt)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::KitchenReceipt)
