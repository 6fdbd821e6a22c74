/*
 * Gathers from the window's context what the payment page, its method view, the completion of a
 * payment and the page's actions work on. Several parts are handed the same service, so they act
 * on shared state.
 */
#include "app/payment_wiring.h"

#include "app/window_context.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "payments/card_order/card_order_services.h"
#include "records/settings/pos_terminal_setting.h"
#include "services/order/order_option_services.h"
#include "services/terminal/pos_terminal_settings.h"

namespace kelth {

PaymentPageDeps paymentPageDeps(WindowContext& c) {
  PaymentPageDeps d;
  d.notifier = c.paymentNotifierProvider();
  d.translator = c.translations();
  d.i18n = &c.i18n();
  if (c.holders()) d.lookup = &c.orderLookup();
  // The flag is copied here, so a later change of the setting shows only in a struct built after
  // it. Without terminal settings the field keeps its default.
  if (PosTerminalSettings* settings = c.posTerminalSettingsProvider())
    d.showSendTime = settings->value().generalSetting.order.showSendTime;
  d.reporter = c.dialogPort();
  d.dialogs = &c.bodyDialogs();
  d.alerts = c.dialogPort();
  d.method.surcharge = c.surchargeDiscountNotifierProvider();
  d.method.store = c.storeData();
  d.method.inputs = c.tenderInputs();
  d.method.env = c.httpEnvironment();
  // A reference, not a copy: the lines below must fill the struct nested in d.
  PaymentCompletionDeps& done = d.method.completion;
  done.orders = c.orderServiceProvider();
  done.currentOrder = c.currentOrder();
  done.terminalSettings = c.posTerminalSettingsProvider();
  done.secondaryScreen = c.secondaryScreenServiceProvider();
  done.displayRelay = &c.displayRelay();
  done.alerts = c.dialogPort();
  done.printer = c.printService();
  // The address of a member may be taken only from an object that exists, hence the check first;
  // the same holds for the promotions below.
  if (CardOrderServices* cards = c.cardOrderServices()) done.cards = &cards->creditCards;
  if (c.holders()) done.party = &c.partyServiceProvider();
  done.env = c.httpEnvironment();
  done.events = c.eventManager();
  PaymentActionDeps& actions = d.actions;
  actions.kitchen = c.kitchenServiceProvider();
  actions.print = c.printService();
  actions.orders = c.orderServiceProvider();
  if (OrderOptionServices* options = c.orderOptionServices()) actions.promotions = &options->promotions;
  actions.displayRelay = &c.displayRelay();
  actions.currentOrder = c.currentOrder();
  actions.staff = c.staffServiceProvider();
  actions.splitPrint = &c.splitPrintProvider();
  return d;
}

}  // namespace kelth
