#pragma once

// The close-out report of the close-out page: the parameters the page picks,
// the report the local server composes for them and the image its print
// service renders of it. Made when the page opens and dropped when it closes;
// every change of a parameter loads the report again. Loads may overlap: only
// the latest one's answers are kept (shown, and kept as the window's last
// report for the print buttons).

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "core/record.h"
#include "records/org/staff.h"

namespace kelth {

class LastCloseoutReport;
class ReportImages;

class CloseOutReport : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the close-out page")
  Q_PROPERTY(State state READ state NOTIFY changed)
  Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(bool closable READ closable NOTIFY changed)

 public:
  enum class State { Loading, Data, Error };
  Q_ENUM(State)
  static constexpr const char* kShift = "shift";
  static constexpr const char* kEod = "eod";
  static constexpr const char* kCustom = "Custom";
  static constexpr const char* kCurrentShift = "Current Shift";

  struct Deps {
    HttpEnvironmentPtr env;
    std::function<DateTime()> clock;                   // local now
    std::function<std::optional<Staff>()> signedIn;     // the signed-in member
    LastCloseoutReport* lastReport = nullptr;           // the window's
    std::shared_ptr<ReportImages> images;               // where QML finds the decoded image
    std::function<void()> reloadOrders;                 // the orders overview; not awaited
  };

  explicit CloseOutReport(Deps deps, QObject* parent = nullptr);
  ~CloseOutReport() override;

  // Local date-time text: "2024-05-01 14:05:00.000", microseconds only when set.
  static std::string localText(const DateTime& time);

  // Loads the report and yields the image text ("" when the load failed or was superseded).
  QCoro::Task<std::string> build();
  // One load with every step; its answers count only while no later load started.
  QCoro::Task<> getCloseout();
  void setReportType(const std::string& type);
  void setShiftTimePeriod(const DateTime& start, const DateTime& end);
  void setTerminal(bool allTerminals);
  // "Custom" and "Current Shift" when the member is clocked in, else none.
  QCoro::Task<std::vector<std::string>> getShifts(Staff staff);
  // True when the local server recorded the close-out.
  QCoro::Task<bool> doCloseOut();

  State state() const { return m_state; }
  // The Base64 image text of state Data.
  const std::string& value() const { return m_value; }
  QUrl imageSource() const { return m_imageSource; }
  QString errorText() const { return m_error; }
  // The shown report when it is the end-of-day report of all terminals,
  // loaded: the one a close-out closes and prints.
  std::optional<Json> closableReport() const;
  bool closable() const { return closableReport().has_value(); }

  bool allTerminals() const { return m_allTerminals; }
  const std::optional<std::string>& staffFilter() const { return m_staffFilter; }
  const std::optional<std::string>& start() const { return m_start; }
  const std::optional<std::string>& end() const { return m_end; }

 Q_SIGNALS:
  void changed();

 private:
  void reload();
  DateTime now() const;
  void setValue(std::string image);
  void setError(const QString& text);

  Deps m_deps;
  bool m_allTerminals = true;
  std::optional<std::string> m_staffFilter;
  std::optional<std::string> m_start;
  std::optional<std::string> m_end;
  State m_state = State::Loading;
  std::string m_value;
  QUrl m_imageSource;
  QString m_error;
  Json m_shownReport;
  bool m_shownClosable = false;
  int m_generation = 0;
  QString m_imageId;
};

}  // namespace kelth
