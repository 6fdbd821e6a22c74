#pragma once

// Runs an action once a quiet time has passed since the last call with the
// same tag: each call replaces the tag's pending action and starts its wait
// again. Waits that outlive the debouncer fire nothing.
//   debouncer.debounce("passcodeEnter", 300ms, [this] { enter(); });

#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "core/event/timer_source.h"

namespace kelth {

class Debouncer {
 public:
  explicit Debouncer(TimerSource& timers);
  ~Debouncer();
  Debouncer(const Debouncer&) = delete;
  Debouncer& operator=(const Debouncer&) = delete;

  void debounce(const QString& tag, std::chrono::milliseconds quiet, std::function<void()> action);
  // Drops the tag's pending action.
  void cancel(const QString& tag);
  bool isPending(const QString& tag) const;

 private:
  struct Pending {
    quint64 serial = 0;
    std::function<void()> action;
  };
  struct State {
    quint64 nextSerial = 0;
    std::map<QString, Pending> pending;
  };
  TimerSource& m_timers;
  std::shared_ptr<State> m_state;
};

}  // namespace kelth
