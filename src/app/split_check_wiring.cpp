/*
 * Builds the split-check page's services from the window's context, including alerts that go
 * through the window's dialog host.
 */
#include "app/split_check_wiring.h"

#include <QPointer>

#include "app/window_alerts.h"
#include "app/window_context.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "services/tables/table_services.h"
#include "ui/controls/dialog_service.h"

namespace kelth {

SplitCheckDeps splitCheckDeps(WindowContext& c) {
  SplitCheckDeps d;
  d.currentOrder = c.currentOrder();
  // These three are reached only when the window has holders; otherwise their fields keep their
  // defaults.
  if (c.holders()) {
    d.splits = &c.splitOrderService();
    d.lookup = &c.orderLookup();
    d.mergeItem = &c.requestServices().mergeItem;
  }
  d.dialogs = &c.bodyDialogs();
  d.translator = c.translations();
  d.printFlag = &c.splitPrintProvider();
  d.reporter = c.dialogPort();
  const QPointer<DialogService> dialogs(&c.dialogs());
  d.confirmAlert = confirmAlertPort(c.dialogs());
  // The guarded pointer lets an alert raised after the dialog host is gone pass without effect.
  d.infoAlert = [dialogs](const std::string& text) {
    if (dialogs) dialogs->showInfoAlert(QString::fromStdString(text));
  };
  return d;
}

}  // namespace kelth
