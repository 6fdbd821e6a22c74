#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>

namespace kelth {

// Single-shot waits, injected so that tests run the reconnection on virtual time.
class TimerSource {
 public:
  virtual ~TimerSource() = default;
  virtual void singleShot(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
};

// Waits on the Qt event loop; a wait whose context is gone never fires.
class QtTimerSource : public TimerSource {
 public:
  explicit QtTimerSource(QObject* context = nullptr) : m_context(context) {}
  void singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override;

 private:
  QPointer<QObject> m_context;
};

}  // namespace kelth
