/*
 * Gives the pages of one QML engine a shared context object. of() returns the context attached to
 * the engine or, when there is none, makes one and attaches it, so a host that wants its own has
 * to call attachTo() before the first lookup.
 */
#include "ui/display/display_context.h"

#include <QQmlEngine>

#include "core/event/timer_source.h"
#include "ui/controls/engine_singleton.h"
#include "ui/controls/keyboard_state.h"

namespace kelth::display {

namespace {
constexpr const char* kContextProperty = "_kelthDisplayContext";
}

DisplayContext::DisplayContext(TimerSource* timers, std::function<DateTime()> clock, QObject* parent)
    : QObject(parent), m_timers(timers), m_clock(std::move(clock)), m_keyboard(std::make_unique<KeyboardState>()) {
  // Timers passed in are borrowed and must outlive this object; only the fallback is owned.
  if (!m_timers) {
    m_ownTimers = std::make_unique<QtTimerSource>(this);
    m_timers = m_ownTimers.get();
  }
}

DisplayContext::~DisplayContext() = default;

void DisplayContext::attachTo(QQmlEngine& engine) { attachToEngine(engine, kContextProperty, this); }

DisplayContext* DisplayContext::create(QQmlEngine* engine, QJSEngine*) { return of(engine); }

DisplayContext* DisplayContext::of(QQmlEngine* engine) {
  return attachedOr<DisplayContext>(engine, kContextProperty, [engine] {
    auto* own = new DisplayContext(nullptr, {});
    // Later pages of the same engine share it; the engine owns it.
    if (engine) {
      own->setParent(engine);
      // Stops the JavaScript garbage collector from deleting an object that other pages share; its
      // parent, the engine, deletes it.
      QQmlEngine::setObjectOwnership(own, QQmlEngine::CppOwnership);
      own->attachTo(*engine);
    }
    return own;
  });
}

void DisplayContext::setSupportPhone(const QString& phone) {
  if (phone == m_supportPhone) return;
  m_supportPhone = phone;
  Q_EMIT supportPhoneChanged();
}

}  // namespace kelth::display
