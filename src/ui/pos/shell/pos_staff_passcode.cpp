/*
 * Asks for a PIN before a guarded action and hands back the member who authorised it. The gate
 * makes one controller per request, opens it with its own services and, unless the opening check
 * already closed it, lists it for the view and suspends until finished(). In the controller the
 * keypad and keyboard edit one entry, Enter leads through the debouncer to check(), and every
 * closing passes through finish(), which stores the result before it signals. open() must come
 * first, since key presses and checks are ignored until the state is Normal or Supervisor.
 */
#include "ui/pos/shell/pos_staff_passcode.h"

#include <QPointer>
#include <QSignalBlocker>

#include <QCoroSignal>

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/event/timer_source.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"

namespace kelth {

PosStaffPasscodeController::PosStaffPasscodeController(QObject* parent) : QObject(parent) {}

PosStaffPasscodeController::~PosStaffPasscodeController() = default;

void PosStaffPasscodeController::open(Services services, Request request) {
  m_services = std::move(services);
  m_request = std::move(request);
  if (m_services.timers) m_debouncer = std::make_unique<Debouncer>(*m_services.timers);
  // Set without a signal: Checking is a passing state that each branch below leaves before open()
  // returns.
  m_state = State::Checking;
  m_entry.clear();
  m_result.reset();
  if (!m_request.checkCurrentStaff) {
    setState(State::Normal);
    return;
  }
  const std::optional<Staff> current =
      m_services.staff ? m_services.staff->staff() : std::optional<Staff>();
  if (!current) {
    setState(State::Normal);
  } else if (passes(current)) {
    finish(current);
  } else {
    setState(State::Supervisor);
  }
}

// All listed permissions must be held, and the tender right on top when a typeID is set; an empty
// list without a typeID lets any member pass. With no staff service a tender request fails, while
// plain permissions can still be tested.
bool PosStaffPasscodeController::passes(const std::optional<Staff>& member) const {
  if (!member) return false;
  for (StaffPermission p : m_request.permissions) {
    if (!StaffService::hasPermission(member, p)) return false;
  }
  if (m_request.typeID) return m_services.staff && m_services.staff->hasPaymentPermission(member, *m_request.typeID);
  return true;
}

void PosStaffPasscodeController::press(const QString& key) {
  if (!isOpen()) return;
  if (key == "clear") {
    setEntry({});
  } else if (key == "back") {
    if (!m_entry.isEmpty()) setEntry(m_entry.chopped(1));
  } else if (key.size() == 1 && key[0].isDigit()) {
    setEntry(m_entry + key);
  }
}

void PosStaffPasscodeController::keyDown(const QString& text, int key) {
  if (!isOpen()) return;
  // Qt gives Backspace and Enter control characters as text; they are keys here.
  const bool printable = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
  if (printable) {
    // Typed text is appended whole and may hold letters, whereas press() takes a single digit.
    setEntry(m_entry + text);
  } else if (key == Qt::Key_Backspace) {
    press("back");
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    enter();
  }
}

void PosStaffPasscodeController::enter() {
  if (!isOpen()) return;
  if (!m_debouncer) {
    check();
    return;
  }
  // A controller destroyed during the 300 ms wait leaves the pointer null, so the late callback
  // does nothing.
  m_debouncer->debounce(kDebounceTag, std::chrono::milliseconds(kEnterQuietMs), [self = QPointer(this)] {
    if (self) self->check();
  });
}

void PosStaffPasscodeController::dismiss() {
  if (closed()) return;
  finish(std::nullopt);
}

std::optional<Staff> PosStaffPasscodeController::staffWithPin(const QString& pin) const {
  const auto data = m_services.store ? m_services.store->cachedData() : nullptr;
  // An empty entry names nobody, even a member stored without a PIN.
  if (pin.isEmpty() || !data) return std::nullopt;
  const std::string text = pin.toStdString();
  const Staff* found = nullptr;
  // The scan goes on after a match to detect a second one: with PINs 1111, 2222 and 2222, entry
  // 1111 finds the first member and 2222 finds none.
  for (const Staff& s : data->staffs) {
    if (!s.posPin || *s.posPin != text) continue;
    if (found) return std::nullopt;  // a shared PIN names nobody
    found = &s;
  }
  if (!found) return std::nullopt;
  return *found;
}

void PosStaffPasscodeController::check() {
  if (!isOpen()) return;
  // Without store data no PIN can be judged, so the entry is kept for another try instead of being
  // cleared as wrong.
  if (!m_services.store || !m_services.store->cachedData()) return;
  std::optional<Staff> found = staffWithPin(m_entry);
  if (!found) {
    setEntry({});
    return;
  }
  const bool nobodySignedIn = !m_services.staff || !m_services.staff->signedIn();
  if (nobodySignedIn) {
    // The member is signed in before the rights test, so a later PIN is judged with someone signed
    // in: a second member who fails closes the dialog with the alert, where the first only moved
    // it to Supervisor.
    if (m_services.staff) m_services.staff->setStaff(found);
    if (passes(found)) {
      finish(found);
    } else {
      // The member stays signed in; a supervisor may still authorise.
      setEntry({});
      setState(State::Supervisor);
    }
    return;
  }
  if (passes(found)) {
    finish(found);
    return;
  }
  finish(std::nullopt);
  if (m_services.dialogs) {
    const std::string text = m_services.translator ? m_services.translator->tr(StaffService::kNoPermission)
                                                   : std::string(StaffService::kNoPermission);
    m_services.dialogs->showInfoAlert(QString::fromStdString(text));
  }
}

void PosStaffPasscodeController::setState(State state) {
  if (m_state == state) return;
  m_state = state;
  Q_EMIT stateChanged();
}

void PosStaffPasscodeController::setEntry(QString entry) {
  if (entry == m_entry) return;
  m_entry = std::move(entry);
  Q_EMIT entryChanged();
}

// A pending Enter is cancelled first, and the result is in place before either signal, because
// ask() reads it once finished() wakes it.
void PosStaffPasscodeController::finish(std::optional<Staff> member) {
  if (m_debouncer) m_debouncer->cancel(kDebounceTag);
  m_result = std::move(member);
  m_entry.clear();
  setState(State::Closed);
  Q_EMIT finished();
}

PosStaffGate::PosStaffGate(PosStaffPasscodeController::Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

PosStaffGate::~PosStaffGate() {
  // A dialog still open answers nothing, so that whoever waits on it goes on
  // and its frame ends instead of waiting for ever (with the dialog it owns).
  const QSignalBlocker quiet(this);
  // The list is emptied before the loop, since an ask() frame that resumes meanwhile erases its
  // dialog from m_open and would otherwise change the vector being walked.
  for (PosStaffPasscodeController* dialog : std::exchange(m_open, {})) dialog->dismiss();
}

PosStaffPasscodeController* PosStaffGate::dialog() const {
  return m_open.empty() ? nullptr : m_open.back();
}

QCoro::Task<std::optional<Staff>> PosStaffGate::ask(Request request) {
  auto controller = std::make_unique<PosStaffPasscodeController>();
  PosStaffPasscodeController* dialog = controller.get();
  QPointer<PosStaffGate> self(this);
  dialog->open(m_services, std::move(request));
  // An opening check that passes emits finished() inside open(), before anything awaits it;
  // waiting then would never end.
  if (!dialog->closed()) {
    m_open.push_back(dialog);
    Q_EMIT dialogChanged();
    co_await qCoro(dialog, &PosStaffPasscodeController::finished);
    if (self) {
      std::erase(self->m_open, dialog);
      Q_EMIT self->dialogChanged();
    }
  }
  std::optional<Staff> result = dialog->result();
  // The view may still bind to it this frame.
  controller.release()->deleteLater();
  co_return result;
}

QCoro::Task<bool> PosStaffGate::checkPermission(std::vector<StaffPermission> permissions) {
  Request request;
  request.permissions = std::move(permissions);
  request.checkCurrentStaff = true;
  const std::optional<Staff> member = co_await ask(std::move(request));
  co_return member.has_value();
}

QCoro::Task<Authorisation> PosStaffGate::authorise(Request request) {
  std::optional<Staff> member = co_await ask(std::move(request));
  Authorisation a;
  a.allowed = member.has_value();
  a.authorisedBy = std::move(member);
  co_return a;
}

QCoro::Task<Authorisation> PosStaffGate::allow(StaffPermission permission) {
  Request request;
  request.permissions.push_back(permission);
  request.checkCurrentStaff = true;
  return authorise(std::move(request));
}

QCoro::Task<Authorisation> PosStaffGate::allowPayment(int tenderTypeId) {
  Request request;
  request.checkCurrentStaff = true;
  request.typeID = tenderTypeId;
  return authorise(std::move(request));
}

}  // namespace kelth
