#pragma once

// The turns of the display's advertising carousel (AdImages): the shared
// carousel timing on the engine's DisplayContext timers (or those set from
// C++), with the guest's drag handed on.
//   AdCarousel { id: turns; count: urls.length }
//   ListView { onMovementStarted: turns.dragStarted(); onMovementEnded: turns.dragEnded(indexAt(contentX, 0)) }

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "ui/controls/carousel.h"

namespace kelth {
class TimerSource;
}

namespace kelth::display {

class AdCarousel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
  Q_PROPERTY(bool turning READ turning NOTIFY countChanged)
  Q_PROPERTY(int slideMs READ slideMs CONSTANT)

 public:
  explicit AdCarousel(QObject* parent = nullptr);
  ~AdCarousel() override;

  void setTimers(TimerSource* timers) { m_turns.setTimers(timers); }
  int count() const { return m_turns.count(); }
  void setCount(int count) { m_turns.setCount(count); }
  int currentIndex() const { return m_turns.currentIndex(); }
  bool turning() const { return m_turns.turning(); }
  int slideMs() const { return int(Carousel::kSlide.count()); }
  Carousel& turns() { return m_turns; }

  Q_INVOKABLE void dragStarted() { m_turns.dragStarted(); }
  Q_INVOKABLE void dragEnded(int index) { m_turns.dragEnded(index); }

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void countChanged();
  void currentIndexChanged();

 private:
  Carousel m_turns;
};

}  // namespace kelth::display
