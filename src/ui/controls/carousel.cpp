#include "ui/controls/carousel.h"

#include <QPointer>

#include <algorithm>

#include "core/event/timer_source.h"

namespace kelth {

Carousel::Carousel(QObject* parent) : QObject(parent) {}

Carousel::~Carousel() = default;

void Carousel::setTimers(TimerSource* timers) {
  m_timers = timers;
  schedule();
}

void Carousel::setCount(int count) {
  count = std::max(count, 0);
  if (count == m_count) return;
  m_count = count;
  Q_EMIT countChanged();
  if (m_index != 0) {
    m_index = 0;
    Q_EMIT currentIndexChanged();
  }
  schedule();
}

void Carousel::dragStarted() {
  m_dragging = true;
  ++m_serial;  // the pending wait turns nothing
}

void Carousel::dragEnded(int index) {
  m_dragging = false;
  if (index >= 0 && index < m_count && index != m_index) {
    m_index = index;
    Q_EMIT currentIndexChanged();
  }
  schedule();
}

void Carousel::schedule() {
  const quint64 serial = ++m_serial;
  if (!m_timers || m_count < 2 || m_dragging) return;
  m_timers->singleShot(kInterval, [self = QPointer(this), serial] {
    if (!self || self->m_serial != serial || self->m_count < 2 || self->m_dragging) return;
    self->m_index = (self->m_index + 1) % self->m_count;
    Q_EMIT self->currentIndexChanged();
    self->schedule();
  });
}

}  // namespace kelth
