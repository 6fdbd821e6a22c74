/*
 * Runs one action at a time as a coroutine, with m_busy as the gate. Both trigger() forms refuse
 * while busy and otherwise pass the matching run() to a detached task; either way the work ends up
 * in run(Action), which raises and lowers the flag.
 */
#include "ui/controls/future_action.h"

#include <QPointer>

#include <exception>

#include "core/detached_task.h"

namespace kelth {

FutureAction::FutureAction(Action action, std::shared_ptr<FailureReporter> reporter, QObject* parent)
    : QObject(parent), m_action(std::move(action)), m_reporter(std::move(reporter)) {}

FutureAction::FutureAction(std::shared_ptr<FailureReporter> reporter, QObject* parent)
    : QObject(parent), m_reporter(std::move(reporter)) {}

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
  co_await run(m_action);
}

bool FutureAction::trigger(Action action, const std::string& what) {
  if (m_busy || !action) return false;
  startDetached(run(std::move(action)), what, m_reporter);
  return true;
}

QCoro::Task<bool> FutureAction::run(Action action) {
  if (m_busy || !action) co_return false;
  setBusy(true);
  // The object may be destroyed while the action is suspended, so after the await it is reached
  // only through this pointer.
  QPointer<FutureAction> self(this);
  std::exception_ptr failure;
  try {
    // `action` lives in this frame for as long as its task runs.
    co_await action();
  } catch (...) {
    // Held back so that busy drops before the failure goes on; otherwise a failed action would
    // block later triggers.
    failure = std::current_exception();
  }
  if (self) self->setBusy(false);
  if (failure) std::rethrow_exception(failure);
  co_return true;
}

}  // namespace kelth
