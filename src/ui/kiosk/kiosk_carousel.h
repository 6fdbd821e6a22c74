#pragma once

// The timing of a kiosk picture carousel (banners, start screen): with more
// than one picture it turns every 3 seconds and wraps; one picture or none
// stands still. The waits are on the kiosk shell's timers (set from C++, or
// taken from the engine's KioskShell when QML makes it).
//   KioskCarousel { id: turns; count: pictures.length }
//   ListView { currentIndex: turns.currentIndex; highlightMoveDuration: turns.slideMs }

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace kelth {

class TimerSource;

class KioskCarousel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
  Q_PROPERTY(bool turning READ turning NOTIFY countChanged)
  Q_PROPERTY(int slideMs READ slideMs CONSTANT)

 public:
  static constexpr std::chrono::milliseconds kInterval{3000};
  static constexpr std::chrono::milliseconds kSlide{300};

  explicit KioskCarousel(QObject* parent = nullptr);
  ~KioskCarousel() override;

  void setTimers(TimerSource* timers);
  int count() const { return m_count; }
  void setCount(int count);
  int currentIndex() const { return m_index; }
  bool turning() const { return m_count > 1; }
  int slideMs() const { return int(kSlide.count()); }

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void countChanged();
  void currentIndexChanged();

 private:
  void schedule();

  TimerSource* m_timers = nullptr;
  int m_count = 0;
  int m_index = 0;
  quint64 m_serial = 0;  // a wait turns only the run it was started for
};

}  // namespace kelth
