/*
 * Holds the working values of the online-order dialogs while they are open and turns their closing
 * value into a typed result. Each ask function creates a fresh controller, hands it to a QML body
 * and waits; the body calls the controller's methods to change values, and the map or number it
 * closes with is checked before use. A missing key or a wrong type counts as no answer. The
 * controller belongs to the waiting coroutine, so it outlives the dialog's wait but not the call.
 */
#include "ui/pos/online_order/online_order_dialogs.h"

#include <QJSValue>

#include <memory>

#include "core/format/date_time_extension.h"
#include "core/format/string_extension.h"
#include "records/order/order.h"
#include "ui/controls/body_dialogs.h"

namespace kelth {

namespace {

// The labels are also the data: choose() and chosenIndex() read the minutes out of these texts, so
// each entry must keep a number that toInt can read.
const QStringList kPrepChoices = {"5 mins",  "10 mins", "15 mins", "20 mins",
                                  "30 mins", "40 mins", "50 mins", "60 mins"};

// The controller is lent, not handed over; the caller must keep it alive until the dialog has
// closed.
BodyDialog onlineDialogOf(const char* file, QObject* controller, bool barrierDismissible) {
  BodyDialog d;
  d.body = QString::fromLatin1(file);
  d.properties = {{"controller", QVariant::fromValue(controller)}};
  d.barrierDismissible = barrierDismissible;
  return d;
}

// A map answered from QML may arrive as a script value.
QVariantMap answerMap(const QVariant& v) {
  // A value that is neither a map nor a script value holding one gives an empty map, which the
  // callers recognise by the missing key.
  if (v.typeId() == QMetaType::QVariantMap) return v.toMap();
  if (v.metaType() == QMetaType::fromType<QJSValue>()) {
    const QVariant plain = v.value<QJSValue>().toVariant();
    if (plain.typeId() == QMetaType::QVariantMap) return plain.toMap();
  }
  return {};
}

}  // namespace

OnlineOrderPrepTimeController::OnlineOrderPrepTimeController(std::int64_t defaultMinutes, QObject* parent)
    : QObject(parent), m_minutes(defaultMinutes) {}

QString OnlineOrderPrepTimeController::minutesText() const { return QString::number(m_minutes) + " mins"; }

QStringList OnlineOrderPrepTimeController::choices() { return kPrepChoices; }

// Compares minutes, not labels. A default of 20 finds index 3; a default of 25 matches no entry
// and gives -1, yet stays the value confirmed unless another is chosen.
int OnlineOrderPrepTimeController::chosenIndex() const {
  for (int i = 0; i < kPrepChoices.size(); ++i)
    if (StringExtension::toInt(kPrepChoices[i].toStdString()) == m_minutes) return i;
  return -1;
}

void OnlineOrderPrepTimeController::showChoices() {
  // The list opens once and is not hidden again by this controller; further calls emit nothing.
  if (m_shown) return;
  m_shown = true;
  emit choicesShownChanged();
}

void OnlineOrderPrepTimeController::choose(int index) {
  if (index < 0 || index >= kPrepChoices.size()) return;
  m_minutes = StringExtension::toInt(kPrepChoices[index].toStdString());
  emit minutesChanged();
}

// Copies the texts it shows, so the order is not needed once construction is done.
OnlineOrderRejectController::OnlineOrderRejectController(const Order& order, QObject* parent)
    : QObject(parent),
      m_name(QString::fromStdString(order.customerName.value_or(""))),
      m_phone(QString::fromStdString(order.customerPhone.value_or(""))),
      m_created(QString::fromStdString(order.getCreatedString())) {}

QVariantList OnlineOrderRejectController::reasons() const {
  QVariantList out;
  for (const auto& r : RejectOrderEventArgs::kReasons) {
    // The whole list is rebuilt on each read, with the flag taken from the current reason;
    // reasonChanged therefore makes QML fetch it again.
    out.push_back(QVariantMap{{"reason", QString::fromLatin1(r.reason)},
                              {"labelKey", QString::fromLatin1(r.labelKey)},
                              {"chosen", m_reason == r.reason}});
  }
  return out;
}

void OnlineOrderRejectController::setComment(const QString& text) {
  // Writing back the same text emits nothing, which keeps a two-way binding with the input field
  // from looping.
  if (text == m_comment) return;
  m_comment = text;
  emit commentChanged();
}

void OnlineOrderRejectController::choose(const QString& reason) {
  for (const auto& r : RejectOrderEventArgs::kReasons) {
    // Only a listed reason other than the current one is taken, so unknown text leaves the choice
    // as it was.
    if (reason == QLatin1String(r.reason) && m_reason != r.reason) {
      m_reason = r.reason;
      emit reasonChanged();
    }
  }
}

QVariantMap OnlineOrderRejectController::cancel() const { return {{"confirmed", false}}; }

QVariantMap OnlineOrderRejectController::reject() const {
  return {{"confirmed", true}, {"reason", QString::fromStdString(m_reason)}, {"explanation", m_comment}};
}

// Both moments are brought to local time first, because the hour and minute given to chooseTime()
// are meant for the local day.
OnlineOrderEditTimeController::OnlineOrderEditTimeController(DateTime dueTime, std::int64_t defaultMinutes,
                                                             DateTime now, QObject* parent)
    : QObject(parent), m_due(dueTime.toLocal()), m_now(now.toLocal()), m_minutes(defaultMinutes) {}

// Counts 365 days from the drawing moment, not from the due time. It is not a calendar year: from
// 1 January 2024 it ends on 31 December 2024.
QDateTime OnlineOrderEditTimeController::lastDate() const { return m_now.toQDateTime().addDays(365); }

void OnlineOrderEditTimeController::chooseDate(const QDateTime& date) {
  if (!date.isValid()) return;
  // The time of day is replaced along with the date, so a time chosen earlier is lost; a caller
  // wanting both sets the date first and then the time.
  m_due = DateTime::fromQDateTime(date).toLocal();
  emit dueTimeChanged();
}

void OnlineOrderEditTimeController::chooseTime(int hour, int minute) {
  m_due = DateTimeExtension::withTime(m_due, hour, minute);
  emit dueTimeChanged();
}

void OnlineOrderEditTimeController::setMinutesText(const QString& text) {
  const std::int64_t minutes = StringExtension::toInt(text.toStdString());
  // The number is compared, not the text, so an edit that leaves the minutes equal emits nothing.
  if (minutes == m_minutes) return;
  m_minutes = minutes;
  emit minutesChanged();
}

QVariantMap OnlineOrderEditTimeController::confirm() const {
  return {{"dueTime", QString::fromStdString(m_due.toIso())}, {"prepMinutes", qint64(m_minutes)}};
}

OnlineOrderQuickMarkController::OnlineOrderQuickMarkController(bool voidAllowed, QObject* parent)
    : QObject(parent), m_allowed(voidAllowed) {}

void OnlineOrderQuickMarkController::toggleComplete() {
  m_complete = !m_complete;
  emit changed();
}

// When voiding is not allowed the flag stays at its initial false and no signal is sent.
void OnlineOrderQuickMarkController::toggleVoid() {
  if (!m_allowed) return;
  m_void = !m_void;
  emit changed();
}

QVariantMap OnlineOrderQuickMarkController::confirm() const {
  return {{"markPaidComplete", m_complete}, {"markUnpaidVoid", m_allowed && m_void}};
}

QCoro::Task<std::optional<std::int64_t>> askPrepTime(BodyDialogs& dialogs, std::int64_t defaultMinutes) {
  auto c = std::make_unique<OnlineOrderPrepTimeController>(defaultMinutes);
  const std::optional<QVariant> v =
      co_await dialogs.open(onlineDialogOf("Pos/online_order/OnlineOrderPrepTimeDialog.qml", c.get(), true));
  // A QString also reports that it can convert to a number, so text is ruled out by type;
  // otherwise a textual answer would pass as minutes.
  if (!v || !v->canConvert<qint64>() || v->typeId() == QMetaType::QString) co_return std::nullopt;
  co_return v->toLongLong();
}

// The order is read only to build the controller, before the wait begins.
QCoro::Task<std::optional<RejectOrderEventArgs>> askReject(BodyDialogs& dialogs, const Order& order) {
  auto c = std::make_unique<OnlineOrderRejectController>(order);
  const std::optional<QVariant> v =
      co_await dialogs.open(onlineDialogOf("Pos/online_order/OnlineOrderRejectDialog.qml", c.get(), false));
  if (!v) co_return std::nullopt;
  const QVariantMap m = answerMap(*v);
  // Cancelling and closing without an answer differ: cancel() yields a result with isConfirmed
  // false, while a value lacking "confirmed" yields none.
  if (!m.contains("confirmed")) co_return std::nullopt;
  RejectOrderEventArgs args;
  args.isConfirmed = m.value("confirmed").toBool();
  if (args.isConfirmed) {
    args.reason = m.value("reason").toString().toStdString();
    args.explanation = m.value("explanation").toString().toStdString();
  }
  co_return args;
}

QCoro::Task<std::optional<TimeEditEventArgs>> askEditTime(BodyDialogs& dialogs, DateTime dueTime,
                                                          std::int64_t defaultMinutes, DateTime now) {
  auto c = std::make_unique<OnlineOrderEditTimeController>(dueTime, defaultMinutes, now);
  const std::optional<QVariant> v =
      co_await dialogs.open(onlineDialogOf("Pos/online_order/OnlineOrderEditTimeDialog.qml", c.get(), true));
  // The key only shows that the dialog was confirmed; its text is not parsed.
  if (!v || !answerMap(*v).contains("dueTime")) co_return std::nullopt;
  // The controller's own values, not their text form.
  co_return TimeEditEventArgs{c->working(), c->minutes()};
}

QCoro::Task<std::optional<OnlineOrderQuickMark>> askQuickMark(BodyDialogs& dialogs, bool voidAllowed) {
  auto c = std::make_unique<OnlineOrderQuickMarkController>(voidAllowed);
  const std::optional<QVariant> v =
      co_await dialogs.open(onlineDialogOf("Pos/online_order/OnlineOrderQuickMarkDialog.qml", c.get(), true));
  if (!v) co_return std::nullopt;
  const QVariantMap m = answerMap(*v);
  if (!m.contains("markPaidComplete")) co_return std::nullopt;
  // The permission is applied again to the returned map, so a void mark cannot come through when
  // voidAllowed is false. A missing "markUnpaidVoid" reads as false.
  co_return OnlineOrderQuickMark{m.value("markPaidComplete").toBool(),
                                 voidAllowed && m.value("markUnpaidVoid").toBool()};
}

}  // namespace kelth
