/*
 * Delivers messages between windows through a map from window id to endpoint. The hub owns the map
 * and endpoints hold it weakly, so an endpoint may outlive the hub; its sends then fail as for an
 * unknown id.
 */
#include "app/window_bus.h"

#include <QTimer>

#include <stdexcept>

namespace kelth {

WindowBusHub::WindowBusHub() : m_windows(std::make_shared<std::map<int, QPointer<WindowBusEndpoint>>>()) {}

std::unique_ptr<WindowBusEndpoint> WindowBusHub::open(int windowId) {
  return std::make_unique<WindowBusEndpoint>(*this, windowId);
}

WindowBusEndpoint::WindowBusEndpoint(WindowBusHub& hub, int windowId)
    : m_windows(hub.m_windows), m_windowId(windowId) {
  (*hub.m_windows)[windowId] = this;
}

WindowBusEndpoint::~WindowBusEndpoint() {
  if (auto windows = m_windows.lock()) {
    // Opening an id twice replaces the entry, so the older endpoint must not erase the newer
    // one's.
    if (auto it = windows->find(m_windowId); it != windows->end() && it->second == this) windows->erase(it);
  }
}

QCoro::Task<> WindowBusEndpoint::send(int windowId, std::string method, std::optional<std::string> argument) {
  auto windows = m_windows.lock();
  QPointer<WindowBusEndpoint> target;
  if (windows) {
    if (auto it = windows->find(windowId); it != windows->end()) target = it->second;
  }
  if (!target) throw std::runtime_error("no window " + std::to_string(windowId));
  const int from = m_windowId;
  // With the target as context, Qt drops the call if that endpoint is destroyed first.
  QTimer::singleShot(0, target, [target, from, method = std::move(method), argument = std::move(argument)] {
    if (target) Q_EMIT target->messageReceived(from, method, argument);
  });
  co_return;
}

}  // namespace kelth
