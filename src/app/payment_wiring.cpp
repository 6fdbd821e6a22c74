#include "app/payment_wiring.h"

#include "app/window_context.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "records/settings/pos_terminal_setting.h"
#include "services/terminal/pos_terminal_settings.h"

namespace kelth {

PaymentPageDeps paymentPageDeps(WindowContext& c) {
  PaymentPageDeps d;
  d.notifier = c.paymentNotifierProvider();
  d.translator = c.translations();
  d.i18n = &c.i18n();
  if (c.holders()) d.lookup = &c.orderLookup();
  if (PosTerminalSettings* settings = c.posTerminalSettingsProvider())
    d.showSendTime = settings->value().generalSetting.order.showSendTime;
  d.reporter = c.dialogPort();
  d.dialogs = &c.bodyDialogs();
  d.alerts = c.dialogPort();
  d.method.surcharge = c.surchargeDiscountNotifierProvider();
  d.method.store = c.storeData();
  d.method.inputs = c.tenderInputs();
  d.method.env = c.httpEnvironment();
  return d;
}

}  // namespace kelth
