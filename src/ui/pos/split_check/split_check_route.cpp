/*
 * Pushes the split-check route, waits for its result, and only then takes the print flag, guarded
 * because its owner may vanish during the wait.
 */
#include "ui/pos/split_check/split_check_route.h"

#include <QPointer>

#include "ui/controls/navigator.h"
#include "ui/pos/split_check/split_print_flag.h"

namespace kelth {

QCoro::Task<SplitCheckOutcome> openSplitCheck(Navigator& navigator, SplitPrintFlag* flag) {
  const QPointer<SplitPrintFlag> printFlag(flag);
  const std::optional<QVariant> result = co_await navigator.pushForResult(kSplitCheckRoute);
  SplitCheckOutcome outcome;
  outcome.split = result && result->toBool();
  if (printFlag) outcome.print = printFlag->take();
  co_return outcome;
}

}  // namespace kelth
