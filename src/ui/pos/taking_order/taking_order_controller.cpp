/*
 * Takes the order page from opening until it is left. start() runs run() once, which either locks
 * the order it was given or creates a new one and then adds its due time and note; the outcome is
 * kept, and a failure emits leave. The constructor passes the current order's changes on as
 * orderChanged, which is what makes QML read the note and the seat panel again. Popups and menu
 * side are built only when holders are given. Event handlers are registered in the constructor and
 * removed in the destructor.
 */
#include "taking_order_controller.h"

#include <QDebug>

#include "core/detached_task.h"
#include "core/event/udp_event_manager.h"
#include "core/settings/local_storage.h"
#include "records/customer/customer.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/lock_service.h"
#include "services/order/order_service.h"
#include "ui/pos/taking_order/menu_detail_controller.h"
#include "ui/pos/taking_order/page_popups.h"

namespace kelth {

CreateOrderRequest createOrderRequestFor(const TakingOrderParams& params) {
  CreateOrderRequest request;
  request.orderType = params.orderType;
  request.guests = std::to_string(params.guests);
  request.tableName = params.tableName;
  if (params.customer) {
    request.customerId = params.customer->id;
    request.customerName = params.customer->getFullName();
    // The address list may be unset or empty, or its first entry null; in these cases
    // customerAddress keeps its default. Further addresses are not looked at.
    if (params.customer->addresses && !params.customer->addresses->empty() && params.customer->addresses->front())
      request.customerAddress = params.customer->addresses->front()->street;
  }
  // The phone is taken from the params, not from the customer record, so it is sent even when no
  // customer is given.
  request.customerPhone = params.customerPhone;
  request.deliveryFee = params.deliveryFee;
  return request;
}

TakingOrderController::TakingOrderController(TakingOrderDeps deps, TakingOrderParams params, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_params(std::move(params)) {
  // The QObject parent owns this view, as it does the popups and the menu controller below; the
  // raw member pointers delete nothing.
  m_paymentInfo = new PaymentInfoView(m_deps.translator, false, m_deps.i18n, this);
  if (m_deps.currentOrder) {
    m_paymentInfo->followOrder(m_deps.currentOrder);
    connect(m_deps.currentOrder, &Holder::changed, this, &TakingOrderController::orderChanged);
  }
  if (m_deps.holders) {
    PagePopups::Deps host;
    host.window = m_deps.windowDialogs;
    host.host = m_deps.bodyDialogs;
    host.translator = m_deps.translator;
    host.storage = m_deps.storage;
    host.scaleLink = m_deps.scaleLink;
    host.web = m_deps.web;
    host.backOfficeHost = m_deps.backOfficeHost;
    m_dialogs = new PagePopups(std::move(host), this);
    // The host lives as long as the page; the menu side shares it.
    std::shared_ptr<TakingOrderDialogs> dialogs(std::shared_ptr<TakingOrderDialogs>{}, m_dialogs);
    // `dialogs` is made with the aliasing constructor on an empty owner: it points at m_dialogs
    // but never deletes it, so the QObject parent stays the only owner.
    MenuDetailDeps menu;
    menu.context.holders = m_deps.holders;
    menu.context.currentOrder = m_deps.currentOrder;
    menu.context.store = m_deps.store;
    menu.context.storage = m_deps.storage;
    menu.context.actions = m_deps.actions;
    menu.context.dialogs = dialogs;
    menu.context.lookup = m_deps.lookup;
    menu.context.translator = m_deps.translator;
    menu.orders = m_deps.orders;
    menu.clock = m_deps.clock;
    setMenu(new MenuDetailController(std::move(menu), this));
  }
  if (m_deps.events) {
    m_deps.events->AddUpdateOrderEventHandler({this, &TakingOrderController::onUpdateOrder});
    m_deps.events->AddReturnHomeEventHandler({this, &TakingOrderController::onReturnHome});
  }
}

TakingOrderController::~TakingOrderController() {
  if (m_deps.events) {
    m_deps.events->RemoveUpdateOrderEventHandler({this, &TakingOrderController::onUpdateOrder});
    m_deps.events->RemoveReturnHomeEventHandler({this, &TakingOrderController::onReturnHome});
  }
}

// Without storage the mode counts as "pos", which leaves the seat panel possible.
std::string TakingOrderController::posMode() const { return m_deps.storage ? m_deps.storage->posMode() : "pos"; }

QCoro::Task<bool> TakingOrderController::start() {
  // A call made while the first is still running gets false, which then means "not ready yet" and
  // comes without a leave signal.
  if (m_outcome) co_return *m_outcome;
  if (m_starting) co_return false;
  // The page can be deleted while run() is waiting, so no member may be touched after the co_await
  // before `self` is checked.
  QPointer<TakingOrderController> self(this);
  m_starting = true;
  Q_EMIT startingChanged();
  const bool ok = co_await run();
  if (!self) co_return ok;
  // All state is set before the signals, so a slot that reads starting() or started() sees the
  // final values. leave comes last, since its receiver may close the page.
  m_outcome = ok;
  m_started = ok;
  m_starting = false;
  Q_EMIT startingChanged();
  Q_EMIT orderChanged();
  if (!ok) Q_EMIT leave();
  co_return ok;
}

QCoro::Task<bool> TakingOrderController::run() {
  OrderService* orders = m_deps.orders;
  // A copy in the coroutine's frame: m_params is gone if the page closes during a wait.
  const TakingOrderParams params = m_params;
  if (!orders) co_return false;
  if (params.order) {
    const LockService locks(m_deps.env);
    const std::string id = params.order->id;
    try {
      co_await locks.lockOrder(id);
    } catch (const std::exception& e) {
      qInfo("taking order: lock of %s failed: %s", id.c_str(), e.what());
      co_return false;
    }
    co_return true;
  }
  // Page and service can each vanish while the server works, so each is watched on its own.
  QPointer<OrderService> service(orders);
  QPointer<TakingOrderController> self(this);
  std::shared_ptr<const Order> made;
  try {
    made = co_await orders->createOrder(createOrderRequestFor(params));
  } catch (const std::exception& e) {
    qInfo("taking order: create failed: %s", e.what());
    co_return false;
  }
  // The page closed while the server made the order, and nothing left it
  // since: nobody else would unlock it.
  if (!self) {
    if (service && made && service->createdOrderId() == made->id) co_await service->leaveOrder();
    co_return false;
  }
  // The order exists now: a failed due time or note leaves it open to edit.
  try {
    // A due time without prepMinutes is sent with 0. Both calls share one try, so the note is not
    // sent when setDueTime throws.
    if (service && params.dueTime) co_await service->setDueTime(*params.dueTime, params.prepMinutes.value_or(0));
    if (service && params.note && !params.note->empty()) co_await service->setOrderNote(*params.note);
  } catch (const std::exception& e) {
    qInfo("taking order: due time or note failed: %s", e.what());
  }
  co_return true;
}

void TakingOrderController::open() { startDetached(start(), "start of the order page"); }

bool TakingOrderController::seatPanelVisible() const {
  if (!m_deps.currentOrder || posMode() != "pos") return false;
  // One seat hides the panel, two show it.
  return m_deps.currentOrder->value()->seatList.size() > 1;
}

QString TakingOrderController::note() const {
  if (!m_deps.currentOrder) return {};
  return QString::fromStdString(m_deps.currentOrder->value()->note);
}

// Null when no menu is set or when setMenu() was given an object of another class.
MenuDetailController* TakingOrderController::menuDetail() const { return qobject_cast<MenuDetailController*>(m_menu); }


void TakingOrderController::setMenu(QObject* menu) {
  // Unlike setColumn(), this sets no parent, so a menu without one stays its builder's to delete;
  // the QPointer then turns null without a menuChanged.
  if (m_menu == menu) return;
  m_menu = menu;
  Q_EMIT menuChanged();
}

void TakingOrderController::setColumn(QObject* column) {
  if (m_column == column) return;
  m_column = column;
  // A column that already has a parent keeps it, so it is never taken from its owner.
  if (column && !column->parent()) column->setParent(this);
  Q_EMIT columnChanged();
}

void TakingOrderController::setLineRemoved(bool value) {
  // Every real change counts, in both directions: from generation 0, setting true gives 1 and
  // setting false again gives 2, while a repeated value leaves it alone.
  if (m_lineRemoved == value) return;
  m_lineRemoved = value;
  ++m_menuGeneration;  // the menu side is built afresh
  Q_EMIT flagsChanged();
  Q_EMIT menuGenerationChanged();
}

void TakingOrderController::setDeleteSecond(bool value) {
  if (m_deleteSecond == value) return;
  m_deleteSecond = value;
  Q_EMIT flagsChanged();
}

void TakingOrderController::setDeleteFirst(bool value) {
  if (m_deleteFirst == value) return;
  m_deleteFirst = value;
  Q_EMIT flagsChanged();
}

void TakingOrderController::onUpdateOrder(const std::string& text) {
  if (text != "open" || !m_deps.orders) return;
  startDetached(m_deps.orders->getOrderFromVesk(), "reload of the current order");
}

void TakingOrderController::onReturnHome() { Q_EMIT returnHome(); }

}  // namespace kelth
