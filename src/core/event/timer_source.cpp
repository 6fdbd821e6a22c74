/*
 * Runs callbacks after a delay on the Qt event loop, through QTimer's static single shot.
 */
#include "core/event/timer_source.h"

#include <QTimer>

namespace kelth {

void QtTimerSource::singleShot(std::chrono::milliseconds delay, std::function<void()> fire) {
  // Given a context, Qt drops the wait when that object is destroyed.
  if (m_context)
    QTimer::singleShot(delay, m_context.data(), std::move(fire));
  else
    QTimer::singleShot(delay, std::move(fire));
}

}  // namespace kelth
