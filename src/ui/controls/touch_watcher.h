#pragma once

// Sees every touch of the application without taking it from the screens:
// a touch's begin and moves, a mouse press and a move with a button held
// each call `touched`.

#include <QObject>

#include <functional>

namespace kelth {

class TouchWatcher : public QObject {
 public:
  explicit TouchWatcher(std::function<void()> touched, QObject* parent = nullptr)
      : QObject(parent), m_touched(std::move(touched)) {}

  // Whether the event counts as a touch.
  static bool isTouch(const QEvent& event);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> m_touched;
};

}  // namespace kelth
