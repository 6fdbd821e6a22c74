#include "ui/controls/debouncer.h"

namespace kelth {

Debouncer::Debouncer(TimerSource& timers) : m_timers(timers), m_state(std::make_shared<State>()) {}

Debouncer::~Debouncer() = default;

void Debouncer::debounce(const QString& tag, std::chrono::milliseconds quiet, std::function<void()> action) {
  const quint64 serial = ++m_state->nextSerial;
  m_state->pending[tag] = {serial, std::move(action)};
  std::weak_ptr<State> weak = m_state;
  m_timers.singleShot(quiet, [weak, tag, serial] {
    const auto state = weak.lock();
    if (!state) return;
    auto it = state->pending.find(tag);
    if (it == state->pending.end() || it->second.serial != serial) return;
    auto action = std::move(it->second.action);
    state->pending.erase(it);
    if (action) action();
  });
}

void Debouncer::cancel(const QString& tag) {
  m_state->pending.erase(tag);
}

bool Debouncer::isPending(const QString& tag) const {
  return m_state->pending.count(tag) > 0;
}

}  // namespace kelth
