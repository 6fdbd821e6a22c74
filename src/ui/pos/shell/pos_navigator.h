#pragma once

// The staff POS navigator: the route stack in C++, rendered by the StackView
// of LandscapePOS.qml, which follows its signals. Every change is reported to
// the window's RoutingObserver as the toolkit's navigator would report it.
// Rules: the bottom route is never popped; a name the table does not list
// opens the home route under that name; a route whose argument has the wrong
// type (or lacks a required one) is refused.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/navigation/routing_observer.h"
#include "services/tables/after_order_navigation.h"
#include "ui/pos/shell/pos_routes.h"

namespace kelth {

class PosNavigator : public QObject, public AfterOrderNavigator {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the staff POS shell")
  Q_PROPERTY(QString currentRoute READ currentRouteText NOTIFY stackChanged)
  Q_PROPERTY(int depth READ depth NOTIFY stackChanged)

 public:
  // Makes a route's controller; the default calls the route's own maker.
  using ControllerMaker = std::function<std::unique_ptr<QObject>(const PosRoute&, const QVariant& argument)>;

  PosNavigator(PosRouteTable table, RoutingObserver* observer, QObject* parent = nullptr);
  ~PosNavigator() override;

  void setControllerMaker(ControllerMaker maker) { m_makeController = std::move(maker); }
  const PosRouteTable& table() const { return m_table; }

  // Each answers false (and changes nothing) for a refused argument.
  bool push(const std::string& name, const QVariant& argument = {});
  // Push the route and remove every route below it.
  bool replaceAll(const std::string& name, const QVariant& argument = {});
  // Pop the top route and push this one in its place.
  bool replaceTop(const std::string& name, const QVariant& argument = {});
  // Pops until the top route has this name; false, popping nothing, when no
  // route below the top has it.
  bool popUntil(const std::string& name);
  bool canPop() const { return m_entries.size() > 1; }
  bool contains(const std::string& name) const;

  Q_INVOKABLE bool pushRoute(const QString& name) { return push(name.toStdString()); }
  Q_INVOKABLE bool replaceAllWith(const QString& name) { return replaceAll(name.toStdString()); }
  Q_INVOKABLE void back() { pop(); }

  // AfterOrderNavigator.
  void pop() override;
  void replaceWith(const AfterOrderPage& page) override;
  void pushAlone(const std::string& route) override;

  int depth() const { return int(m_entries.size()); }
  // Bottom first.
  std::vector<std::string> names() const;
  std::optional<std::string> currentRoute() const;
  QString currentRouteText() const;
  // The argument of the route on top (invalid for none).
  QVariant topArgument() const { return m_entries.empty() ? QVariant() : m_entries.back().argument; }
  // The controller of the route on top; none for a page without one.
  QObject* topController() const;
  template <class T>
  T* top() const {
    return qobject_cast<T*>(topController());
  }

  // The view made the page of entry `id`: the page owns its controller from
  // now on, so it lives as long as the page (through its closing animation).
  Q_INVOKABLE void attach(int id, QQuickItem* page);

 Q_SIGNALS:
  // What the view does. `properties` are the page's initial properties.
  void pushed(int id, const QUrl& page, const QVariantMap& properties, bool animated);
  void popped(int count);
  void replacedTop(int id, const QUrl& page, const QVariantMap& properties, bool animated);
  void replacedAll(int id, const QUrl& page, const QVariantMap& properties, bool animated);
  void stackChanged();

 private:
  struct Entry {
    int id = 0;
    RoutePtr route;
    const PosRoute* definition = nullptr;
    QVariant argument;
    QPointer<QObject> controller;
  };
  std::optional<Entry> make(const std::string& name, const QVariant& argument);
  QVariantMap properties(const Entry& entry) const;
  void release(Entry& entry);
  RoutePtr topRoute() const;

  PosRouteTable m_table;
  RoutingObserver* m_observer;
  ControllerMaker m_makeController;
  std::vector<Entry> m_entries;
  int m_nextId = 1;
};

}  // namespace kelth
