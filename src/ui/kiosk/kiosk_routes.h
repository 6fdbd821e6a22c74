#pragma once

// The kiosk route table: the one place where the kiosk's route names become
// screens. Five routes show the screen their pusher built, handed over as a
// KioskScreen argument ("/member-join", "/modifications", "/combo-option",
// "/tip-input", "/textOrEmail"); any other name, "/" included, shows Home.

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

#include "ui/controls/navigator.h"

namespace kelth {

class KioskShell;

// A screen built by its pusher: its page, its parameters and its controller.
struct KioskScreen {
  QString name;            // its type name ("MemberJoinCreate" ...), the page's objectName
  QUrl page;               // its QML
  QVariantMap properties;  // set on the page when it is made
  std::function<std::unique_ptr<QObject>()> controller;  // none: a page without one
};

// The page of a screen not built yet: the placeholder with `route` and `name`.
KioskScreen kioskPlaceholderScreen(const QString& name, const QString& route, QVariantMap parameters = {});
// The member sign-in screen for an order type ("to go" or "stay").
KioskScreen memberJoinScreen(KioskShell& shell, const QString& orderType);
// The tip page of a payment method ("creditCard" or "qrcode").
KioskScreen tipInputScreen(KioskShell& shell, const QString& paymentMethod);

QUrl kioskPage(const char* path);
PageRouteTable kioskRouteTable(KioskShell* shell);

// The controller of a route that shows its argument: what the host page
// loads. It owns the screen's own controller.
class KioskScreenHolder : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QUrl page READ page CONSTANT)
  Q_PROPERTY(QVariantMap properties READ properties CONSTANT)

 public:
  explicit KioskScreenHolder(const KioskScreen& screen, QObject* parent = nullptr);
  QString name() const { return m_name; }
  QUrl page() const { return m_page; }
  QVariantMap properties() const { return m_properties; }
  QObject* screenController() const { return m_controller; }

 private:
  QString m_name;
  QUrl m_page;
  QVariantMap m_properties;
  QObject* m_controller = nullptr;  // a child
};

}  // namespace kelth

Q_DECLARE_METATYPE(kelth::KioskScreen)
