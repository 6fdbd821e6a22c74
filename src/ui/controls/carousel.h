#pragma once

// The timing of a picture carousel, shared by every front end: with two or
// more pictures it turns every 3 seconds with a 300 ms slide and wraps from
// the last to the first; one picture or none stands still. While the guest
// drags the slides it waits; when the movement ends it shows the slide the
// guest left and turns again after a fresh 3-second wait. The waits are on
// the timers its owner hands in (none: it stands still).

#include <QObject>

#include <chrono>

namespace kelth {

class TimerSource;

class Carousel : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kInterval{3000};
  static constexpr std::chrono::milliseconds kSlide{300};

  explicit Carousel(QObject* parent = nullptr);
  ~Carousel() override;

  void setTimers(TimerSource* timers);
  bool hasTimers() const { return m_timers != nullptr; }

  int count() const { return m_count; }
  // A new set of pictures starts at the first.
  void setCount(int count);
  int currentIndex() const { return m_index; }
  bool turning() const { return m_count > 1; }
  bool dragging() const { return m_dragging; }

  void dragStarted();
  // The guest left slide `index` (the current one when out of range).
  void dragEnded(int index);

 Q_SIGNALS:
  void countChanged();
  void currentIndexChanged();

 private:
  void schedule();

  TimerSource* m_timers = nullptr;
  int m_count = 0;
  int m_index = 0;
  bool m_dragging = false;
  quint64 m_serial = 0;  // a wait turns only the run it was started for
};

}  // namespace kelth
