#pragma once

// What the presentation display's pages share in one engine: the timers
// their clocks and carousels wait on, the clock, the locale and the theme
// animation. The host attaches its own; an engine without one (a page
// loaded alone) makes one on the Qt event loop and the local clock.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/date_time.h"
#include "ui/controls/keyboard_state.h"

class QJSEngine;
class QQmlEngine;

namespace kelth {
class TimerSource;
}

namespace kelth::display {

struct DisplayServices;

class DisplayContext : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString locale READ locale CONSTANT)
  Q_PROPERTY(int themeAnimationMs READ themeAnimationMs CONSTANT)
  Q_PROPERTY(QString supportPhone READ supportPhone WRITE setSupportPhone NOTIFY supportPhoneChanged)
  Q_PROPERTY(kelth::KeyboardState* keyboard READ keyboard CONSTANT)

 public:
  static constexpr int kThemeAnimationMs = 200;
  static constexpr const char* kLocale = "en_US";

  // `timers` none: the Qt event loop; `clock` none: the local clock.
  DisplayContext(TimerSource* timers, std::function<DateTime()> clock, QObject* parent = nullptr);
  ~DisplayContext() override;

  void attachTo(QQmlEngine& engine);
  static DisplayContext* create(QQmlEngine* engine, QJSEngine*);
  // The engine's context (its own when none is attached yet).
  static DisplayContext* of(QQmlEngine* engine);

  TimerSource& timers() { return *m_timers; }
  DateTime now() const { return m_clock ? m_clock() : DateTime::nowLocal(); }
  QString locale() const { return QString::fromLatin1(kLocale); }
  int themeAnimationMs() const { return kThemeAnimationMs; }
  QString supportPhone() const { return m_supportPhone; }
  void setSupportPhone(const QString& phone);
  // Whether an on-screen keyboard covers the window's bottom.
  KeyboardState* keyboard() const { return m_keyboard.get(); }
  // The card and receipt roads the host runs; none for a page loaded alone.
  DisplayServices* services() const { return m_services; }
  void setServices(DisplayServices* services) { m_services = services; }

 Q_SIGNALS:
  void supportPhoneChanged();

 private:
  std::unique_ptr<TimerSource> m_ownTimers;
  TimerSource* m_timers;
  std::function<DateTime()> m_clock;
  QString m_supportPhone;
  std::unique_ptr<KeyboardState> m_keyboard;
  DisplayServices* m_services = nullptr;
};

}  // namespace kelth::display
