/*
 * Takes a guest from the kiosk's start to an order, and back to the start when an order is
 * abandoned. The home controller picks the first page from the stored branch, the stay-or-to-go
 * controller creates an order or hands the order type to the member screen, and the new-order
 * controller voids the order after a confirmation. The controllers hold the shell weakly, so after
 * a wait both controller and shell are checked again before use.
 */
#include "ui/kiosk/kiosk_pages.h"

#include <QQmlEngine>

#include "core/detached_task.h"
#include "core/http/log_service.h"
#include "core/translations.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

KioskHomeController::KioskHomeController(QObject* parent) : QObject(parent) {}

void KioskHomeController::open(KioskShell& shell) {
  m_shell = &shell;
  m_checking = true;
  // The controller is passed as an argument, not captured: a coroutine frame keeps its parameters,
  // while captures would die with this temporary lambda.
  startDetached(
      [](QPointer<KioskHomeController> self) -> QCoro::Task<> {
        const bool stored = co_await self->checkIsLogin();
        if (!self || !self->m_shell) co_return;
        self->m_checking = false;
        Q_EMIT self->checkingChanged();
        const char* next = stored ? "/start-order" : "/start-up";
        // Holds the shell rather than the controller, so the switch still happens if the
        // controller is gone when the frame ends.
        self->m_shell->afterFrame([shell = self->m_shell, next] {
          if (shell) shell->navigator().replaceAll(next);
        });
      }(this),
      "kiosk home");
}

QCoro::Task<bool> KioskHomeController::checkIsLogin() {
  if (!m_shell || !m_shell->deps().storage) co_return false;
  const std::optional<Branch> branch = StoredRecords(*m_shell->deps().storage).branch();
  // A stored branch whose id is absent or "" counts as not logged in and leads to "/start-up".
  co_return branch && branch->id && !branch->id->empty();
}

StayTogoController::StayTogoController(QObject* parent) : QObject(parent) {}

void StayTogoController::open(KioskShell& shell) {
  m_shell = &shell;
  const auto& store = shell.deps().store;
  const auto data = store ? store->cachedData() : nullptr;
  // Read once at opening; a later change of the store data does not alter the road this page
  // takes.
  m_rewards = data && data->selfOrderSetting && data->selfOrderSetting->enableRewards.value_or(false);
}

bool StayTogoController::orderTypeClick(const QString& orderType) {
  return m_guard.trigger([self = QPointer(this), orderType]() -> QCoro::Task<> {
    if (self) co_await self->chooseOrderType(orderType);
  }, "kiosk order type");
}

QCoro::Task<> StayTogoController::chooseOrderType(QString orderType) {
  QPointer<StayTogoController> self(this);
  if (!m_shell) co_return;
  // With rewards on no order is created here; the order type travels on to the member screen
  // instead.
  if (m_rewards) {
    m_shell->navigator().push("/member-join", QVariant::fromValue(memberJoinScreen(*m_shell, orderType)));
    co_return;
  }
  OrderService* orders = m_shell->deps().orderService;
  if (!orders) co_return;
  CreateOrderRequest request;
  request.orderType = orderType.toStdString();
  request.guests = "1";
  request.deliveryFee = "0";
  // A failure was shown by the client (the centred toast): the page stays.
  co_await orders->createOrder(std::move(request));
  // Reached only when createOrder returns normally, since an exception would leave the coroutine
  // before the push.
  if (!self || !self->m_shell) co_return;
  self->m_shell->navigator().push("/menu");
}

void StayTogoController::backClick() {
  if (m_shell) m_shell->goHome();
}

NewOrderController::NewOrderController(QObject* parent) : QObject(parent) {}

void NewOrderController::componentComplete() {
  // Runs once QML has built the object; a shell already given through setShell is kept.
  if (!m_shell) m_shell = KioskShell::of(qmlEngine(this));
}

bool NewOrderController::newOrderClick() {
  return m_guard.trigger([self = QPointer(this)]() -> QCoro::Task<> {
    if (self) co_await self->newOrder();
  }, "kiosk new order");
}

QCoro::Task<> NewOrderController::newOrder() {
  QPointer<NewOrderController> self(this);
  if (!m_shell) co_return;
  const bool yes = co_await kioskConfirm(*m_shell, QStringLiteral("kiosk.menu.deleteWholeOrder"));
  if (!yes || !self || !self->m_shell) co_return;
  KioskShell& shell = *self->m_shell;
  const KioskShellDeps& deps = shell.deps();
  if (deps.env) startDetached(LogService(deps.env).info("start new order click"), "kiosk log line");
  shell.goHome();
  if (deps.i18n) deps.i18n->load(QString::fromStdString(Translations::kFallbackLanguage));
  if (deps.holders) deps.holders->languageCode.setLanguageCode(1);
  // The void reads the order's id as it starts, so it is this guest's even
  // though it runs on after the return.
  OrderService* orders = deps.orderService;
  // Without an order, or with one whose id is still empty, there is nothing to void.
  if (orders && orders->order() && !orders->order()->id.empty()) {
    startDetached(orders->deleteOrder("Customer left"), "kiosk void of the current order");
  }
}

// The shell is read only before the wait, so the reference need not outlive the dialog. With no
// dialog service the answer is false, so a caller does not act unconfirmed.
QCoro::Task<bool> kioskConfirm(KioskShell& shell, QString questionKey, bool dismissible) {
  DialogService* dialogs = shell.deps().dialogs;
  if (!dialogs) co_return false;
  BodyDialog d;
  d.body = QStringLiteral("Kiosk/KioskConfirmDialog.qml");
  d.properties = {{"question", questionKey}};
  d.barrierDismissible = dismissible;
  const std::optional<QVariant> answer = co_await dialogs->openKeyed(std::move(d));
  // A dialog closed without an answer gives an empty optional, which counts as "no".
  co_return answer && answer->toBool();
}

}  // namespace kelth
