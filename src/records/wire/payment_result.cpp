/*
 * Holds the record definitions for PaymentProcessResult; PaymentResult is a plain struct without
 * any.
 */
#include "records/wire/payment_result.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(PaymentProcessResult)
}  // namespace kelth
