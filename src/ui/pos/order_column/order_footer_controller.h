#pragma once

// The footer of the order column: hold, pay, the multi-select switch and
// send. Hold, pay and send check the order first; a tap while one of them
// (or another guarded action of the column) runs starts nothing.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>

#include "ui/pos/order_column/order_column_deps.h"

namespace kelth {

class OrderFooterController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made with the order column")
  Q_PROPERTY(bool multiSelect READ multiSelect NOTIFY changed)
  Q_PROPERTY(QString multiSelectLabel READ multiSelectLabel NOTIFY changed)
  Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  // "hold", "pay" or "send" while that button's action runs, else "".
  Q_PROPERTY(QString running READ running NOTIFY changed)

 public:
  enum class Action { hold, pay, multiSelect, send };
  Q_ENUM(Action)
  static constexpr std::chrono::milliseconds kSentDialogTime{1500};

  explicit OrderFooterController(OrderColumnDeps deps, QObject* parent = nullptr);

  bool multiSelect() const;
  QString multiSelectLabel() const;
  QString sendLabel() const;
  bool busy() const;
  QString running() const { return m_running; }

  // "hold", "pay", "multiSelect" or "send".
  Q_INVOKABLE void tap(const QString& action);
  // The action's road; refused (false at once) while another runs.
  QCoro::Task<bool> actionButtonOnClicked(Action action);

 Q_SIGNALS:
  void changed();

 private:
  QCoro::Task<> runAction(Action action);
  QCoro::Task<> hold();
  QCoro::Task<> pay();
  QCoro::Task<> send();
  void toggleMultiSelect();
  QCoro::Task<> showSentDialog(QString key);
  // The first problem that stops hold, pay or send, shown; false when none.
  bool refusedEmpty();
  bool refusedCheck();
  QString text(const char* key) const;
  void setRunning(QString action);

  OrderColumnDeps m_deps;
  QString m_running;
};

// The short confirmation after hold and send: it closes itself after 1.5 s.
class SentDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the footer")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString caption READ caption CONSTANT)
  Q_PROPERTY(QString orderNumber READ orderNumber CONSTANT)

 public:
  SentDialogController(QString title, QString caption, QString orderNumber, TimerSource& timers,
                       QObject* parent = nullptr);
  QString title() const { return m_title; }
  QString caption() const { return m_caption; }
  QString orderNumber() const { return m_orderNumber; }

 Q_SIGNALS:
  void closeRequested(const QVariant& value);

 private:
  QString m_title, m_caption, m_orderNumber;
};

}  // namespace kelth
