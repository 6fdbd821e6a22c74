/*
 * Keeps the state behind three pickers: a bounded date, a twelve-hour time and a paged run of
 * numbers. The date and time pickers adopt an initial value until componentComplete; later
 * assignments leave the choice alone. A user's choice updates the state, emits the notify signal
 * for the bindings and then a second signal that carries the value to the owner.
 */
#include "ui/controls/picker_controllers.h"

namespace kelth {

DatePickerController::DatePickerController(QObject* parent)
    : QObject(parent), m_clock([] { return QDateTime::currentDateTime(); }) {}

void DatePickerController::setClock(Clock clock) {
  // The default upper bound and today both read the clock, so bindings on them must be evaluated
  // again.
  m_clock = std::move(clock);
  Q_EMIT boundsChanged();
}

void DatePickerController::setInitialDate(const QDateTime& date) {
  if (date == m_initial) return;
  m_initial = date;
  Q_EMIT initialDateChanged();
  // Goes through set, which emits dateChanged but not changed, so the owner is not told of a value
  // it supplied.
  if (!m_shown) set(date.isValid() ? std::optional(date) : std::nullopt);
}

void DatePickerController::componentComplete() { m_shown = true; }

void DatePickerController::setMinDate(const QDateTime& date) {
  m_min = date;
  Q_EMIT boundsChanged();
}

void DatePickerController::setMaxDate(const QDateTime& date) {
  m_max = date;
  Q_EMIT boundsChanged();
}

void DatePickerController::setPlaceholder(const QString& text) {
  if (text == m_placeholder) return;
  m_placeholder = text;
  Q_EMIT dateChanged();
}

QString DatePickerController::text() const {
  return m_chosen ? m_chosen->date().toString(QStringLiteral("M/d/yyyy")) : m_placeholder;
}

QDateTime DatePickerController::effectiveMin() const {
  return m_min.isValid() ? m_min : QDateTime(QDate(2000, 1, 1), QTime(0, 0));
}

QDateTime DatePickerController::effectiveMax() const { return m_max.isValid() ? m_max : m_clock(); }

void DatePickerController::set(std::optional<QDateTime> date) {
  m_chosen = std::move(date);
  Q_EMIT dateChanged();
}

void DatePickerController::stepDays(int days) {
  // 24 hours, not a calendar day: the time of day shifts across a DST change.
  QDateTime next = (m_chosen ? *m_chosen : m_clock()).addSecs(qint64(days) * 24 * 3600);
  // A step past a bound lands on the bound itself, time of day included.
  if (next < effectiveMin()) next = effectiveMin();
  else if (next > effectiveMax()) next = effectiveMax();
  // Already at the bound, a further step outward changes nothing and emits nothing.
  if (m_chosen && *m_chosen == next) return;
  set(next);
  Q_EMIT changed(next);
}

void DatePickerController::choose(const QDate& day) {
  // Compares whole days, so the first and last day can both be chosen whatever time their bounds
  // carry.
  if (!day.isValid() || day < firstDay() || day > lastDay()) return;
  const QDateTime date(day, QTime(0, 0));
  set(date);
  Q_EMIT changed(date);
}

void DatePickerController::clear() {
  set(std::nullopt);
  Q_EMIT changed(QDateTime());
}

void TimePickerController::setInitialTime(const QDateTime& time) {
  if (time == m_initial) return;
  m_initial = time;
  Q_EMIT initialTimeChanged();
  if (!m_shown) take(time);
}

void TimePickerController::componentComplete() { m_shown = true; }

void TimePickerController::take(const QDateTime& time) {
  if (!time.isValid()) return;
  const int h = time.time().hour();
  // Maps 0 to 23 onto 1 to 12: hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 = 1.
  m_dialHour = (h + 11) % 12 + 1;
  m_minute = time.time().minute();
  m_am = h < 12;
  Q_EMIT timeChanged();
}

const QStringList& TimePickerController::hourLabels() {
  static const QStringList labels = [] {
    QStringList l;
    for (int h = 1; h <= 12; ++h) l << QString::number(h);
    return l;
  }();
  return labels;
}

const QStringList& TimePickerController::minuteLabels() {
  static const QStringList labels = [] {
    QStringList l;
    for (int m = 0; m < 60; ++m) l << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return l;
  }();
  return labels;
}

void TimePickerController::chooseHour(int dialHour) {
  if (dialHour < 1 || dialHour > 12) return;
  m_dialHour = dialHour;
  // Picking an hour first supplies minute 0, so report has a full time to send.
  if (!m_minute) m_minute = 0;
  Q_EMIT timeChanged();
  report();
}

void TimePickerController::chooseMinute(int minute) {
  if (minute < 0 || minute > 59) return;
  m_minute = minute;
  Q_EMIT timeChanged();
  report();
}

void TimePickerController::toggleHalf() {
  m_am = !m_am;
  Q_EMIT timeChanged();
  report();
}

void TimePickerController::report() {
  // Until a minute is set, toggling AM and PM changes the display but reports nothing.
  if (!m_minute) return;
  // The remainder turns 12 into 0 before the half is added: 12 AM gives 0, 12 PM gives 12 and 3 PM
  // gives 15.
  Q_EMIT reported(m_dialHour % 12 + (m_am ? 0 : 12), *m_minute);
}

// Rounds up: (100 - 2 + 16) / 16 = 7 pages for 99 numbers.
int NumberPickerController::pageCount() const { return (kLast - kFirst + kPerPage) / kPerPage; }

QList<int> NumberPickerController::numbersOn(int page) {
  QList<int> numbers;
  // The kLast test cuts the final page short: page 6 starts at 2 + 6 * 16 = 98 and holds 98, 99
  // and 100.
  for (int n = kFirst + page * kPerPage; n <= kLast && n < kFirst + (page + 1) * kPerPage; ++n) numbers << n;
  return numbers;
}

QVariantList NumberPickerController::pages() const {
  QVariantList pages;
  for (int p = 0; p < pageCount(); ++p) pages.push_back(QVariant::fromValue(numbersOn(p)));
  return pages;
}

void NumberPickerController::next() {
  // Pages count from 0, so the last one here is 6; there is no wrapping at either end.
  if (m_page + 1 >= pageCount()) return;
  ++m_page;
  Q_EMIT pageChanged();
}

void NumberPickerController::previous() {
  if (m_page == 0) return;
  --m_page;
  Q_EMIT pageChanged();
}

}  // namespace kelth
