#include "ui/kiosk/kiosk_carousel.h"

#include <QPointer>
#include <QQmlEngine>

#include "core/event/timer_source.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

KioskCarousel::KioskCarousel(QObject* parent) : QObject(parent) {}

KioskCarousel::~KioskCarousel() = default;

void KioskCarousel::setTimers(TimerSource* timers) {
  m_timers = timers;
  schedule();
}

void KioskCarousel::componentComplete() {
  if (!m_timers) {
    if (KioskShell* shell = KioskShell::of(qmlEngine(this))) setTimers(&shell->timers());
  }
}

void KioskCarousel::setCount(int count) {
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

void KioskCarousel::schedule() {
  const quint64 serial = ++m_serial;
  if (!m_timers || m_count < 2) return;
  m_timers->singleShot(kInterval, [self = QPointer(this), serial] {
    if (!self || self->m_serial != serial || self->m_count < 2) return;
    self->m_index = (self->m_index + 1) % self->m_count;
    Q_EMIT self->currentIndexChanged();
    self->schedule();
  });
}

}  // namespace kelth
