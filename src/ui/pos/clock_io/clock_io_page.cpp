/*
 * Takes one staff member through a clock-in or clock-out as a chain of coroutines. run awaits
 * handleShift, which looks up the member's shift and hands over to clockIn or to clockOutFrom, and
 * the latter ends in clockOut. Along the way the results are left in m_status, m_activeShift and
 * m_clockText, from which run builds the greeting. The bool passed back up says whether something
 * was recorded; false ends the flow without a greeting. The dialog controllers live on the frame
 * of the coroutine that awaits their dialog and answer through their finished signal.
 */
#include "ui/pos/clock_io/clock_io_page.h"

#include <QLoggingCategory>
#include <QPointer>

#include "api/api_service.h"
#include "api/printer_api.h"
#include "api/staff_api.h"
#include "core/detached_task.h"
#include "core/format/date_time_extension.h"
#include "core/format/double_extension.h"
#include "core/http/http_interceptor.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "services/staff/rights_gate.h"
#include "services/store/store_data.h"
#include "ui/pos/closeout/staff_page_dialogs.h"

Q_LOGGING_CATEGORY(lcClockIO, "kelth.clockio")

namespace kelth {

namespace {
constexpr const char* kClockPattern = "MM/dd/yyyy hh:mm a";

QString q(const std::string& text) { return QString::fromStdString(text); }

// Without translations every text is its key.
class KeysOnly : public Translator {
 public:
  std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override { return key; }
};

// Whole minutes, with the rest cut off: 119 seconds count as 1. The result is negative when `to`
// lies before `from`.
std::int64_t minutesBetween(const DateTime& from, const DateTime& to) {
  return (to.microsSinceEpoch() - from.microsSinceEpoch()) / 60'000'000;
}
}  // namespace

ShiftSelectionController::ShiftSelectionController(std::vector<AttendanceShift> shifts, std::string language,
                                                   QObject* parent)
    : QObject(parent), m_shifts(std::move(shifts)), m_language(std::move(language)) {}

QVariantList ShiftSelectionController::rows() const {
  QVariantList out;
  for (const AttendanceShift& s : m_shifts) {
    out << QVariantMap{{"range", q(s.getShiftRange(m_language))},
                       {"staffType", s.staffTypeID ? QString::number(*s.staffTypeID) : QString()}};
  }
  return out;
}

// An index outside the list or the one already marked is ignored, so markedChanged goes out for
// real changes only. A mark can be moved to another row but not taken away.
void ShiftSelectionController::mark(int index) {
  if (index < 0 || index >= int(m_shifts.size()) || index == m_marked) return;
  m_marked = index;
  Q_EMIT markedChanged();
}

void ShiftSelectionController::ok() {
  if (m_marked >= 0) Q_EMIT finished(m_marked);
}

// The invalid QVariant is what tells closing apart from choosing row 0; clockIn then records
// nothing.
void ShiftSelectionController::close() { Q_EMIT finished(QVariant()); }

// The texts are built once, here. The translator is used during construction and not kept, so it
// need not outlive the controller.
OtRequestController::OtRequestController(std::string fullName, AttendanceShift shift, DateTime attendanceStart,
                                         DateTime now, std::string language, const Translator* translator,
                                         QObject* parent)
    : QObject(parent), m_fullName(q(fullName)) {
  const auto at = [&](const DateTime& t) { return DateTimeExtension::format(t, kClockPattern, language); };
  // The English words without translations.
  const auto range = [&](const DateTime& from, const DateTime& to) {
    if (!translator) return at(from) + " to " + at(to);
    return translator->tr("labels.timeRange", {{"start", at(from)}, {"end", at(to)}});
  };
  const auto duration = [&](std::int64_t minutes) {
    if (!translator) return IntExtension::toDurationString(minutes);
    // The bounds are tested from the top down: 1441 minutes are "over a day", 1440 are still hours
    // ("24.00"), 61 are hours ("1.02") and 60 are minutes. Zero and negative spans end up in the
    // minutes branch.
    if (minutes > 1440) return translator->tr("labels.overADay");
    if (minutes <= 60) return translator->tr("labels.minutes", {{"n", std::to_string(minutes)}});
    return translator->tr("labels.hours", {{"n", DoubleExtension::toStringAsFixed(double(minutes) / 60, 2)}});
  };
  const std::int64_t worked = minutesBetween(attendanceStart, now);
  const DateTime shiftStart = shift.start.value_or(DateTime{});
  const DateTime shiftEnd = shift.end.value_or(DateTime{});
  // The planned length comes from the shift's start and end, not from its duration field, so that
  // it matches the range printed beside it.
  const std::int64_t planned = minutesBetween(shiftStart, shiftEnd);
  m_worked = q(range(attendanceStart, now) + " (" + duration(worked) + ")");
  m_shift = q(range(shiftStart, shiftEnd) + " (" + duration(planned) + ")");
  // Time worked beyond the planned length, wherever it fell: 540 minutes worked on a shift of 480
  // give 60, shown as minutes.
  m_overtime = q(duration(worked - planned));
}

ClockIOViewController::ClockIOViewController(const Texts& texts, const DateTime& now, const Translator& translator,
                                             std::string language, QObject* parent)
    : QObject(parent) {
  const bool in = texts.status == ClockIOPage::kIn;
  m_greeting = q(translator.tr(in ? "clockInOut.welcome" : "clockInOut.goodbye") + ", " + texts.fullName);
  // The greeting for a clock-in depends on the local hour: 11:59 is still morning, 12:00 is
  // afternoon. A clock-out has one text for the whole day.
  if (in)
    m_second = q(translator.tr(now.toLocal().hour() >= 12 ? "clockInOut.afternoon" : "clockInOut.goodMorning"));
  else
    m_second = q(translator.tr("clockInOut.seeYou"));
  // clockIn sets no clock text, so after a clock-in the greeting shows the current time; after a
  // clock-out it shows the attendance text that clockOut stored.
  const bool noClock = !texts.clockText || texts.clockText->empty();
  m_clock = q(noClock ? DateTimeExtension::format(now.toLocal(), kClockPattern, language) : *texts.clockText);
  m_activeShift = q(texts.activeShift);
  // The shift is kept in m_activeShift after a clock-in too, but the view shows it for a clock-out
  // only.
  m_showActiveShift = !in && !texts.activeShift.empty();
}

ClockIOPage::ClockIOPage(Deps deps, Staff staff, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_staff(std::move(staff)) {}

ClockIOPage::~ClockIOPage() = default;

DateTime ClockIOPage::now() const { return m_deps.clock ? m_deps.clock() : DateTime::nowLocal(); }

QString ClockIOPage::text(const char* key) const {
  return q(m_deps.translator ? m_deps.translator->tr(key) : std::string(key));
}

QCoro::Task<> ClockIOPage::run() {
  // The page can be destroyed while the coroutine is suspended. The QPointer then turns null and
  // must be tested before members are touched again.
  QPointer<ClockIOPage> self(this);
  const bool recorded = co_await handleShift(m_staff);
  // The order matters: self is tested first because m_deps belongs to the page. Without dialogs
  // the clock-in or clock-out stands, just without a greeting.
  if (!self || !recorded || !m_deps.dialogs) co_return;
  ClockIOViewController::Texts texts{m_staff.getFullName(), m_status, m_activeShift.value_or(""), m_clockText};
  const KeysOnly keys;
  // The cast gives both branches the same type, so the reference binds to the existing object.
  // keys has to stay on this frame for as long as the reference is used.
  const Translator& translator = m_deps.translator ? *m_deps.translator : static_cast<const Translator&>(keys);
  ClockIOViewController greeting(texts, now(), translator, m_deps.language);
  BodyDialog dialog;
  dialog.body = QStringLiteral("Pos/clock_io/ClockIOView.qml");
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(&greeting)}};
  dialog.barrierDismissible = false;
  dialog.width = ClockIOViewController::kWidth;
  co_await m_deps.dialogs->open(std::move(dialog));
}

// staff is taken by value so that this frame owns it: clockIn and clockOutFrom receive references
// to it and use them across their own waits. An empty answer means the member is not clocked in,
// any other leads to the clock-out.
QCoro::Task<bool> ClockIOPage::handleShift(Staff staff) {
  QPointer<ClockIOPage> self(this);
  // Both helpers dereference the id and use the environment without testing them again.
  if (!staff.id || !m_deps.env) co_return false;
  std::optional<ShiftResponse> answer;
  try {
    ApiService api(m_deps.env);
    answer = co_await api.staff().getShiftOrFail(*staff.id);
  } catch (const std::exception& e) {
    // Taking a failure for "not clocked in" would offer a second clock-in.
    if (!self) co_return false;
    // A RequestError gets its text from the interceptor, any other exception from what(); if that
    // text is empty, a fixed one is shown.
    const auto* request = dynamic_cast<const RequestError*>(&e);
    const std::string text = request ? HttpInterceptor::failureText(*request) : std::string(e.what());
    qCWarning(lcClockIO).noquote() << "shift request failed:" << q(text);
    if (m_deps.dialogs) m_deps.dialogs->showFailedAlert(text.empty() ? QStringLiteral("Internal Error") : q(text));
    co_return false;
  }
  if (!self) co_return false;
  if (!answer) co_return co_await clockIn(staff);
  co_return co_await clockOutFrom(staff, *answer);
}

// The number of available shifts decides: two or more open the choice, one is taken without
// asking, and none needs the store's permission.
QCoro::Task<bool> ClockIOPage::clockIn(const Staff& staff) {
  QPointer<ClockIOPage> self(this);
  const std::int64_t id = *staff.id;
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  const auto settings = data ? data->clockInOutSettings : std::nullopt;
  ApiService api(m_deps.env);
  const StaffApi staffApi = api.staff();
  std::vector<AttendanceShift> shifts = co_await staffApi.getAvailableShift(id);
  if (!self) co_return false;
  bool recorded = false;
  if (shifts.size() >= 2) {
    ShiftSelectionController choice(shifts, m_deps.language);
    BodyDialog dialog;
    dialog.body = QStringLiteral("Pos/clock_io/ShiftSelectionView.qml");
    dialog.properties = {{"controller", QVariant::fromValue<QObject*>(&choice)}};
    dialog.barrierDismissible = false;
    dialog.width = ShiftSelectionController::kWidth;
    std::optional<QVariant> picked;
    if (m_deps.dialogs) picked = co_await m_deps.dialogs->open(std::move(dialog));
    if (!self) co_return false;
    bool ok = false;
    // A closed dialog, a missing dialog host and a value that is not a number all end in ok being
    // false, and nothing is recorded. The range test then guards the access to shifts.
    const int index = picked && picked->isValid() ? picked->toInt(&ok) : -1;
    if (!ok || index < 0 || index >= int(shifts.size())) co_return false;
    const AttendanceShift& shift = shifts[std::size_t(index)];
    recorded = co_await staffApi.clockin(id, shift.id);
    if (recorded) m_activeShift = shift.getActiveShift(m_deps.language);
  } else if (shifts.size() == 1) {
    recorded = co_await staffApi.clockin(id, shifts.front().id);
    if (recorded) m_activeShift = shifts.front().getActiveShift(m_deps.language);
  } else if (settings && settings->clockInWithoutShift.value_or(false)) {
    recorded = co_await staffApi.clockin(id);
  } else {
    if (m_deps.dialogs) m_deps.dialogs->showInfoAlert(text("clockInOut.noShift"));
    co_return false;
  }
  if (!self || !recorded) co_return false;
  m_status = kIn;
  co_return true;
}

// answer is held by handleShift's frame, so the references into it stay valid while the dialogs
// are open.
QCoro::Task<bool> ClockIOPage::clockOutFrom(const Staff& staff, const ShiftResponse& answer) {
  QPointer<ClockIOPage> self(this);
  const std::int64_t id = *staff.id;
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  // In minutes; 0 when the store has no setting, which makes the shift's end itself the limit.
  const std::int64_t threshold =
      data && data->clockInOutSettings ? data->clockInOutSettings->threshold.value_or(0) : 0;
  const auto& shift = answer.shift;
  const auto& attendance = answer.attendance;
  // The tests need the shift's end and length and the clock-in; without
  // them the member leaves as one without a shift.
  const bool testable = shift && shift->end && shift->duration && attendance && attendance->start;
  std::string type = StaffApi::kClockOut;
  if (testable) {
    // Read once, so that the tests and the overtime dialog speak of the same moment however long
    // the member takes to answer.
    const DateTime at = now();
    const DateTime limit = shift->end->addSeconds(threshold * 60);
    const std::int64_t worked = attendance->getDuration(at);
    // Both conditions must be met to avoid the early question. With an end of 17:00 and a
    // threshold of 10 the limit is 17:10: leaving at 17:09 is early, and so is leaving at 17:20
    // after a late arrival with less than the shift's duration worked.
    const bool early = at < limit || worked < *shift->duration;
    if (early) {
      std::optional<bool> yes;
      if (m_deps.dialogs) yes = co_await m_deps.dialogs->ask(text("dialog.notice"), text("clockInOut.coEarly"));
      // Anything but a clear yes, including a closed dialog or no dialog host, leaves the member
      // clocked in.
      if (!self || yes != true) co_return false;
    } else {
      // From the limit itself on, the time past the shift is overtime.
      OtRequestController request(staff.getFullName(), *shift, *attendance->start, at, m_deps.language,
                                  m_deps.translator.get());
      BodyDialog dialog;
      dialog.body = QStringLiteral("Pos/clock_io/OtRequestView.qml");
      dialog.properties = {{"controller", QVariant::fromValue<QObject*>(&request)}};
      dialog.barrierDismissible = false;
      dialog.width = OtRequestController::kWidth;
      std::optional<QVariant> asked;
      if (m_deps.dialogs) asked = co_await m_deps.dialogs->open(std::move(dialog));
      if (!self) co_return false;
      // Overtime needs the member's wish and then an approval through the gate. If either is
      // missing the type stays the plain clock-out, and the member is still clocked out.
      if (asked && asked->toBool() && m_deps.gate) {
        const Authorisation approved = co_await m_deps.gate->allow(StaffPermission::approveOT);
        if (!self) co_return false;
        if (approved) type = StaffApi::kRequestOvertime;
      }
    }
  }
  const bool recorded = co_await clockOut(id, type);
  if (!self || !recorded) co_return false;
  // Set after the recorded clock-out, because run picks the greeting by it.
  m_status = kOut;
  m_activeShift = shift ? std::optional<std::string>(shift->getActiveShift(m_deps.language)) : std::nullopt;
  co_return true;
}

// Sends the request and stores the clock text, but leaves m_status and m_activeShift to
// clockOutFrom. A caller that comes here directly gets neither.
QCoro::Task<bool> ClockIOPage::clockOut(std::int64_t staffId, std::string clockOutType) {
  QPointer<ClockIOPage> self(this);
  if (!m_deps.env) co_return false;
  ApiService api(m_deps.env);
  const std::optional<ShiftResponse> answer = co_await api.staff().clockout(staffId, std::move(clockOutType));
  if (!self || !answer) co_return false;
  m_clockText = answer->attendance ? std::optional<std::string>(answer->attendance->getClockIO(m_deps.language))
                                   : std::nullopt;
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  // The report is printed detached: the greeting does not wait for the printer, and the result of
  // the print does not change the returned value.
  if (data && data->clockInOutSettings && data->clockInOutSettings->printReportAtClockOut.value_or(false))
    startDetached(PrinterApi(m_deps.env).printAttendance(*answer), "attendance print");
  co_return true;
}

}  // namespace kelth
