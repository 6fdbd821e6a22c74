/*
 * Mirrors the navigator's open routes and derives the previous and current names from them. Push,
 * pop and replace each update the stack first and then call settle, so the logged stack is the new
 * one. Push takes both names from its arguments, pop works out the previous one from what remains,
 * and replace leaves both as they were.
 */
#include "core/navigation/routing_observer.h"

#include <QDebug>
#include <QLoggingCategory>
#include <algorithm>

namespace kelth {

Q_LOGGING_CATEGORY(lcNavigation, "kelth.navigation")

namespace {
// nameOf returns a reference, so the name given for a null route needs an object that outlives the
// call.
const std::optional<std::string> kNone;
const std::optional<std::string>& nameOf(const RoutePtr& r) { return r ? r->name : kNone; }
QString text(const std::optional<std::string>& name) {
  return name ? QString::fromStdString(*name) : QStringLiteral("null");
}
}  // namespace

RoutingObserver::RoutingObserver(TouchKeyboard& keyboard, std::function<void()> clearFocus)
    : m_keyboard(keyboard), m_clearFocus(std::move(clearFocus)) {}

void RoutingObserver::removeNamed(const std::optional<std::string>& name) {
  // Unnamed routes share the name "none", so they drop each other.
  std::erase_if(m_routeStack, [&](const RoutePtr& r) { return nameOf(r) == name; });
}

std::optional<std::string> RoutingObserver::nameBelowTop() const {
  // An empty stack has no route to name.
  if (m_routeStack.empty()) return std::nullopt;
  // Sizes 1 and 2 give index 0, size 3 gives 1 and size 5 gives 3. The guard also keeps the
  // unsigned subtraction from wrapping at size 1.
  const std::size_t at = m_routeStack.size() < 3 ? 0 : m_routeStack.size() - 2;
  return nameOf(m_routeStack[at]);
}

void RoutingObserver::settle() {
  if (m_clearFocus) m_clearFocus();
  m_keyboard.close();
  printStack();
}

void RoutingObserver::didPush(const RoutePtr& route, const RoutePtr& previousRoute) {
  m_previousRouteName = nameOf(previousRoute);
  m_currentRouteName = nameOf(route);
  // Runs before the push, so a page opened again moves to the top instead of appearing twice, and
  // the new route is not dropped with its namesakes.
  removeNamed(nameOf(route));
  // Entering "/main" starts the stack over: whatever was open is forgotten, leaving "/" with
  // "/main" on top, and both names become "/main".
  if (nameOf(route) == std::optional<std::string>("/main")) {
    m_routeStack = {makeRoute(std::string("/"))};
    m_previousRouteName = "/main";
    m_currentRouteName = "/main";
  }
  m_routeStack.push_back(route);
  settle();
}

void RoutingObserver::didPop(const RoutePtr& route, const RoutePtr& previousRoute) {
  // Found by pointer, so other routes of the same name stay; a route that is not on the stack
  // changes nothing here.
  if (auto it = std::find(m_routeStack.begin(), m_routeStack.end(), route); it != m_routeStack.end())
    m_routeStack.erase(it);
  // Must follow the erase: popping "/b" from "/", "/main", "/a", "/b" leaves three routes, so the
  // previous name becomes "/main" while the current one is that of the uncovered route.
  m_previousRouteName = nameBelowTop();
  m_currentRouteName = nameOf(previousRoute);
  qCDebug(lcNavigation).noquote() << "route pop: " + text(m_previousRouteName) + ", c: " + text(m_currentRouteName);
  settle();
}

void RoutingObserver::didReplace(const RoutePtr& newRoute, const RoutePtr& oldRoute) {
  qCDebug(lcNavigation) << "didReplace";
  // Either route may be null: without an old one this only adds, without a new one it only
  // removes.
  if (oldRoute) {
    if (auto it = std::find(m_routeStack.begin(), m_routeStack.end(), oldRoute); it != m_routeStack.end())
      m_routeStack.erase(it);
  }
  if (newRoute) m_routeStack.push_back(newRoute);
  settle();
}

void RoutingObserver::removeRoute(const std::optional<std::string>& name) {
  removeNamed(name);
  // The removal may have changed what lies below the top; the current name is left alone, and
  // neither focus nor keyboard is touched.
  m_previousRouteName = nameBelowTop();
  printStack();
}

void RoutingObserver::printStack() const {
  qCDebug(lcNavigation) << "Current Route Stack:";
  for (const auto& r : m_routeStack) qCDebug(lcNavigation).noquote() << text(nameOf(r));
  qCDebug(lcNavigation).noquote() << "previous route: " + text(m_previousRouteName);
  qCDebug(lcNavigation).noquote() << "current route: " + text(m_currentRouteName);
}

}  // namespace kelth
