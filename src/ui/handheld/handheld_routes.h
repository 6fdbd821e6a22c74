#pragma once

// The handheld route table: the one place where the handheld's route names
// become pages. "/takingOrder", "/order-preview" and "/split-check" show the
// page object their caller built, handed over as a HandheldPage argument, and
// refuse anything else; "/payment" builds a new page whatever it is handed.
// Any other name, "/" included, shows Home. Pages of later work show their
// route's name.

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>

#include "ui/controls/navigator.h"

namespace kelth::handheld {

class HandheldShell;

// A page object built by its caller: its page, its parameters and its controller.
struct HandheldPage {
  QString name;            // its type name ("OrderPreview" ...), the page's objectName
  QUrl page;               // its QML
  QVariantMap properties;  // set on the page when it is made
  std::function<std::unique_ptr<QObject>()> controller;  // none: a page without one
};

// A page of a type not built yet: the placeholder showing `name`.
HandheldPage placeholderPage(const QString& name, QVariantMap parameters = {});

QUrl handheldPage(const char* name);
PageRouteTable handheldRouteTable(HandheldShell* shell);

// The controller of a route that shows its page object: what the host page
// loads. It owns the page's own controller.
class HandheldPageHolder : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QUrl page READ page CONSTANT)
  Q_PROPERTY(QVariantMap properties READ properties CONSTANT)

 public:
  explicit HandheldPageHolder(const HandheldPage& page, QObject* parent = nullptr);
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

// "/": a spinner while it decides, then, after the frame, "/start-up" without
// a stored branch with an id or when the store data does not load, else
// "/passcode"; either alone on the stack.
class HomeController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldHomeController)
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

 public:
  explicit HomeController(QObject* parent = nullptr);
  void open(HandheldShell& shell);
  bool loading() const { return m_loading; }
  // The entry decision; true when the store data loaded.
  QCoro::Task<bool> load();

 Q_SIGNALS:
  void loadingChanged();

 private:
  void goTo(const char* route);
  QPointer<HandheldShell> m_shell;
  bool m_loading = true;
};

}  // namespace kelth::handheld

Q_DECLARE_METATYPE(kelth::handheld::HandheldPage)
