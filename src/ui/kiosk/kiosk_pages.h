#pragma once

// The controllers of the kiosk's home route, stay-or-to-go page and
// new-order button, each on the kiosk shell.

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "ui/controls/future_action.h"

namespace kelth {

class KioskShell;

// "/" and every name the table lacks: after the current frame, "/start-order"
// for a terminal with a stored branch that has an id, else "/start-up", each
// alone on the stack.
class KioskHomeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk route table")
  Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)

 public:
  explicit KioskHomeController(QObject* parent = nullptr);
  void open(KioskShell& shell);
  bool checking() const { return m_checking; }
  // Whether a branch with an id is stored.
  QCoro::Task<bool> checkIsLogin();

 Q_SIGNALS:
  void checkingChanged();

 private:
  QPointer<KioskShell> m_shell;
  bool m_checking = false;
};

// "/stay-togo": the order type, then the member screen (rewards on) or a new
// order and "/menu".
class StayTogoController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk route table")
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:

  explicit StayTogoController(QObject* parent = nullptr);
  void open(KioskShell& shell);

  // "stay" or "to go"; refused while the last choice still runs.
  Q_INVOKABLE bool orderTypeClick(const QString& orderType);
  Q_INVOKABLE void backClick();
  QCoro::Task<> chooseOrderType(QString orderType);
  FutureAction* guard() { return &m_guard; }

 private:
  QPointer<KioskShell> m_shell;
  bool m_rewards = false;  // an absent flag counts as off
  FutureAction m_guard;
};

// The start-a-new-order button of the payment-road screens: after "yes" the
// order is voided and the kiosk returns to the start in English.
class NewOrderController : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  explicit NewOrderController(QObject* parent = nullptr);
  // From C++; QML's takes the engine's shell.
  void setShell(KioskShell* shell) { m_shell = shell; }

  Q_INVOKABLE bool newOrderClick();
  QCoro::Task<> newOrder();
  FutureAction* guard() { return &m_guard; }

  void classBegin() override {}
  void componentComplete() override;

 private:
  QPointer<KioskShell> m_shell;
  FutureAction m_guard;
};

// The kiosk confirmation: `questionKey` with "no" and "yes" in the keyed
// slot; true only for "yes" (false for "no" or when the idle handling closes it).
// `dismissible`: a tap beside it answers as "no".
QCoro::Task<bool> kioskConfirm(KioskShell& shell, QString questionKey, bool dismissible = false);

}  // namespace kelth
