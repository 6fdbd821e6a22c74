#pragma once

// The tablet route table: the one place where the tablet's route names
// become pages, matched exactly in this order. Six routes show the page
// object their caller built ("/vieworder", "/signature", "/order-complete",
// "/modifications", "/variants", "/member-join"), handed over as a
// TabletPage argument, and refuse anything else; `kPageObject` shows one
// without a route name (the options page, the member join page, the
// settings). "/order-complete" shows the thank-you page the receipt pages
// build, "/member-join" the member page its pusher builds. Any other name,
// "/" included, shows Home. Pages of later work show their route's name.

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

#include "ui/controls/navigator.h"

namespace kelth::tablet {

class TabletShell;

// A page object built by its caller: its page, its parameters and its controller.
struct TabletPage {
  QString name;            // its type name ("ViewOrderPage" ...), the page's objectName
  QUrl page;               // its QML
  QVariantMap properties;  // set on the page when it is made
  std::function<std::unique_ptr<QObject>()> controller;  // none: a page without one
};

// The route of a page object opened without a route name.
inline constexpr const char* kPageObject = "#page";

// A page of a type not built yet: the placeholder showing `name`.
TabletPage placeholderPage(const QString& name, QVariantMap parameters = {});

QUrl tabletPage(const char* path);
PageRouteTable tabletRouteTable(TabletShell* shell);

// The controller of a route that shows its page object: what the host page
// loads. It owns the page's own controller.
class TabletPageHolder : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QUrl page READ page CONSTANT)
  Q_PROPERTY(QVariantMap properties READ properties CONSTANT)

 public:
  explicit TabletPageHolder(const TabletPage& page, QObject* parent = nullptr);
  QString name() const { return m_name; }
  QUrl page() const { return m_page; }
  QVariantMap properties() const { return m_properties; }
  QObject* pageController() const { return m_controller; }

 private:
  QString m_name;
  QUrl m_page;
  QVariantMap m_properties;
  QObject* m_controller = nullptr;  // a child
};

// "/": a spinner while it checks for a stored branch, then after the first
// frame "/start-order" (a branch with an id) or "/start-up".
class HomeController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletHomeController)
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)

 public:
  explicit HomeController(QObject* parent = nullptr);
  void open(TabletShell& shell);
  bool checking() const { return m_checking; }
  // Whether a branch with an id is stored.
  static bool branchStored(TabletShell& shell);

 Q_SIGNALS:
  void checkingChanged();

 private:
  QPointer<TabletShell> m_shell;
  bool m_checking = true;
};

}  // namespace kelth::tablet

Q_DECLARE_METATYPE(kelth::tablet::TabletPage)
