#pragma once

// A window-message bus for tests: sends are recorded and delivered at once
// (or refused while `refuse` is set); deliver() plays a message from another
// window.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/window_message_bus.h"

namespace kelth::testing {

class RecordingWindowBus : public WindowMessageBus {
 public:
  struct Sent {
    int windowId;
    std::string method;
    std::optional<std::string> argument;
  };

  QCoro::Task<> send(int windowId, std::string method, std::optional<std::string> argument) override {
    if (refuse) throw std::runtime_error("window " + std::to_string(windowId) + " is gone");
    sent.push_back({windowId, std::move(method), std::move(argument)});
    co_return;
  }

  void deliver(int fromWindowId, const std::string& method, const std::optional<std::string>& argument = {}) {
    Q_EMIT messageReceived(fromWindowId, method, argument);
  }

  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (const auto& s : sent) out.push_back(s.method);
    return out;
  }

  bool refuse = false;
  std::vector<Sent> sent;
};

}  // namespace kelth::testing
