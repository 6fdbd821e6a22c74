#pragma once

// The custom range dialog: a From and a To calendar; it asks to close as
// soon as both dates are chosen. A From after the To is taken as it is.

#include <QDate>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "core/date_time.h"

namespace kelth {

class CustomDatePickerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the orders overview")
  Q_PROPERTY(QString fromHeading READ fromHeading NOTIFY changed)
  Q_PROPERTY(QString toHeading READ toHeading NOTIFY changed)
  Q_PROPERTY(QDate fromDay READ fromDay NOTIFY changed)
  Q_PROPERTY(QDate toDay READ toDay NOTIFY changed)
  Q_PROPERTY(QDate firstDay READ firstDay CONSTANT)
  Q_PROPERTY(QDate lastDay READ lastDay CONSTANT)

 public:
  using QObject::QObject;

  QString fromHeading() const;
  QString toHeading() const;
  QDate fromDay() const { return m_from.value_or(QDate()); }
  QDate toDay() const { return m_to.value_or(QDate()); }
  static QDate firstDay() { return QDate(2018, 1, 1); }
  static QDate lastDay() { return QDate(2100, 12, 31); }

  // A day outside the calendars' bounds is not taken.
  Q_INVOKABLE void chooseFrom(const QDate& day);
  Q_INVOKABLE void chooseTo(const QDate& day);

  bool complete() const { return m_from && m_to; }
  // Local midnight of the chosen days.
  DateTime fromDate() const;
  DateTime toDate() const;

 Q_SIGNALS:
  void changed();
  void finished();

 private:
  void choose(std::optional<QDate>& slot, const QDate& day);

  std::optional<QDate> m_from;
  std::optional<QDate> m_to;
};

}  // namespace kelth
