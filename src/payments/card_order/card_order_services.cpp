/*
 * Builds one window's card-order services on a shared environment; the two that work with a card
 * terminal get contexts holding the same environment and translator.
 */
#include "payments/card_order/card_order_services.h"

namespace kelth {

namespace {

TerminalContext terminalContext(const HttpEnvironmentPtr& env, std::shared_ptr<const Translator> translator) {
  TerminalContext c;
  c.env = env;
  c.translator = std::move(translator);
  return c;
}

CardOrderServiceDeps cardOrderDeps(const HttpEnvironmentPtr& env, const StaffService* staff,
                                   std::shared_ptr<Dialogs> dialogs, std::shared_ptr<const Translator> translator) {
  CardOrderServiceDeps d;
  d.env = env;
  d.terminals = terminalContext(env, std::move(translator));
  d.staff = staff;
  d.dialogs = std::move(dialogs);
  return d;
}

}  // namespace

// The dialogs are moved because the card-order service alone takes them, while the translator is
// copied there since the terminal service still needs it two initialisers later.
CardOrderServices::CardOrderServices(HttpEnvironmentPtr env, const StaffService* staff,
                                     std::shared_ptr<Dialogs> dialogs, std::shared_ptr<const Translator> translator)
    : cardOrders(cardOrderDeps(env, staff, std::move(dialogs), translator)),
      creditCards(env, staff),
      terminals(terminalContext(env, translator)),
      terminalIds(env) {}

}  // namespace kelth
