/*
 * Turns a tap on a footer button into a checked, awaited action on the current order. The tapped
 * name is mapped to an action and started detached; apart from the multi-select switch, it then
 * passes through the column's guard, which also supplies the busy state. The mode, selection and
 * menu view live in the shared holders, so a change here reaches whoever else reads them. The
 * footer can be destroyed while an action is suspended, so hold, pay and send test a QPointer
 * after a wait before they touch members again.
 */
#include "ui/pos/order_column/order_footer_controller.h"

#include <QPointer>

#include <map>
#include <memory>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/kitchen_service.h"
#include "services/order/order_service.h"
#include "services/staff/rights_gate.h"
#include "services/tables/after_order_navigation.h"
#include "ui/controls/future_action.h"
#include "ui/controls/body_dialogs.h"
#include "ui/pos/order_column/order_column_text.h"

namespace kelth {

// The holders and the guard are used here without a null test, so both must be set once
// withGuard() has returned. The three sources share one changed signal, which makes QML reread
// every property, labels included, after a mode, language or busy change.
OrderFooterController::OrderFooterController(OrderColumnDeps deps, QObject* parent)
    : QObject(parent), m_deps(withGuard(std::move(deps))) {
  connect(&m_deps.holders->isMultiSelect, &Holder::changed, this, &OrderFooterController::changed);
  connect(&m_deps.holders->languageRefreshKey, &Holder::changed, this, &OrderFooterController::changed);
  connect(m_deps.guard.get(), &FutureAction::busyChanged, this, &OrderFooterController::changed);
}

QString OrderFooterController::text(const char* key) const {
  return QString::fromStdString(m_deps.lookup->translator().tr(key));
}

bool OrderFooterController::multiSelect() const { return m_deps.holders->isMultiSelect.value(); }

// Names the mode a tap would switch to, not the present one: with multi-select on it reads
// "singleSelect".
QString OrderFooterController::multiSelectLabel() const { return text(multiSelect() ? "singleSelect" : "multiSelect"); }

QString OrderFooterController::sendLabel() const { return text(multiSelect() ? "sendSelect" : "sendAll"); }

void OrderFooterController::tap(const QString& action) {
  static const std::map<QString, Action> actions{
      {"hold", Action::hold}, {"pay", Action::pay}, {"multiSelect", Action::multiSelect}, {"send", Action::send}};
  const auto found = actions.find(action);
  // An unknown name is dropped without an alert, so a new button needs its entry in the map above.
  if (found == actions.end()) return;
  startDetached(actionButtonOnClicked(found->second), "order footer " + action.toStdString(), m_deps.alerts);
}

QCoro::Task<bool> OrderFooterController::actionButtonOnClicked(Action action) {
  // The switch bypasses the guard and so works even while hold, pay or send is waiting; send()
  // allows for that by reading the mode early.
  if (action == Action::multiSelect) {
    toggleMultiSelect();
    co_return true;
  }
  // The guard lives with the column, which may outlive this footer.
  const std::shared_ptr<FutureAction> guard = m_deps.guard;
  // The local shared pointer sits in the coroutine frame and keeps the guard alive across the
  // wait, even if the footer and its m_deps are gone.
  co_return co_await guard->run([this, action] { return runAction(action); });
}

bool OrderFooterController::busy() const { return m_deps.guard->busy(); }

QCoro::Task<> OrderFooterController::runAction(Action action) {
  // The button shows it works for as long as its action runs, however it ends.
  struct Running {
    QPointer<OrderFooterController> owner;
    // The QPointer turns null when the footer is destroyed, so clearing the name late touches no
    // dead object.
    ~Running() {
      if (owner) owner->setRunning({});
    }
  };
  // multiSelect has already returned in actionButtonOnClicked(), so the last branch can only mean
  // send.
  setRunning(action == Action::hold ? QStringLiteral("hold") : action == Action::pay ? QStringLiteral("pay")
                                                                                     : QStringLiteral("send"));
  const Running running{this};
  if (action == Action::hold) co_await hold();
  else if (action == Action::pay) co_await pay();
  else co_await send();
}

void OrderFooterController::setRunning(QString action) {
  if (m_running == action) return;
  m_running = std::move(action);
  Q_EMIT changed();
}

bool OrderFooterController::refusedEmpty() {
  // The current order is dereferenced untested, so one must be held. The refusal stands even when
  // there are no alerts to show it.
  if (!order_column::isEmptyOrder(*m_deps.currentOrder->value())) return false;
  if (m_deps.alerts) m_deps.alerts->showFailedAlert("Order is empty");
  return true;
}

bool OrderFooterController::refusedCheck() {
  const auto problem = m_deps.orders->verifyOrder();
  // A missing problem and an empty text both mean that the order passed.
  if (!problem || problem->empty()) return false;
  if (m_deps.alerts) m_deps.alerts->showFailedAlert(*problem);
  return true;
}

void OrderFooterController::toggleMultiSelect() {
  Holders& h = *m_deps.holders;
  h.isMultiSelect.set(!h.isMultiSelect.value());
  // Lines picked in one mode must not carry over into the other.
  h.selectedDetailItems.reset();
  h.menuView.reset();
}

QCoro::Task<> OrderFooterController::hold() {
  // Emptiness is tested first here and in send(), while pay() runs the check first; the order
  // decides which message the user sees when both would refuse.
  if (refusedEmpty() || refusedCheck()) co_return;
  QPointer<OrderFooterController> self(this);
  OrderService* orders = m_deps.orders;
  // Copied before clearData(), since the reload below needs the id after the current data has been
  // cleared.
  const std::string orderId = m_deps.currentOrder->value()->id;
  m_deps.holders->menuView.reset();
  co_await orders->clearData();
  if (!self) co_return;
  // Reloaded without locking it: the held order must stay free for any
  // terminal once this screen leaves it.
  co_await orders->getOrderById(orderId, false);
  if (!self) co_return;
  // Comes after the reload because the dialog takes its order number from the current order.
  co_await showSentDialog("orderHold");
  if (!self) co_return;
  if (m_deps.routing && m_deps.navigator) m_deps.routing->jumpToAfterOrder(*m_deps.navigator);
}

QCoro::Task<> OrderFooterController::pay() {
  if (refusedCheck() || refusedEmpty()) co_return;
  QPointer<OrderFooterController> self(this);
  m_deps.holders->menuView.reset();
  // A refused permission leaves the selection and mode as they were; they are reset further down,
  // once access is granted.
  const Authorisation granted = co_await m_deps.gate->allow(StaffPermission::accessPaymentPage);
  if (!self || !granted) co_return;
  m_deps.holders->selectedDetailItems.reset();
  m_deps.holders->isMultiSelect.set(false);
  if (m_deps.pushRoute) m_deps.pushRoute("/payment");
}

QCoro::Task<> OrderFooterController::send() {
  if (refusedEmpty() || refusedCheck()) co_return;
  QPointer<OrderFooterController> self(this);
  OrderService* orders = m_deps.orders;
  // Read before the first wait: the switch stays usable during sending, and the mode at the tap
  // must decide whether the screen is left.
  const bool multi = m_deps.holders->isMultiSelect.value();
  const bool sent = co_await m_deps.kitchen->sendOrder();
  // After a failed send the selection and mode stay, so the same lines can be sent again.
  if (!self || !sent) co_return;
  co_await showSentDialog("orderSent");
  if (!self) co_return;
  // A partial send stays on the order. A full send clears it and leaves, but after the dialog,
  // which still needs the order number.
  if (!multi) {
    co_await orders->clearData();
    if (!self) co_return;
    if (m_deps.routing && m_deps.navigator) m_deps.routing->jumpToAfterOrder(*m_deps.navigator);
  }
  Holders& h = *m_deps.holders;
  h.isMultiSelect.set(false);
  h.selectedDetailItems.reset();
  h.menuView.reset();
}

QCoro::Task<> OrderFooterController::showSentDialog(QString key) {
  // Declared before the controller so that it is destroyed after it. Both live in this frame,
  // which stays suspended while the dialog is open, so the fallback timer can still fire.
  std::unique_ptr<QtTimerSource> ownTimers;
  TimerSource* timers = m_deps.timers;
  if (!timers) {
    ownTimers = std::make_unique<QtTimerSource>();
    timers = ownTimers.get();
  }
  auto controller = std::make_unique<SentDialogController>(
      text(key.toUtf8().constData()), text("orderNumSent"),
      QString::fromStdString(m_deps.currentOrder->value()->orderNumber), *timers);
  BodyDialog dialog;
  dialog.body = "Pos/order_column/OrderSentDialog.qml";
  // The variant carries a bare QObject pointer and no ownership; the controller above remains the
  // owner until open() returns.
  dialog.properties = {{"controller", QVariant::fromValue(static_cast<QObject*>(controller.get()))}};
  dialog.width = 200;
  co_await m_deps.dialogs->open(dialog);
}

SentDialogController::SentDialogController(QString title, QString caption, QString orderNumber, TimerSource& timers,
                                           QObject* parent)
    : QObject(parent), m_title(std::move(title)), m_caption(std::move(caption)), m_orderNumber(std::move(orderNumber)) {
  QPointer<SentDialogController> self(this);
  // The user may close the dialog before the time is up, so the callback tests that the controller
  // still exists.
  timers.singleShot(OrderFooterController::kSentDialogTime, [self] {
    if (self) emit self->closeRequested(true);
  });
}

}  // namespace kelth
