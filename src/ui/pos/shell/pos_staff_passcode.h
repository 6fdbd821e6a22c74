#pragma once

// The staff passcode gate: one modal dialog through which every guarded
// action of the staff POS passes. The dialog lets the signed-in member
// through when they hold the rights, else asks for a PIN, and closes with the
// member who authorised the action (none when it closed without success).
//
// States: checking -> closed (signed-in member passes) | supervisor (they
// fail) | normal (nobody signed in, or the signed-in member is not tested).
// normal -> closed with the member | supervisor (nobody was signed in and the
// member just signed in fails) | closed without result + "noPermission"
// (someone signed in, the member fails) | normal (PIN matches nobody).
// supervisor -> closed with the member | closed without result +
// "noPermission" | supervisor (PIN matches nobody).

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <vector>

#include "records/org/staff.h"
#include "records/org/staff_permission.h"
#include "services/staff/rights_gate.h"

namespace kelth {

class Debouncer;
class DialogService;
class StaffService;
class StoreData;
class TimerSource;
class Translator;

class PosStaffPasscodeController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(State state READ state NOTIFY stateChanged)
  Q_PROPERTY(bool supervisor READ supervisor NOTIFY stateChanged)
  Q_PROPERTY(bool open READ isOpen NOTIFY stateChanged)
  Q_PROPERTY(int entryLength READ entryLength NOTIFY entryChanged)

 public:
  enum class State { Checking, Normal, Supervisor, Closed };
  Q_ENUM(State)
  static constexpr const char* kDebounceTag = "staffPasscode";
  static constexpr int kEnterQuietMs = 300;
  static constexpr int kWidth = 520;     // design units
  static constexpr int kMinWidth = 280;  // logical pixels

  struct Request {
    std::vector<StaffPermission> permissions;
    bool checkCurrentStaff = false;
    std::optional<int> typeID;  // a TenderTypeId
  };
  struct Services {
    StaffService* staff = nullptr;
    std::shared_ptr<const StoreData> store;
    DialogService* dialogs = nullptr;
    std::shared_ptr<const Translator> translator;
    TimerSource* timers = nullptr;
  };

  // Inert until open(): a page can make one for its layout alone.
  explicit PosStaffPasscodeController(QObject* parent = nullptr);
  ~PosStaffPasscodeController() override;

  // Runs the opening check; the dialog may close at once.
  void open(Services services, Request request);

  State state() const { return m_state; }
  bool supervisor() const { return m_state == State::Supervisor; }
  bool isOpen() const { return m_state == State::Normal || m_state == State::Supervisor; }
  bool closed() const { return m_state == State::Closed; }
  int entryLength() const { return int(m_entry.size()); }
  const QString& entry() const { return m_entry; }
  const Request& request() const { return m_request; }
  // Valid once closed: the authorising member, none without success.
  const std::optional<Staff>& result() const { return m_result; }

  // The keypad: "0".."9", "clear" or "back".
  Q_INVOKABLE void press(const QString& key);
  // A key-down of the physical keyboard: its text and Qt key code.
  Q_INVOKABLE void keyDown(const QString& text, int key);
  // Enter button and Enter key: the check runs once the presses are quiet.
  Q_INVOKABLE void enter();
  // The close icon or a tap beside the dialog.
  Q_INVOKABLE void dismiss();

  // The check itself, at once (the debounced Enter calls it).
  void check();
  // The rights test of a member.
  bool passes(const std::optional<Staff>& member) const;

 Q_SIGNALS:
  void stateChanged();
  void entryChanged();
  void finished();

 private:
  void setState(State state);
  void setEntry(QString entry);
  void finish(std::optional<Staff> member);
  std::optional<Staff> staffWithPin(const QString& pin) const;

  Services m_services;
  Request m_request;
  std::unique_ptr<Debouncer> m_debouncer;
  State m_state = State::Checking;
  QString m_entry;
  std::optional<Staff> m_result;
};

// Shows the passcode dialog for guarded actions: the shell's QML draws the
// dialog on top (`dialog`); callers await its result. A second request
// opens over the first, which shows again once the second closes.
class PosStaffGate : public QObject, public RightsGate {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the staff POS shell")
  Q_PROPERTY(PosStaffPasscodeController* dialog READ dialog NOTIFY dialogChanged)

 public:
  using Request = PosStaffPasscodeController::Request;
  explicit PosStaffGate(PosStaffPasscodeController::Services services, QObject* parent = nullptr);
  ~PosStaffGate() override;

  // The dialog with these settings; the authorising member, none when it
  // closed without success.
  QCoro::Task<std::optional<Staff>> ask(Request request);
  // `checkCurrentStaff` set, no tender: true when a member authorised it.
  QCoro::Task<bool> checkPermission(std::vector<StaffPermission> permissions);

  QCoro::Task<Authorisation> allow(StaffPermission permission) override;
  QCoro::Task<Authorisation> allowPayment(int tenderTypeId) override;

  // The open dialog (none while closed or still checking).
  PosStaffPasscodeController* dialog() const;

 Q_SIGNALS:
  void dialogChanged();

 private:
  QCoro::Task<Authorisation> authorise(Request request);

  PosStaffPasscodeController::Services m_services;
  std::vector<PosStaffPasscodeController*> m_open;
};

}  // namespace kelth
