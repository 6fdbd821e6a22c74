/*
 * Builds a window's shell from injected dependencies, which may be missing: the constructor fills
 * in timers and a clock, then makes the navigator, staff gate, dialog objects and after-order
 * routing on top of them. The panel flags live in the shared holders when there are some,
 * otherwise in the shell's own fields, and both paths end in panelsChanged. The back-office page
 * is made on demand and dropped when the signed-in member changes.
 */
#include "ui/pos/shell/pos_shell.h"

#include <QQmlEngine>

#include "core/event/timer_source.h"
#include "services/holders/holders.h"
#include "services/staff/staff_service.h"
#include "services/tables/after_order_navigation.h"
#include "ui/controls/engine_singleton.h"
#include "ui/controls/i18n.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_shell_platform.h"
#include "ui/pos/shell/pos_staff_passcode.h"
#include "ui/pos/closeout/staff_page_dialogs.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/dialog_service.h"

namespace kelth {

namespace {
constexpr const char* kShellProperty = "kelthPosShell";
}  // namespace

PosShell::PosShell(PosShellDeps deps, QObject* parent) : QObject(parent), m_deps(std::move(deps)) {
  // Must come before the gate is built, which copies this pointer; afterFrame() also dereferences
  // it unchecked.
  if (!m_deps.platform.timers) {
    m_ownTimers = std::make_unique<QtTimerSource>(this);
    m_deps.platform.timers = m_ownTimers.get();
  }
  if (!m_deps.platform.clock) m_deps.platform.clock = [] { return QDateTime::currentDateTime(); };
  // The route table receives the shell while the gate and dialogs are still null, so it may keep
  // the pointer here but not use those members yet.
  m_navigator = std::make_unique<PosNavigator>(posRouteTable(this), m_deps.observer);
  PosStaffPasscodeController::Services gate;
  gate.staff = m_deps.staff;
  gate.store = m_deps.store;
  gate.dialogs = m_deps.dialogs;
  gate.translator = m_deps.i18n ? std::shared_ptr<const Translator>(m_deps.i18n->translations()) : nullptr;
  gate.timers = m_deps.platform.timers;
  m_gate = std::make_unique<PosStaffGate>(std::move(gate));
  // The staff dialogs hold a raw pointer to this scope, so it is made first and, by member order,
  // destroyed last.
  m_dialogScope = std::make_unique<BodyDialogScope>(m_deps.dialogs);
  m_staffPageDialogs = std::make_unique<WindowStaffPageDialogs>(m_deps.dialogs, m_dialogScope.get());
  m_afterOrder = std::make_unique<RoutingSubscribe>(m_deps.terminalSettings, m_deps.currentOrder, m_deps.observer);
  if (m_deps.staff) {
    // The back office keeps its login; nobody else may inherit it.
    connect(m_deps.staff, &StaffService::staffChanged, this, [this] {
      const auto& member = m_deps.staff->staff();
      const std::optional<std::int64_t> id = member ? member->id : std::nullopt;
      // A page opened under member 7 survives a signal that still reports 7; member 8 or a
      // sign-out drops it.
      if (m_backOffice && (!member || id != m_backOfficeMember)) {
        if (m_deps.holders) m_deps.holders->windowsBoWebView.set(nullptr);
        // Ownership ends at once, so the next backOfficePage() makes a new page, while the old
        // object lives until the event loop deletes it.
        m_backOffice.release()->deleteLater();
      }
    });
  }
  if (m_deps.holders) {
    connect(&m_deps.holders->toggleMoreSettings, &Holder::changed, this, &PosShell::panelsChanged);
    connect(&m_deps.holders->toggleNotifications, &Holder::changed, this, &PosShell::panelsChanged);
  }
}

// Defined here because the unique_ptr members need the complete types that the header only
// forward-declares.
PosShell::~PosShell() = default;

void PosShell::attachTo(QQmlEngine& engine) {
  attachToEngine(engine, kShellProperty, this);
}

PosShell* PosShell::create(QQmlEngine* engine, QJSEngine*) {
  return attachedOr<PosShell>(engine, kShellProperty, [] { return new PosShell(PosShellDeps{}); });
}

void PosShell::start() {
  // Without storage this returns before the flag is set, so an inert shell never counts as
  // started.
  if (m_started || !m_deps.storage) return;
  m_started = true;
  m_navigator->push(PosRouteTable::kHome);
}

void PosShell::afterFrame(std::function<void()> run) {
  // An injected timer source may outlive the shell; the guarded pointer then drops the callback.
  m_deps.platform.timers->singleShot(std::chrono::milliseconds(0), [self = QPointer(this), run = std::move(run)] {
    if (self) run();
  });
}

bool PosShell::moreSettingsOpen() const {
  return m_deps.holders ? m_deps.holders->toggleMoreSettings.value() : m_moreOpen;
}

void PosShell::setMoreSettingsOpen(bool open) {
  if (m_deps.holders) {
    // No emit here: the constructor's connection turns the holder's change into panelsChanged.
    m_deps.holders->toggleMoreSettings.set(open);
  } else if (m_moreOpen != open) {
    m_moreOpen = open;
    Q_EMIT panelsChanged();
  }
}

bool PosShell::notificationsOpen() const {
  return m_deps.holders ? m_deps.holders->toggleNotifications.value() : m_notificationsOpen;
}

void PosShell::setNotificationsOpen(bool open) {
  if (m_deps.holders) {
    m_deps.holders->toggleNotifications.set(open);
  } else if (m_notificationsOpen != open) {
    m_notificationsOpen = open;
    Q_EMIT panelsChanged();
  }
}

void PosShell::setNotificationCount(int count) {
  if (m_notificationCount == count) return;
  m_notificationCount = count;
  Q_EMIT notificationCountChanged();
}

WebPage* PosShell::backOfficePage(bool* fresh) {
  if (fresh) *fresh = false;
  if (m_backOffice) return m_backOffice.get();
  if (!m_deps.platform.web) return nullptr;
  // Its own profile, off the record like every page: the login lives in
  // memory with this page only.
  WebPageOptions options;
  options.javaScript = true;
  m_backOffice = m_deps.platform.web->makePage(options);
  // Nothing is kept on failure, so a later call tries again.
  if (!m_backOffice) return nullptr;
  m_backOffice->initialise();
  m_backOffice->load(m_deps.settings.backOffice);
  const auto& member = m_deps.staff ? m_deps.staff->staff() : std::nullopt;
  // Stays empty when nobody is signed in, so a later sign-in with an id discards this page.
  m_backOfficeMember = member ? member->id : std::nullopt;
  if (m_deps.holders) m_deps.holders->windowsBoWebView.set(QPointer<QObject>(m_backOffice.get()));
  if (fresh) *fresh = true;
  return m_backOffice.get();
}

void PosShell::jumpToAfterOrder() {
  m_afterOrder->jumpToAfterOrder(*m_navigator);
}

}  // namespace kelth
