/*
 * Sends changes to the terminal's current order and brings the window's held order and selection
 * in line with the replies. A change runs through readBack().settle; where it answers an order,
 * readOrder rejects a missing one before store and the selection holders are touched. Coroutines
 * that use the service after an await hold a QPointer to it and stop once it is destroyed. In
 * "pos" mode the selection is mostly taken from selectedDetailItems, otherwise from the whole
 * lines in selectedOrderDetails. createOrder, leaveOrder and clearData share m_createdId and
 * m_leavesBegun to notice an order abandoned while it was being made.
 */
#include "services/order/order_service.h"

#include <QPointer>

#include <exception>

#include "api/api_service.h"
#include "api/order_api.h"
#include "api/order_detail_api.h"
#include "core/detached_task.h"
#include "records/catalog/menu.h"
#include "records/order/order.h"
#include "records/order/order_lookup.h"
#include "records/order/order_modifier_detail.h"
#include "records/order/order_seat.h"
#include "records/wire/add_item_request.h"
#include "records/wire/create_order_request.h"
#include "records/wire/delete_combo_modifier_item_request.h"
#include "records/wire/delete_item_request.h"
#include "records/wire/order_transfer_detail_request.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/display/secondary_screen_service.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_read_back.h"
#include "services/order/order_reply.h"
#include "services/order/selection_parts.h"
#include "services/staff/staff_service.h"

namespace kelth {

// The one definition behind the declaration in order_read_back.h; a second one in another source
// file would clash at link time.
Q_LOGGING_CATEGORY(lcOrderReadBack, "kelth.order")

namespace {

using Lines = std::vector<std::shared_ptr<OrderDetail>>;

std::shared_ptr<Order> readOrder(std::shared_ptr<Order> reply) { return order_reply::required(std::move(reply)); }

using selection_parts::detailPart;
using selection_parts::linesAtSeat;

}  // namespace

// m_api and m_locks read the environment from m_deps, as deps has been moved from by then. m_deps
// therefore has to stay declared before them.
OrderService::OrderService(OrderServiceDeps deps, QObject* parent)
    : QObject(parent),
      m_deps(std::move(deps)),
      m_api(std::make_shared<const ApiService>(m_deps.env)),
      m_locks(m_deps.env) {}

OrderService::~OrderService() = default;

std::shared_ptr<const Order> OrderService::order() const { return m_deps.currentOrder->value(); }

std::string OrderService::posMode() const {
  // Without storage the mode is empty and matches neither "pos" nor "handpos": setQuantity then
  // works on whole lines, while setItemToSeat works on the selected parts.
  return m_deps.env && m_deps.env->storage ? m_deps.env->storage->posMode() : std::string();
}

std::optional<std::string> OrderService::staffName() const {
  if (!m_deps.staff || !m_deps.staff->staff()) return std::nullopt;
  return m_deps.staff->staff()->nickName;
}

// Needs a held order, since its id is read here without a null check. The id is captured before
// the change is sent; an empty one makes the read-back ask for the terminal's current order.
OrderReadBack OrderService::readBack() const { return {m_api, QPointer<CurrentOrder>(m_deps.currentOrder), order()->id}; }

void OrderService::store(std::shared_ptr<Order> reply) { m_deps.currentOrder->set(readOrder(std::move(reply))); }

// Takes the lines from the reply, not from the old selection, so the selection points at the
// objects of the new order. A line without an id never matches, not even when id is empty.
void OrderService::reselectLinesWithId(const Order& reply, const std::string& id) {
  Lines chosen;
  for (const auto& line : linesAtSeat(reply, m_deps.holders->seatNumber.value()))
    if (line && line->id == id) chosen.push_back(line);
  m_deps.holders->selectedOrderDetails.set(std::move(chosen));
}

// Walks the current seat's lines from the end, because deleted lines can still be in the reply,
// marked by deletedBy. With lines A, B and a deleted C, B is selected; if all are deleted, the
// selection becomes empty.
void OrderService::reselectLastLiveLine(const Order& reply) {
  Lines chosen;
  const Lines lines = linesAtSeat(reply, m_deps.holders->seatNumber.value());
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (*it && !(*it)->deletedBy) {
      chosen.push_back(*it);
      break;
    }
  }
  m_deps.holders->selectedOrderDetails.set(std::move(chosen));
}

// Both displays are optional and get the same snapshot of the held order. The relay's task is
// started detached, so no caller waits for the customer display.
void OrderService::showOrderInSecondaryScreen() {
  const auto held = order();
  if (m_deps.secondaryScreen) m_deps.secondaryScreen->showSecondaryScreenOrderPage(held);
  if (m_deps.displayRelay) startDetached(m_deps.displayRelay->showOrderOnSecondDisplay(held), "customer display order");
}

void OrderService::showSecondaryScreenMainPage() {
  if (m_deps.secondaryScreen) m_deps.secondaryScreen->showSecondaryScreenMainPage();
  if (m_deps.displayRelay) startDetached(m_deps.displayRelay->resetSecondDisplay(), "customer display reset");
}

// The reply is stored and remembered as created before the check for a leave, because leaveOrder
// works on the held order and voids it only if its id equals m_createdId.
QCoro::Task<std::shared_ptr<const Order>> OrderService::createOrder(CreateOrderRequest request) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  request.staff = staffName();
  // Compared again after the reply: if the count was 3 here and clearData ran during the request,
  // it is 4 then and the new order is left at once.
  const std::uint64_t leavesBefore = m_leavesBegun;
  auto reply = readOrder(co_await readBack().settle(api->order().createOrder(std::move(request))));
  if (!self) co_return reply;
  store(reply);
  if (reply) m_createdId = reply->id;
  // Left while the server made it (home tapped as the order page opened):
  // nobody works on the new order, and the leave may have reached the
  // server before it, so it is left now.
  if (reply && m_leavesBegun != leavesBefore) {
    co_await leaveOrder();
    co_return reply;
  }
  showOrderInSecondaryScreen();
  co_return order();
}

// The order is held before the lock is requested, so a failing lock reaches the caller with the
// fetched order already in place. The lock uses the id from the reply, as orderId has been moved
// from.
QCoro::Task<std::shared_ptr<const Order>> OrderService::getOrderById(std::string orderId, bool lockOrder) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  const LockService locks = m_locks;
  auto fetched = readOrder(co_await api->order().getOrderById(std::move(orderId)));
  if (!self) co_return fetched;
  store(fetched);
  if (lockOrder) co_await locks.lockOrder(fetched->id);
  co_return fetched;
}

// Sends no id, so the server's answer decides which order becomes the held one. No lock is
// requested here.
QCoro::Task<std::shared_ptr<const Order>> OrderService::getOrderFromVesk() {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  auto reply = readOrder(co_await api->order().getOrder());
  if (self) store(reply);
  co_return reply;
}

// Not a pure query: getOrderById replaces the held order with the fetched one, though without
// locking it.
QCoro::Task<bool> OrderService::isOrderPaid(std::string orderId) {
  const auto fetched = co_await getOrderById(std::move(orderId), false);
  co_return fetched->orderStatus == "paid";
}

QCoro::Task<bool> OrderService::holdOrder() {
  const auto api = m_api;
  co_return co_await readBack().settle(api->order().holdOrder());
}

QCoro::Task<> OrderService::reopenOrder() {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  auto reply = readOrder(co_await readBack().settle(api->order().reopenOrder()));
  if (self) store(reply);
}

// The id is read from the order held at the time of the call, so the caller must still hold the
// order it means to void. Both staff fields may stay unset when nobody is signed in and no
// authoriser is given.
QCoro::Task<bool> OrderService::deleteOrder(std::string voidReason, bool doPrint, std::optional<Staff> authorisedBy) {
  const auto api = m_api;
  const LockService locks = m_locks;
  DeleteOrderRequest request;
  request.orderId = order()->id;
  request.voidBy = staffName();
  request.authorizedBy = authorisedBy ? std::optional<std::string>(authorisedBy->nickName) : request.voidBy;
  request.voidReason = std::move(voidReason);
  // By id, and only once voided: a refused void leaves the guest on a
  // locked order, and by the time it answers this terminal may hold the next
  // guest's.
  const std::string id = request.orderId;
  const bool voided = co_await readBack().settle(api->order().deleteOrder(std::move(request), doPrint));
  if (voided) co_await locks.unlockOrderById(id);
  co_return voided;
}

// The selection and the displays are reset only after the unlock has completed; if it throws, they
// stay as they were. The held order itself is not replaced here.
QCoro::Task<> OrderService::clearData() {
  QPointer<OrderService> self(this);
  const LockService locks = m_locks;
  // Counted before the first await, so that a createOrder still waiting for its reply sees the
  // leave even if the unlock is slow or fails.
  ++m_leavesBegun;
  co_await locks.unlockOrder();
  if (!self) co_return;
  Holders& h = *m_deps.holders;
  h.selectedOrderDetails.set({});
  h.seatNumber.set(0);
  h.isMultiSelect.set(false);
  h.selectedDetailItems.set({});
  showSecondaryScreenMainPage();
}

QCoro::Task<> OrderService::leaveOrder() {
  QPointer<OrderService> self(this);
  const auto held = order();
  const bool created = held && !held->id.empty() && held->id == m_createdId;
  // Cleared before anything is awaited, so a second leave that starts meanwhile finds no created
  // order and does not void it again.
  m_createdId.clear();
  // Only an open order with no payments and no entries on any seat qualifies. A line marked
  // deleted still counts as an entry, so such an order is not voided.
  const auto untouched = [](const Order& o) {
    if (o.orderStatus != "open" || !o.paymentList.empty()) return false;
    for (const auto& seat : o.seatList)
      if (seat && !seat->detailsList.empty()) return false;
    return true;
  };
  // Nothing has been awaited since held was read, so the order that deleteOrder takes from the
  // holder is the one checked here.
  if (created && untouched(*held)) {
    try {
      (void)co_await deleteOrder("Empty order");
    } catch (const std::exception&) {
      // Reported by the client; the order is unlocked below all the same.
    }
    if (!self) co_return;
  }
  co_await clearData();
}

// Stops at the first line with a message and records that line's id. The lines of all seats are
// checked, not just the current one. The held order must not be null.
std::optional<std::string> OrderService::verifyOrder() {
  const auto held = order();
  for (const auto& seat : held->seatList) {
    if (!seat) continue;
    for (const auto& line : seat->detailsList) {
      // Without a lookup no line can be checked, so the order passes.
      if (!line || !m_deps.lookup) continue;
      auto message = line->verifyOrderDetails(*m_deps.lookup);
      if (message && !message->empty()) {
        m_deps.holders->inValidOrderDetail.set(line->id.value_or(""));
        return message;
      }
    }
  }
  m_deps.holders->inValidOrderDetail.set("");
  return std::nullopt;
}

QCoro::Task<CustomResponse> OrderService::isValidOrder() {
  const auto api = m_api;
  co_return co_await api->order().isValid();
}

// The menu item is put in the holder before the request and stays there if the request fails. A
// null item is still sent, with an empty menu id and item id 0.
QCoro::Task<std::shared_ptr<const Order>> OrderService::addItem(std::shared_ptr<const MenuMenuItem> item,
                                                                AddItemOptions options) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  Holders& h = *m_deps.holders;
  h.selectedMenuItem.set(item);
  AddItemRequest request;
  request.staff = staffName();
  request.menuId = item && item->menuId ? std::to_string(*item->menuId) : std::string();
  request.itemId = item ? item->menuItemId.value_or(0) : 0;
  request.openFoodPrice = options.openFoodPrice;
  request.weight = options.weight;
  request.seat = h.seatNumber.value();
  request.ignoreGrouping = options.ignoreGrouping;
  request.name = options.name;
  request.quantity = options.quantity;
  auto reply = readOrder(co_await readBack().settle(api->orderDetail().addItem(std::move(request))));
  if (!self) co_return reply;
  store(reply);
  Holders& after = *m_deps.holders;
  after.isAddingItem.set(true);
  // The seat is read again because it may have changed during the request. The last line of that
  // seat is taken as the added one; an empty seat leaves nothing selected.
  const Lines lines = linesAtSeat(*reply, after.seatNumber.value());
  const auto added = lines.empty() ? nullptr : lines.back();
  if (posMode() == "pos") {
    after.selectedDetailItems.set(added ? std::vector<SelectedDetailItem>{detailPart(added)}
                                        : std::vector<SelectedDetailItem>{});
    showOrderInSecondaryScreen();
  } else {
    after.selectedOrderDetails.set(added ? Lines{added} : Lines{});
  }
  co_return order();
}

// In "pos" mode the batch change is started detached, so this task ends before the server has
// answered. Otherwise only the first selected line is changed, and nothing is sent without one.
QCoro::Task<> OrderService::setQuantity(std::int64_t quantity) {
  if (posMode() == "pos") {
    startDetached(updatePosQuantity(quantity), "quantity of the selection");
    co_return;
  }
  const Lines selected = m_deps.holders->selectedOrderDetails.value();
  if (selected.empty() || !selected.front()) co_return;
  QPointer<OrderService> self(this);
  const auto api = m_api;
  const std::string id = selected.front()->id.value_or("");
  auto reply = readOrder(co_await readBack().settle(api->orderDetail().setQuantity(quantity, id)));
  if (!self) co_return;
  // The selection is rebuilt before store, so by the time the held order is replaced the selected
  // lines already belong to the new one.
  reselectLinesWithId(*reply, id);
  store(reply);
}

// Changes only the first selected line, whatever the mode. Its id is copied out before the await,
// because the selection may be different when the reply comes.
QCoro::Task<> OrderService::setPriceOverride(double price) {
  const Lines selected = m_deps.holders->selectedOrderDetails.value();
  if (selected.empty() || !selected.front()) co_return;
  QPointer<OrderService> self(this);
  const auto api = m_api;
  const std::string id = selected.front()->id.value_or("");
  auto reply = readOrder(co_await readBack().settle(api->orderDetail().setPriceOverride(id, price)));
  if (!self) co_return;
  reselectLinesWithId(*reply, id);
  store(reply);
}

QCoro::Task<> OrderService::setNote(std::string detailId, std::string note, double notePrice) {
  if (posMode() == "pos") {
    startDetached(updatePosNotes(std::move(note), notePrice), "note of the selection");
    co_return;
  }
  QPointer<OrderService> self(this);
  const auto api = m_api;
  // detailId is passed without a move because the line is looked up by it again in the reply.
  auto reply = readOrder(co_await readBack().settle(api->orderDetail().setNote(std::move(note), detailId)));
  if (!self) co_return;
  reselectLinesWithId(*reply, detailId);
  store(reply);
  showOrderInSecondaryScreen();
}

// Deletes only the first selected line; without one it returns with nothing sent. Afterwards the
// selection moves to the last line that is still live on the current seat.
QCoro::Task<> OrderService::deleteItem(std::string deleteReason) {
  const Lines selected = m_deps.holders->selectedOrderDetails.value();
  if (selected.empty() || !selected.front()) co_return;
  QPointer<OrderService> self(this);
  const auto api = m_api;
  const auto line = selected.front();
  std::shared_ptr<Order> reply;
  // A break line is deleted by its own request, which carries neither the staff name nor the
  // reason.
  if (line->breakLine) {
    reply = readOrder(co_await readBack().settle(api->orderDetail().deleteBreakLineV2(line->id.value_or(""))));
  } else {
    DeleteItemRequest request;
    request.detailIDs = {line->id.value_or("")};
    request.deletedBy = staffName();
    request.deleteReason = std::move(deleteReason);
    reply = readOrder(co_await readBack().settle(api->orderDetail().deleteItem(std::move(request))));
  }
  if (!self) co_return;
  reselectLastLiveLine(*reply);
  store(reply);
  showOrderInSecondaryScreen();
}

// The selected combo part is copied before the request, since the reply brings new objects and the
// holder may change meanwhile. The part is then found again in the reply by its section and menu
// item.
QCoro::Task<> OrderService::deleteComboModifierItem(OrderModifierDetail modifier) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  const auto combos = m_deps.holders->selectedComboDetails.value();
  const std::optional<OrderComboDetail> remembered =
      combos.empty() ? std::nullopt : std::optional<OrderComboDetail>(combos.front());
  DeleteComboModifierItemRequest request;
  request.deletedBy = staffName();
  request.itemID = std::to_string(modifier.modifierItemID);
  request.detailParentID = modifier.orderDetailsID.value_or("");
  auto reply = readOrder(co_await readBack().settle(api->order().deleteComboModifierItem(std::move(request))));
  if (!self) co_return;
  reselectLastLiveLine(*reply);
  // Stays default-constructed when no part was remembered or none matches, and is selected all the
  // same, so the combo selection ends with exactly one entry.
  OrderComboDetail part;
  const Lines lines = m_deps.holders->selectedOrderDetails.value();
  if (remembered && !lines.empty()) {
    // The front line is not null, because reselectLastLiveLine, which has just filled the
    // selection, adds only existing lines.
    for (const auto& combo : lines.front()->comboDetailsList) {
      if (combo.comboSectionID == remembered->comboSectionID && combo.menuItemID == remembered->menuItemID) {
        part = combo;
        break;
      }
    }
  }
  m_deps.holders->selectedComboDetails.set({part});
  store(reply);
  showOrderInSecondaryScreen();
}

// In "pos" mode detailId is ignored and the selected detail parts are sent, even if there are
// none. In other modes an empty selection sends nothing, even when detailId is given; otherwise
// detailId takes precedence over the selected lines.
QCoro::Task<> OrderService::setBreakLine(std::optional<std::string> detailId) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  const bool pos = posMode() == "pos";
  std::vector<std::string> ids;
  if (pos) {
    for (const auto& part : m_deps.holders->selectedDetailItems.value())
      if (part.type == "detail") ids.push_back(part.detailId);
  } else {
    const Lines selected = m_deps.holders->selectedOrderDetails.value();
    if (selected.empty()) co_return;
    if (detailId) {
      ids.push_back(*detailId);
    } else {
      for (const auto& line : selected)
        if (line) ids.push_back(line->id.value_or(""));
    }
  }
  auto reply = readOrder(co_await readBack().settle(api->orderDetail().addBreakLine(m_deps.holders->seatNumber.value(), ids)));
  if (!self) co_return;
  store(reply);
  if (pos) showOrderInSecondaryScreen();
}

// Each selected line is paired with the target seat: lines a and b moved to seat 2 are sent as (a,
// 2) and (b, 2). Only "handpos" takes them from the whole-line selection; every other mode uses
// the parts of type "detail".
QCoro::Task<> OrderService::setItemToSeat(std::int64_t seat) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  std::vector<std::pair<std::string, std::int64_t>> moves;
  if (posMode() == "handpos") {
    for (const auto& line : m_deps.holders->selectedOrderDetails.value())
      if (line) moves.emplace_back(line->id.value_or(""), seat);
  } else {
    for (const auto& part : m_deps.holders->selectedDetailItems.value())
      if (part.type == "detail" && part.detail) moves.emplace_back(part.detail->id.value_or(""), seat);
  }
  auto reply = readOrder(co_await readBack().settle(api->order().assignItemToSeat(std::move(moves))));
  if (!self) co_return;
  store(reply);
  // Both selections are dropped, whichever one supplied the moves, as they still refer to lines of
  // the replaced order.
  m_deps.holders->selectedOrderDetails.set({});
  m_deps.holders->selectedDetailItems.set({});
}

// The reply is only a success flag, so neither the held order nor the selection is updated here.
QCoro::Task<bool> OrderService::transferItems(OrderTransferDetailRequest request) {
  const auto api = m_api;
  co_return co_await readBack().settle(api->order().transferItems(std::move(request)));
}

QCoro::Task<> OrderService::toggleTogo() {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  if (posMode() == "pos") {
    std::vector<std::string> ids;
    for (const auto& part : m_deps.holders->selectedDetailItems.value())
      if (part.type == "detail") ids.push_back(part.detailId);
    // This request carries only the line ids and no target type, unlike the one for the other
    // modes below.
    auto reply = readOrder(co_await readBack().settle(api->orderDetail().setOrderType(std::move(ids))));
    if (!self) co_return;
    store(reply);
    showOrderInSecondaryScreen();
    co_return;
  }
  const Lines selected = m_deps.holders->selectedOrderDetails.value();
  if (selected.empty() || !selected.front() || !selected.back()) co_return;
  const std::string firstId = selected.front()->id.value_or("");
  // The new type is the opposite of the last selected line's: "to go" becomes "stay", and anything
  // else, an unset type included, becomes "to go".
  const std::string type = selected.back()->orderType == "to go" ? "stay" : "to go";
  auto reply = readOrder(co_await readBack().settle(api->orderDetail().setTogo(type, selected.back()->id.value_or(""))));
  if (!self) co_return;
  reselectLinesWithId(*reply, firstId);
  store(reply);
}

}  // namespace kelth
