/*
 * Stamps gift card requests with the terminal and the time; voidCard and topUpCard differ only in
 * the type they pass to fill, which also overwrites the dates and the activation flag.
 */
#include "records/customer/gift_card.h"
#include "core/record_define.h"

namespace kelth {

void GiftCardTransaction::voidCard(const TerminalIdentity& terminal, const DateTime& now) {
  fill(terminal, now, 5);
}

void GiftCardTransaction::topUpCard(const TerminalIdentity& terminal, const DateTime& now) {
  fill(terminal, now, 2);
}

void GiftCardTransaction::fill(const TerminalIdentity& terminal, const DateTime& now,
                               std::int64_t type) {
  // One conversion feeds the three dates, so they hold the same instant.
  const DateTime local = now.toLocal();
  tranDate = local;
  issuedDate = local;
  lastRefill = local;
  companyId = terminal.companyId;
  branchId = terminal.branchId;
  isActivated = true;
  tranType = type;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(GiftCard)
KELTH_RECORD_DEFINE(GiftCardTransactionHistory)
KELTH_RECORD_DEFINE(GiftCardTransaction)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::GiftCardTransactionHistory)
