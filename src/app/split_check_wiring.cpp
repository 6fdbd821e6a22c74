#include "app/split_check_wiring.h"

#include "app/window_context.h"
#include "core/http/dialogs.h"
#include "core/translations.h"

namespace kelth {

SplitCheckDeps splitCheckDeps(WindowContext& c) {
  SplitCheckDeps d;
  d.currentOrder = c.currentOrder();
  if (c.holders()) {
    d.splits = &c.splitOrderService();
    d.lookup = &c.orderLookup();
  }
  d.dialogs = &c.bodyDialogs();
  d.translator = c.translations();
  d.printFlag = &c.splitPrintProvider();
  d.reporter = c.dialogPort();
  return d;
}

}  // namespace kelth
