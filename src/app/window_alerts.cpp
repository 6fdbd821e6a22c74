/*
 * Turns the dialog service's confirm question into a callable that controllers can keep.
 */
#include "app/window_alerts.h"

#include <QPointer>

#include "ui/controls/dialog_service.h"

namespace kelth {

namespace {

// Both parameters are taken by value: the coroutine's frame must own them while the question is
// open.
QCoro::Task<std::optional<bool>> askConfirmAlert(QPointer<DialogService> dialogs, std::string text) {
  if (!dialogs) co_return std::nullopt;
  co_return co_await dialogs->confirmAlert(QString::fromStdString(text));
}

}  // namespace

ConfirmAlertPort confirmAlertPort(DialogService& dialogs) {
  return [d = QPointer<DialogService>(&dialogs)](std::string text) { return askConfirmAlert(d, std::move(text)); };
}

}  // namespace kelth
