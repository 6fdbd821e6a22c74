/*
 * Lets QML use a Carousel by relaying its signals and giving it the shell's timers.
 */
#include "ui/kiosk/kiosk_carousel.h"

#include <QQmlEngine>

#include "core/event/timer_source.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

KioskCarousel::KioskCarousel(QObject* parent) : QObject(parent) {
  connect(&m_turns, &Carousel::countChanged, this, &KioskCarousel::countChanged);
  connect(&m_turns, &Carousel::currentIndexChanged, this, &KioskCarousel::currentIndexChanged);
}

KioskCarousel::~KioskCarousel() = default;

// Looked up here and not in the constructor, where no QML engine is attached yet. Timers set
// earlier are kept.
void KioskCarousel::componentComplete() {
  if (!m_turns.hasTimers()) {
    if (KioskShell* shell = KioskShell::of(qmlEngine(this))) setTimers(&shell->timers());
  }
}

}  // namespace kelth
