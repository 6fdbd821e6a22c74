#pragma once

// The card-order pages' services of one window, made together. One card-order
// service per window, so an approval kept for a card order is found by the
// next card tender on it whichever page runs it.

#include <memory>

#include "core/http/http_environment.h"
#include "payments/card_order/card_order_service.h"
#include "payments/card_order/credit_card_service.h"
#include "payments/card_order/payment_terminal_service.h"
#include "payments/card_order/terminal_ids_provider.h"
#include "payments/card_order/transaction_service.h"

namespace kelth {

class Dialogs;
class StaffService;
class Translator;

struct CardOrderServices {
  CardOrderServices(HttpEnvironmentPtr env, const StaffService* staff, std::shared_ptr<Dialogs> dialogs,
                    std::shared_ptr<const Translator> translator);

  CardOrderService cardOrders;
  CreditCardService creditCards;
  PaymentTerminalService terminals;
  TerminalIdsProvider terminalIds;
  TransactionService transactions;
};

}  // namespace kelth
