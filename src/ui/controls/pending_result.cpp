/*
 * Keeps one result and wakes one waiting coroutine, through a queued call or at once. m_set fixes
 * the first value; m_resumed makes the wake-up happen once.
 */
#include "ui/controls/pending_result.h"

#include <utility>
#include <QMetaObject>

namespace kelth {

void PendingResult::finish(std::optional<QVariant> value) {
  if (m_set) return;
  m_set = true;
  m_value = std::move(value);
  QMetaObject::invokeMethod(this, &PendingResult::resume, Qt::QueuedConnection);
}

void PendingResult::finishNow(std::optional<QVariant> value) {
  if (!m_set) {
    m_set = true;
    m_value = std::move(value);
  }
  resume();
}

void PendingResult::resume() {
  // A call queued by finish can still arrive after finishNow has resumed the waiter; it ends here.
  if (m_resumed) return;
  m_resumed = true;
  if (auto waiter = std::exchange(m_waiter, {})) waiter.resume();
}

// Resumes the waiter directly (a signal awaiter would add a turn of its own).
struct PendingResult::Awaiter {
  PendingResult& pending;
  // Tests m_resumed, not m_set: a wait begun between finish and its queued call still suspends.
  bool await_ready() const noexcept { return pending.m_resumed; }
  void await_suspend(std::coroutine_handle<> waiter) noexcept { pending.m_waiter = waiter; }
  void await_resume() const noexcept {}
};

QCoro::Task<std::optional<QVariant>> PendingResult::wait(std::shared_ptr<PendingResult> pending) {
  co_await Awaiter{*pending};
  co_return pending->m_value;
}

}  // namespace kelth
