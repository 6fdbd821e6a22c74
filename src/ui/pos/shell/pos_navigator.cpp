#include "ui/pos/shell/pos_navigator.h"

#include <QLoggingCategory>
#include <QQuickItem>

#include <algorithm>

#include "ui/pos/shell/pos_route_args.h"

namespace kelth {

Q_LOGGING_CATEGORY(lcPosNavigator, "kelth.navigation")

PosNavigator::PosNavigator(PosRouteTable table, RoutingObserver* observer, QObject* parent)
    : QObject(parent), m_table(std::move(table)), m_observer(observer) {
  m_makeController = [](const PosRoute& route, const QVariant&) -> std::unique_ptr<QObject> {
    Q_UNUSED(route);
    return nullptr;
  };
}

PosNavigator::~PosNavigator() {
  for (Entry& e : m_entries) release(e);
}

std::optional<PosNavigator::Entry> PosNavigator::make(const std::string& name, const QVariant& argument) {
  const PosRoute& def = m_table.find(name);
  if (def.argument.isValid()) {
    if (argument.isValid() && argument.metaType() != def.argument) {
      qCWarning(lcPosNavigator).noquote() << "route" << QString::fromStdString(name) << "refused: its argument is a"
                                          << argument.metaType().name() << "not a" << def.argument.name();
      return std::nullopt;
    }
    if (!argument.isValid() && def.argumentRequired) {
      qCWarning(lcPosNavigator).noquote() << "route" << QString::fromStdString(name) << "refused: no argument";
      return std::nullopt;
    }
  } else if (argument.isValid()) {
    qCWarning(lcPosNavigator).noquote() << "route" << QString::fromStdString(name) << "takes no argument; ignored";
  }
  Entry e;
  e.id = m_nextId++;
  e.route = def.named ? makeRoute(name) : makeRoute(std::nullopt);
  e.definition = &def;
  e.argument = def.argument.isValid() ? argument : QVariant();
  if (def.controller && m_makeController) {
    std::unique_ptr<QObject> controller = m_makeController(def, e.argument);
    if (controller) {
      controller->setParent(this);
      e.controller = controller.release();
    }
  }
  return e;
}

QVariantMap PosNavigator::properties(const Entry& e) const {
  QVariantMap p;
  if (e.definition->placeholder()) {
    p["title"] = QString::fromStdString(*e.route->name);
    p["objectName"] = QStringLiteral("PlaceholderPage");
  }
  if (e.controller) p["controller"] = QVariant::fromValue<QObject*>(e.controller.data());
  return p;
}

void PosNavigator::release(Entry& e) {
  // A controller the page adopted goes with the page.
  if (e.controller && e.controller->parent() == this) e.controller->deleteLater();
  e.controller = nullptr;
}

RoutePtr PosNavigator::topRoute() const {
  return m_entries.empty() ? nullptr : m_entries.back().route;
}

bool PosNavigator::push(const std::string& name, const QVariant& argument) {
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

bool PosNavigator::replaceAll(const std::string& name, const QVariant& argument) {
  std::optional<Entry> e = make(name, argument);
  if (!e) return false;
  const RoutePtr previous = topRoute();
  std::vector<Entry> old = std::move(m_entries);
  m_entries.clear();
  m_entries.push_back(std::move(*e));
  const Entry& top = m_entries.back();
  // The routes below go without a report, as the toolkit removes them.
  if (m_observer) m_observer->didPush(top.route, previous);
  for (Entry& o : old) release(o);
  Q_EMIT replacedAll(top.id, top.definition->page, properties(top), top.definition->animated);
  Q_EMIT stackChanged();
  return true;
}

bool PosNavigator::replaceTop(const std::string& name, const QVariant& argument) {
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

void PosNavigator::pop() {
  if (!canPop()) {
    qCDebug(lcPosNavigator) << "pop refused: the bottom route stays";
    return;
  }
  Entry old = std::move(m_entries.back());
  m_entries.pop_back();
  if (m_observer) m_observer->didPop(old.route, topRoute());
  release(old);
  Q_EMIT popped(1);
  Q_EMIT stackChanged();
}

bool PosNavigator::popUntil(const std::string& name) {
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

bool PosNavigator::contains(const std::string& name) const {
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.route->name == name; });
}

void PosNavigator::replaceWith(const AfterOrderPage& page) {
  QVariant argument;
  if (page.route == "/dine-in") {
    argument = QVariant::fromValue(DineInArgs{page.areaType.empty() ? std::string("dinein") : page.areaType});
  } else if (page.route == "/taking-order") {
    TakingOrderParams a;
    a.orderType = page.orderType;
    a.tableName = page.tableName;
    a.guests = page.guests;
    argument = QVariant::fromValue(a);
  } else if (page.route == "/customer-info") {
    CustomerInfoArgs a;
    a.entree = page.orderType == "pickup" ? CustomerInfoEntree::pickup : CustomerInfoEntree::delivery;
    a.createNewOrder = true;
    a.orderType = page.orderType;
    argument = QVariant::fromValue(a);
  }
  replaceTop(page.route, argument);
}

void PosNavigator::pushAlone(const std::string& route) {
  replaceAll(route);
}

std::vector<std::string> PosNavigator::names() const {
  std::vector<std::string> out;
  for (const Entry& e : m_entries) out.push_back(e.route->name.value_or(""));
  return out;
}

std::optional<std::string> PosNavigator::currentRoute() const {
  if (m_entries.empty()) return std::nullopt;
  return m_entries.back().route->name;
}

QString PosNavigator::currentRouteText() const {
  return QString::fromStdString(currentRoute().value_or(""));
}

QObject* PosNavigator::topController() const {
  return m_entries.empty() ? nullptr : m_entries.back().controller.data();
}

void PosNavigator::attach(int id, QQuickItem* page) {
  if (!page) return;
  for (Entry& e : m_entries) {
    if (e.id == id && e.controller && e.controller->parent() == this) e.controller->setParent(page);
  }
}

}  // namespace kelth
