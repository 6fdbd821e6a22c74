/*
 * Leads from a tapped table to an order preview or a new order. A tap asks for the staff member if
 * needed, loads the table's parties and, by their number and orders, shows a preview, a picker or
 * the order page. The preview's closing answer goes to handleOrderPreviewResponse, a picker's
 * button to handlePartyAction. Apart from taps, a rise of the showOrderPreview holder reopens the
 * current order's preview after a delay. Dialogs and requests suspend these coroutines, so a
 * QPointer tells them whether the controller still exists before they use its members again.
 */
#include "ui/pos/dine_in/dine_in_page_controller.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "api/api_service.h"
#include "api/order_api.h"
#include "api/party_api.h"
#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/http/dialogs.h"
#include "core/http/failure_reporter.h"
#include "core/http/request_error.h"
#include "core/translations.h"
#include "printing/print_service.h"
#include "records/catalog/data.h"
#include "records/customer/customer.h"
#include "records/catalog/floor_section_table.h"
#include "records/order/order.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/kitchen_service.h"
#include "services/order/order_lock.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "ui/controls/future_action.h"
#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/controls/tables/table_dialogs.h"
#include "ui/pos/floor_plan/share_pickers.h"
#include "ui/pos/taking_order/taking_order_params.h"

namespace kelth {

namespace {

// The orders of a party in groups by split group, in the order each group
// first shows; orders without a group make one group of their own.
std::vector<std::vector<std::shared_ptr<Order>>> splitGroupsOf(const std::vector<std::shared_ptr<Order>>& orders) {
  // keys and groups run in parallel: keys[i] is the group id of groups[i]. Orders A (g1), B (none)
  // and C (g1) give the groups {A, C} and {B}.
  std::vector<std::optional<std::string>> keys;
  std::vector<std::vector<std::shared_ptr<Order>>> groups;
  for (const auto& o : orders) {
    // Null orders are dropped here, so callers may dereference what the groups hold.
    if (!o) continue;
    // An empty group id counts as none, so it falls into the same group as a missing one.
    const std::optional<std::string> key = o->orderGroupID && !o->orderGroupID->empty() ? o->orderGroupID : std::nullopt;
    const auto it = std::find(keys.begin(), keys.end(), key);
    if (it == keys.end()) {
      keys.push_back(key);
      groups.push_back({o});
    } else {
      groups[std::size_t(it - keys.begin())].push_back(o);
    }
  }
  return groups;
}

// Orders without a creation time sort last and count as equal among themselves, which keeps the
// ordering consistent for the sort. Both pointers must be set.
bool createdBefore(const std::shared_ptr<Order>& a, const std::shared_ptr<Order>& b) {
  if (!a->created || !b->created) return bool(a->created) && !b->created;
  return *a->created < *b->created;
}

QCoro::Task<> requestCheck(HttpEnvironmentPtr env) {
  const ApiService api(std::move(env));
  co_await api.party().checkRequested();
}

}  // namespace

// m_scope reads m_deps and not the moved-from parameter, so m_deps has to be initialised before
// it.
DineInPageController::DineInPageController(DineInPageDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_floor(nullptr), m_scope(m_deps.floor.bodyDialogs) {
  // A copy of the floor's dependencies gets the tap handler before the floor controller is built
  // from it, which is why m_floor is made in the body and not in the initialiser list.
  FloorPlanDeps floor = m_deps.floor;
  const QPointer<DineInPageController> self(this);
  floor.tableTapped = [self](std::shared_ptr<FloorSectionTable> table) {
    if (self) self->onTableTapped(std::move(table));
  };
  m_floor = new FloorPlanController(std::move(floor), this);
}

DineInPageController::~DineInPageController() { m_scope.closeAll(); }

// Call it once: a second call would connect the slot again, and one change would run it twice.
// Without holders the floor still opens, but no preview is ever reopened.
void DineInPageController::open() {
  m_floor->open();
  Holders* h = m_deps.services.holders;
  if (!h) return;
  // Stored before connecting, so the slot has a value to compare the first change with.
  m_lastShowPreview = h->showOrderPreview.value();
  connect(&h->showOrderPreview, &Holder::changed, this, &DineInPageController::onShowOrderPreviewChanged);
  // Built while asked: one reopening for this build.
  if (m_lastShowPreview) scheduleReopen();
}

// Reacts only to a change from false to true. The last value is updated even when the page is not
// shown, so a rise that happens then is used up and does not reopen the preview later.
void DineInPageController::onShowOrderPreviewChanged() {
  const bool now = m_deps.services.holders->showOrderPreview.value();
  const bool rose = now && !m_lastShowPreview;
  m_lastShowPreview = now;
  if (rose && (!m_deps.shown || m_deps.shown())) scheduleReopen();
}

// Without a timer source nothing is reopened. The callback checks the QPointer because the page
// can go during the delay.
void DineInPageController::scheduleReopen() {
  if (!m_deps.timers) return;
  const QPointer<DineInPageController> self(this);
  m_deps.timers->singleShot(std::chrono::milliseconds(kReopenDelayMs), [self] {
    if (self) startDetached(self->reopenPreview(), "order preview reopening", self->m_deps.services.dialogs);
  });
}

std::shared_ptr<const Order> DineInPageController::currentOrder() const {
  CurrentOrder* c = m_deps.services.currentOrder;
  return c ? c->value() : nullptr;
}

std::string DineInPageController::textOf(const std::string& key) const {
  return m_deps.services.translator ? m_deps.services.translator->tr(key) : key;
}

// Missing store data or a missing setting means false, so the tap asks for the staff member.
bool DineInPageController::skipTablePin() const {
  const auto data = m_deps.services.store ? m_deps.services.store->cachedData() : nullptr;
  return data && data->posDisplaySetting && data->posDisplaySetting->skipTablePin.value_or(false);
}

void DineInPageController::onTableTapped(std::shared_ptr<FloorSectionTable> table) {
  if (!table) return;
  const QPointer<DineInPageController> self(this);
  // The lambda shares ownership of the table, so it stays valid until the tap has been handled.
  m_floor->guard()->trigger(
      [self, table]() -> QCoro::Task<> {
        if (self) co_await self->tableOnClicked(table);
      },
      "table tap");
}

QCoro::Task<std::optional<Staff>> DineInPageController::askStaff(std::vector<StaffPermission> permissions,
                                                                 bool checkCurrentStaff) {
  // Without a way to ask there is no member, which callers treat as a refusal.
  if (!m_deps.askStaff) co_return std::nullopt;
  const auto ask = m_deps.askStaff;
  co_return co_await ask(std::move(permissions), checkCurrentStaff);
}

// Keeps only whether a member was given; callers that need to know who it was use askStaff
// directly.
QCoro::Task<bool> DineInPageController::checkPermission(std::vector<StaffPermission> permissions) {
  const std::optional<Staff> member = co_await askStaff(std::move(permissions), true);
  co_return member.has_value();
}

// Looks both texts up by key, then asks through the hook if one is set, else through the dialogs.
// With neither, the answer is empty, and callers take that as no.
QCoro::Task<std::optional<bool>> DineInPageController::confirmDialog(std::string titleKey, std::string textKey) {
  const std::string title = textOf(titleKey);
  const std::string text = textOf(textKey);
  if (m_deps.services.confirmDialog) {
    const auto ask = m_deps.services.confirmDialog;
    co_return co_await ask(title, text);
  }
  const auto dialogs = m_deps.services.dialogs;
  if (!dialogs) co_return std::nullopt;
  co_return co_await dialogs->confirm(title, text);
}

QCoro::Task<std::optional<std::int64_t>> DineInPageController::guestNumber() {
  const QPointer<DineInPageController> self(this);
  auto popup = std::make_unique<NumberInputPopupController>(QString::fromStdString(textOf("numberGuest")),
                                                            NumberInputPopupController::Type::Int);
  BodyDialog dialog;
  dialog.body = QStringLiteral("Controls/popups/NumberInputPopup.qml");
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(popup.get())}};
  // A tap beside the popup does not close it, so the popup's own answer has to.
  dialog.barrierDismissible = false;
  OpenedDialog opened = m_scope.open(std::move(dialog));
  // Connected only after opening, because the handle that closes the dialog comes from the open
  // call. The popup's value becomes the dialog's result; an invalid one is turned into no number
  // below.
  connect(popup.get(), &NumberInputPopupController::finished, this,
          [handle = opened.handle](const QVariant& value) { handle.close(value); });
  const std::optional<QVariant> value = co_await opened;
  if (!self || !value || !value->isValid()) co_return std::nullopt;
  co_return std::int64_t(value->toLongLong());
}

QCoro::Task<> DineInPageController::tableOnClicked(std::shared_ptr<FloorSectionTable> table) {
  const QPointer<DineInPageController> self(this);
  const std::string name = table ? table->name.value_or("") : std::string();
  if (!skipTablePin()) {
    // The tap always asks whose it is, even of a member holding the right.
    const std::optional<Staff> member = co_await askStaff({StaffPermission::takeOrder}, false);
    if (!self || !member) co_return;
    // The member who answered becomes the signed-in one, and the load action later compares the
    // order's server name with them.
    if (m_deps.services.staff) m_deps.services.staff->setStaff(member);
  }
  co_await loadTable(name);
}

// Only a RequestError is handled here; other exceptions pass on to the caller. After a failure
// nothing opens, so a failed request is not taken for a table without parties.
QCoro::Task<> DineInPageController::loadTable(std::string tableName) {
  const QPointer<DineInPageController> self(this);
  const PartyService* parties = m_deps.services.parties;
  const auto dialogs = m_deps.services.dialogs;
  if (!parties) co_return;
  std::vector<Party> list;
  try {
    list = co_await parties->getPartiesByTableName(tableName, m_deps.floor.areaType);
  } catch (const RequestError& e) {
    // The client showed what it reported; anything else gets the general text.
    if (self && !e.reported() && dialogs) dialogs->showMessage(textOf(FailureReporter::kUnexpectedFailureKey));
    co_return;
  }
  if (!self) co_return;
  co_await handleTableOrderList(std::move(list), std::move(tableName));
}

// No party leads straight to a new order, and one party with a single order to its preview. Other
// cases ask: one party with two orders first shows the table's picker, then the picker of that
// party's orders.
QCoro::Task<> DineInPageController::handleTableOrderList(std::vector<Party> parties, std::string tableName) {
  const QPointer<DineInPageController> self(this);
  // The size test comes first, so front() is not reached on an empty list.
  if (parties.size() == 1 && parties.front().orders.size() <= 1) {
    const Party party = parties.front();
    if (party.orders.empty()) co_return;
    const PartyOrder& o = party.orders.front();
    co_await showOrderPreview(party, tableName, o.orderID.value_or(""), o.orderStatus.value_or(""));
    co_return;
  }
  if (parties.empty()) {
    co_await newOrder(tableName);
    co_return;
  }
  const std::optional<ShareTableAnswer> picked = co_await showShareTable(m_scope, parties, tableName);
  if (!self || !picked) co_return;
  if (std::holds_alternative<AddParty>(*picked)) {
    co_await newOrder(tableName);
    co_return;
  }
  const Party party = std::get<Party>(*picked);
  if (party.orders.empty()) co_return;
  if (party.orders.size() == 1) {
    const PartyOrder& o = party.orders.front();
    co_await showOrderPreview(party, tableName, o.orderID.value_or(""), o.orderStatus.value_or(""));
    co_return;
  }
  const auto clock = m_deps.services.clock ? m_deps.services.clock : ShareOrderController::Clock(DateTime::nowLocal);
  const std::optional<ShareOrderAnswer> chosen = co_await showShareOrder(m_scope, party, clock);
  if (!self || !chosen) co_return;
  // The answer is either an order to preview or a button, whose name selects the party action.
  if (const auto* o = std::get_if<PartyOrder>(&*chosen)) {
    co_await showOrderPreview(party, tableName, o->orderID.value_or(""), o->orderStatus.value_or(""));
    co_return;
  }
  co_await handlePartyAction(party, actionButtonName(std::get<ActionButton>(*chosen)));
}

QCoro::Task<> DineInPageController::newOrder(std::string tableName) {
  const QPointer<DineInPageController> self(this);
  TakingOrderParams params;
  params.tableName = tableName;
  params.deliveryFee = "0";
  if (dinein()) {
    const std::optional<std::int64_t> guests = co_await guestNumber();
    // Giving up the popup or entering 0 starts no order.
    if (!self || !guests || *guests <= 0) co_return;
    params.orderType = "stay";
    params.guests = *guests;
  } else {
    params.orderType = "bar";
    params.guests = 1;
    Holders* h = m_deps.services.holders;
    // The name is asked for only when the holder says so, and then it is required: an empty one
    // starts no order. It travels as the first name of a customer made just for this order.
    if (h && h->barAskForName.value()) {
      const std::optional<std::string> name = co_await enterName(m_scope, QStringLiteral("barArea.customerName"));
      if (!self || !name || name->empty()) co_return;
      auto customer = std::make_shared<Customer>();
      customer->fName = *name;
      params.customer = customer;
    }
  }
  if (m_deps.push) m_deps.push("/taking-order", QVariant::fromValue(params));
}

// Compares the names that actionButtonName gives, so a renamed button must be changed here too; an
// unknown name does nothing.
QCoro::Task<> DineInPageController::handlePartyAction(Party party, std::string action) {
  const QPointer<DineInPageController> self(this);
  const PartyService* parties = m_deps.services.parties;
  const std::string partyId = party.id.value_or("");
  if (action == "clearParty") {
    // One order that is not paid is enough for the question: "paid" and "open" ask, "paid" twice
    // clears at once.
    const bool allPaid = std::all_of(party.orders.begin(), party.orders.end(),
                                     [](const PartyOrder& o) { return o.orderStatus == "paid"; });
    if (!allPaid) {
      const std::optional<bool> yes = co_await confirmDialog("notice", "promptClearParty");
      if (!self || !yes.value_or(false)) co_return;
    }
    if (parties) co_await parties->clearTable(partyId);
  } else if (action == "combineParty") {
    const bool allowed = co_await checkPermission({StaffPermission::combineOrder});
    if (!self || !allowed) co_return;
    std::string table;
    if (!party.tables.empty()) table = party.tables.front().value_or("");
    co_await showCombineParty(m_scope, tableDialogDeps(), partyId, table);
  } else if (action == "undoSplit") {
    co_await undoSplit(std::move(party));
  } else if (action == "switchTable") {
    const bool allowed = co_await checkPermission({StaffPermission::switchTable});
    if (!self || !allowed) co_return;
    co_await showSelectNewTable(m_scope, tableDialogDeps(), {party.name.value_or(""), partyId, std::nullopt});
  } else if (action == "check") {
    co_await checkParty(std::move(party));
  }
}

// Combines each split group back into one order. The orders are fetched first, since the party
// itself lists only their ids and states for this page; the member who gave the right is passed
// along with each combine.
QCoro::Task<> DineInPageController::undoSplit(Party party) {
  const QPointer<DineInPageController> self(this);
  const std::optional<Staff> member = co_await askStaff({StaffPermission::combineOrder}, true);
  if (!self || !member) co_return;
  const HttpEnvironmentPtr env = m_deps.services.env;
  OrderService* orders = m_deps.services.orders;
  const std::vector<std::shared_ptr<Order>> all = co_await ApiService(env).order().getOrdersInParty(party.id.value_or(""));
  if (!self) co_return;
  const OrderLock lock(env);
  bool locked = false;
  for (auto group : splitGroupsOf(all)) {
    // A group of one has nothing to combine and is passed over without taking the lock.
    if (group.size() < 2) continue;
    // Puts the oldest order first; it is the one locked and the first id in the combine.
    std::stable_sort(group.begin(), group.end(), createdBefore);
    // The combine carries no order id: it acts on the order locked here.
    const auto held = co_await lock.lock(group.front()->id);
    // A lock that is not granted ends the loop; groups combined before it stay combined.
    if (!held) break;
    locked = true;
    std::vector<std::string> ids;
    for (const auto& o : group) ids.push_back(o->id);
    co_await orders->combineOrder(std::move(ids), member);
  }
  // One unlock after the last group; if the first lock already failed, there is nothing to
  // release.
  if (locked) co_await lock.unlock();
}

// Goes through the party's orders one by one. Unsent items need a yes before they are sent and
// printed, and a no only skips that order. An order already sent is printed when its state is
// "open", so a paid one is left out.
QCoro::Task<> DineInPageController::checkParty(Party party) {
  const QPointer<DineInPageController> self(this);
  const HttpEnvironmentPtr env = m_deps.services.env;
  const std::vector<std::shared_ptr<Order>> all = co_await ApiService(env).order().getOrdersInParty(party.id.value_or(""));
  if (!self) co_return;
  for (const auto& o : all) {
    if (!o) continue;
    if (!o->areItemsSent()) {
      const std::optional<bool> yes = co_await confirmDialog("notice", "promptCheckParty");
      if (!self) co_return;
      if (!yes.value_or(false)) continue;
      co_await printAndRequestCheck(o->id, true);
    } else if (o->orderStatus == "open") {
      co_await printAndRequestCheck(o->id, false);
    }
    if (!self) co_return;
  }
}

// Under one lock: sends the unsent items if asked to, prints, then requests the check. The lambda
// copies locals and does not use this, so the work can finish after the page has closed.
QCoro::Task<> DineInPageController::printAndRequestCheck(std::string orderId, bool sendFirst) {
  const QPointer<DineInPageController> self(this);
  const HttpEnvironmentPtr env = m_deps.services.env;
  KitchenService* kitchen = m_deps.services.kitchen;
  PrintService* print = m_deps.services.print;
  CurrentOrder* current = m_deps.services.currentOrder;
  co_await OrderLock(env).run(orderId, [=]() -> QCoro::Task<> {
    if (sendFirst) {
      bool sent = false;
      if (kitchen) sent = co_await kitchen->sendUnsent();
      // If nothing was sent, or there is no kitchen service, neither the print nor the check
      // request follows.
      if (!sent) co_return;
    }
    // The order as the lock or the send left it.
    std::shared_ptr<const Order> order = current ? current->value() : nullptr;
    // The current order may be another one, as when checkParty works through a party; then the
    // order is fetched by its id.
    if (!order || order->id != orderId) order = co_await ApiService(env).order().getOrderById(orderId);
    // Detached, so the check request does not wait for the printer.
    if (print && order) startDetached(print->printOrder(order), "check print");
    co_await requestCheck(env);
  });
}

QCoro::Task<> DineInPageController::showOrderPreview(Party party, std::string tableName, std::string orderId,
                                                     std::string status) {
  const QPointer<DineInPageController> self(this);
  // A party order without an id arrives here as an empty string and opens nothing.
  if (!m_deps.services.preview || orderId.empty()) co_return;
  OrderPreviewArgs args;
  args.orderId = orderId;
  args.party = party;
  args.source = "floor_plan";
  args.showActions = true;
  args.partyOrderStatus = status;
  // The body keeps it while shown; it goes with the dialog.
  auto preview = std::make_shared<OrderPreviewController>(m_deps.services.preview(), std::move(args));
  preview->start();
  BodyDialog dialog;
  dialog.body = QStringLiteral("Pos/order_column/OrderPreview.qml");
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(preview.get())}};
  dialog.width = kPreviewWidth;
  const std::optional<QVariant> closed = co_await m_scope.open(std::move(dialog));
  if (!self) co_return;
  // Reset however the dialog was closed; otherwise the next request to show the preview would not
  // be a change from false to true and would go unnoticed.
  if (m_deps.services.holders) m_deps.services.holders->showOrderPreview.set(false);
  // Only a string names an action; closing the preview with something else, or with nothing, ends
  // here.
  if (!closed || closed->typeId() != QMetaType::QString) co_return;
  const std::optional<DineinAction> action = actionOf(closed->toString());
  if (!action) co_return;
  co_await handleOrderPreviewResponse(*action, std::move(tableName), std::move(party));
}

QCoro::Task<> DineInPageController::reopenPreview() {
  const QPointer<DineInPageController> self(this);
  // Checked again because the page may have been left during the delay.
  if (m_deps.shown && !m_deps.shown()) co_return;
  const std::shared_ptr<const Order> order = currentOrder();
  const PartyService* parties = m_deps.services.parties;
  // A missing table name counts as empty and stops here, so the dereference in the last call
  // always finds a value.
  if (!order || order->id.empty() || order->tableName.value_or("").empty() || !parties) co_return;
  const Party party = co_await parties->getPartyByOrderId(order->id);
  if (!self) co_return;
  co_await showOrderPreview(party, *order->tableName, order->id, order->orderStatus);
}

}  // namespace kelth
