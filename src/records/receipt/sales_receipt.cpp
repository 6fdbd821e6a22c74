/*
 * Expands the core record definition macros for SalesReceipt and its vector.
 */
#include "records/receipt/sales_receipt.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(SalesReceipt)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::SalesReceipt)
