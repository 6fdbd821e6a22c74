#pragma once

// The close-out page "/closeout": the options panel (report type, terminal,
// employee, period, custom span, the close-out and print buttons) beside the
// report view. The panel's state and its access rule live here: a member
// whose first role's close-out access option is "own" sees only their own
// shift report, whatever QML asks.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "records/org/staff.h"
#include "ui/pos/closeout/close_out_report.h"

namespace kelth {

class StaffPageDialogs;
class FutureAction;
class StoreData;
class Translator;

// One end of the custom span: a time button that opens a time panel below
// it; closing the panel (a tap anywhere) hands the picked time on.
class TimePeriodPickerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the close-out page")
  Q_PROPERTY(QString text READ text NOTIFY timeChanged)
  Q_PROPERTY(QDateTime time READ qtime NOTIFY timeChanged)
  Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY panelChanged)
  Q_PROPERTY(qreal panelWidth READ panelWidth NOTIFY panelChanged)

 public:
  static constexpr qreal kPanelWidth = 200;  // design units, before the first measurement
  static constexpr qreal kPanelHeight = 400;

  TimePeriodPickerController(DateTime time, std::function<void(DateTime)> picked, QObject* parent = nullptr);

  // "5:08 PM" (en_US short time).
  QString text() const;
  QDateTime qtime() const { return m_shown.toQDateTime(); }
  const DateTime& shown() const { return m_shown; }
  bool panelOpen() const { return m_open; }
  qreal panelWidth() const { return m_panelWidth; }

  // The button's tap, with its width.
  Q_INVOKABLE void openPanel(qreal buttonWidth);
  // A wheel turned: hour 0..23, minute 0..59 on the given date and seconds.
  Q_INVOKABLE void turned(int hour, int minute);
  // A tap anywhere while the panel is open.
  Q_INVOKABLE void closePanel();

 Q_SIGNALS:
  void timeChanged();
  void panelChanged();

 private:
  DateTime m_given;
  DateTime m_shown;
  std::function<void(DateTime)> m_picked;
  bool m_open = false;
  qreal m_panelWidth = kPanelWidth;
};

class CloseoutPageController : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("ui/controls/future_action.h")
  QML_ELEMENT
  Q_PROPERTY(CloseOutReport* report READ report CONSTANT)
  Q_PROPERTY(bool fullAccess READ fullAccess CONSTANT)
  Q_PROPERTY(QString reportType READ reportType NOTIFY panelChanged)
  Q_PROPERTY(bool allTerminals READ allTerminals NOTIFY panelChanged)
  Q_PROPERTY(QStringList staffNames READ staffNames CONSTANT)
  Q_PROPERTY(int selectedStaff READ selectedStaff NOTIFY panelChanged)
  Q_PROPERTY(QString selectedStaffName READ selectedStaffName NOTIFY panelChanged)
  Q_PROPERTY(QStringList periods READ periods NOTIFY panelChanged)
  Q_PROPERTY(QString selectedPeriod READ selectedPeriod NOTIFY panelChanged)
  Q_PROPERTY(bool showTimePickers READ showTimePickers NOTIFY panelChanged)
  Q_PROPERTY(bool showCloseout READ showCloseout NOTIFY panelChanged)
  Q_PROPERTY(bool closeoutEnabled READ closeoutEnabled NOTIFY panelChanged)
  Q_PROPERTY(TimePeriodPickerController* startPicker READ startPicker CONSTANT)
  Q_PROPERTY(TimePeriodPickerController* endPicker READ endPicker CONSTANT)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  struct Deps {
    CloseOutReport::Deps report;
    std::shared_ptr<const StoreData> store;
    StaffPageDialogs* dialogs = nullptr;
    std::shared_ptr<const Translator> translator;
  };

  explicit CloseoutPageController(Deps deps, QObject* parent = nullptr);
  // Without services (a page laid out on its own): the report fails at once.
  explicit CloseoutPageController(QObject* parent = nullptr) : CloseoutPageController(Deps{}, parent) {}
  ~CloseoutPageController() override;

  // "own" on the first role of the member: their own shift report only.
  static bool hasFullAccess(const std::optional<Staff>& member);

  CloseOutReport* report() const { return m_report.get(); }
  bool fullAccess() const { return m_fullAccess; }
  QString reportType() const { return QString::fromStdString(m_reportType); }
  bool allTerminals() const { return m_allTerminals; }
  QStringList staffNames() const;
  int selectedStaff() const;
  QString selectedStaffName() const;
  QStringList periods() const;
  QString selectedPeriod() const { return QString::fromStdString(m_selectedPeriod); }
  bool showTimePickers() const { return m_periods.empty() || m_selectedPeriod == CloseOutReport::kCustom; }
  bool showCloseout() const { return m_fullAccess && m_reportType == CloseOutReport::kEod; }
  // Only while the loaded report on screen is the end-of-day one of all terminals.
  bool closeoutEnabled() const { return showCloseout() && m_allTerminals && m_report->closable(); }
  TimePeriodPickerController* startPicker() const { return m_startPicker.get(); }
  TimePeriodPickerController* endPicker() const { return m_endPicker.get(); }
  FutureAction* guard() const { return m_guard.get(); }
  const DateTime& customStart() const { return m_customStart; }
  const DateTime& customEnd() const { return m_customEnd; }

  // The panel's controls; each ignored where the access rule forbids it.
  Q_INVOKABLE void chooseReportType(const QString& type);
  Q_INVOKABLE void chooseTerminal(bool allTerminals);
  Q_INVOKABLE void chooseStaff(int index);
  Q_INVOKABLE void choosePeriod(const QString& period);
  Q_INVOKABLE void closeout();
  Q_INVOKABLE void print();

  // The same, awaitable.
  QCoro::Task<> onReportType(std::string type);
  QCoro::Task<> onStaff(int index);
  QCoro::Task<> onCloseout();

 Q_SIGNALS:
  void panelChanged();

 private:
  void pickStart(const DateTime& time);
  void pickEnd(const DateTime& time);
  std::vector<Staff> staffs() const;
  QString text(const char* key) const;

  Deps m_deps;
  std::unique_ptr<CloseOutReport> m_report;
  std::unique_ptr<FutureAction> m_guard;
  bool m_fullAccess = true;
  std::string m_reportType = CloseOutReport::kEod;
  bool m_allTerminals = true;
  std::optional<Staff> m_selected;
  DateTime m_customStart;
  DateTime m_customEnd;
  std::vector<std::string> m_periods;
  std::string m_selectedPeriod = CloseOutReport::kCurrentShift;
  std::unique_ptr<TimePeriodPickerController> m_startPicker;
  std::unique_ptr<TimePeriodPickerController> m_endPicker;
};

}  // namespace kelth
