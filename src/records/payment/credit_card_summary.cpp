/*
 * Expands the record definition macro for the batch totals record.
 */
#include "records/payment/credit_card_summary.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(CreditCardSummary)
}  // namespace kelth
