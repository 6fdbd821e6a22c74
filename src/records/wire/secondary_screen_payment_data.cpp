/*
 * Holds the record definitions for the card-payment page's data and its tip choices.
 */
#include "records/wire/secondary_screen_payment_data.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(PaymentDataTipSelection)
KELTH_RECORD_DEFINE(SecondaryScreenPaymentData)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::PaymentDataTipSelection)
