/*
 * Turns the days picked in two calendars into headings and timestamps. Both setters go through one
 * routine that stores the day, announces the change and then reports the end once both slots are
 * filled.
 */
#include "ui/pos/orders_overview/custom_date_picker.h"

namespace kelth {

namespace {
QString headingOf(const char* caption, const std::optional<QDate>& day) {
  return QString::fromLatin1(caption) + (day ? day->toString(QStringLiteral("MM/dd/yyyy")) : QString());
}
DateTime midnightOf(const QDate& day) { return DateTime::fromFields(day.year(), day.month(), day.day()); }
}  // namespace

QString CustomDatePickerController::fromHeading() const { return headingOf("From: ", m_from); }
QString CustomDatePickerController::toHeading() const { return headingOf("To: ", m_to); }

void CustomDatePickerController::chooseFrom(const QDate& day) { choose(m_from, day); }
void CustomDatePickerController::chooseTo(const QDate& day) { choose(m_to, day); }

void CustomDatePickerController::choose(std::optional<QDate>& slot, const QDate& day) {
  // A refused day leaves the slot as it was and emits nothing.
  if (!day.isValid() || day < firstDay() || day > lastDay()) return;
  slot = day;
  emit changed();
  // From 05/03 and then To 05/05 emits this after the second; the order of picking does not
  // matter.
  if (complete()) emit finished();
}

DateTime CustomDatePickerController::fromDate() const { return m_from ? midnightOf(*m_from) : DateTime(); }
DateTime CustomDatePickerController::toDate() const { return m_to ? midnightOf(*m_to) : DateTime(); }

}  // namespace kelth
