/*
 * Notices when a guest stops touching the kiosk, asks whether anyone is there and, without a yes,
 * winds up the order and returns to the start route. Control runs from initializeTimer through
 * idleExpired and showIdle to either awaitQuestion, which rearms the idle wait, or
 * questionExpired, which starts handleInactivity. Waits are not withdrawn from the timer source:
 * each carries the serial it started with and does nothing once the matching counter has moved on.
 * Timer callbacks and the class's coroutines check a QPointer before touching members, since the
 * object may be gone when they resume.
 */
#include "ui/kiosk/kiosk_idle.h"

#include <QPointer>

#include <array>
#include <algorithm>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/http/log_service.h"
#include "core/translations.h"
#include "records/order/order.h"
#include "services/holders/holders.h"
#include "services/order/lock_service.h"
#include "services/order/order_service.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

namespace {
constexpr std::array<const char*, 3> kExempt = {"/", "/start-order", "/creditcard"};
// "/signature" is in neither list; handleInactivity tests for it separately.
constexpr std::array<const char*, 8> kOrderRoutes = {"/menu",    "/modifications", "/combo-option", "/vieworder",
                                                     "/tracking-number", "/payment", "/tip-input", "/qrcodePay"};

template <std::size_t N>
bool listed(const std::array<const char*, N>& names, const std::string& route) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return route == n; });
}
// The void of an order the guest walked away from. An accepted void unlocks
// it by id itself; a refused one leaves it to this unlock by id.
QCoro::Task<> voidAbandoned(OrderService* orders, HttpEnvironmentPtr env, std::string id) {
  // co_await is not allowed inside a catch handler, so the outcome is kept here and the unlock
  // follows the try. It stays false both when the void is refused and when it throws.
  bool voided = false;
  try {
    voided = co_await orders->deleteOrder("Customer left");
  } catch (const std::exception&) {
    // Reported by the client; the order is still released below.
  }
  if (!voided && env) co_await LockService(env).unlockOrderById(std::move(id));
}

}  // namespace

KioskIdle::KioskIdle(KioskShell& shell, QObject* parent) : QObject(parent), m_shell(shell) {}

KioskIdle::~KioskIdle() = default;

bool KioskIdle::exempt(const std::string& route) { return listed(kExempt, route); }

bool KioskIdle::orderRoute(const std::string& route) { return listed(kOrderRoutes, route); }

// Without a route the name is empty, which neither list holds, so the idle question is still
// asked.
std::string KioskIdle::currentRoute() const {
  return m_shell.navigator().currentRoute().value_or("");
}

// Restarting only raises the serial. With touches at 0 s and 40 s, the wait of serial 1 fires at
// 60 s, finds serial 2 and does nothing; the wait of serial 2 expires at 100 s.
void KioskIdle::initializeTimer() {
  const quint64 serial = ++m_idleSerial;
  m_idleRunning = true;
  m_shell.timers().singleShot(kIdle, [self = QPointer(this), serial] {
    if (self && self->m_idleSerial == serial) self->idleExpired();
  });
}

void KioskIdle::cancelTimer() {
  ++m_idleSerial;
  m_idleRunning = false;
}

void KioskIdle::idleExpired() {
  m_idleRunning = false;
  // The clean-up already runs, or the question already asks.
  if (m_cleaning || m_question.isOpen()) return;
  // Nothing is rearmed on an exempt route; the next initializeTimer starts the next wait.
  if (exempt(currentRoute())) return;
  showIdle();
}

void KioskIdle::showIdle() {
  DialogService* dialogs = m_shell.deps().dialogs;
  if (!dialogs) return;
  dialogs->closeKeyed(QVariant(false));
  BodyDialog d;
  d.body = QStringLiteral("Kiosk/KioskIdleQuestion.qml");
  d.barrierDismissible = false;
  d.properties = {{"idle", QVariant::fromValue<QObject*>(this)}};
  m_secondsLeft = int(std::chrono::duration_cast<std::chrono::seconds>(kQuestion).count());
  Q_EMIT secondsLeftChanged();
  OpenedDialog opened = dialogs->open(std::move(d));
  m_question = opened.handle;
  // One serial is shared by the expiry, the ticks and the awaited answer, so raising it once makes
  // all three stale.
  const quint64 serial = ++m_questionSerial;
  m_shell.timers().singleShot(kQuestion, [self = QPointer(this), serial] {
    if (self) self->questionExpired(serial);
  });
  m_shell.timers().singleShot(std::chrono::seconds(1), [self = QPointer(this), serial] {
    if (self) self->tick(serial);
  });
  startDetached(awaitQuestion(std::move(opened), serial), "kiosk idle question");
}

QCoro::Task<> KioskIdle::awaitQuestion(OpenedDialog opened, quint64 serial) {
  QPointer<KioskIdle> self(this);
  const std::optional<QVariant> answer = co_await opened.value;
  // The pointer is tested first because the serial is a member of an object that may have been
  // destroyed during the wait.
  if (!self || serial != self->m_questionSerial) co_return;
  if (answer && answer->toBool()) {
    ++self->m_questionSerial;  // the 10 seconds no longer count
    self->initializeTimer();
  }
}

// Each tick arms the next one, counting from 10 down to 1. It stops at 1, as the last second
// belongs to questionExpired.
void KioskIdle::tick(quint64 serial) {
  if (serial != m_questionSerial || !m_question.isOpen() || m_secondsLeft <= 1) return;
  --m_secondsLeft;
  Q_EMIT secondsLeftChanged();
  m_shell.timers().singleShot(std::chrono::seconds(1), [self = QPointer(this), serial] {
    if (self) self->tick(serial);
  });
}

void KioskIdle::questionExpired(quint64 serial) {
  if (serial != m_questionSerial || !m_question.isOpen()) return;
  // Raised before the close, so that awaitQuestion, resumed by that close, finds its serial stale.
  ++m_questionSerial;
  m_question.close(QVariant(false));
  m_question = {};
  startDetached(handleInactivity(), "kiosk inactivity");
}

void KioskIdle::log(const std::string& line) const {
  if (m_shell.deps().env) startDetached(LogService(m_shell.deps().env).info(line), "kiosk log line");
}

QCoro::Task<> KioskIdle::handleInactivity() {
  QPointer<KioskIdle> self(this);
  // Until this is cleared, idleExpired opens no question over the clean-up.
  m_cleaning = true;
  const std::string route = currentRoute();
  log("inactivity at: " + route);
  const KioskShellDeps& deps = m_shell.deps();
  if (route == "/signature") {
    if (deps.completeCardPayment) {
      try {
        co_await m_shell.completeCardPayment("");
      } catch (const std::exception&) {
        // Reported by the client; the kiosk returns all the same.
      }
      if (!self) co_return;
    }
  } else if (orderRoute(route) && deps.orderService && deps.env) {
    // The id is copied before any await, because the service may hold a different order by the
    // time the fetch returns.
    const std::string id = deps.orderService->order() ? deps.orderService->order()->id : std::string();
    if (!id.empty() && id == m_counterOrder) {
      log("inactivity: order " + id + " is the counter's, not voided");
    } else if (!id.empty()) {
      std::shared_ptr<const Order> fetched;
      try {
        fetched = co_await deps.orderService->getOrderById(id, false);
      } catch (const std::exception&) {
        // Its state is unknown: nothing is voided.
      }
      if (!self) co_return;
      OrderService* orders = self->m_shell.deps().orderService;
      // The status is judged on the fetched record, not the local one. A failed fetch leaves the
      // pointer null and leads to the unlock alone.
      if (fetched && fetched->id == id && fetched->orderStatus == "open") {
        // Reads the fetched order's id now, before anything else runs.
        startDetached(voidAbandoned(orders, self->m_shell.deps().env, id), "kiosk void of an abandoned order");
      } else {
        if (fetched) self->log("Can not void not open order, oderId: " + id);
        startDetached(LockService(self->m_shell.deps().env).unlockOrderById(id), "kiosk unlock of an abandoned order");
      }
    }
  }
  // An idle wait started during the awaits above is made stale here, so it cannot expire on the
  // start route.
  self->cancelTimer();
  self->m_shell.navigator().replaceAll(PageRouteTable::kHome);
  if (I18n* i18n = self->m_shell.deps().i18n) i18n->load(QString::fromStdString(Translations::kFallbackLanguage));
  if (Holders* holders = self->m_shell.deps().holders) holders->languageCode.setLanguageCode(1);
  self->m_cleaning = false;
  Q_EMIT self->returnedHome();
}

}  // namespace kelth
