#pragma once

// The four dialogs of the online-order actions. Each only collects values
// and closes with them: the preparation minutes, the reject reason, the new
// due time with its minutes, and the bulk-marking choice. Every opening
// starts from the defaults.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>

#include "core/date_time.h"
#include "records/wire/online_order_quick_mark.h"
#include "records/wire/reject_order_event_args.h"
#include "records/wire/time_edit_event_args.h"

namespace kelth {

class BodyDialogs;
struct Order;

class OnlineOrderPrepTimeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by askPrepTime")
  Q_PROPERTY(int minutes READ minutes NOTIFY minutesChanged)
  Q_PROPERTY(QString minutesText READ minutesText NOTIFY minutesChanged)
  Q_PROPERTY(bool choicesShown READ choicesShown NOTIFY choicesShownChanged)
  Q_PROPERTY(QStringList choices READ choices CONSTANT)
  // The choice whose minutes are chosen, -1 for none.
  Q_PROPERTY(int chosenIndex READ chosenIndex NOTIFY minutesChanged)

 public:
  explicit OnlineOrderPrepTimeController(std::int64_t defaultMinutes, QObject* parent = nullptr);
  int minutes() const { return int(m_minutes); }
  QString minutesText() const;
  bool choicesShown() const { return m_shown; }
  static QStringList choices();
  int chosenIndex() const;

  Q_INVOKABLE void showChoices();
  Q_INVOKABLE void choose(int index);
  Q_INVOKABLE int confirm() const { return int(m_minutes); }

 Q_SIGNALS:
  void minutesChanged();
  void choicesShownChanged();

 private:
  std::int64_t m_minutes;
  bool m_shown = false;
};

class OnlineOrderRejectController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by askReject")
  Q_PROPERTY(QString customerName READ customerName CONSTANT)
  Q_PROPERTY(QString customerPhone READ customerPhone CONSTANT)
  Q_PROPERTY(QString created READ created CONSTANT)
  // Each {reason, labelKey, chosen}.
  Q_PROPERTY(QVariantList reasons READ reasons NOTIFY reasonChanged)
  Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)

 public:
  explicit OnlineOrderRejectController(const Order& order, QObject* parent = nullptr);
  QString customerName() const { return m_name; }
  QString customerPhone() const { return m_phone; }
  QString created() const { return m_created; }
  QVariantList reasons() const;
  QString comment() const { return m_comment; }
  void setComment(const QString& text);
  const std::string& reason() const { return m_reason; }

  Q_INVOKABLE void choose(const QString& reason);
  // The answers, as {confirmed, reason, explanation}.
  Q_INVOKABLE QVariantMap cancel() const;
  Q_INVOKABLE QVariantMap reject() const;

 Q_SIGNALS:
  void reasonChanged();
  void commentChanged();

 private:
  QString m_name, m_phone, m_created, m_comment;
  std::string m_reason = RejectOrderEventArgs::kItemAvailability;
};

class OnlineOrderEditTimeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by askEditTime")
  Q_MOC_INCLUDE("ui/controls/picker_controllers.h")
  Q_PROPERTY(QDateTime dueTime READ dueTime NOTIFY dueTimeChanged)
  Q_PROPERTY(QDateTime firstDate READ firstDate CONSTANT)
  Q_PROPERTY(QDateTime lastDate READ lastDate CONSTANT)
  // Where the time selector starts: the present time of day.
  Q_PROPERTY(QDateTime timeStart READ timeStart CONSTANT)
  Q_PROPERTY(QString minutesText READ minutesText NOTIFY minutesChanged)

 public:
  // `now` is the moment the dialog is drawn.
  OnlineOrderEditTimeController(DateTime dueTime, std::int64_t defaultMinutes, DateTime now,
                                QObject* parent = nullptr);
  QDateTime dueTime() const { return m_due.toQDateTime(); }
  QDateTime firstDate() const { return m_now.toQDateTime(); }
  QDateTime lastDate() const;
  QDateTime timeStart() const { return m_now.toQDateTime(); }
  QString minutesText() const { return QString::number(m_minutes); }
  const DateTime& working() const { return m_due; }
  std::int64_t minutes() const { return m_minutes; }

  // The date field's value replaces the working due date-time.
  Q_INVOKABLE void chooseDate(const QDateTime& date);
  // The working date at that hour and minute.
  Q_INVOKABLE void chooseTime(int hour, int minute);
  // The minutes field's text: digits only reach it; empty gives 0.
  Q_INVOKABLE void setMinutesText(const QString& text);
  Q_INVOKABLE QVariantMap confirm() const;

 Q_SIGNALS:
  void dueTimeChanged();
  void minutesChanged();

 private:
  DateTime m_due;
  DateTime m_now;
  std::int64_t m_minutes;
};

class OnlineOrderQuickMarkController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by askQuickMark")
  Q_PROPERTY(bool markPaidComplete READ markPaidComplete NOTIFY changed)
  Q_PROPERTY(bool markUnpaidVoid READ markUnpaidVoid NOTIFY changed)
  Q_PROPERTY(bool voidAllowed READ voidAllowed CONSTANT)

 public:
  explicit OnlineOrderQuickMarkController(bool voidAllowed, QObject* parent = nullptr);
  bool markPaidComplete() const { return m_complete; }
  bool markUnpaidVoid() const { return m_void; }
  bool voidAllowed() const { return m_allowed; }

  Q_INVOKABLE void toggleComplete();
  // Nothing unless voiding is allowed.
  Q_INVOKABLE void toggleVoid();
  Q_INVOKABLE QVariantMap confirm() const;

 Q_SIGNALS:
  void changed();

 private:
  bool m_allowed;
  bool m_complete = true;
  bool m_void = false;
};

// The openers; none when the dialog closed without an answer.
QCoro::Task<std::optional<std::int64_t>> askPrepTime(BodyDialogs& dialogs, std::int64_t defaultMinutes);
QCoro::Task<std::optional<RejectOrderEventArgs>> askReject(BodyDialogs& dialogs, const Order& order);
QCoro::Task<std::optional<TimeEditEventArgs>> askEditTime(BodyDialogs& dialogs, DateTime dueTime,
                                                          std::int64_t defaultMinutes, DateTime now);
QCoro::Task<std::optional<OnlineOrderQuickMark>> askQuickMark(BodyDialogs& dialogs, bool voidAllowed);

}  // namespace kelth
