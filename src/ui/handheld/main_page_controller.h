#pragma once

// "/main", the handheld's home once a member signed in: three tiles (dine-in
// asks takeOrder, orders asks nothing, summary asks accessSummary), the more
// menu (either item asks terminalSetting first: "terminal" opens the terminal
// page, "reload" reloads the store data behind the reload overlay, signs out
// and opens "/passcode"), the language toggle, the sign-out button labelled
// with the member's nickname and the running application's version. A
// colleague who authorises an action does not become the signed-in member.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include "ui/handheld/handheld_shell.h"

namespace kelth::handheld {

class MainPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldMainController)
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(QString nickName READ nickName NOTIFY nickNameChanged)
  Q_PROPERTY(QString version READ version NOTIFY packageChanged)
  Q_PROPERTY(QString appName READ appName NOTIFY packageChanged)
  Q_PROPERTY(QString packageName READ packageName NOTIFY packageChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  explicit MainPageController(QObject* parent = nullptr);
  void open(HandheldShell& shell);

  QString nickName() const;
  QString version() const { return m_package.version; }
  QString appName() const { return m_package.appName; }
  QString packageName() const { return m_package.packageName; }
  const PackageInfo& package() const { return m_package; }
  bool busy() const { return m_busy; }

  // A control of the page: "dineIn", "orders", "summary", "language",
  // "signOut", or a more-menu item "terminal" / "reload". A tap while one
  // runs is refused.
  Q_INVOKABLE void tap(const QString& control);
  // The same, awaitable; ends when the control's road has.
  QCoro::Task<void> run(QString control);

 Q_SIGNALS:
  void nickNameChanged();
  void packageChanged();
  void busyChanged();

 private:
  QCoro::Task<void> guarded(int permission, std::string route);
  QCoro::Task<void> more(QString item);
  QCoro::Task<void> reload();
  void toggleLanguage();
  void signOut();
  void setBusy(bool busy);

  QPointer<HandheldShell> m_shell;
  PackageInfo m_package;
  bool m_busy = false;
};

}  // namespace kelth::handheld
