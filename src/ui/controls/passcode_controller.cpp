/*
 * Turns key presses into edits of a NumberEntryField and decides what Enter does with the text.
 * Both controllers forward the field's textChanged as entryChanged, so the dots are read again
 * after each edit. In one, Enter either emits the text or awaits a staff login, with busy shutting
 * out keys and a second Enter meanwhile. In the other, Enter hands over the field itself and no
 * login happens here.
 */
#include "ui/controls/passcode_controller.h"

#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "services/staff/staff_service.h"

namespace kelth {

QString passcodeDots(const NumberEntryField& field) {
  return QString(static_cast<int>(field.entry().text().size()), QChar(0x25CF));
}

PasscodeController::PasscodeController(QObject* parent) : QObject(parent) {
  connect(&m_field, &NumberEntryField::textChanged, this, &PasscodeController::entryChanged);
}

void PasscodeController::bindSignIn(StaffService* staff, std::shared_ptr<Dialogs> dialogs,
                                    std::shared_ptr<const Translator> translator) {
  m_staff = staff;
  m_dialogs = std::move(dialogs);
  m_translator = std::move(translator);
}

void PasscodeController::setPopOnEnter(bool pop) {
  if (pop == m_popOnEnter) return;
  m_popOnEnter = pop;
  Q_EMIT popOnEnterChanged();
}

void PasscodeController::setBusy(bool busy) {
  if (busy == m_busy) return;
  m_busy = busy;
  Q_EMIT busyChanged();
}

QVariantList PasscodeController::rows() const { return layoutToVariant(keyLayout(KeypadKind::PasscodeWidget)); }

void PasscodeController::press(const QVariantMap& key) {
  if (m_busy) return;
  m_field.press(key);
}

void PasscodeController::enter() { startDetached(enterAndWait(), "passcode sign-in", m_dialogs); }

QCoro::Task<void> PasscodeController::enterAndWait() {
  if (m_busy) co_return;
  const std::string pin = m_field.entry().text();
  // This path emits an empty entry too and leaves the field as it is.
  if (m_popOnEnter) {
    Q_EMIT entered(QString::fromStdString(pin));
    co_return;
  }
  // The controller can be destroyed while the login is pending, so this guard is tested before a
  // member is touched again.
  const QPointer<PasscodeController> self(this);
  bool ok = false;
  // An empty entry or a missing service leaves ok false and so ends like a refused login, without
  // a request.
  if (!pin.empty() && m_staff) {
    setBusy(true);
    ok = co_await m_staff->loginStaff(pin);
    if (!self) co_return;
    setBusy(false);
  }
  if (ok) {
    Q_EMIT signedIn();
    co_return;
  }
  if (m_dialogs) {
    m_dialogs->showMessage(m_translator ? m_translator->tr(StaffService::kNoPermission)
                                        : std::string(StaffService::kNoPermission));
  }
  m_field.clear();
}

PasscodePageController::PasscodePageController(QObject* parent) : QObject(parent) {
  connect(&m_field, &NumberEntryField::textChanged, this, &PasscodePageController::entryChanged);
}

void PasscodePageController::setDefaultTitle(QString title) {
  m_defaultTitle = std::move(title);
  Q_EMIT titleChanged();
}

void PasscodePageController::setTitle(const QString& title) {
  if (title == m_title) return;
  m_title = title;
  Q_EMIT titleChanged();
}

QVariantList PasscodePageController::rows() const { return layoutToVariant(keyLayout(KeypadKind::PasscodePage)); }

void PasscodePageController::press(const QVariantMap& key) {
  const VirtualNumberKey k = keyFromVariant(key);
  if (k.isAction(VirtualNumberKey::Action::Enter)) {
    // The callback runs before the signal, so receivers of entered see the field as the callback
    // left it, perhaps already cleared.
    if (m_onEnter) m_onEnter(m_field);
    Q_EMIT entered(&m_field);
    return;
  }
  m_field.press(k);  // the mask takes no fifth digit
}

}  // namespace kelth
