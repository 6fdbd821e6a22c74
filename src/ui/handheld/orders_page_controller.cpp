/*
 * Loads the business day's orders, keeps the dine-in ones and turns them into card maps for the
 * view. open() stores the shell and a new BusinessDay and starts load(); refresh() starts the same
 * load again. load() replaces m_all, while cards() filters that list by m_tab on each read, so a
 * change of tab sends no request. openOrder() needs the shell from open() and pushes the preview
 * page for an id.
 */
#include "ui/handheld/orders_page_controller.h"

#include <algorithm>
#include <array>

#include "core/constants/status_color.h"
#include "core/detached_task.h"
#include "core/format/date_time_extension.h"
#include "core/http/request_error.h"
#include "core/math_utils.h"
#include "services/order/order_service.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/navigator.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/order_preview_controller.h"

namespace kelth::handheld {

std::vector<std::shared_ptr<Order>> dineInOrders(std::vector<std::shared_ptr<Order>> orders) {
  // Null entries go here as well, so the sort below and the readers of m_all dereference without a
  // test.
  std::erase_if(orders, [](const std::shared_ptr<Order>& o) {
    return !o || (o->orderType != "dinein" && o->orderType != "stay");
  });
  std::stable_sort(orders.begin(), orders.end(), [](const auto& a, const auto& b) {
    // When a number is missing, `a` goes first only if it has one and `b` has none. Two orders
    // without a number compare as equal, which the sort requires, and the stable sort keeps them
    // in the reply's order: 3, none, 7 becomes 7, 3, none.
    if (!a->sequenceNumber || !b->sequenceNumber) return a->sequenceNumber.has_value() && !b->sequenceNumber;
    return *a->sequenceNumber > *b->sequenceNumber;
  });
  return orders;
}

bool inOrderTab(const Order& order, int tab) {
  if (tab <= 0 || tab >= kReportTabs) return true;
  return order.orderStatus == reportTabStatus(tab);
}

QVariantMap orderCard(const Order& o) {
  QVariantMap card;
  card["id"] = QString::fromStdString(o.id);
  QString color;
  if (const auto rgb = OrderStatusColor::fromValue(o.orderStatus)) color = "#" + QString::fromStdString(*rgb);
  card["color"] = color;
  card["type"] = capitalised(o.orderType);
  card["typeKey"] = QString::fromStdString(o.orderType);  // the language files' key of the type
  QString number = QString::fromStdString(o.orderNumber);
  // An order of a group shows its parent's number and its place in the group: parent "12" and
  // place 2 give "12 - 2".
  if (o.orderGroupID && !o.orderGroupID->empty()) {
    number = QString::fromStdString(o.orderGroupParent.value_or("")) + " - " +
             (o.orderGroupSequenceNumber ? QString::number(*o.orderGroupSequenceNumber) : QString());
  }
  card["number"] = number;
  card["time"] = o.created ? QString::fromStdString(DateTimeExtension::formatSkeleton(o.created->toLocal(), "jm", "en_US"))
                           : QString();
  card["server"] = QString::fromStdString(o.serverName);
  card["total"] = QString::fromStdString(MathUtils::currencyFormat(o.totalAmount));
  QString table;
  if (o.tableName && !o.tableName->empty()) {
    table = QString::fromStdString(*o.tableName);
    // The separators come from the spaces in the stored text: table "A1" with " A2 A3" gives
    // "A1+A2+A3".
    if (o.combinedFromTables) table += QString::fromStdString(*o.combinedFromTables).replace(' ', '+');
  }
  card["table"] = table;
  return card;
}

OrdersPageController::OrdersPageController(QObject* parent) : QObject(parent) {}

void OrdersPageController::open(HandheldShell& shell) {
  m_shell = &shell;
  m_day = std::make_shared<BusinessDay>(shell.deps().env, shell.deps().clock);
  startDetached(load(), "handheld order list");
}

QVariantList OrdersPageController::cards() const {
  QVariantList out;
  for (const auto& o : shown()) out << orderCard(*o);
  return out;
}

std::vector<std::shared_ptr<Order>> OrdersPageController::shown() const {
  std::vector<std::shared_ptr<Order>> out;
  for (const auto& o : m_all)
    if (inOrderTab(*o, m_tab)) out.push_back(o);
  return out;
}

void OrdersPageController::setTab(int tab) {
  if (tab < 0 || tab >= kReportTabs || tab == m_tab) return;
  m_tab = tab;
  Q_EMIT shownChanged();
}

void OrdersPageController::refresh() { startDetached(load(), "handheld order list"); }

void OrdersPageController::openOrder(const QString& id) {
  if (!m_shell || id.isEmpty()) return;
  OrderPreview preview;
  preview.orderId = id.toStdString();
  const HandheldPage page = orderPreviewPage(*m_shell, std::move(preview));
  m_shell->navigator().push("/order-preview", QVariant::fromValue(page));
}

void OrdersPageController::setLoading(bool loading) {
  if (m_loading == loading) return;
  m_loading = loading;
  Q_EMIT loadingChanged();
}

QCoro::Task<void> OrdersPageController::load() {
  // One load at a time: a refresh while one runs starts nothing.
  if (m_loading || !m_shell) co_return;
  // The controller may go during a wait, so `self` is tested after each one before a member is
  // touched. The day is held by a shared pointer and outlasts the controller if need be.
  const QPointer<OrdersPageController> self(this);
  const std::shared_ptr<BusinessDay> day = m_day;
  const QPointer<DialogService> dialogs = m_shell->deps().dialogs;
  const QPointer<OrderService> orders = m_shell->deps().orders;
  setLoading(true);
  try {
    const CloseoutWindow window = co_await BusinessDay::window(day);
    if (!self) co_return;
    if (orders) {
      auto list = co_await orders->getOrdersByDate(window.start, window.end, "");
      if (!self) co_return;
      m_all = dineInOrders(std::move(list));
      Q_EMIT shownChanged();
    }
  } catch (const RequestError& e) {
    // Reported by the client; the lists stay as they were.
    if (!e.reported() && dialogs) dialogs->showMessage(QString::fromUtf8(e.what()));
  } catch (const std::exception& e) {
    if (dialogs) dialogs->showMessage(QString::fromUtf8(e.what()));
  }
  // An exception can also arrive after the controller has gone. The handlers above use local
  // copies only, and this test covers the members below.
  if (!self) co_return;
  setLoading(false);
  // The spinner gives way whatever the end, so back and refresh stay at hand.
  if (!m_loaded) {
    // Set after the first load whether it succeeded or failed, and not reset by later refreshes;
    // those show through `loading` alone.
    m_loaded = true;
    Q_EMIT loadedChanged();
  }
}

}  // namespace kelth::handheld
