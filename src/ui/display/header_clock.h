#pragma once

// The clock of the display's header: the local date and time as
// "MM/dd EEE h:mm aa" in en_US ("03/07 Fri 2:05 PM"), read again on a
// one-second tick that stops with the header. The tick and the clock are
// the engine's DisplayContext's, or set from C++ before it starts.

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

#include "core/date_time.h"

namespace kelth {
class TimerSource;
}

namespace kelth::display {

class HeaderClock : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QString text READ text NOTIFY textChanged)

 public:
  static constexpr std::chrono::milliseconds kTick{1000};
  static constexpr const char* kPattern = "MM/dd EEE h:mm aa";

  explicit HeaderClock(QObject* parent = nullptr);
  ~HeaderClock() override;

  static QString textAt(const DateTime& time);

  // Starts the tick (once).
  void start(TimerSource* timers, std::function<DateTime()> clock);
  QString text() const { return m_text; }

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void textChanged();

 private:
  void refresh();
  void tick();

  TimerSource* m_timers = nullptr;
  std::function<DateTime()> m_clock;
  QString m_text;
};

}  // namespace kelth::display
