#include "ui/handheld/business_day.h"

#include "core/date_time.h"
#include "api/api_service.h"
#include "api/report_api.h"

namespace kelth::handheld {

namespace {
constexpr std::size_t kStartLength = 19;

std::string localText(const DateTime& value) {
  return value.toLocal().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
}
}  // namespace

CloseoutWindow closeoutWindowOf(const std::string& closeout) {
  if (closeout.size() < kStartLength)
    throw CloseoutTextError("The last close-out time \"" + closeout + "\" is too short to read");
  CloseoutWindow w;
  w.start = closeout.substr(0, kStartLength);
  std::optional<DateTime> end = DateTime::parseIso(closeout.substr(0, 11) + closeout.substr(closeout.size() - 5));
  // An ISO text ending in a fraction or "Z" leaves no time in those parts:
  // the close-out itself is the day's start then.
  if (!end) end = DateTime::parseIso(closeout);
  if (!end) throw CloseoutTextError("The last close-out time \"" + closeout + "\" does not read as a date-time");
  w.end = localText(end->addSeconds(DateTime::kDaySeconds));
  return w;
}

const char* reportTabStatus(int tab) {
  static constexpr const char* kStatus[kReportTabs] = {"", "open", "paid", "void"};
  return tab >= 0 && tab < kReportTabs ? kStatus[tab] : "";
}

QString capitalised(const std::string& text) {
  QString out = QString::fromStdString(text);
  if (!out.isEmpty()) out[0] = out[0].toUpper();
  return out;
}

bool closeoutNeeded(const std::string& start, const QDateTime& now) {
  const std::optional<DateTime> read = DateTime::parseIso(start);
  if (!read) return true;
  return read->toQDateTime().date() != now.date();
}

BusinessDay::BusinessDay(HttpEnvironmentPtr env, std::function<QDateTime()> clock)
    : m_env(std::move(env)), m_clock(std::move(clock)) {
  if (!m_clock) m_clock = [] { return QDateTime::currentDateTime(); };
}

QCoro::Task<CloseoutWindow> BusinessDay::window(std::shared_ptr<BusinessDay> day) {
  if (closeoutNeeded(day->m_window.start, day->m_clock())) {
    ++day->m_asks;
    // The whole text: its end is read too, not only the start.
    const ApiService api(day->m_env);
    const std::string closeout = co_await api.report().lastCloseOutTime();
    day->m_window = closeoutWindowOf(closeout);
  }
  // A copy: the task's promise moves from what it is handed.
  CloseoutWindow window = day->m_window;
  co_return window;
}

}  // namespace kelth::handheld
