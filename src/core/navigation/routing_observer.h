#pragma once

// Watches a front end's navigator: keeps the stack of open routes with the
// previous and current route names that back buttons and after-order
// navigation decide by, and on every navigation clears the text focus and
// closes the touch keyboard. One observer serves every navigator of a window.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/navigation/touch_keyboard.h"

namespace kelth {

// A route as the navigator holds it; compared by identity, its name may be
// none (dialogs, pages pushed without a name).
struct Route {
  std::optional<std::string> name;
};
using RoutePtr = std::shared_ptr<const Route>;

inline RoutePtr makeRoute(std::optional<std::string> name) { return std::make_shared<const Route>(Route{std::move(name)}); }

class RoutingObserver {
 public:
  // `clearFocus` takes the focus from the focused text field; the UI supplies it.
  explicit RoutingObserver(TouchKeyboard& keyboard, std::function<void()> clearFocus = {});

  void didPush(const RoutePtr& route, const RoutePtr& previousRoute);
  void didPop(const RoutePtr& route, const RoutePtr& previousRoute);
  void didReplace(const RoutePtr& newRoute, const RoutePtr& oldRoute);
  // Drops every route of that name, for screens that leave themselves out of the back path.
  void removeRoute(const std::optional<std::string>& name);
  void printStack() const;

  const std::vector<RoutePtr>& routeStack() const { return m_routeStack; }
  const std::optional<std::string>& previousRouteName() const { return m_previousRouteName; }
  const std::optional<std::string>& currentRouteName() const { return m_currentRouteName; }

 private:
  void settle();
  void removeNamed(const std::optional<std::string>& name);
  // The route below the top, or the bottom one when fewer than three remain.
  std::optional<std::string> nameBelowTop() const;

  TouchKeyboard& m_keyboard;
  std::function<void()> m_clearFocus;
  std::vector<RoutePtr> m_routeStack;
  std::optional<std::string> m_previousRouteName;
  std::optional<std::string> m_currentRouteName;
};

}  // namespace kelth
