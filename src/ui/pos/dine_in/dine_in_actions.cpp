// What the dine-in preview closes with: each action with its rights, under
// the order's lock where it sends requests that carry no order id.

#include "ui/pos/dine_in/dine_in_page_controller.h"

#include <QPointer>

#include "api/api_service.h"
#include "api/cc_transaction_api.h"
#include "core/detached_task.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "payments/tenders/tender_payment_service.h"
#include "printing/print_service.h"
#include "records/catalog/data.h"
#include "records/catalog/discount_surcharge.h"
#include "records/order/order.h"
#include "records/payment/payment_detail.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/discount_service.h"
#include "services/order/kitchen_service.h"
#include "services/order/order_lock.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "ui/controls/discount_surcharge_controller.h"
#include "ui/controls/tables/table_dialogs.h"
#include "ui/pos/dine_in/void_workflow.h"
#include "ui/pos/order_column/choice_controller.h"
#include "ui/pos/order_column/delete_reason_controller.h"
#include "ui/pos/taking_order/taking_order_params.h"

namespace kelth {

namespace {

// The position of a name is its DineinAction value, since actionOf casts the index: "send" at
// index 1 becomes DineinAction(1). A new action needs its name at the same place as in the enum,
// or the names after it map to the wrong actions.
const char* const kDineinActionNames[] = {"load",  "send",       "discount",   "split",      "check", "pay",
                                          "print", "shareTable", "clearTable", "void_order", "tip",   "combine",
                                          "combineParty", "switchTable", "changeServer", "orderType"};

// Plain text, not a translation key: printCheck passes it on without textOf.
constexpr const char* kSendBeforeCheck = "Not all items have been sent. Would you like to send items and print check?";

}  // namespace

// Counts along while walking the names; an unknown name gives no action, and showOrderPreview then
// ends without doing anything.
std::optional<DineInPageController::DineinAction> DineInPageController::actionOf(const QString& name) {
  int i = 0;
  for (const char* a : kDineinActionNames) {
    if (name == QLatin1String(a)) return DineinAction(i);
    ++i;
  }
  return std::nullopt;
}

// The services for the table dialogs opened here and from the party actions, gathered anew from
// m_deps at each call.
TableDialogDeps DineInPageController::tableDialogDeps() const {
  TableDialogDeps d;
  d.env = m_deps.services.env;
  d.store = m_deps.services.store;
  d.currentOrder = m_deps.services.currentOrder;
  d.orders = m_deps.services.orders;
  d.parties = m_deps.services.parties;
  d.alerts = m_deps.services.dialogs;
  d.translator = m_deps.services.translator;
  return d;
}

// Party and table name come by value, so the coroutine's frame keeps them through its waits. The
// actions need a current order: without one nothing runs, not even clearTable, which itself works
// on the party.
QCoro::Task<> DineInPageController::handleOrderPreviewResponse(DineinAction action, std::string tableName, Party party) {
  const QPointer<DineInPageController> self(this);
  const std::shared_ptr<const Order> order = currentOrder();
  if (!order) co_return;
  const std::optional<Staff> signedIn = m_deps.services.staff ? m_deps.services.staff->staff() : std::nullopt;
  // Copied before the first wait, so send, combine and changeServer lock the order the preview
  // closed with, even if the current order changes during a permission question.
  const std::string orderId = order->id;
  const OrderLock lock(m_deps.services.env);
  KitchenService* kitchen = m_deps.services.kitchen;
  OrderService* orders = m_deps.services.orders;
  using A = DineinAction;
  switch (action) {
    case A::load: {
      // An order is the member's own when its server name equals their nickname. For another's
      // order, or with nobody signed in, fullAccessOrder joins the list of rights asked for.
      const bool own = signedIn && order->serverName == signedIn->nickName;
      const std::vector<StaffPermission> rights =
          own ? std::vector<StaffPermission>{StaffPermission::takeOrder}
              : std::vector<StaffPermission>{StaffPermission::fullAccessOrder, StaffPermission::takeOrder};
      const bool allowed = co_await checkPermission(rights);
      if (!self || !allowed) co_return;
      // The permission question may take a while, so the order is read again: if it is paid or
      // gone by now, the order page does not open.
      const std::shared_ptr<const Order> now = currentOrder();
      if (!now || now->orderStatus == "paid") co_return;
      TakingOrderParams params;
      params.order = now;
      params.tableName = std::string();
      params.guests = 1;
      params.deliveryFee = "0";
      if (m_deps.push) m_deps.push("/taking-order", QVariant::fromValue(params));
      co_return;
    }
    case A::send:
      // The lambda is a temporary of this co_await expression, so its captures live until the run
      // is over. It holds the kitchen pointer instead of this, so the send does not depend on the
      // page staying open.
      co_await lock.run(orderId, [kitchen]() -> QCoro::Task<> {
        if (kitchen) co_await kitchen->sendOrder();
      });
      co_return;
    case A::discount: co_await discount(); co_return;
    case A::split: co_await split(); co_return;
    case A::check:
    case A::print: co_await printCheck(); co_return;
    case A::pay: co_await pay(); co_return;
    case A::shareTable: {
      const bool allowed = co_await checkPermission({StaffPermission::shareTable});
      if (!self || !allowed) co_return;
      // An abandoned number popup gives no value and ends the action before the preview's page is
      // replaced.
      const std::optional<std::int64_t> guests = co_await guestNumber();
      if (!self || !guests) co_return;
      TakingOrderParams params;
      params.orderType = dinein() ? "stay" : "bar";
      params.tableName = tableName;
      params.guests = *guests;
      params.deliveryFee = "0";
      if (m_deps.replace) m_deps.replace("/taking-order", QVariant::fromValue(params));
      co_return;
    }
    case A::clearTable:
      // The request names the party by its id, so no order lock is taken around it.
      if (m_deps.services.parties) co_await m_deps.services.parties->clearTable(party.id.value_or(""));
      co_return;
    case A::void_order: co_await voidOrder(); co_return;
    case A::tip: co_await tip(); co_return;
    case A::combine: {
      const bool allowed = co_await checkPermission({StaffPermission::combineOrder});
      if (!self || !allowed) co_return;
      // The combine acts on the locked order; the dialog answers only once it
      // and the table copy completed, so the unlock follows them.
      const std::string partyId = party.id.value_or("");
      // The body starts only once the lock has been dealt with, and the page may be gone by then;
      // hence the QPointer and the check inside.
      co_await lock.run(orderId, [self, partyId]() -> QCoro::Task<> {
        if (self) co_await showCombineOrder(self->m_scope, self->tableDialogDeps(), partyId);
      });
      co_return;
    }
    case A::combineParty: {
      const bool allowed = co_await checkPermission({StaffPermission::combineOrder});
      if (!self || !allowed) co_return;
      co_await showCombineParty(m_scope, tableDialogDeps(), party.id.value_or(""), tableName);
      co_return;
    }
    case A::switchTable: {
      const bool allowed = co_await checkPermission({StaffPermission::switchTable});
      if (!self || !allowed) co_return;
      co_await showSelectNewTable(m_scope, tableDialogDeps(),
                                  {tableName, party.id.value_or(""), m_deps.floor.areaType});
      co_return;
    }
    case A::changeServer: {
      const bool allowed = co_await checkPermission({StaffPermission::changeServer});
      if (!self || !allowed) co_return;
      // The staff dialog runs inside the lock, so the order stays locked while the new server is
      // being chosen.
      co_await lock.run(orderId, [self]() -> QCoro::Task<> {
        if (self) co_await showAssignNewStaff(self->m_scope, self->tableDialogDeps());
      });
      co_return;
    }
    case A::orderType: co_await orderType(); co_return;
  }
}

// Settles the reprint right and the question about unsent items first, then leaves the rest to
// printAndRequestCheck, which takes the lock itself. The lock is thus not held while one of these
// questions waits for an answer.
QCoro::Task<> DineInPageController::printCheck() {
  const QPointer<DineInPageController> self(this);
  std::shared_ptr<const Order> order = currentOrder();
  if (!order) co_return;
  // One earlier print is enough: with printCount 1 the reprint right is asked for, with 0 and
  // isReprint false it is not.
  if (order->isReprint || order->printCount > 0) {
    const bool allowed = co_await checkPermission({StaffPermission::reprint});
    if (!self || !allowed) co_return;
  }
  // Read again after the question, so the sent state checked below is that of the order as it is
  // now.
  order = currentOrder();
  if (!order) co_return;
  if (order->areItemsSent()) {
    co_await printAndRequestCheck(order->id, false);
    co_return;
  }
  std::optional<bool> yes;
  if (m_deps.services.confirmAlert) {
    // The local copy keeps the function and its captures alive during the wait, even if the page
    // and its m_deps are destroyed.
    const auto ask = m_deps.services.confirmAlert;
    yes = co_await ask(kSendBeforeCheck);
  } else if (const auto dialogs = m_deps.services.dialogs) {
    yes = co_await dialogs->confirm(textOf("notice"), kSendBeforeCheck);
  }
  // An empty answer counts as no, and so does having neither the hook nor dialogs to ask with.
  if (!self || !yes.value_or(false)) co_return;
  co_await printAndRequestCheck(order->id, true);
}

QCoro::Task<> DineInPageController::discount() {
  const QPointer<DineInPageController> self(this);
  const bool allowed = co_await checkPermission({StaffPermission::discountAll});
  if (!self || !allowed) co_return;
  // The dialog gets only a raw pointer to the editor. The coroutine's frame owns it, so it is
  // still there to be read after the close.
  auto editor = std::make_unique<DiscountSurchargeController>();
  editor->setKind(QStringLiteral("orderDiscount"));
  editor->setPosMode(QStringLiteral("pos"));
  editor->setOrder(currentOrder());
  editor->setStaff(m_deps.services.staff ? m_deps.services.staff->staff() : std::nullopt);
  // Without cached store data the editor opens with neither a suggestion nor presets.
  if (const auto data = m_deps.services.store ? m_deps.services.store->cachedData() : nullptr) {
    if (data->surchargeSuggestionSettingDiscount) editor->setSuggestion(*data->surchargeSuggestionSettingDiscount);
    editor->setPresets(DiscountSurchargeController::presetsOf(data->discountSetting));
  }
  BodyDialog dialog;
  dialog.body = QStringLiteral("Pos/order_column/DiscountDialog.qml");
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(editor.get())}};
  const std::optional<QVariant> closed = co_await m_scope.open(std::move(dialog));
  // The dialog's answer only has to exist; the discount itself comes from the editor, and without
  // a result there nothing changes.
  if (!self || !closed || !editor->result()) co_return;
  const DiscountSurcharge value = *editor->result();
  DiscountService* discounts = m_deps.services.discounts;
  const std::shared_ptr<const Order> order = currentOrder();
  if (!order || !discounts) co_return;
  // orderDiscount is given the value but no order id; the lock is what ties it to this order.
  co_await OrderLock(m_deps.services.env).run(order->id, [discounts, value]() -> QCoro::Task<> {
    co_await discounts->orderDiscount(value);
  });
}

QCoro::Task<> DineInPageController::split() {
  const QPointer<DineInPageController> self(this);
  const bool allowed = co_await checkPermission({StaffPermission::splitOrder});
  if (!self || !allowed) co_return;
  const std::shared_ptr<const Order> order = currentOrder();
  if (!order) co_return;
  // Unsent items stop the split before the lock is taken, so leaving here needs no unlock.
  if (!order->areItemsSent()) {
    if (m_deps.services.dialogs)
      m_deps.services.dialogs->showMessage(textOf("itemsNotSent"), Dialogs::kToastDuration, ToastPosition::Center);
    co_return;
  }
  // The split page works on the locked order: it stays locked for it.
  const auto held = co_await OrderLock(m_deps.services.env).lock(order->id);
  if (!self || !held || !m_deps.pushForResult) co_return;
  const auto pushForResult = m_deps.pushForResult;
  const std::optional<QVariant> result = co_await pushForResult("/split-check", QVariant());
  // Payment follows only a valid result; a split page left without one ends the action here.
  if (!self || !result || !result->isValid()) co_return;
  if (m_deps.push) m_deps.push("/payment", QVariant());
}

// Unsent items go to the kitchen before the payment right is asked for, so a refusal does not take
// the send back. The run covers only the send; the lock for the payment page is taken separately
// at the end.
QCoro::Task<> DineInPageController::pay() {
  const QPointer<DineInPageController> self(this);
  const std::shared_ptr<const Order> order = currentOrder();
  if (!order) co_return;
  const std::string orderId = order->id;
  const OrderLock lock(m_deps.services.env);
  if (!order->areItemsSent()) {
    KitchenService* kitchen = m_deps.services.kitchen;
    co_await lock.run(orderId, [kitchen]() -> QCoro::Task<> {
      if (kitchen) co_await kitchen->sendOrder();
    });
    if (!self) co_return;
  }
  const bool allowed = co_await checkPermission({StaffPermission::accessPaymentPage});
  if (!self || !allowed) co_return;
  // The payment page pays the locked order: it stays locked for it.
  const auto held = co_await lock.lock(orderId);
  if (!self || !held) co_return;
  if (m_deps.push) m_deps.push("/payment", QVariant());
}

QCoro::Task<> DineInPageController::voidOrder() {
  const QPointer<DineInPageController> self(this);
  // Uses askStaff rather than checkPermission because the void request carries the member who
  // authorised it.
  const std::optional<Staff> member = co_await askStaff({StaffPermission::voidOrders}, true);
  if (!self || !member) co_return;
  const std::optional<bool> yes = co_await confirmDialog("notice", "voidOrder.content");
  if (!self || !yes.value_or(false)) co_return;
  auto reasons = std::make_unique<DeleteReasonController>(m_deps.services.store);
  BodyDialog dialog;
  dialog.body = QStringLiteral("Pos/order_column/DeleteReasonView.qml");
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(reasons.get())}};
  dialog.horizontalInset = 680;
  const std::optional<QVariant> reason = co_await m_scope.open(std::move(dialog));
  if (!self || !reason || !reason->isValid()) co_return;
  // Read only after the dialogs, so the void names the order that is current once the reason is
  // given.
  const std::shared_ptr<const Order> order = currentOrder();
  if (!order) co_return;
  VoidWorkflowDeps deps = voidWorkflowDeps(m_deps.services);
  VoidRequest request;
  request.orderId = order->id;
  request.reason = reason->toString().toStdString();
  request.authorisedBy = member;
  co_await runVoidWorkflow(std::move(deps), std::move(request));
}

// Copies the services into a set the workflow owns, so it does not refer to the page's m_deps. The
// raw pointers among them, such as orders, must still outlive the workflow.
VoidWorkflowDeps voidWorkflowDeps(const DineInServices& s) {
  VoidWorkflowDeps deps;
  deps.env = s.env;
  deps.orders = s.orders;
  deps.creditCards = s.creditCards;
  deps.terminals = s.terminals;
  deps.print = s.print;
  deps.storage = s.storage;
  deps.cloudHost = s.cloudHost;
  deps.dialogs = s.dialogs;
  deps.translator = s.translator;
  deps.clock = s.clock;
  return deps;
}

QCoro::Task<> DineInPageController::tip() {
  const QPointer<DineInPageController> self(this);
  const bool allowed = co_await checkPermission({StaffPermission::tipAdjust});
  if (!self || !allowed || !m_deps.services.tipDialog) co_return;
  const std::shared_ptr<const Order> order = currentOrder();
  if (!order) co_return;
  // Fixed before the dialog opens, so its title and the later choice between adjusting and setting
  // the tip follow the same state.
  const bool paid = order->orderStatus == "paid";
  const auto data = m_deps.services.store ? m_deps.services.store->cachedData() : nullptr;
  const bool beforeTax = data && data->tipsSetting && data->tipsSetting->isTipBeforeTax;
  TipAdjustRequest request;
  request.title = paid ? "Update Tips" : "Add Tips";
  // With a subtotal of 2000 and a tax of 165 the base is 2000 when tips are before tax, else 2165.
  // Without store data the tax is included.
  request.baseAmount = order->subtotalAmount + (beforeTax ? 0 : order->totalTaxAmount);
  request.amountEntry = false;
  for (const PaymentDetail& p : order->paymentList)
    if (p.paymentType == "credit") request.cardPayments.push_back(p);
  const auto ask = m_deps.services.tipDialog;
  const std::optional<TipAdjustDialogResult> result = co_await ask(std::move(request));
  if (!self || !result) co_return;
  const HttpEnvironmentPtr env = m_deps.services.env;
  OrderService* orders = m_deps.services.orders;
  const std::shared_ptr<TenderPaymentService> tenders = m_deps.services.tenders;
  const TipAdjustDialogResult r = *result;
  co_await OrderLock(env).run(order->id, [=]() -> QCoro::Task<> {
    // A card reference wins over the order's state: the tip goes to that transaction. Otherwise a
    // paid order is adjusted through the tender service, and an unpaid one gets the tip on the
    // order itself. An empty reference counts as none.
    if (r.posReferenceNumber && !r.posReferenceNumber->empty()) {
      co_await ApiService(env).ccTransaction().tipAdjust(*r.posReferenceNumber, r.tipAmount);
    } else if (paid) {
      if (tenders) co_await tenders->adjustTip(r.tipAmount);
    } else if (orders) {
      co_await orders->setTip(r.tipAmount);
    }
  });
}

QCoro::Task<> DineInPageController::orderType() {
  const QPointer<DineInPageController> self(this);
  auto chooser = std::make_unique<ChoiceController>(ChoiceController::Kind::OrderTypes, QStringList{"to go"},
                                                    m_deps.services.translator);
  BodyDialog dialog;
  dialog.body = QStringLiteral("Pos/order_column/OrderTypesView.qml");
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(chooser.get())}};
  dialog.horizontalInset = 680;
  const std::optional<QVariant> chosen = co_await m_scope.open(std::move(dialog));
  if (!self || !chosen) co_return;
  // An invalid QVariant turns into an empty string, which the check below takes as no choice.
  const std::string type = chosen->toString().toStdString();
  const std::shared_ptr<const Order> order = currentOrder();
  OrderService* orders = m_deps.services.orders;
  if (type.empty() || !order || !orders) co_return;
  co_await OrderLock(m_deps.services.env).run(order->id, [orders, type]() -> QCoro::Task<> {
    co_await orders->setOrderType(type, std::nullopt);
  });
}

}  // namespace kelth
