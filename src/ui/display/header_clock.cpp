/*
 * Keeps a formatted date and time text current for the QML header. Starting reads the clock at
 * once, then chains single shots: each callback refreshes the text and arms the next wait. The
 * timer source is held as a plain pointer, so it must outlive the clock.
 */
#include "ui/display/header_clock.h"

#include <QPointer>
#include <QQmlEngine>

#include "core/event/timer_source.h"
#include "core/format/date_time_extension.h"
#include "ui/display/display_context.h"

namespace kelth::display {

HeaderClock::HeaderClock(QObject* parent) : QObject(parent) {}

HeaderClock::~HeaderClock() = default;

QString HeaderClock::textAt(const DateTime& time) {
  return QString::fromStdString(DateTimeExtension::format(time, kPattern, DisplayContext::kLocale));
}

void HeaderClock::start(TimerSource* timers, std::function<DateTime()> clock) {
  if (m_timers || !timers) return;
  m_timers = timers;
  m_clock = std::move(clock);
  refresh();
  tick();
}

void HeaderClock::componentComplete() {
  // A start from C++ wins over the context.
  if (m_timers) return;
  DisplayContext* context = DisplayContext::of(qmlEngine(this));
  if (!context) return;
  start(&context->timers(), [context = QPointer(context)] {
    return context ? context->now() : DateTime::nowLocal();
  });
}

void HeaderClock::refresh() {
  const QString text = textAt(m_clock ? m_clock() : DateTime::nowLocal());
  // The pattern has no seconds, so ticks within the same minute emit nothing.
  if (text == m_text) return;
  m_text = text;
  Q_EMIT textChanged();
}

void HeaderClock::tick() {
  // Gone with the header, the wait reads nothing and stops.
  m_timers->singleShot(kTick, [self = QPointer(this)] {
    if (!self) return;
    self->refresh();
    self->tick();
  });
}

}  // namespace kelth::display
