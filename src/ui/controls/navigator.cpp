/*
 * Keeps the stack of open routes and reports its changes to an observer and, by signals, to the
 * page view. A new route starts in make(), which checks the argument and builds the entry with its
 * id and controller; then the stack is altered, the observer told and the page signal sent, with
 * stackChanged last. Entries that leave go through release(), which ends a waiting result and
 * disposes of a controller still owned here. An entry points into m_table, so the table must not
 * change while routes are open.
 */
#include "ui/controls/navigator.h"

#include <QLoggingCategory>
#include <QQuickItem>

#include <algorithm>

#include "ui/controls/pending_result.h"

namespace kelth {

Q_LOGGING_CATEGORY(lcNavigator, "kelth.navigation")

namespace {
const QUrl kNoPage("qrc:/Kelth/Controls/PlaceholderPage.qml");
}  // namespace

// A name stays unique: adding it again replaces the earlier route.
void PageRouteTable::add(PageRoute route) {
  std::erase_if(m_routes, [&](const PageRoute& r) { return r.name == route.name; });
  m_routes.push_back(std::move(route));
}

// An unknown name falls back to the home route, then to a static one, so the returned reference is
// valid in each case.
const PageRoute& PageRouteTable::find(const std::string& name) const {
  for (const PageRoute& r : m_routes) {
    if (r.name == name) return r;
  }
  for (const PageRoute& r : m_routes) {
    if (r.name == kHome) return r;
  }
  static const PageRoute none{kHome, kNoPage, {}, false, true, {}, true, true};
  return none;
}

bool PageRouteTable::contains(const std::string& name) const {
  return std::any_of(m_routes.begin(), m_routes.end(), [&](const PageRoute& r) { return r.name == name; });
}

Navigator::Navigator(PageRouteTable table, RoutingObserver* observer, QObject* parent)
    : QObject(parent), m_table(std::move(table)), m_observer(observer) {
  m_makeController = [](const PageRoute& route, const QVariant& argument) -> std::unique_ptr<QObject> {
    return route.controller ? route.controller(argument) : nullptr;
  };
}

Navigator::~Navigator() {
  // Whoever waits on a route's result hears of it before the pages go.
  std::vector<Entry> open = std::move(m_entries);
  // The stack is emptied first, so code that runs when a result finishes finds no routes here.
  m_entries.clear();
  for (Entry& e : open) {
    if (e.result) e.result->finishNow();
  }
  for (Entry& e : open) release(e);
}

// Nothing changes until the argument passes, so a refusal leaves the stack as it was. The type
// must match exactly, without conversion: a route declared for QString refuses an int. An invalid
// QVariant means no argument, which passes unless the route requires one.
std::optional<Navigator::Entry> Navigator::make(const std::string& name, const QVariant& argument) {
  const PageRoute& def = m_table.find(name);
  if (def.argument.isValid()) {
    if (argument.isValid() && argument.metaType() != def.argument) {
      qCWarning(lcNavigator).noquote() << "route" << QString::fromStdString(name) << "refused: its argument is a"
                                          << argument.metaType().name() << "not a" << def.argument.name();
      return std::nullopt;
    }
    if (!argument.isValid() && def.argumentRequired) {
      qCWarning(lcNavigator).noquote() << "route" << QString::fromStdString(name) << "refused: no argument";
      return std::nullopt;
    }
  } else if (argument.isValid()) {
    qCWarning(lcNavigator).noquote() << "route" << QString::fromStdString(name) << "takes no argument; ignored";
  }
  Entry e;
  e.id = m_nextId++;
  e.route = def.named ? makeRoute(name) : makeRoute(std::nullopt);
  e.definition = &def;
  e.argument = def.argument.isValid() ? argument : QVariant();
  if (def.controller && m_makeController) {
    std::unique_ptr<QObject> controller = m_makeController(def, e.argument);
    if (controller) {
      // Parent `this` marks a controller no page has adopted yet; attach() and release() test for
      // it.
      controller->setParent(this);
      e.controller = controller.release();
    }
  }
  return e;
}

QVariantMap Navigator::properties(const Entry& e) const {
  QVariantMap p;
  if (e.definition->placeholder) {
    p["title"] = QString::fromStdString(*e.route->name);
    p["objectName"] = QStringLiteral("PlaceholderPage");
  }
  if (e.controller) p["controller"] = QVariant::fromValue<QObject*>(e.controller.data());
  return p;
}

// The result ends before the controller goes. deleteLater() lets a controller that closes its own
// page through closeWithResult() return first.
void Navigator::release(Entry& e, std::optional<QVariant> result) {
  if (e.result) e.result->finish(std::move(result));
  // A controller the page adopted goes with the page.
  if (e.controller && e.controller->parent() == this) e.controller->deleteLater();
  e.controller = nullptr;
}

RoutePtr Navigator::topRoute() const {
  return m_entries.empty() ? nullptr : m_entries.back().route;
}

bool Navigator::push(const std::string& name, const QVariant& argument) {
  std::optional<Entry> e = make(name, argument);
  if (!e) return false;
  const RoutePtr previous = topRoute();
  m_entries.push_back(std::move(*e));
  const Entry& top = m_entries.back();
  if (m_observer) m_observer->didPush(top.route, previous);
  Q_EMIT pushed(top.id, top.definition->page, properties(top), top.definition->animated);
  Q_EMIT stackChanged();
  return true;
}

// The entry and the waiter share the result, so it outlives the popped entry. A refused push
// finishes it at once, or the caller would wait for a route that never opened.
QCoro::Task<std::optional<QVariant>> Navigator::pushForResult(const std::string& name, const QVariant& argument) {
  auto result = std::make_shared<PendingResult>();
  if (push(name, argument)) {
    m_entries.back().result = result;
  } else {
    result->finishNow();
  }
  return PendingResult::wait(result);
}

void Navigator::popWithResult(const QVariant& value) {
  if (!canPop()) {
    qCDebug(lcNavigator) << "pop refused: the bottom route stays";
    return;
  }
  Entry old = std::move(m_entries.back());
  // Off the stack before the report, so that topRoute() already gives the uncovered route.
  m_entries.pop_back();
  if (m_observer) m_observer->didPop(old.route, topRoute());
  release(old, value.isValid() ? std::optional<QVariant>(value) : std::nullopt);
  Q_EMIT popped(1);
  Q_EMIT stackChanged();
}

// Only the top route's controller can close its page, so a late call from a page since covered or
// gone does not pop another one.
bool Navigator::closeWithResult(QObject* controller, const QVariant& value) {
  if (!controller || !canPop() || topController() != controller) return false;
  popWithResult(value);
  return true;
}

bool Navigator::replaceAll(const std::string& name, const QVariant& argument) {
  // Made before anything is removed, so a refused argument leaves the old stack in place.
  std::optional<Entry> e = make(name, argument);
  if (!e) return false;
  const RoutePtr previous = topRoute();
  std::vector<Entry> old = std::move(m_entries);
  m_entries.clear();
  m_entries.push_back(std::move(*e));
  const Entry& top = m_entries.back();
  // The routes below go without a report, as the toolkit removes them.
  if (m_observer) m_observer->didPush(top.route, previous);
  // Released once the new route is on the stack, so a waiter whose result ends here finds the new
  // top.
  for (Entry& o : old) release(o);
  Q_EMIT replacedAll(top.id, top.definition->page, properties(top), top.definition->animated);
  Q_EMIT stackChanged();
  return true;
}

bool Navigator::replaceTop(const std::string& name, const QVariant& argument) {
  if (m_entries.empty()) return push(name, argument);
  std::optional<Entry> e = make(name, argument);
  if (!e) return false;
  Entry old = std::move(m_entries.back());
  m_entries.back() = std::move(*e);
  const Entry& top = m_entries.back();
  if (m_observer) m_observer->didReplace(top.route, old.route);
  release(old);
  Q_EMIT replacedTop(top.id, top.definition->page, properties(top), top.definition->animated);
  Q_EMIT stackChanged();
  return true;
}

void Navigator::pop() { popWithResult(QVariant()); }

// Pops down to the topmost route of that name. With [home, a, b] and "home" the reverse distance
// is 2: the observer hears two didPop calls, the view one popped(2). A route already on top gives
// 0 and true, without a signal.
bool Navigator::popUntil(const std::string& name) {
  const auto below = std::find_if(m_entries.rbegin(), m_entries.rend(),
                                  [&](const Entry& e) { return e.route->name == name; });
  if (below == m_entries.rend()) return false;
  const int count = int(below - m_entries.rbegin());
  for (int i = 0; i < count; ++i) {
    Entry old = std::move(m_entries.back());
    m_entries.pop_back();
    if (m_observer) m_observer->didPop(old.route, topRoute());
    release(old);
  }
  if (count > 0) {
    Q_EMIT popped(count);
    Q_EMIT stackChanged();
  }
  return true;
}

bool Navigator::contains(const std::string& name) const {
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.route->name == name; });
}

std::vector<std::string> Navigator::names() const {
  std::vector<std::string> out;
  for (const Entry& e : m_entries) out.push_back(e.route->name.value_or(""));
  return out;
}

// Empty both for an empty stack and for an unnamed top route.
std::optional<std::string> Navigator::currentRoute() const {
  if (m_entries.empty()) return std::nullopt;
  return m_entries.back().route->name;
}

QString Navigator::currentRouteText() const {
  return QString::fromStdString(currentRoute().value_or(""));
}

QObject* Navigator::topController() const {
  return m_entries.empty() ? nullptr : m_entries.back().controller.data();
}

// The page becomes the controller's parent and destroys it from then on. An id whose route has
// left matches nothing, and a second call finds the parent changed and does nothing.
void Navigator::attach(int id, QQuickItem* page) {
  if (!page) return;
  for (Entry& e : m_entries) {
    if (e.id == id && e.controller && e.controller->parent() == this) e.controller->setParent(page);
  }
}

}  // namespace kelth
