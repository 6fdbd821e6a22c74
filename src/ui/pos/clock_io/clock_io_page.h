#pragma once

// Clock in and out of one staff member, opened as a dialog by the home
// page's clock-in tile. It shows nothing of its own while it decides: it
// asks the local server whether the member is clocked in, clocks them in to
// a shift (asking which when there are several) or clocks them out (asking
// when they leave early, offering the overtime request when they leave after
// the shift's end plus the store's threshold), then greets them. A failed
// shift request is shown and records nothing.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/http/http_environment.h"
#include "records/org/staff.h"
#include "records/wire/shift_response.h"

namespace kelth {

class StaffPageDialogs;
class RightsGate;
class StoreData;
class Translator;

// The shift choice: one row per shift in the order received; "OK" closes
// with the marked one and does nothing while none is marked.
class ShiftSelectionController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList rows READ rows CONSTANT)
  Q_PROPERTY(int marked READ marked NOTIFY markedChanged)

 public:
  static constexpr int kWidth = 700;      // design units
  static constexpr int kRowHeight = 120;
  static constexpr int kCloseGlyph = 62138;

  explicit ShiftSelectionController(QObject* parent = nullptr) : QObject(parent) {}
  ShiftSelectionController(std::vector<AttendanceShift> shifts, std::string language, QObject* parent = nullptr);

  // Each {range, staffType}.
  QVariantList rows() const;
  int marked() const { return m_marked; }

  Q_INVOKABLE void mark(int index);
  Q_INVOKABLE void ok();
  Q_INVOKABLE void close();

 Q_SIGNALS:
  void markedChanged();
  // The index chosen; an invalid value when closed without a choice.
  void finished(const QVariant& value);

 private:
  std::vector<AttendanceShift> m_shifts;
  std::string m_language;
  int m_marked = -1;
};

// The overtime request: the worked span, the shift and the overtime; true
// when the member asks for overtime.
class OtRequestController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString fullName READ fullName CONSTANT)
  Q_PROPERTY(QString workedText READ workedText CONSTANT)
  Q_PROPERTY(QString shiftText READ shiftText CONSTANT)
  Q_PROPERTY(QString overtimeText READ overtimeText CONSTANT)

 public:
  static constexpr int kWidth = 1000;

  explicit OtRequestController(QObject* parent = nullptr) : QObject(parent) {}
  OtRequestController(std::string fullName, AttendanceShift shift, DateTime attendanceStart, DateTime now,
                      std::string language, const Translator* translator = nullptr, QObject* parent = nullptr);

  QString fullName() const { return m_fullName; }
  QString workedText() const { return m_worked; }
  QString shiftText() const { return m_shift; }
  QString overtimeText() const { return m_overtime; }

  Q_INVOKABLE void answer(bool overtime) { Q_EMIT finished(overtime); }

 Q_SIGNALS:
  void finished(const QVariant& value);

 private:
  QString m_fullName;
  QString m_worked;
  QString m_shift;
  QString m_overtime;
};

// The greeting after a recorded clock-in or clock-out.
class ClockIOViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString greeting READ greeting CONSTANT)
  Q_PROPERTY(QString secondGreeting READ secondGreeting CONSTANT)
  Q_PROPERTY(QString clockText READ clockText CONSTANT)
  Q_PROPERTY(QString activeShift READ activeShift CONSTANT)
  Q_PROPERTY(bool showActiveShift READ showActiveShift CONSTANT)

 public:
  static constexpr int kWidth = 1200;
  static constexpr int kGlyph = 62171;

  struct Texts {
    std::string fullName;
    std::string status;                    // "in", "out" or empty
    std::string activeShift;               // empty for none
    std::optional<std::string> clockText;  // none or empty: the current time
  };

  explicit ClockIOViewController(QObject* parent = nullptr) : QObject(parent) {}
  ClockIOViewController(const Texts& texts, const DateTime& now, const Translator& translator, std::string language,
                        QObject* parent = nullptr);

  QString greeting() const { return m_greeting; }
  QString secondGreeting() const { return m_second; }
  QString clockText() const { return m_clock; }
  QString activeShift() const { return m_activeShift; }
  bool showActiveShift() const { return m_showActiveShift; }

  Q_INVOKABLE void ok() { Q_EMIT finished(true); }

 Q_SIGNALS:
  void finished(const QVariant& value);

 private:
  QString m_greeting;
  QString m_second;
  QString m_clock;
  QString m_activeShift;
  bool m_showActiveShift = false;
};

class ClockIOPage : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kIn = "in";
  static constexpr const char* kOut = "out";

  struct Deps {
    HttpEnvironmentPtr env;
    std::shared_ptr<const StoreData> store;
    StaffPageDialogs* dialogs = nullptr;
    RightsGate* gate = nullptr;
    std::function<DateTime()> clock;  // local now
    std::shared_ptr<const Translator> translator;
    std::string language;  // of the date texts
  };

  ClockIOPage(Deps deps, Staff staff, QObject* parent = nullptr);
  ~ClockIOPage() override;

  // The whole opening: the step, then the greeting until its "OK".
  QCoro::Task<> run();
  // True once a clock-in or clock-out was recorded.
  QCoro::Task<bool> handleShift(Staff staff);
  // True when the clock-out was recorded.
  QCoro::Task<bool> clockOut(std::int64_t staffId, std::string clockOutType);

  const std::string& status() const { return m_status; }
  const std::optional<std::string>& activeShiftText() const { return m_activeShift; }
  const std::optional<std::string>& clockText() const { return m_clockText; }

 private:
  DateTime now() const;
  QString text(const char* key) const;
  QCoro::Task<bool> clockIn(const Staff& staff);
  QCoro::Task<bool> clockOutFrom(const Staff& staff, const ShiftResponse& answer);

  Deps m_deps;
  Staff m_staff;
  std::string m_status;
  std::optional<std::string> m_activeShift;
  std::optional<std::string> m_clockText;
};

}  // namespace kelth
