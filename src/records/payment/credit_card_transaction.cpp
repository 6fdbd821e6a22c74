/*
 * Expands the record definition macro for the posted card sale.
 */
#include "records/payment/credit_card_transaction.h"
#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(CreditCardTransaction)
}  // namespace kelth
