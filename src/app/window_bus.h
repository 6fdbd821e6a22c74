#pragma once

// The window-message bus between the windows of this process: one hub, one
// endpoint per window. A send reaches the addressed window's endpoint on the
// next turn of the event loop, as a message from the sender's id.

#include <QPointer>

#include <map>
#include <memory>

#include "core/window_message_bus.h"

namespace kelth {

class WindowBusHub;

class WindowBusEndpoint : public WindowMessageBus {
  Q_OBJECT
 public:
  WindowBusEndpoint(WindowBusHub& hub, int windowId);
  ~WindowBusEndpoint() override;
  int windowId() const { return m_windowId; }
  // Throws when no window of that id is open.
  QCoro::Task<> send(int windowId, std::string method, std::optional<std::string> argument) override;

 private:
  std::weak_ptr<std::map<int, QPointer<WindowBusEndpoint>>> m_windows;
  int m_windowId;
};

class WindowBusHub {
 public:
  WindowBusHub();
  // The endpoint of window `windowId`; it leaves the hub when destroyed.
  std::unique_ptr<WindowBusEndpoint> open(int windowId);

 private:
  friend class WindowBusEndpoint;
  std::shared_ptr<std::map<int, QPointer<WindowBusEndpoint>>> m_windows;
};

}  // namespace kelth
