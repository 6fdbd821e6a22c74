/*
 * Expands the record definitions for both types, with vector support for CustomPaymentType.
 */
#include "records/payment/payment_type_sort.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(PaymentTypeSort)
KELTH_RECORD_DEFINE(CustomPaymentType)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::CustomPaymentType)
