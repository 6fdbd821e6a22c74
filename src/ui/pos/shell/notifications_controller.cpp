/*
 * Keeps a panel's notification list and the bell's unread count in step with the server. Both
 * controllers register a handler with the UDP event manager in open, reload in a detached
 * coroutine on each event, and take the handler out again in their destructors. The panel holds
 * what was loaded apart from what passes the filters, so a filter change needs no request. A press
 * marks the record read and may open the order it names. The count lives in the shell, so bells of
 * one window share it.
 */
#include "ui/pos/shell/notifications_controller.h"

#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/event/udp_event_manager.h"
#include "core/format/date_time_extension.h"
#include "core/navigation/routing_observer.h"
#include "records/org/pos_notification.h"
#include "records/org/staff_permission.h"
#include "services/holders/holders.h"
#include "services/order/order_service.h"
#include "services/tables/table_services.h"
#include "ui/controls/future_action.h"
#include "ui/controls/i18n.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "ui/pos/shell/pos_shell.h"
#include "ui/pos/shell/pos_staff_passcode.h"

namespace kelth {

bool NotificationsController::checkFilter(const Filters& f, const std::string& type) {
  // Filters that are all equal do not filter: all off shows the same rows as all on. With {true,
  // false, false} an ONLINE_ORDER shows while QR_ORDER and CUSTOM are hidden; a type with no box
  // of its own shows under every setting.
  if (f[0] == f[1] && f[1] == f[2]) return true;
  if (type == "ONLINE_ORDER") return f[0];
  if (type == "QR_ORDER") return f[1];
  if (type == "CUSTOM") return f[2];
  return true;
}

NotificationsController::NotificationsController(QObject* parent) : QObject(parent) {}

NotificationsController::~NotificationsController() {
  // The pair of object and method must match the one added in open. The QPointer is null if the
  // shell went first, and then there is no manager to reach.
  if (m_listening && m_shell && m_shell->deps().events)
    m_shell->deps().events->RemoveNotificationUpdateEventHandler({this, &NotificationsController::onEvent});
}

void NotificationsController::attach(QObject* shell) {
  if (auto* s = qobject_cast<PosShell*>(shell)) open(*s);
}

void NotificationsController::open(PosShell& shell) {
  // While the shell lives a second call is ignored, so the handler is registered once and a
  // running press keeps its guard.
  if (m_shell) return;
  m_shell = &shell;
  // Someone waits on a press: what escapes (an order that cannot be opened) is shown.
  m_guard = std::make_unique<FutureAction>(shell.deps().dialogPort);
  if (UdpEventManager* events = shell.deps().events) {
    events->AddNotificationUpdateEventHandler({this, &NotificationsController::onEvent});
    m_listening = true;
  }
  startDetached(loadNotifications(), "notifications");
}

void NotificationsController::onEvent() {
  startDetached(loadNotifications(), "notifications");
}

QCoro::Task<void> NotificationsController::loadNotifications() {
  if (!m_shell || !m_shell->deps().requests) co_return;
  QPointer<NotificationsController> self(this);
  // The service and the history flag are copied into the coroutine before it suspends, so the
  // request does not reach through the shell or this object while it waits.
  const NotificationService service = m_shell->deps().requests->notification;
  const bool history = m_history;
  std::vector<std::shared_ptr<PosNotification>> loaded = co_await service.getNotifications(history);
  // The panel may be destroyed while the request runs; the members below may be touched only after
  // this check.
  if (!self) co_return;
  m_loaded = std::move(loaded);
  applyFilter();
}

void NotificationsController::applyFilter() {
  m_shown.clear();
  for (const auto& n : m_loaded) {
    // Null records are dropped here, which lets notifications() and pressed() dereference the
    // shown ones without a check.
    if (n && checkFilter(m_filters, n->notificationType)) m_shown.push_back(n);
  }
  Q_EMIT listChanged();
}

QVariantList NotificationsController::notifications() const {
  const std::string language = m_shell && m_shell->deps().i18n ? m_shell->deps().i18n->language().toStdString() : "";
  QVariantList out;
  for (const auto& n : m_shown) {
    out.push_back(QVariantMap{{"id", QString::fromStdString(n->id)},
                              {"title", QString::fromStdString(n->title)},
                              {"description", QString::fromStdString(n->description)},
                              {"time", QString::fromStdString(DateTimeExtension::format(n->time.toLocal(), "h:mm a", language))},
                              {"isRead", n->isRead},
                              {"type", QString::fromStdString(n->notificationType)}});
  }
  return out;
}

QVariantList NotificationsController::filters() const {
  return {m_filters[0], m_filters[1], m_filters[2]};
}

void NotificationsController::setFilterBox(bool on) {
  if (m_filterBox == on) return;
  m_filterBox = on;
  Q_EMIT filtersChanged();
}

void NotificationsController::setFilter(int index, bool on) {
  if (index < 0 || index >= int(m_filters.size())) return;
  m_filters[std::size_t(index)] = on;
  Q_EMIT filtersChanged();
  // Works on the records already loaded; no request is sent.
  applyFilter();
}

void NotificationsController::toggleHistory() {
  m_history = !m_history;
  Q_EMIT historyChanged();
  setFilterBox(false);
  // The old rows stay visible until this load finishes and replaces them.
  startDetached(loadNotifications(), "notifications");
}

void NotificationsController::close() {
  if (m_shell) m_shell->setNotificationsOpen(false);
}

void NotificationsController::pressed(int index) {
  // m_guard exists only after open, so a press before that is ignored, as is an index left over
  // from a longer list.
  if (!m_guard || index < 0 || index >= int(m_shown.size()) || m_shown[std::size_t(index)]->isRead) return;
  // The lambda holds its own shared pointer, so a reload that replaces both lists during the press
  // does not free the record.
  m_guard->trigger([this, n = m_shown[std::size_t(index)]] { return notificationClicked(n); }, "notification");
}

QCoro::Task<bool> NotificationsController::markNotificationRead(std::shared_ptr<PosNotification> n) {
  if (!m_shell || !m_shell->deps().requests) co_return false;
  QPointer<NotificationsController> self(this);
  const NotificationService service = m_shell->deps().requests->notification;
  const bool ok = co_await service.markNotificationRead(n->id);
  // The server's answer is still handed back when the panel is gone, but the record stays as it
  // was.
  if (!self) co_return ok;
  if (ok) {
    // The record is shared by both lists.
    n->isRead = true;
    Q_EMIT listChanged();
  }
  co_return ok;
}

QCoro::Task<void> NotificationsController::notificationClicked(std::shared_ptr<PosNotification> n) {
  if (n->isRead || !m_shell) co_return;
  QPointer<NotificationsController> self(this);
  QPointer<PosShell> shell = m_shell;
  setFilterBox(false);
  const std::string type = n->notificationType;
  if (type == "CUSTOM") {
    co_await markNotificationRead(n);
    co_return;
  }
  // Other kinds have nothing to open: the press has closed the filter box and the record stays
  // unread.
  if (type != "ONLINE_ORDER" && type != "QR_ORDER") co_return;
  std::vector<StaffPermission> rights{StaffPermission::takeOrder};
  // The right is asked before the record is marked, so a refusal leaves the notification unread
  // and open to another press.
  const bool allowed = co_await shell->gate().checkPermission(std::move(rights));
  if (!allowed || !self || !shell) co_return;
  // The result is not looked at: the order opens even if the server did not accept the mark.
  co_await markNotificationRead(n);
  if (!self || !shell) co_return;
  if (type == "ONLINE_ORDER") {
    shell->navigator().push("/online-order", QVariant::fromValue(OptionalIdArg{n->orderID}));
    shell->setNotificationsOpen(false);
    co_return;
  }
  const RoutingObserver* observer = shell->deps().observer;
  // With "/dine-in" already current, a second copy is not stacked on it; without an observer the
  // page is pushed.
  if (!observer || observer->currentRouteName() != "/dine-in")
    shell->navigator().push("/dine-in", QVariant::fromValue(DineInArgs{"dinein"}));
  OrderService* orders = shell->deps().orderService;
  if (!orders) co_return;
  // A failed open is reported by the client; the panel stays for another try.
  const std::string orderId = n->orderID.value_or("");
  co_await orders->getOrderById(orderId, true);
  // From here on only the shell is used, so the order's preview still opens if the panel was
  // destroyed during the wait.
  if (!shell) co_return;
  if (Holders* h = shell->deps().holders) h->showOrderPreview.set(true);
  shell->setNotificationsOpen(false);
}

NotificationBadgeController::NotificationBadgeController(QObject* parent) : QObject(parent) {}

NotificationBadgeController::~NotificationBadgeController() {
  if (m_listening && m_shell && m_shell->deps().events)
    m_shell->deps().events->RemoveNotificationUpdateEventHandler({this, &NotificationBadgeController::onEvent});
}

void NotificationBadgeController::attach(QObject* shell) {
  if (auto* s = qobject_cast<PosShell*>(shell)) open(*s);
}

void NotificationBadgeController::open(PosShell& shell) {
  if (m_shell) return;
  m_shell = &shell;
  // The number is the shell's, so its signal is passed on and a change made through one bell
  // reaches the others.
  connect(&shell, &PosShell::notificationCountChanged, this, &NotificationBadgeController::countChanged);
  if (UdpEventManager* events = shell.deps().events) {
    events->AddNotificationUpdateEventHandler({this, &NotificationBadgeController::onEvent});
    m_listening = true;
  }
  // Only the first bell of the window loads the count; the events keep it.
  if (!shell.notificationCountLoaded()) {
    // Set before the request starts, so a second bell opened while it runs does not send another.
    shell.markNotificationCountLoaded();
    startDetached(updateNotificationCount(), "notification count");
  }
  // count() gave 0 until the shell was set, so QML has to read it again.
  Q_EMIT countChanged();
}

int NotificationBadgeController::count() const {
  return m_shell ? m_shell->notificationCount() : 0;
}

void NotificationBadgeController::pressed() {
  if (m_shell) m_shell->setNotificationsOpen(!m_shell->notificationsOpen());
}

void NotificationBadgeController::onEvent() {
  startDetached(updateNotificationCount(), "notification count");
}

QCoro::Task<void> NotificationBadgeController::updateNotificationCount() {
  if (!m_shell || !m_shell->deps().requests) co_return;
  // The result goes to the shell, not to this bell, so the count is stored even if the bell is
  // destroyed during the request.
  QPointer<PosShell> shell = m_shell;
  const NotificationService service = m_shell->deps().requests->notification;
  const auto unread = co_await service.getNotifications(false);
  if (shell) shell->setNotificationCount(int(unread.size()));
}

}  // namespace kelth
