#pragma once

// The time window of the handheld's order list and summary: from the last
// close-out to a day after it, as the local server's texts. The close-out is
// asked again only when the window's start is not a date-time or not today.

#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/http/http_environment.h"

namespace kelth::handheld {

// A close-out text the window cannot be read from; its what() says why.
class CloseoutTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CloseoutWindow {
  std::string start;  // the close-out's first 19 characters
  std::string end;    // local "yyyy-MM-dd HH:mm:ss.zzz"
  friend bool operator==(const CloseoutWindow&, const CloseoutWindow&) = default;
};

// Start: the first 19 characters. End: the date-time of the first 11
// characters followed by the last 5, a day later; where those do not read,
// the close-out itself a day later. Throws CloseoutTextError for a text
// shorter than 19 characters or one that reads neither way.
CloseoutWindow closeoutWindowOf(const std::string& closeout);

// Whether the close-out must be asked for: `start` is not a date-time, or
// its date is not that of `now`.
bool closeoutNeeded(const std::string& start, const QDateTime& now);

// The status of a list tab (allOrders, openOrders, closedOrders,
// voidOrders): "", "open", "paid", "void"; "" outside them.
inline constexpr int kReportTabs = 4;
const char* reportTabStatus(int tab);
// The text with its first letter in upper case ("dinein": "Dinein").
QString capitalised(const std::string& text);

class BusinessDay {
 public:
  BusinessDay(HttpEnvironmentPtr env, std::function<QDateTime()> clock);
  // The window for a load now: the close-out asked when needed. Throws what
  // the request throws, or CloseoutTextError (the window then stays). Held
  // by its page through the shared handle, so a page that goes meanwhile
  // leaves nothing dangling.
  static QCoro::Task<CloseoutWindow> window(std::shared_ptr<BusinessDay> day);
  const CloseoutWindow& current() const { return m_window; }
  int closeoutAsks() const { return m_asks; }

 private:
  HttpEnvironmentPtr m_env;
  std::function<QDateTime()> m_clock;
  CloseoutWindow m_window;
  int m_asks = 0;
};

}  // namespace kelth::handheld
