/*
 * Builds the handheld's navigator, supplies a timer source when none is given, attaches the shell
 * to a QML engine and opens the first route. Pages reach their services through deps(); those
 * given as raw pointers are not owned here.
 */
#include "ui/handheld/handheld_shell.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

#include "core/event/timer_source.h"
#include "ui/controls/engine_singleton.h"
#include "ui/controls/navigator.h"
#include "ui/handheld/handheld_routes.h"

namespace kelth::handheld {

namespace {
constexpr const char* kShellProperty = "kelthHandheldShell";
}  // namespace

PackageInfo runningPackageInfo() {
  PackageInfo p;
  const QCoreApplication* app = QCoreApplication::instance();
  if (!app) return p;
  const auto known = [](const QString& text, QString& into) {
    if (!text.isEmpty()) into = text;
  };
  known(QCoreApplication::applicationName(), p.appName);
  // A domain "a.b" with the name "c" gives "a.b.c"; without a domain the name stands alone.
  known(QCoreApplication::organizationDomain().isEmpty()
            ? QCoreApplication::applicationName()
            : QCoreApplication::organizationDomain() + "." + QCoreApplication::applicationName(),
        p.packageName);
  known(QCoreApplication::applicationVersion(), p.version);
  return p;
}

HandheldShell::HandheldShell(HandheldShellDeps deps, QObject* parent) : QObject(parent), m_deps(std::move(deps)) {
  // Settled before the navigator is made, so that afterFrame has a timer source by the time a page
  // opens.
  if (!m_deps.timers) {
    m_ownTimers = std::make_unique<QtTimerSource>(this);
    m_deps.timers = m_ownTimers.get();
  }
  m_navigator = std::make_unique<Navigator>(handheldRouteTable(this), m_deps.observer);
}

HandheldShell::~HandheldShell() {
  // The pages' controllers go before what they reach.
  m_navigator.reset();
}

void HandheldShell::attachTo(QQmlEngine& engine) { attachToEngine(engine, kShellProperty, this); }

HandheldShell* HandheldShell::create(QQmlEngine* engine, QJSEngine*) {
  return attachedOr<HandheldShell>(engine, kShellProperty, [] { return new HandheldShell(HandheldShellDeps{}); });
}

void HandheldShell::start() {
  // create() may make a shell from default deps; having no storage, it stops here.
  if (m_started || !m_deps.storage) return;
  m_started = true;
  m_navigator->push(PageRouteTable::kHome);
}

void HandheldShell::afterFrame(std::function<void()> run) {
  // The guard covers the shell alone, so callers guard their own objects inside run.
  m_deps.timers->singleShot(std::chrono::milliseconds(0), [self = QPointer(this), run = std::move(run)] {
    if (self) run();
  });
}

}  // namespace kelth::handheld
