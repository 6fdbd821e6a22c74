/*
 * Fills the dependency structs of the card-order and gift-card pages from one WindowContext. The
 * card-order fields hold addresses into the context's CardOrderServices, so the structs do not
 * keep those services alive. Without such services these fields are set to null or left at their
 * defaults, and the rest is filled all the same. cardPaymentPageDeps and giftCardPagesDeps build
 * on the two smaller functions, the first through a callback and the second at once.
 */
#include "app/card_order_wiring.h"

#include "app/window_context.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "payments/card_order/card_order_services.h"
#include "ui/pos/payment/card_order_completion_dialogs.h"

#include <QPointer>

namespace kelth {

CardOrderPreviewDeps cardOrderPreviewDeps(WindowContext& c) {
  CardOrderPreviewDeps d;
  d.cardOrders = c.cardOrderServices() ? &c.cardOrderServices()->cardOrders : nullptr;
  d.print = c.printService();
  d.reporter = c.dialogPort();
  return d;
}

CardOrderCompletionDeps cardOrderCompletionDeps(WindowContext& c, BodyDialogs* dialogs, std::string cloudHost,
                                                std::function<void()> openMain) {
  CardOrderCompletionDeps d;
  d.env = c.httpEnvironment();
  if (CardOrderServices* cards = c.cardOrderServices()) {
    d.cardOrders = &cards->cardOrders;
    d.creditCards = &cards->creditCards;
  }
  d.print = c.printService();
  d.store = c.storeData();
  d.staff = c.staffServiceProvider();
  d.storage = c.storage();
  d.cloudHost = std::move(cloudHost);
  d.dialogs = std::make_shared<BodyCardOrderCompletionDialogs>(dialogs, c.dialogPort());
  d.translator = c.translations();
  d.openMain = std::move(openMain);
  return d;
}

CardPaymentPageDeps cardPaymentPageDeps(WindowContext& c) {
  CardPaymentPageDeps d;
  d.cardOrders = c.cardOrderServices() ? &c.cardOrderServices()->cardOrders : nullptr;
  d.staff = c.staffServiceProvider();
  d.terminalSettings = c.posTerminalSettingsProvider();
  d.store = c.storeData();
  d.translator = c.translations();
  d.env = c.httpEnvironment();
  d.host = &c.bodyDialogs();
  d.alerts = c.dialogPort();
  d.reporter = c.dialogPort();
  // Runs later, when c may be gone, so it captures a QPointer and gives empty deps in that case; a
  // plain reference would dangle. The completion is put together at the call, with the services
  // and the dialogs of that moment.
  d.completion = [context = QPointer(&c)](BodyDialogs* dialogs) {
    return context ? cardOrderCompletionDeps(*context, dialogs, std::string(), {}) : CardOrderCompletionDeps{};
  };
  return d;
}

GiftCardPagesDeps giftCardPagesDeps(WindowContext& c) {
  GiftCardPagesDeps d;
  if (CardOrderServices* cards = c.cardOrderServices()) {
    d.cardOrders = &cards->cardOrders;
    d.creditCards = &cards->creditCards;
    d.terminals = &cards->terminals;
  }
  d.print = c.printService();
  d.staff = c.staffServiceProvider();
  d.storage = c.storage();
  d.store = c.storeData();
  d.translator = c.translations();
  d.env = c.httpEnvironment();
  d.host = &c.bodyDialogs();
  d.alerts = c.dialogPort();
  d.preview = cardOrderPreviewDeps(c);
  return d;
}

}  // namespace kelth
