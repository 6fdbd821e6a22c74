/*
 * Loads the close-out report for the chosen staff member, period and terminals, and turns it into
 * an image for the view. The setters change the filters and call reload, which starts getCloseout
 * detached; that asks for the last close-out time, the report and its image in turn and ends in
 * setValue or setError. Loads may overlap, so each takes a number from m_generation and gives up
 * once a newer one has started. closableReport offers the shown report for closing out, and
 * doCloseOut performs the close-out and loads afresh.
 */
#include "ui/pos/closeout/close_out_report.h"

#include <QByteArray>
#include <QImage>

#include <stdexcept>

#include "api/api_service.h"
#include "api/printer_api.h"
#include "api/report_api.h"
#include "api/staff_api.h"
#include "core/detached_task.h"
#include "core/http/request_error.h"
#include "core/settings/local_storage.h"
#include "services/tables/last_closeout_report.h"
#include "ui/pos/closeout/report_image_provider.h"

namespace kelth {

CloseOutReport::CloseOutReport(Deps deps, QObject* parent) : QObject(parent), m_deps(std::move(deps)) {}

// The provider holds the image under its id until it is dropped, so the last one is released here.
CloseOutReport::~CloseOutReport() {
  if (m_deps.images && !m_imageId.isEmpty()) m_deps.images->drop(m_imageId);
}

std::string CloseOutReport::localText(const DateTime& time) {
  // toString() marks only UTC values with a zone; a local value carries none.
  return time.toLocal().toString();
}

DateTime CloseOutReport::now() const { return m_deps.clock ? m_deps.clock() : DateTime::nowLocal(); }

// Returns the image as base64 text, or an empty string after a failure. If a newer load has
// overtaken this one and is still running, the state is Loading and the result is empty too.
QCoro::Task<std::string> CloseOutReport::build() {
  QPointer<CloseOutReport> self(this);
  co_await getCloseout();
  co_return self && m_state == State::Data ? m_value : std::string();
}

QCoro::Task<> CloseOutReport::getCloseout() {
  QPointer<CloseOutReport> self(this);
  // If load 4 is waiting when a filter change starts load 5, load 4 finds 4 != 5 on waking and
  // returns without touching the state.
  const int generation = ++m_generation;
  const auto current = [&] { return self && generation == m_generation; };
  // Only an end-of-day report of all terminals can be closed out.
  const bool closable = m_allTerminals && !m_staffFilter && !m_start && !m_end;
  // Cleared before the first wait, so closableReport cannot hand out the previous report while the
  // new one is loading.
  m_shownReport = Json();
  m_shownClosable = false;
  // Skipped when the page is already loading with nothing shown, which spares the view a signal
  // without a change.
  if (m_state != State::Loading || !m_value.empty()) {
    m_state = State::Loading;
    m_value.clear();
    m_imageSource = QUrl();
    m_error.clear();
    Q_EMIT changed();
  }
  // The parameters of this load, as they are when it starts.
  const HttpEnvironmentPtr env = m_deps.env;
  std::optional<std::string> start = m_start;
  std::optional<std::string> end = m_end;
  const std::optional<std::string> staff = m_staffFilter;
  std::optional<std::string> terminal;
  // Left unset for all terminals; otherwise the name of this terminal, or an empty one without
  // storage.
  if (!m_allTerminals) terminal = env && env->storage ? env->storage->terminalName() : std::string();
  const std::optional<Staff> member = m_deps.signedIn ? m_deps.signedIn() : std::nullopt;
  const std::string closeoutBy = member ? member->nickName : std::string();
  // Taken before the requests, so a default end is the moment the load began and not when the
  // server answered.
  const DateTime loadNow = now();
  try {
    if (!env) throw std::runtime_error("no local server");
    // The whole text with its zone: the report starts at that moment here.
    const std::string lastText = co_await ApiService(env).report().lastCloseOutTime();
    if (!current()) co_return;
    const std::optional<DateTime> last = DateTime::parseIso(lastText);
    if (!last) throw std::runtime_error("The last close-out time is not a date-time: " + lastText);
    // The defaults fill only what the filters leave open: from the last close-out up to now.
    if (!start) start = localText(last->toLocal());
    if (!end) end = localText(loadNow);
    Json report = co_await ApiService(env).report().closeOut(*start, *end, closeoutBy, staff, terminal);
    if (!current()) co_return;
    // Stored before the image is requested, so it is kept even if the image then fails.
    if (m_deps.lastReport) m_deps.lastReport->set(report);
    // A copy, because the report itself is moved into the image request.
    Json shown = report;
    const std::string image = co_await PrinterApi(env).closeoutImage(std::move(report));
    if (!current()) co_return;
    // Set before setValue, which emits changed: whoever reacts to the signal finds report and
    // image together.
    m_shownReport = std::move(shown);
    m_shownClosable = closable;
    setValue(image);
  } catch (const std::exception& e) {
    if (current()) setError(QString::fromStdString(e.what()));
  }
}

// Empty text gives the Data state without an image source. Text that does not decode to an image
// ends in the Error state, which also withdraws the report set just before.
void CloseOutReport::setValue(std::string image) {
  m_value = std::move(image);
  m_state = State::Data;
  m_error.clear();
  m_imageSource = QUrl();
  if (!m_value.empty() && m_deps.images) {
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(m_value));
    QImage decoded;
    if (decoded.loadFromData(bytes)) {
      // The old image must go before its id is overwritten, as nothing could name it afterwards.
      if (!m_imageId.isEmpty()) m_deps.images->drop(m_imageId);
      // A new id for each image, so the view never shows a cached older one.
      m_imageId = QStringLiteral("closeout-%1-%2")
                      .arg(reinterpret_cast<quintptr>(this), 0, 16)
                      .arg(m_generation);
      m_imageSource = QUrl(m_deps.images->put(m_imageId, std::move(decoded)));
    } else {
      setError(QStringLiteral("The report image could not be read"));
      return;
    }
  }
  Q_EMIT changed();
}

// m_shownClosable describes the filters with which the shown report was loaded, not those set
// since.
std::optional<Json> CloseOutReport::closableReport() const {
  if (m_state != State::Data || !m_shownClosable) return std::nullopt;
  return m_shownReport;
}

void CloseOutReport::setError(const QString& text) {
  m_state = State::Error;
  m_shownReport = Json();
  m_shownClosable = false;
  m_value.clear();
  m_imageSource = QUrl();
  m_error = text;
  Q_EMIT changed();
}

void CloseOutReport::reload() { startDetached(getCloseout(), "close-out report load"); }

// The shift type keeps a staff filter already chosen and otherwise takes the signed-in member. The
// end-of-day type clears staff and period but keeps the terminal choice. Any other type just
// reloads.
void CloseOutReport::setReportType(const std::string& type) {
  if (type == kShift) {
    if (!m_staffFilter) {
      const std::optional<Staff> member = m_deps.signedIn ? m_deps.signedIn() : std::nullopt;
      if (member) m_staffFilter = member->nickName;
    }
  } else if (type == kEod) {
    m_staffFilter.reset();
    m_start.reset();
    m_end.reset();
  }
  reload();
}

void CloseOutReport::setShiftTimePeriod(const DateTime& start, const DateTime& end) {
  m_start = localText(start);
  m_end = localText(end);
  reload();
}

void CloseOutReport::setTerminal(bool allTerminals) {
  m_allTerminals = allTerminals;
  reload();
}

// Filters by the member and, if an attendance start is found, by that period. The returned names
// are the period choices to offer; the list is empty when there is no such attendance.
QCoro::Task<std::vector<std::string>> CloseOutReport::getShifts(Staff staff) {
  QPointer<CloseOutReport> self(this);
  m_staffFilter = staff.nickName;
  std::optional<ShiftResponse> shift;
  if (m_deps.env && staff.id) {
    // A client of its own: the staff requests show nothing.
    ApiService api(m_deps.env);
    shift = co_await api.staff().getShift(*staff.id);
  }
  if (!self) co_return std::vector<std::string>{};
  if (shift && shift->attendance && shift->attendance->start) {
    m_start = localText(shift->attendance->start->toLocal());
    if (shift->attendance->end)
      m_end = localText(shift->attendance->end->toLocal());
    else
      m_end.reset();
    reload();
    co_return std::vector<std::string>{kCustom, kCurrentShift};
  }
  // Without an attendance the period is cleared, so that one set earlier does not carry over to
  // this member.
  m_start.reset();
  m_end.reset();
  reload();
  co_return std::vector<std::string>{};
}

QCoro::Task<bool> CloseOutReport::doCloseOut() {
  QPointer<CloseOutReport> self(this);
  // The filters go back to end of day for all terminals, so the reload below shows a report that
  // can be closed out.
  m_staffFilter.reset();
  m_start.reset();
  m_end.reset();
  m_allTerminals = true;
  bool recorded = false;
  try {
    if (m_deps.env) recorded = co_await ApiService(m_deps.env).report().doCloseOut();
  } catch (const RequestError&) {
    recorded = false;  // the client's failure report showed it
  }
  // The outcome is a local value and can still be returned when the page is gone.
  if (!self) co_return recorded;
  // Report and orders are loaded again after a failed request too, so the page shows the server's
  // state either way.
  reload();
  if (m_deps.reloadOrders) m_deps.reloadOrders();
  co_return recorded;
}

}  // namespace kelth
