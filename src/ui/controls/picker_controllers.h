#pragma once

// The date field with its pop-over calendar, the hour/minute/AM-PM bar and
// the paged number grid. Each reports its value to its owner and stores
// nothing. The date picker's "now" comes from an injected clock.

#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace kelth {

class DatePickerController : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QDateTime initialDate READ initialDate WRITE setInitialDate NOTIFY initialDateChanged)
  Q_PROPERTY(QDateTime minDate READ minDate WRITE setMinDate NOTIFY boundsChanged)
  Q_PROPERTY(QDateTime maxDate READ maxDate WRITE setMaxDate NOTIFY boundsChanged)
  Q_PROPERTY(QString placeholder READ placeholder WRITE setPlaceholder NOTIFY dateChanged)
  Q_PROPERTY(bool hasDate READ hasDate NOTIFY dateChanged)
  Q_PROPERTY(QString text READ text NOTIFY dateChanged)
  Q_PROPERTY(QDate chosenDay READ chosenDay NOTIFY dateChanged)
  Q_PROPERTY(QDate firstDay READ firstDay NOTIFY boundsChanged)
  Q_PROPERTY(QDate lastDay READ lastDay NOTIFY boundsChanged)
  Q_PROPERTY(QDate today READ today NOTIFY boundsChanged)

 public:
  using Clock = std::function<QDateTime()>;
  explicit DatePickerController(QObject* parent = nullptr);
  void setClock(Clock clock);

  QDateTime initialDate() const { return m_initial; }
  // Taken only when the picker is first shown.
  void setInitialDate(const QDateTime& date);
  // Invalid means absent: 1 January 2000, 00:00 and the current moment.
  QDateTime minDate() const { return m_min; }
  void setMinDate(const QDateTime& date);
  QDateTime maxDate() const { return m_max; }
  void setMaxDate(const QDateTime& date);
  QString placeholder() const { return m_placeholder; }
  void setPlaceholder(const QString& text);

  bool hasDate() const { return m_chosen.has_value(); }
  const std::optional<QDateTime>& chosen() const { return m_chosen; }
  QString text() const;
  QDate chosenDay() const { return m_chosen ? m_chosen->date() : QDate(); }
  QDate firstDay() const { return effectiveMin().date(); }
  QDate lastDay() const { return effectiveMax().date(); }
  QDate today() const { return m_clock().date(); }

  // The arrows: one day back (-1) or forward (+1), within the bounds.
  Q_INVOKABLE void stepDays(int days);
  // A day chosen on the calendar (its time of day from midnight).
  Q_INVOKABLE void choose(const QDate& day);
  Q_INVOKABLE void clear();

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void initialDateChanged();
  void boundsChanged();
  void dateChanged();
  // The new date, or an invalid one when cleared.
  void changed(const QDateTime& date);

 private:
  QDateTime effectiveMin() const;
  QDateTime effectiveMax() const;
  void set(std::optional<QDateTime> date);
  Clock m_clock;
  QDateTime m_initial;
  QDateTime m_min;
  QDateTime m_max;
  QString m_placeholder = QStringLiteral("Select Date");
  std::optional<QDateTime> m_chosen;
  bool m_shown = false;
};

class TimePickerController : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QDateTime initialTime READ initialTime WRITE setInitialTime NOTIFY initialTimeChanged)
  Q_PROPERTY(int dialHour READ dialHour NOTIFY timeChanged)
  Q_PROPERTY(int minute READ minute NOTIFY timeChanged)
  Q_PROPERTY(bool beforeNoon READ beforeNoon NOTIFY timeChanged)
  Q_PROPERTY(QString halfText READ halfText NOTIFY timeChanged)
  Q_PROPERTY(QStringList hourLabels READ hourLabels CONSTANT)
  Q_PROPERTY(QStringList minuteLabels READ minuteLabels CONSTANT)

 public:
  explicit TimePickerController(QObject* parent = nullptr) : QObject(parent) {}

  QDateTime initialTime() const { return m_initial; }
  // Taken only when the picker is first shown.
  void setInitialTime(const QDateTime& time);
  int dialHour() const { return m_dialHour; }
  // -1 while no minute is set.
  int minute() const { return m_minute.value_or(-1); }
  bool beforeNoon() const { return m_am; }
  QString halfText() const { return m_am ? QStringLiteral("AM") : QStringLiteral("PM"); }
  // "1" to "12" and "00" to "59", made once for every time picker.
  static const QStringList& hourLabels();
  static const QStringList& minuteLabels();

  Q_INVOKABLE void chooseHour(int dialHour);
  Q_INVOKABLE void chooseMinute(int minute);
  Q_INVOKABLE void toggleHalf();

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void initialTimeChanged();
  void timeChanged();
  // Hour 0 to 23 and minute 0 to 59.
  void reported(int hour, int minute);

 private:
  void take(const QDateTime& time);
  void report();
  QDateTime m_initial;
  int m_dialHour = 12;
  std::optional<int> m_minute;
  bool m_am = true;
  bool m_shown = false;
};

class NumberPickerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int page READ page NOTIFY pageChanged)
  Q_PROPERTY(int pageCount READ pageCount CONSTANT)
  Q_PROPERTY(QVariantList pages READ pages CONSTANT)

 public:
  static constexpr int kFirst = 2;
  static constexpr int kLast = 100;
  static constexpr int kPerPage = 16;

  explicit NumberPickerController(QObject* parent = nullptr) : QObject(parent) {}
  int page() const { return m_page; }
  int pageCount() const;
  // Each page's numbers.
  QVariantList pages() const;
  static QList<int> numbersOn(int page);

  Q_INVOKABLE void next();
  Q_INVOKABLE void previous();
  Q_INVOKABLE void pick(int number) { Q_EMIT picked(number); }

 Q_SIGNALS:
  void pageChanged();
  void picked(int number);

 private:
  int m_page = 0;
};

}  // namespace kelth
