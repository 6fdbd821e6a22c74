#pragma once

// The route stack of a front end, in C++; the front end's StackView follows
// its signals. Every front end has one, over a route table of its own (the
// only place where its route names become pages). Every change is reported
// to the window's RoutingObserver as the toolkit's navigator would report it.
// Rules: the bottom route is never popped; a name the table does not list
// opens the home route under that name; a route whose argument has the wrong
// type (or lacks a required one) is refused. A route pushed for its result
// hands its caller the value it is popped with (none when it goes otherwise).
//
// A front end adds a route with one line in its table:
//   t.add({"/options", QUrl("qrc:/Kelth/Kiosk/OptionsPage.qml"), argumentOf<OptionArgs>(), true, true, maker});
// and a caller awaits it:
//   const std::optional<QVariant> picked = co_await navigator.pushForResult("/options", arg);

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/navigation/routing_observer.h"

class QQuickItem;

namespace kelth {

class PendingResult;

struct PageRoute {
  // Makes the page's controller from the route's argument.
  using ControllerMaker = std::function<std::unique_ptr<QObject>(const QVariant& argument)>;

  std::string name;
  QUrl page;
  QMetaType argument;  // invalid: the route takes no argument
  bool argumentRequired = false;
  bool animated = true;
  ControllerMaker controller;  // none: the page has no controller
  // A page pushed without a route name (the observer sees none); its table
  // name only finds it.
  bool named = true;
  // The page shows the route's name (a page not built yet).
  bool placeholder = false;
};

template <class T>
QMetaType argumentOf() {
  return QMetaType::fromType<T>();
}

class PageRouteTable {
 public:
  static constexpr const char* kHome = "/";

  // A later registration of a name replaces the earlier one.
  void add(PageRoute route);
  // The route of that exact name; the home route for any name not listed.
  const PageRoute& find(const std::string& name) const;
  bool contains(const std::string& name) const;
  const std::vector<PageRoute>& routes() const { return m_routes; }

 private:
  std::vector<PageRoute> m_routes;
};

class Navigator : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its front end")
  Q_PROPERTY(QString currentRoute READ currentRouteText NOTIFY stackChanged)
  Q_PROPERTY(int depth READ depth NOTIFY stackChanged)

 public:
  // Makes a route's controller; the default calls the route's own maker.
  using ControllerMaker = std::function<std::unique_ptr<QObject>(const PageRoute&, const QVariant& argument)>;

  Navigator(PageRouteTable table, RoutingObserver* observer, QObject* parent = nullptr);
  ~Navigator() override;

  void setControllerMaker(ControllerMaker maker) { m_makeController = std::move(maker); }
  const PageRouteTable& table() const { return m_table; }

  // Each answers false (and changes nothing) for a refused argument.
  bool push(const std::string& name, const QVariant& argument = {});
  // Pushes the route; the value it is popped with by popWithResult or
  // closeWithResult, none when it leaves the stack otherwise (or is refused).
  QCoro::Task<std::optional<QVariant>> pushForResult(const std::string& name, const QVariant& argument = {});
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
  virtual void pop();
  // Pops the top route, handing `value` to whoever pushed it for its result.
  Q_INVOKABLE void popWithResult(const QVariant& value);
  // The same for the route of `controller`, only while it is on top (a page
  // closing itself); false otherwise.
  bool closeWithResult(QObject* controller, const QVariant& value);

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
    const PageRoute* definition = nullptr;
    QVariant argument;
    QPointer<QObject> controller;
    std::shared_ptr<PendingResult> result;  // pushed for its result
  };
  std::optional<Entry> make(const std::string& name, const QVariant& argument);
  QVariantMap properties(const Entry& entry) const;
  void release(Entry& entry, std::optional<QVariant> result = std::nullopt);
  RoutePtr topRoute() const;

  PageRouteTable m_table;
  RoutingObserver* m_observer;
  ControllerMaker m_makeController;
  std::vector<Entry> m_entries;
  int m_nextId = 1;
};

}  // namespace kelth
