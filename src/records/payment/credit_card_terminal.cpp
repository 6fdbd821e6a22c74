#include "records/payment/credit_card_terminal.h"

namespace kelth {

CreditCardTerminal CreditCardTerminal::copyWith(const Changes& changes) const {
  CreditCardTerminal out = *this;
  applyChange(out.ip, changes.ip);
  applyChange(out.type, changes.type);
  return out;
}

}  // namespace kelth
