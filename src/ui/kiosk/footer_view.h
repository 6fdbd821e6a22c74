#pragma once

// The menu page's footer: what the order holds (type, count, subtotal), the
// cancel of the whole order and the way to the order review.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

#include "ui/controls/future_action.h"

namespace kelth {

class KioskShell;

// A "yes" of the kiosk confirmation that does its work before the dialog
// closes: the dialog stays open while it runs and when it fails.
class KioskConfirmAction : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the page that asks")
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  // `work` answers whether the dialog may close with true.
  KioskConfirmAction(std::function<QCoro::Task<bool>()> work, std::function<void()> close, QObject* parent = nullptr);
  Q_INVOKABLE bool yes();
  FutureAction* guard() { return &m_guard; }

 private:
  std::function<QCoro::Task<bool>()> m_work;
  std::function<void()> m_close;
  FutureAction m_guard;
};

class FooterViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the menu page")
  Q_PROPERTY(QString orderTypeText READ orderTypeText NOTIFY changed)
  Q_PROPERTY(QString cartText READ cartText NOTIFY changed)
  Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY changed)
  Q_PROPERTY(bool hasItems READ hasItems NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  static constexpr const char* kVoidReason = "kiosk cancel by user";

  explicit FooterViewController(QObject* parent = nullptr);
  void open(KioskShell& shell);

  Q_INVOKABLE void viewOrderClick();
  // The confirmation; after "yes" has voided the order, "/" alone.
  Q_INVOKABLE bool cancelClick();
  QCoro::Task<> cancelOrder();

  QString orderTypeText() const;
  QString cartText() const;
  QString subtotalText() const;
  bool hasItems() const;
  FutureAction* guard() { return &m_guard; }

 Q_SIGNALS:
  void changed();

 private:
  QString text(const char* key) const;
  QCoro::Task<bool> voidOrder();

  QPointer<KioskShell> m_shell;
  FutureAction m_guard;
};

}  // namespace kelth
