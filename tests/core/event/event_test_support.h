#pragma once

#include <QTcpServer>
#include <chrono>
#include <functional>
#include <vector>

#include "core/event/timer_source.h"

namespace kelth::testing {

// Virtual time: waits are recorded and fired by the test.
class FakeTimerSource : public TimerSource {
 public:
  struct Pending {
    std::chrono::milliseconds delay;
    std::function<void()> fire;
  };
  void singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override {
    pending.push_back({delay, std::move(fire)});
    delays.push_back(delay);
  }
  void fireNext() {
    auto p = std::move(pending.front());
    pending.erase(pending.begin());
    p.fire();
  }
  std::vector<Pending> pending;
  std::vector<std::chrono::milliseconds> delays;
};

// A loopback port that nothing listens on.
inline quint16 closedLoopbackPort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  const quint16 port = s.serverPort();
  s.close();
  return port;
}

}  // namespace kelth::testing
