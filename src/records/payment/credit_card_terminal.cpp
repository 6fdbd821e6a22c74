/*
 * Copies the terminal record and applies the requested changes to the copy, leaving the original
 * as it was.
 */
#include "records/payment/credit_card_terminal.h"
#include "core/record_define.h"

namespace kelth {

CreditCardTerminal CreditCardTerminal::copyWith(const Changes& changes) const {
  CreditCardTerminal out = *this;
  applyChange(out.ip, changes.ip);
  applyChange(out.type, changes.type);
  return out;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(CreditCardTerminal)
}  // namespace kelth
