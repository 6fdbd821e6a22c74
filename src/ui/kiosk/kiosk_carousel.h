#pragma once

// A kiosk picture carousel (banners, start screen) on the shared carousel
// timing of Kelth.Controls, its waits on the kiosk shell's timers (set from
// C++, or handed in from the engine's KioskShell when QML makes it).
//   KioskCarousel { id: turns; count: pictures.length }
//   ListView { currentIndex: turns.currentIndex; highlightMoveDuration: turns.slideMs }

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <chrono>

#include "ui/controls/carousel.h"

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
  static constexpr std::chrono::milliseconds kInterval = Carousel::kInterval;
  static constexpr std::chrono::milliseconds kSlide = Carousel::kSlide;

  explicit KioskCarousel(QObject* parent = nullptr);
  ~KioskCarousel() override;

  void setTimers(TimerSource* timers) { m_turns.setTimers(timers); }
  int count() const { return m_turns.count(); }
  void setCount(int count) { m_turns.setCount(count); }
  int currentIndex() const { return m_turns.currentIndex(); }
  bool turning() const { return m_turns.turning(); }
  int slideMs() const { return int(kSlide.count()); }

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void countChanged();
  void currentIndexChanged();

 private:
  Carousel m_turns;
};

}  // namespace kelth
