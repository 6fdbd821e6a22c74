/*
 * Formats the current order for the header and runs the dialogs that change its type, table,
 * server or guest count. The texts are computed from the holder on each read and stored nowhere; a
 * new current order or language emits changed and QML asks again. A tap goes through the guard
 * into a coroutine, which asks for permission where one is needed, waits for a dialog and then
 * calls the order service. The header keeps no result of its own: the new values come back through
 * the current order.
 */
#include "ui/pos/order_column/order_header_controller.h"

#include <QPointer>

#include <memory>

#include "ui/controls/qstring_of.h"
#include "core/http/dialogs.h"
#include "core/translations.h"
#include "records/customer/customer.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/order/order_seat.h"
#include "records/order/party.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/staff/rights_gate.h"
#include "services/tables/table_services.h"
#include "ui/controls/future_action.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/tables/table_dialogs.h"
#include "ui/pos/order_column/choice_controller.h"

namespace kelth {

namespace {

// The translator the lookup reads, shared with a dialog's controller.
std::shared_ptr<const Translator> sharedTranslator(const OrderLookup* lookup) {
  if (!lookup) return {};
  // Built with the aliasing constructor on an empty owner: the pointer is usable but owns nothing
  // and keeps nothing alive, so the lookup's translator must outlive each dialog that receives it.
  return std::shared_ptr<const Translator>(std::shared_ptr<const Translator>(), &lookup->translator());
}

TableDialogDeps tableDialogDeps(const OrderColumnDeps& deps) {
  TableDialogDeps d;
  d.env = deps.env;
  d.store = deps.store;
  d.currentOrder = deps.currentOrder;
  d.orders = deps.orders;
  d.parties = deps.parties;
  d.alerts = deps.alerts;
  d.translator = sharedTranslator(deps.lookup);
  return d;
}
}  // namespace

OrderHeaderController::OrderHeaderController(OrderColumnDeps deps, QObject* parent)
    : QObject(parent), m_deps(withGuard(std::move(deps))) {
  connect(m_deps.currentOrder, &Holder::changed, this, &OrderHeaderController::changed);
  connect(&m_deps.holders->languageRefreshKey, &Holder::changed, this, &OrderHeaderController::changed);
}

QString OrderHeaderController::text(const char* key) const { return qs(m_deps.lookup->translator().tr(key)); }

// The order type itself serves as the translation key.
QString OrderHeaderController::typeText() const {
  return qs(m_deps.lookup->translator().tr(m_deps.currentOrder->value()->getOrderType()));
}

QString OrderHeaderController::numberText() const {
  const std::string number = m_deps.currentOrder->value()->getOrderNumber();
  // Without a number the text is empty, so no lone "#" appears; "12" gives "# 12".
  return number.empty() ? QString() : qs("# " + number);
}

QString OrderHeaderController::serverText() const {
  return text("server") + " " + qs(m_deps.currentOrder->value()->serverName);
}

bool OrderHeaderController::dineIn() const { return m_deps.currentOrder->value()->getOrderType() == "dinein"; }

// Also decides headerHeight(), so the row and the space for it change together.
bool OrderHeaderController::secondRow() const { return dineIn() || !customerName().isEmpty(); }

QString OrderHeaderController::tableText() const {
  const auto order = m_deps.currentOrder->value();
  QString combined = qs(order->combinedFromTables.value_or(""));
  // Joined tables are separated by spaces: table "5" with " 6 7" reads "5+6+7" after the label.
  // The label is joined without a space.
  combined.replace(' ', '+');
  return text("table") + qs(order->tableName.value_or("")) + combined;
}

QString OrderHeaderController::guestText() const {
  return text("guest") + " " + QString::number(m_deps.currentOrder->value()->numOfGuest);
}

QString OrderHeaderController::customerName() const { return qs(m_deps.currentOrder->value()->customerName.value_or("")); }

QString OrderHeaderController::qtyHeading() const { return text("orderHeader.qty"); }

// Adds up quantities rather than lines and skips null entries and break lines: quantities 2 and 1
// plus a break line give " ( 3 )" after the heading. A total of zero shows the bare heading.
QString OrderHeaderController::itemHeading() const {
  std::int64_t count = 0;
  for (const auto& seat : m_deps.currentOrder->value()->seatList) {
    if (!seat) continue;
    for (const auto& line : seat->detailsList)
      if (line && !line->breakLine) count += line->quantity;
  }
  const QString heading = text("orderHeader.item");
  return count == 0 ? heading : heading + " ( " + QString::number(count) + " )";
}

QString OrderHeaderController::priceHeading() const { return text("orderHeader.price"); }

// These four are the guarded entry points; the coroutines they start do not take the guard
// themselves.
void OrderHeaderController::tapOrderType() { m_deps.guard->trigger([this] { return changeOrderType(); }, "order type"); }
void OrderHeaderController::tapTable() { m_deps.guard->trigger([this] { return changeTable(); }, "move to table"); }
void OrderHeaderController::tapServer() { m_deps.guard->trigger([this] { return changeServer(); }, "change server"); }
void OrderHeaderController::tapGuest() { m_deps.guard->trigger([this] { return changeGuests(); }, "guest count"); }

QCoro::Task<> OrderHeaderController::changeGuests() {
  QPointer<OrderHeaderController> self(this);
  OrderService* orders = m_deps.orders;
  BodyDialogs* dialogs = m_deps.dialogs;
  const Authorisation granted = co_await m_deps.gate->allow(StaffPermission::changeGuestNumber);
  if (!self || !granted) co_return;
  BodyDialog picker;
  picker.body = "Pos/order_column/GuestNumberPicker.qml";
  picker.properties = {{"title", text("numberGuest")}};
  picker.width = 800;
  const std::optional<QVariant> picked = co_await dialogs->open(picker);
  // Closing the picker without a value, or with an invalid one, keeps the old guest count.
  if (!self || !picked || !picked->isValid()) co_return;
  const std::int64_t guests = picked->toLongLong();
  co_await orders->setGuestNumber(guests);
}

// Looks up which party holds the order, so that the table dialog can be told what to move, and
// reloads the order once the dialog reports a move.
QCoro::Task<> OrderHeaderController::changeTable() {
  QPointer<OrderHeaderController> self(this);
  OrderService* orders = m_deps.orders;
  BodyDialogs* dialogs = m_deps.dialogs;
  // The shared pointer is held to the end, so the id stays readable and names the same order even
  // if the current one changes while a dialog is open.
  const auto order = m_deps.currentOrder->value();
  const std::string partyType = order->orderType == "bar" ? "bar" : "dinein";
  const std::string tableName = order->tableName.value_or("");
  const std::vector<Party> parties = co_await m_deps.parties->getPartiesByTableName(tableName, partyType);
  if (!self) co_return;
  std::string partyId;
  int holding = 0;
  for (const Party& party : parties) {
    for (const PartyOrder& entry : party.orders) {
      if (entry.orderID.value_or("") == order->id) {
        ++holding;
        partyId = party.id.value_or("");
        // Leaves the inner loop alone, so a party counts once even if it lists the order twice.
        break;
      }
    }
  }
  // The party id is passed on when exactly one party holds the order. With two holders the count
  // is 2 and the id of the last one found would be arbitrary, so it is cleared, as it is with
  // none.
  if (holding != 1) partyId.clear();
  const std::optional<QVariant> moved =
      co_await showSelectNewTable(*dialogs, tableDialogDeps(m_deps), {tableName, partyId, partyType}, {0, 680});
  // The type is tested as well as the value because toBool() also converts other types: a returned
  // string such as "5" would count as true.
  if (!self || !moved || moved->toBool() != true || moved->typeId() != QMetaType::Bool) co_return;
  co_await orders->getOrderById(order->id);
}

QCoro::Task<> OrderHeaderController::changeServer() {
  QPointer<OrderHeaderController> self(this);
  OrderService* orders = m_deps.orders;
  BodyDialogs* dialogs = m_deps.dialogs;
  const Authorisation granted = co_await m_deps.gate->allow(StaffPermission::changeServer);
  if (!self || !granted) co_return;
  // Read after the permission wait, so the id belongs to the order that is current when the staff
  // dialog opens.
  const auto held = m_deps.currentOrder->value();
  if (!held) co_return;
  const std::string orderId = held->id;
  const std::optional<QVariant> changedServer = co_await showAssignNewStaff(*dialogs, tableDialogDeps(m_deps));
  if (!self || !changedServer || changedServer->typeId() != QMetaType::Bool || !changedServer->toBool()) co_return;
  // The dialog reports just that the server changed, so the order is loaded again to get the new
  // name.
  co_await orders->getOrderById(orderId);
}

// Each type has its own preconditions: "stay" needs a table, pickup and delivery need a confirmed
// customer, and the rest is set at once. Giving up at any step leaves the order type unchanged.
QCoro::Task<> OrderHeaderController::changeOrderType() {
  QPointer<OrderHeaderController> self(this);
  OrderService* orders = m_deps.orders;
  BodyDialogs* dialogs = m_deps.dialogs;
  // Owned by this frame, which outlasts the open dialog; the dialog's properties receive a bare
  // pointer.
  auto chooser = std::make_unique<ChoiceController>(ChoiceController::Kind::OrderTypes, kOrderTypes,
                                                    sharedTranslator(m_deps.lookup));
  BodyDialog types;
  types.body = "Pos/order_column/OrderTypesView.qml";
  types.properties = {{"controller", QVariant::fromValue(static_cast<QObject*>(chooser.get()))}};
  types.horizontalInset = 680;
  const std::optional<QVariant> chosen = co_await dialogs->open(types);
  if (!self || !chosen) co_return;
  const std::string type = chosen->toString().toStdString();
  if (type.empty()) co_return;

  if (type == "stay") {
    const std::optional<QVariant> picked = co_await showSelectNewTable(*dialogs, tableDialogDeps(m_deps), {}, {0, 680});
    // A table choice arrives as a string; any other result means that no table was picked.
    if (!self || !picked || picked->typeId() != QMetaType::QString) co_return;
    const std::string tableName = picked->toString().toStdString();
    if (tableName.empty()) co_return;
    co_await orders->setOrderType("stay", tableName);
    co_return;
  }
  if (type == "pickup" || type == "delivery") {
    const std::string customerId = m_deps.currentOrder->value()->customerID.value_or("");
    std::shared_ptr<Customer> customer;
    // Without a customer id or a look-up function the form opens with no customer filled in.
    if (!customerId.empty() && m_deps.customerById) {
      try {
        customer = co_await m_deps.customerById(customerId);
      } catch (const std::exception&) {
        customer.reset();  // a failed look-up counts as no customer
      }
      if (!self) co_return;
    }
    // With nothing to open the form, no customer can be confirmed, so the type is not set either.
    if (!m_deps.openCustomerInfo) co_return;
    CustomerInfoRequest request;
    request.entree = type == "pickup" ? CustomerInfoEntree::pickup : CustomerInfoEntree::delivery;
    request.customer = customer;
    const std::shared_ptr<Customer> confirmed = co_await m_deps.openCustomerInfo(request);
    if (!self || !confirmed) co_return;
    // The customer goes first: if this call throws, the order does not become a pickup or delivery
    // without its customer.
    co_await orders->updateCustomer(*confirmed);
    if (!self) co_return;
    co_await orders->setOrderType(type);
    co_return;
  }
  // Of the offered types, "to go" is the one that gets here, as it needs neither table nor
  // customer.
  co_await orders->setOrderType(type);
}

}  // namespace kelth
