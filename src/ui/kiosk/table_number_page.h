#pragma once

// "/tracking-number": an eat-in guest types the number of their table
// tracker (at most 5 digits) before paying; confirm stores it on the order
// and takes the check-out's payment road.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include "ui/controls/future_action.h"

namespace kelth {

class KioskShell;

class TableNumberPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk route table")
  Q_PROPERTY(QString number READ number NOTIFY changed)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  static constexpr int kMaxDigits = 5;

  explicit TableNumberPageController(QObject* parent = nullptr);
  void open(KioskShell& shell);

  QString number() const { return m_number; }
  FutureAction* guard() { return &m_guard; }

  // A key of the pad: a digit while fewer than 5 are typed, backspace; any
  // other key does nothing.
  Q_INVOKABLE void numberKey(const QVariantMap& key);
  Q_INVOKABLE void backClick();
  // Refused while the last confirm still runs.
  Q_INVOKABLE bool confirmClick();
  QCoro::Task<> confirm();

 Q_SIGNALS:
  void changed();

 private:
  QPointer<KioskShell> m_shell;
  QString m_number;
  FutureAction m_guard;
};

}  // namespace kelth
