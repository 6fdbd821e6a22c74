/*
 * Drives the options panel beside the close-out report. A choice is checked against the access
 * rule and the report type, stored in the panel's fields, announced with panelChanged and, where
 * it is a report parameter, handed to the owned CloseOutReport, whose changed signal returns as
 * panelChanged. Choices that wait for an answer run as coroutines started through one shared
 * guard, and they check that the page still exists before touching it again. The two time pickers
 * keep their own time and report it back only when their panels close.
 */
#include "ui/pos/closeout/closeout_page.h"

#include <QPointer>

#include <algorithm>

#include "core/detached_task.h"
#include "core/format/date_time_extension.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "services/order/printer_service.h"
#include "services/store/store_data.h"
#include "services/tables/last_closeout_report.h"
#include "ui/controls/future_action.h"
#include "ui/pos/closeout/staff_page_dialogs.h"

namespace kelth {

namespace {
// Today at that time of day, the fraction of the second of `now` kept.
DateTime todayAt(const DateTime& now, int hour, int minute, int second) {
  // The date must come from the local time, or the span could fall on a neighbouring day. For
  // 14:05:07.250 and the fields 23, 59, 59 the result is 23:59:59.250 of the same local day.
  const DateTime local = now.toLocal();
  return DateTime::fromFields(local.year(), local.month(), local.day(), hour, minute, second, local.millisecond(),
                              local.microsecond());
}
}  // namespace

TimePeriodPickerController::TimePeriodPickerController(DateTime time, std::function<void(DateTime)> picked,
                                                       QObject* parent)
    : QObject(parent), m_given(time), m_shown(time), m_picked(std::move(picked)) {}

QString TimePeriodPickerController::text() const {
  return QString::fromStdString(DateTimeExtension::format(m_shown, "h:mm a", "en_US"));
}

void TimePeriodPickerController::openPanel(qreal buttonWidth) {
  // A second tap on an open panel must not reset m_given, the base that the wheels work from.
  if (m_open) return;
  // A button not yet laid out reports no width; the panel then keeps its last width, at first
  // kPanelWidth.
  if (buttonWidth > 0) m_panelWidth = buttonWidth;
  m_given = m_shown;
  m_open = true;
  Q_EMIT panelChanged();
}

void TimePeriodPickerController::turned(int hour, int minute) {
  // Turns after closing are dropped, since no closePanel would follow to hand the new time on.
  if (!m_open || hour < 0 || hour > 23 || minute < 0 || minute > 59) return;
  const DateTime base = m_given.toLocal();
  // Date and seconds come from the time the panel opened with: an end of 23:59:59 turned to 17:30
  // becomes 17:30:59.
  m_shown = DateTime::fromFields(base.year(), base.month(), base.day(), hour, minute, base.second());
  Q_EMIT timeChanged();
}

void TimePeriodPickerController::closePanel() {
  if (!m_open) return;
  // Cleared before the callback runs, so another tap returns at once and m_picked is called once
  // per opening, even when the time did not change.
  m_open = false;
  Q_EMIT panelChanged();
  if (m_picked) m_picked(m_shown);
}

CloseoutPageController::CloseoutPageController(Deps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_guard(std::make_unique<FutureAction>()) {
  // The dependencies are copied, not moved, because the page itself goes on using the clock, the
  // last report and the environment.
  m_report = std::make_unique<CloseOutReport>(m_deps.report);
  connect(m_report.get(), &CloseOutReport::changed, this, &CloseoutPageController::panelChanged);
  m_selected = m_deps.report.signedIn ? m_deps.report.signedIn() : std::nullopt;
  m_fullAccess = hasFullAccess(m_selected);
  const DateTime now = m_deps.report.clock ? m_deps.report.clock() : DateTime::nowLocal();
  m_customStart = todayAt(now, 0, 0, 0);
  m_customEnd = todayAt(now, 23, 59, 59);
  m_startPicker = std::make_unique<TimePeriodPickerController>(m_customStart, [this](DateTime t) { pickStart(t); });
  m_endPicker = std::make_unique<TimePeriodPickerController>(m_customEnd, [this](DateTime t) { pickEnd(t); });
  // The first load starts with the report's own defaults. For a member without full access the
  // type set below comes after it, and the report keeps the latest load's answers only.
  startDetached(m_report->build(), "close-out report");
  if (!m_fullAccess) {
    // Set directly, since onReportType turns away a member without full access. Their period list
    // is never filled, so the time pickers stay visible.
    m_reportType = CloseOutReport::kShift;
    m_report->setReportType(CloseOutReport::kShift);
  }
}

// Defined here, where FutureAction is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
CloseoutPageController::~CloseoutPageController() = default;

bool CloseoutPageController::hasFullAccess(const std::optional<Staff>& member) {
  // Only the exact text "own" in the first entry restricts. With no member, entry, type or option
  // the answer is full access, and later entries are not looked at.
  if (!member || member->permissionsList.empty()) return true;
  const auto& type = member->permissionsList.front().staffType;
  return !(type && type->closeOutAccessOption && *type->closeOutAccessOption == "own");
}

// Reads the store's cache afresh on each call and returns a copy, empty while there is no store or
// no cached data.
std::vector<Staff> CloseoutPageController::staffs() const {
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  return data ? data->staffs : std::vector<Staff>{};
}

QStringList CloseoutPageController::staffNames() const {
  QStringList out;
  for (const Staff& s : staffs()) out << QString::fromStdString(s.nickName);
  return out;
}

// Matches by nickname, and the first hit wins; -1 when nobody is selected or the member is not in
// the cached list.
int CloseoutPageController::selectedStaff() const {
  if (!m_selected) return -1;
  const auto list = staffs();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].nickName == m_selected->nickName) return int(i);
  return -1;
}

QString CloseoutPageController::selectedStaffName() const {
  return m_selected ? QString::fromStdString(m_selected->nickName) : QString();
}

QStringList CloseoutPageController::periods() const {
  QStringList out;
  for (const auto& p : m_periods) out << QString::fromStdString(p);
  return out;
}

QString CloseoutPageController::text(const char* key) const {
  return QString::fromStdString(m_deps.translator ? m_deps.translator->tr(key) : std::string(key));
}

void CloseoutPageController::chooseReportType(const QString& type) {
  m_guard->trigger([this, t = type.toStdString()] { return onReportType(t); }, "close-out report type");
}

// The type is taken by value so that the coroutine owns it across the wait.
QCoro::Task<> CloseoutPageController::onReportType(std::string type) {
  if (!m_fullAccess || (type != CloseOutReport::kShift && type != CloseOutReport::kEod)) co_return;
  QPointer<CloseoutPageController> self(this);
  m_reportType = type;
  Q_EMIT panelChanged();
  // The span goes first, so the report already has it when the type changes.
  m_report->setShiftTimePeriod(m_customStart, m_customEnd);
  m_report->setReportType(type);
  if (type == CloseOutReport::kShift && m_selected) {
    std::vector<std::string> periods = co_await m_report->getShifts(*m_selected);
    // The page may have been closed during the wait, and its members are gone with it.
    if (!self) co_return;
    m_periods = std::move(periods);
    Q_EMIT panelChanged();
  }
}

void CloseoutPageController::chooseTerminal(bool allTerminals) {
  // The terminal choice belongs to the end-of-day report; m_allTerminals keeps its value while the
  // shift report is chosen.
  if (!m_fullAccess || m_reportType != CloseOutReport::kEod) return;
  m_allTerminals = allTerminals;
  Q_EMIT panelChanged();
  m_report->setTerminal(allTerminals);
}

void CloseoutPageController::chooseStaff(int index) {
  m_guard->trigger([this, index] { return onStaff(index); }, "close-out employee");
}

QCoro::Task<> CloseoutPageController::onStaff(int index) {
  // One copy serves both the range check and the pick, so the index cannot meet a different list
  // in between.
  const auto list = staffs();
  if (!m_fullAccess || m_reportType != CloseOutReport::kShift || index < 0 || index >= int(list.size())) co_return;
  QPointer<CloseoutPageController> self(this);
  m_selected = list[std::size_t(index)];
  Q_EMIT panelChanged();
  std::vector<std::string> periods = co_await m_report->getShifts(*m_selected);
  if (!self) co_return;
  m_periods = std::move(periods);
  // A new member starts at the current shift. With an empty list the old selection stays, but
  // showTimePickers is then true regardless of it.
  if (!m_periods.empty()) m_selectedPeriod = CloseOutReport::kCurrentShift;
  Q_EMIT panelChanged();
}

void CloseoutPageController::choosePeriod(const QString& period) {
  const std::string p = period.toStdString();
  // Only a period offered for the selected member is accepted; choosing "Custom" brings the time
  // pickers back.
  if (std::find(m_periods.begin(), m_periods.end(), p) == m_periods.end()) return;
  m_selectedPeriod = p;
  Q_EMIT panelChanged();
}

void CloseoutPageController::pickStart(const DateTime& time) {
  m_customStart = time;
  m_report->setShiftTimePeriod(m_customStart, m_customEnd);
}

void CloseoutPageController::pickEnd(const DateTime& time) {
  m_customEnd = time;
  m_report->setShiftTimePeriod(m_customStart, m_customEnd);
}

void CloseoutPageController::closeout() {
  m_guard->trigger([this] { return onCloseout(); }, "close-out");
}

QCoro::Task<> CloseoutPageController::onCloseout() {
  if (!closeoutEnabled() || !m_deps.dialogs) co_return;
  QPointer<CloseoutPageController> self(this);
  const std::optional<bool> yes = co_await m_deps.dialogs->ask(text("notice"), text("closeoutPage.wantToCloseout"));
  // A question closed without an answer yields none, which also differs from true and so counts as
  // "No".
  if (!self || yes != true) co_return;
  // The all-terminals report on screen when the close-out was confirmed,
  // never the window's last one: that may be a this-terminal report whose
  // successor had not arrived yet.
  const std::optional<Json> closable = m_report->closableReport();
  // Checked again because the panel or the report may have changed while the question was open.
  if (!closeoutEnabled() || !closable) co_return;
  // Kept in the coroutine, so a report loaded during doCloseOut cannot change what is printed.
  const Json shown = *closable;
  const bool recorded = co_await m_report->doCloseOut();
  // Without a recorded close-out there is neither a success alert nor a printout.
  if (!self || !recorded) co_return;
  const DateTime now = m_deps.report.clock ? m_deps.report.clock() : DateTime::nowLocal();
  const QString done = m_deps.translator ? QString::fromStdString(m_deps.translator->tr("labels.closeOutComplete"))
                                        : QStringLiteral("Close Out Complete");
  m_deps.dialogs->showSuccessAlert(done + QLatin1Char('\n') +
                                   QString::fromStdString(DateTimeExtension::format(now, "yyyy-MM-dd hh:mm a")));
  if (m_deps.report.env) PrinterService(m_deps.report.env).printCloseOut(shown);
}

// Prints the window's last report, whatever the panel shows, so it needs neither the end-of-day
// type nor a question.
void CloseoutPageController::print() {
  // Before the first report this sends null, as the print service expects.
  const Json report = m_deps.report.lastReport ? m_deps.report.lastReport->value() : Json();
  if (m_deps.report.env) PrinterService(m_deps.report.env).printCloseOut(report);
}

}  // namespace kelth
