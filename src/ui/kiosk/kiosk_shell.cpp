/*
 * Holds together what one kiosk window shares: navigator, idle handling, touch watching, card
 * completion and banner pictures. Construction wires these parts but opens no page; start() pushes
 * the home route and, if asked, begins watching touches. The banner values are read once at
 * construction and again whenever the cached store data changes.
 */
#include "ui/kiosk/kiosk_shell.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include "core/event/timer_source.h"
#include "core/math_utils.h"
#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "ui/controls/engine_singleton.h"
#include "ui/controls/navigator.h"
#include "ui/controls/payment/card_completion.h"
#include "ui/kiosk/kiosk_banners.h"
#include "ui/kiosk/kiosk_idle.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/controls/touch_watcher.h"

namespace kelth {

namespace {
constexpr const char* kShellProperty = "kelthKioskShell";

QStringList texts(const std::vector<std::string>& list) {
  QStringList out;
  for (const std::string& s : list) out.push_back(QString::fromStdString(s));
  return out;
}
}  // namespace

KioskShell::KioskShell(KioskShellDeps deps, QObject* parent) : QObject(parent), m_deps(std::move(deps)) {
  // Must come before the navigator and the idle handling, which are given this shell: from here on
  // timers() has a source to return.
  if (!m_deps.timers) {
    m_ownTimers = std::make_unique<QtTimerSource>(this);
    m_deps.timers = m_ownTimers.get();
  }
  m_navigator = std::make_unique<Navigator>(kioskRouteTable(this), m_deps.observer);
  m_idle = std::make_unique<KioskIdle>(*this);
  m_completion = std::make_unique<CardCompletion>();
  // Later data arrives by the signal; the direct call below picks up data that was already cached.
  if (m_deps.store) connect(m_deps.store.get(), &StoreData::cachedDataChanged, this, &KioskShell::readBanners);
  readBanners();
}

KioskShell::~KioskShell() {
  // The pages' controllers go before what they reach.
  m_touches.reset();
  m_navigator.reset();
}

void KioskShell::attachTo(QQmlEngine& engine) {
  attachToEngine(engine, kShellProperty, this);
}

KioskShell* KioskShell::create(QQmlEngine* engine, QJSEngine*) {
  return attachedOr<KioskShell>(engine, kShellProperty, [] { return new KioskShell(KioskShellDeps{}); });
}

KioskShell* KioskShell::of(QQmlEngine* engine) {
  // Only looks the shell up and never makes one: null for a null engine or when the property holds
  // no KioskShell.
  return engine ? qobject_cast<KioskShell*>(engine->property(kShellProperty).value<QObject*>()) : nullptr;
}

void KioskShell::start() {
  // Later calls do nothing. A shell without storage is the inert one and opens no page.
  if (m_started || !m_deps.storage) return;
  m_started = true;
  if (m_deps.watchTouches && QCoreApplication::instance()) {
    m_touches = std::make_unique<TouchWatcher>([idle = QPointer(m_idle.get())] {
      if (idle) idle->initializeTimer();
    });
    QCoreApplication::instance()->installEventFilter(m_touches.get());
  }
  m_navigator->push(PageRouteTable::kHome);
}

void KioskShell::goHome() {
  m_navigator->replaceAll(PageRouteTable::kHome);
}

QString KioskShell::money(double amount) const {
  return QString::fromStdString(MathUtils::currencyFormat(amount));
}

QCoro::Task<bool> KioskShell::completeCardPayment(std::string signature) {
  co_return co_await m_completion->complete(m_deps.completeCardPayment, std::move(signature));
}

void KioskShell::afterFrame(std::function<void()> run) {
  // The callback is dropped if the shell is destroyed before the timer fires.
  m_deps.timers->singleShot(std::chrono::milliseconds(0), [self = QPointer(this), run = std::move(run)] {
    if (self) run();
  });
}

void KioskShell::readBanners() {
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  // Points into data, which therefore has to stay alive until kioskBanners returns. Null when
  // there is no store data or no self-order setting.
  const SelfOrderSetting* settings = data && data->selfOrderSetting ? &*data->selfOrderSetting : nullptr;
  const KioskBanners b = kioskBanners(settings);
  m_bannerHeight = b.height;
  m_top = texts(b.top);
  m_bottom = texts(b.bottom);
  // Emitted once all three values are set, so a listener never sees a new height with old
  // pictures.
  Q_EMIT bannersChanged();
}

}  // namespace kelth
