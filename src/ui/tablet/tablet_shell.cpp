/*
 * Holds what the tablet keeps for its whole run, such as the navigator, the idle watch, the theme
 * and the menu lists, and reacts to order events. Starting registers the event handlers and pushes
 * Home. A return-home event fetches the held order again and, if it is closed, clears it and opens
 * a notice with a countdown. The button and the timeout both finish in endNotice, and a serial
 * number ties each timer and answer to its own notice.
 */
#include "ui/tablet/tablet_shell.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/event/udp_event_manager.h"
#include "core/settings/local_storage.h"
#include "records/order/order.h"
#include "services/holders/holders.h"
#include "services/order/order_service.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/engine_singleton.h"
#include "ui/controls/navigator.h"
#include "ui/controls/payment/card_completion.h"
#include "ui/controls/touch_watcher.h"
#include "ui/tablet/tablet_idle.h"
#include "ui/tablet/tablet_menu.h"
#include "ui/tablet/tablet_routes.h"
#include "ui/tablet/tablet_theme.h"

namespace kelth::tablet {

namespace {
// The engine property the shell is stored under; attaching, `create` and `of` must all use the
// same name.
constexpr const char* kShellProperty = "kelthTabletShell";
}  // namespace

TabletShell::TabletShell(TabletShellDeps deps, QObject* parent) : QObject(parent), m_deps(std::move(deps)) {
  // Settled before anything else, since the debouncer and the later timers dereference this
  // pointer. A timer source of its own is made only when the caller gave none.
  if (!m_deps.timers) {
    m_ownTimers = std::make_unique<QtTimerSource>(this);
    m_deps.timers = m_ownTimers.get();
  }
  m_navigator = std::make_unique<Navigator>(tabletRouteTable(this), m_deps.observer);
  // The route table building a named route is what moves currentRoute.
  m_navigator->setControllerMaker(
      [this](const PageRoute& route, const QVariant& argument) -> std::unique_ptr<QObject> {
        // Reported before the controller is made, so a controller that reads the current route
        // while opening already sees its own.
        if (route.named) routeBuilt(route.name);
        return route.controller ? route.controller(argument) : nullptr;
      });
  // The idle watch receives a shell that is only partly built: the theme, the lists, the debouncer
  // and the card completion do not exist yet.
  m_idle = std::make_unique<TabletIdle>(*this);
  m_theme = std::make_unique<TabletTheme>(m_deps.themeService);
  m_menuLists = std::make_unique<TabletMenuLists>();
  m_debouncer = std::make_unique<Debouncer>(*m_deps.timers);
  m_completion = std::make_unique<CardCompletion>();
}

TabletShell::~TabletShell() {
  // The handlers hold a raw pointer to this shell, so they must be removed before it goes. The
  // flag limits this to handlers that `start` added.
  if (m_registered && m_deps.events) {
    m_deps.events->RemoveReturnHomeEventHandler({this, &TabletShell::showClosedOrder});
    m_deps.events->RemoveUpdateOrderEventHandler({this, &TabletShell::updateOrder});
  }
  // The notice has this shell among its properties, so it is closed while the shell still exists.
  m_notice.closeNow();
  // The pages' controllers go before what they reach.
  m_touches.reset();
  m_navigator.reset();
}

void TabletShell::attachTo(QQmlEngine& engine) {
  attachToEngine(engine, kShellProperty, this);
  m_theme->attachTo(engine);
}

TabletShell* TabletShell::create(QQmlEngine* engine, QJSEngine*) {
  return attachedOr<TabletShell>(engine, kShellProperty, [] { return new TabletShell(TabletShellDeps{}); });
}

// Null without an engine, without an attached shell, or when the property holds another type.
TabletShell* TabletShell::of(QQmlEngine* engine) {
  return engine ? qobject_cast<TabletShell*>(engine->property(kShellProperty).value<QObject*>()) : nullptr;
}

void TabletShell::start() {
  // Runs once. A call without storage does not mark the shell as started, so it can be repeated.
  if (m_started || !m_deps.storage) return;
  m_started = true;
  if (m_deps.events && m_deps.storage->posMode() == "tablet_order") {
    m_deps.events->AddReturnHomeEventHandler({this, &TabletShell::showClosedOrder});
    m_deps.events->AddUpdateOrderEventHandler({this, &TabletShell::updateOrder});
    m_registered = true;
  }
  if (m_deps.watchTouches && QCoreApplication::instance()) {
    // Installed on the application, so the watcher sees input for all its windows and can restart
    // the idle timer wherever the touch lands.
    m_touches = std::make_unique<TouchWatcher>([idle = QPointer(m_idle.get())] {
      if (idle) idle->initializeTimer();
    });
    QCoreApplication::instance()->installEventFilter(m_touches.get());
  }
  m_navigator->push(PageRouteTable::kHome);
}

// Home then chooses between ordering and start-up by the stored branch.
void TabletShell::goHome() {
  m_navigator->replaceAll(PageRouteTable::kHome);
}

QCoro::Task<bool> TabletShell::completeCardPayment(std::string signature) {
  co_return co_await m_completion->complete(m_deps.completeCardPayment, std::move(signature));
}

// Only the shell is guarded here; `run` must check whatever else it captured.
void TabletShell::afterFrame(std::function<void()> run) {
  m_deps.timers->singleShot(std::chrono::milliseconds(0), [self = QPointer(this), run = std::move(run)] {
    if (self) run();
  });
}

void TabletShell::updateOrder(const std::string& text) {
  if (text == "paid" || !m_deps.orderService) return;
  // The service is passed as a parameter, not captured, because a coroutine copies its parameters
  // into its frame, while captures would die with the temporary lambda.
  startDetached(
      [](QPointer<OrderService> orders) -> QCoro::Task<> {
        try {
          if (orders) co_await orders->getOrderFromVesk();
        } catch (const std::exception&) {
          // Reported by the client; the tablet stays where it is.
        }
      }(m_deps.orderService),
      "tablet order reload");
}

void TabletShell::showClosedOrder() {
  startDetached(closedOrder(), "tablet closed order");
}

QCoro::Task<> TabletShell::closedOrder() {
  // The shell may be destroyed during an await, so `self` is checked after one before members are
  // used again.
  QPointer<TabletShell> self(this);
  OrderService* orders = m_deps.orderService;
  if (!orders) co_return;
  const auto held = orders->order();
  const std::string id = held ? held->id : std::string();
  // No order of this terminal to take it off.
  if (id.empty()) co_return;
  std::shared_ptr<const Order> fetched;
  try {
    fetched = co_await orders->getOrderById(id, false);
    if (!self) co_return;
    // The event alone is not enough: the tablet stays where it is unless the fetched order is paid
    // or void.
    if (!fetched || (fetched->orderStatus != "paid" && fetched->orderStatus != "void")) co_return;
    co_await orders->clearData();
  } catch (const std::exception&) {
    // Reported by the client; the tablet stays where it is.
    co_return;
  }
  if (!self || !m_deps.dialogs) co_return;
  // A notice still open gives way to the new one.
  m_notice.close();
  // A new serial makes the timers and the answer of an earlier notice fail their comparison, so
  // they cannot end this one.
  const quint64 serial = ++m_noticeSerial;
  m_deps.timers->singleShot(kNoticeClose, [self, serial] {
    if (self && self->m_noticeSerial == serial) {
      self->m_notice.close();
      self->endNotice(serial);
    }
  });
  m_noticeSeconds = kNoticeCountFrom;
  Q_EMIT noticeSecondsChanged();
  BodyDialog d;
  d.body = QStringLiteral("Tablet/ClosedOrderNotice.qml");
  d.barrierDismissible = false;
  d.properties = {{"shell", QVariant::fromValue<QObject*>(this)}};
  OpenedDialog opened = m_deps.dialogs->open(std::move(d));
  // The handle is kept before `opened` is moved away, since the timeout needs it to close the
  // notice.
  m_notice = opened.handle;
  m_deps.timers->singleShot(std::chrono::seconds(1), [self, serial] {
    if (self) self->noticeTick(serial);
  });
  startDetached(awaitNotice(std::move(opened), serial), "tablet closed-order notice");
}

// A true answer ends the notice, unless it has already been ended or replaced.
QCoro::Task<> TabletShell::awaitNotice(OpenedDialog opened, quint64 serial) {
  QPointer<TabletShell> self(this);
  const std::optional<QVariant> answer = co_await opened.value;
  // The button: the timer no longer counts.
  if (self && answer && answer->toBool() && serial == self->m_noticeSerial) self->endNotice(serial);
}

// From 3 the count goes to 2, 1 and 0, and the next call stops the chain. The count does not close
// the notice; the separate timeout does.
void TabletShell::noticeTick(quint64 serial) {
  if (serial != m_noticeSerial || m_noticeSeconds <= 0) return;
  --m_noticeSeconds;
  Q_EMIT noticeSecondsChanged();
  m_deps.timers->singleShot(std::chrono::seconds(1), [self = QPointer(this), serial] {
    if (self) self->noticeTick(serial);
  });
}

void TabletShell::endNotice(quint64 serial) {
  if (serial != m_noticeSerial) return;
  // Raising the serial makes a second ending harmless: if the button ends notice 4, the serial
  // becomes 5 and the timeout still carrying 4 does nothing.
  ++m_noticeSerial;
  m_notice = {};
  if (m_deps.holders) m_deps.holders->selectedOrderDetails.resetOrderDetails();
  goHome();
  Q_EMIT closedOrderEnded();
}

}  // namespace kelth::tablet
