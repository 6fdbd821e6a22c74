#include "ui/controls/pending_result.h"

#include <QCoroSignal>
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
  if (m_resumed) return;
  m_resumed = true;
  Q_EMIT resumed();
}

QCoro::Task<std::optional<QVariant>> PendingResult::wait(std::shared_ptr<PendingResult> pending) {
  if (!pending->m_resumed) co_await qCoro(pending.get(), &PendingResult::resumed);
  co_return pending->m_value;
}

}  // namespace kelth
