#include "ui/controls/future_action.h"

#include <QPointer>

#include <exception>

#include "core/detached_task.h"

namespace kelth {

FutureAction::FutureAction(Action action, std::shared_ptr<FailureReporter> reporter, QObject* parent)
    : QObject(parent), m_action(std::move(action)), m_reporter(std::move(reporter)) {}

void FutureAction::setBusy(bool busy) {
  if (m_busy == busy) return;
  m_busy = busy;
  Q_EMIT busyChanged();
}

bool FutureAction::trigger() {
  if (m_busy || !m_action) return false;
  startDetached(run(), "button action", m_reporter);
  return true;
}

QCoro::Task<void> FutureAction::run() {
  if (m_busy || !m_action) co_return;
  setBusy(true);
  QPointer<FutureAction> self(this);
  std::exception_ptr failure;
  try {
    co_await m_action();
  } catch (...) {
    failure = std::current_exception();
  }
  if (self) self->setBusy(false);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kelth
