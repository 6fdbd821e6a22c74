// The ApiService getters of the card terminals live with the drivers, which
// sit a layer above the API objects; only callers in this layer or above use them.

#include "api/api_service.h"
#include "payments/terminal/cardconnect_terminal_api.h"
#include "payments/terminal/payment_terminal_api.h"

namespace kelth {

PaymentTerminalApi ApiService::paymentTerminal(std::string terminalType) const {
  TerminalContext context;
  context.env = m_env;
  return PaymentTerminalApi(std::move(terminalType), std::move(context));
}

CardconnectTerminalApi ApiService::cardconnectTerminal() const { return CardconnectTerminalApi(m_client); }

}  // namespace kelth
