/*
 * Watches for a guest who has left, asks whether anyone is there, and clears up if no yes arrives.
 * Control runs from initializeTimer() through fired() and showIdle() to either awaitQuestion(),
 * where a yes arms the idle timer again, or answerExpired(), which starts handleInactivity().
 * Waits are not removed from the timer source: each carries a serial number and does nothing once
 * the matching counter has moved on.
 */
#include "ui/tablet/tablet_idle.h"

#include <QPointer>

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
#include "ui/tablet/tablet_shell.h"

namespace kelth::tablet {

// The shell is held by reference, so it has to outlive this object.
TabletIdle::TabletIdle(TabletShell& shell, QObject* parent) : QObject(parent), m_shell(shell) {}

TabletIdle::~TabletIdle() = default;

std::string TabletIdle::route() const { return m_shell.currentRoute().value_or(""); }

// Raising the serial is what cancels the earlier wait. Armed at 0 s and again at 40 s, the first
// wait ends at 60 s with an outdated serial and is ignored; the second one counts at 100 s.
void TabletIdle::initializeTimer() {
  const quint64 serial = ++m_idleSerial;
  // The mode this timer tests is the one read now.
  const Holders* holders = m_shell.deps().holders;
  const bool selfOrder = holders && holders->tabletOrderMode.value().mode == "selfOrder";
  const std::string now = route();
  const bool payment = now == "/payment" || now == "/creditcard";
  m_period = payment ? kPaymentIdle : kIdle;
  m_idleRunning = true;
  m_shell.timers().singleShot(m_period, [self = QPointer(this), serial, payment, selfOrder] {
    if (self) self->fired(serial, !payment, selfOrder);
  });
}

void TabletIdle::cancelTimer() {
  ++m_idleSerial;
  m_idleRunning = false;
}

void TabletIdle::fired(quint64 serial, bool checkRoute, bool selfOrder) {
  if (serial != m_idleSerial) return;
  m_idleRunning = false;
  // The route is read again because the guest may have moved since the timer was armed. Timers
  // armed on a payment page skip this test.
  if (checkRoute) {
    const std::string now = route();
    if (now == "/" || now == "/start-order") return;
  }
  if (selfOrder) showIdle();
}

void TabletIdle::showIdle() {
  DialogService* dialogs = m_shell.deps().dialogs;
  // Allows one question at a time, and none while a clean-up is under way.
  if (!dialogs || m_question.isOpen() || m_cleaning) return;
  BodyDialog d;
  d.body = QStringLiteral("Tablet/IdleQuestion.qml");
  d.barrierDismissible = false;
  OpenedDialog opened = dialogs->open(std::move(d));
  m_question = opened.handle;
  const quint64 serial = ++m_answerSerial;
  m_shell.timers().singleShot(kAnswer, [self = QPointer(this), serial] {
    if (self) self->answerExpired(serial);
  });
  startDetached(awaitQuestion(std::move(opened), serial), "tablet idle question");
}

QCoro::Task<> TabletIdle::awaitQuestion(OpenedDialog opened, quint64 serial) {
  QPointer<TabletIdle> self(this);
  const std::optional<QVariant> answer = co_await opened.value;
  if (!self || serial != self->m_answerSerial) co_return;
  // An answer other than yes changes nothing here: the answer timer keeps running and leads to the
  // clean-up.
  if (answer && answer->toBool()) {
    ++self->m_answerSerial;  // the answer timer no longer counts
    self->m_question = {};
    self->initializeTimer();
  }
}

void TabletIdle::answerExpired(quint64 serial) {
  if (serial != m_answerSerial) return;
  // Raised before the dialog is closed, so that awaitQuestion(), woken by the close, sees an old
  // serial and stops.
  ++m_answerSerial;
  // Its own handle: a closed-order notice may lie over it.
  m_question.close(QVariant(false));
  m_question = {};
  startDetached(handleInactivity(), "tablet inactivity");
}

void TabletIdle::log(const std::string& line) const {
  if (m_shell.deps().env) startDetached(LogService(m_shell.deps().env).info(line), "tablet log line");
}

void TabletIdle::unlock() const {
  if (m_shell.deps().env) startDetached(LockService(m_shell.deps().env).unlockOrder(), "tablet unlock of an abandoned order");
}

// Voids the held order if the server still has it as open, then unlocks. Unlike the header's home
// button, it ignores a refused deletion, since nobody is left to try again.
QCoro::Task<> TabletIdle::abandonOrder() {
  QPointer<TabletIdle> self(this);
  OrderService* orders = m_shell.deps().orderService;
  const auto held = orders ? orders->order() : nullptr;
  const std::string id = held ? held->id : std::string();
  if (!id.empty()) {
    try {
      const auto fetched = co_await orders->getOrderById(id);
      if (!self) co_return;
      if (Holders* holders = m_shell.deps().holders) holders->selectedOrderDetails.resetOrderDetails();
      if (fetched && fetched->orderStatus == "open") {
        co_await orders->deleteOrder("Customer left");
        if (!self) co_return;
      } else {
        log("Can not void not open order, oderId: " + id);
      }
    } catch (const std::exception&) {
      // Reported by the client; the order is still released below.
      if (!self) co_return;
    }
  }
  unlock();
}

QCoro::Task<> TabletIdle::handleInactivity() {
  QPointer<TabletIdle> self(this);
  // Keeps showIdle() from asking again until the start page is reached.
  m_cleaning = true;
  const std::string at = route();
  log("inactivity at: " + at);
  const TabletShellDeps& deps = m_shell.deps();
  if (at == "/signature") {
    if (deps.completeCardPayment) {
      try {
        co_await m_shell.completeCardPayment("");
      } catch (const std::exception&) {
        // That operation's own business; the tablet returns all the same.
      }
      if (!self) co_return;
    }
  } else if (at == "/receipt" || at == "/receiptemail" || at == "/receipttext") {
    if (deps.holders) deps.holders->selectedOrderDetails.resetOrderDetails();
    unlock();
  } else {
    co_await abandonOrder();
    if (!self) co_return;
  }
  // Makes a wait still pending from the abandoned visit count for nothing.
  self->cancelTimer();
  self->m_shell.navigator().replaceAll(PageRouteTable::kHome);
  if (I18n* i18n = self->m_shell.deps().i18n) i18n->load(QString::fromStdString(Translations::kFallbackLanguage));
  // Cleared before the signal, so listeners already find cleaningUp() false.
  self->m_cleaning = false;
  Q_EMIT self->returnedHome();
}

}  // namespace kelth::tablet
