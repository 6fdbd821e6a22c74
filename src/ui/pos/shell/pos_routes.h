#pragma once

// The staff POS route table: the only place where a route name becomes a
// page. Each route names its page, the type of its argument (if any), whether
// its push animates, and the maker of the page's controller. Routes whose
// pages are not built yet show the placeholder page with their name.

#include <QMetaType>
#include <QObject>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelth {

class PosShell;

struct PosRoute {
  using ControllerMaker = std::function<std::unique_ptr<QObject>(PosShell& shell, const QVariant& argument)>;

  std::string name;
  QUrl page;
  QMetaType argument;  // invalid: the route takes no argument
  bool argumentRequired = false;
  bool animated = true;
  ControllerMaker controller;  // none: the page has no controller
  // A page pushed without a route name (the observer sees none); its table
  // name only finds it.
  bool named = true;

  bool placeholder() const;
};

// A page of the Kelth.Pos module by its path below src/ui/pos, e.g.
// "shell/MainPage".
QUrl posPage(const char* path);

template <class T>
QMetaType argumentOf() {
  return QMetaType::fromType<T>();
}

class PosRouteTable {
 public:
  static constexpr const char* kHome = "/";

  void add(PosRoute route);
  // The route of that exact name; the home route for any name not listed.
  const PosRoute& find(const std::string& name) const;
  bool contains(const std::string& name) const;
  const std::vector<PosRoute>& routes() const { return m_routes; }

 private:
  std::vector<PosRoute> m_routes;
};

// The staff POS routes (pos_routes.cpp).
PosRouteTable posRouteTable();

}  // namespace kelth
