#pragma once

// The staff POS app bar: the way home and back, the signed-in member's pill
// with the clock, the notification bell and the actions (orders overview,
// more settings or the order's customer, the language switch).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

namespace kelth {

class PosShell;

class AppBarController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool showBackButton READ showBackButton WRITE setShowBackButton NOTIFY settingsChanged)
  Q_PROPERTY(bool showCustomerAction READ showCustomerAction WRITE setShowCustomerAction NOTIFY settingsChanged)
  Q_PROPERTY(QStringList actions READ actions NOTIFY settingsChanged)
  Q_PROPERTY(bool signedIn READ signedIn NOTIFY staffChanged)
  Q_PROPERTY(QString nickName READ nickName NOTIFY staffChanged)
  Q_PROPERTY(QString clock READ clock NOTIFY clockChanged)

 public:
  static constexpr const char* kDtw = "dtw";
  static constexpr const char* kMore = "more";
  static constexpr const char* kCustomer = "customer";
  static constexpr const char* kLanguage = "language";

  explicit AppBarController(QObject* parent = nullptr);
  ~AppBarController() override;

  // Starts the clock on the shell's timers; it stops with the controller.
  void open(PosShell& shell);
  Q_INVOKABLE void attach(QObject* shell);

  bool showBackButton() const { return m_showBack; }
  void setShowBackButton(bool on);
  bool showCustomerAction() const { return m_showCustomer; }
  void setShowCustomerAction(bool on);
  QStringList actions() const;
  bool signedIn() const;
  QString nickName() const;
  QString clock() const { return m_clock; }

  Q_INVOKABLE void homePressed() { startTask(iconOnClicked(), "home icon"); }
  Q_INVOKABLE void backPressed() { startTask(backOnClicked(), "back icon"); }
  Q_INVOKABLE void actionPressed(const QString& action) { startTask(barActionsOnClicked(action), "app bar action"); }

  QCoro::Task<void> iconOnClicked();
  QCoro::Task<void> backOnClicked();
  QCoro::Task<void> barActionsOnClicked(QString action);
  // The clock's text now.
  void tick();

 Q_SIGNALS:
  void settingsChanged();
  void staffChanged();
  void clockChanged();

 private:
  void startTask(QCoro::Task<void> task, const char* what);
  void schedule();
  QCoro::Task<void> leaveOrder();
  QCoro::Task<void> switchLanguage();

  QPointer<PosShell> m_shell;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  bool m_showBack = true;
  bool m_showCustomer = false;
  QString m_clock;
};

}  // namespace kelth
