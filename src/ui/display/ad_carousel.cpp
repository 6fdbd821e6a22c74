/*
 * Wraps a Carousel for QML, passing on its signals and finding timers for it once the QML object
 * is complete.
 */
#include "ui/display/ad_carousel.h"

#include <QQmlEngine>

#include "ui/display/display_context.h"

namespace kelth::display {

AdCarousel::AdCarousel(QObject* parent) : QObject(parent) {
  connect(&m_turns, &Carousel::countChanged, this, &AdCarousel::countChanged);
  connect(&m_turns, &Carousel::currentIndexChanged, this, &AdCarousel::currentIndexChanged);
}

AdCarousel::~AdCarousel() = default;

void AdCarousel::componentComplete() {
  // Timers set from C++ earlier take precedence over the context's.
  if (m_turns.hasTimers()) return;
  if (DisplayContext* context = DisplayContext::of(qmlEngine(this))) setTimers(&context->timers());
}

}  // namespace kelth::display
