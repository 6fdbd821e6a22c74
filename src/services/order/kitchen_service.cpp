/*
 * Sends the held order's lines to the kitchen and replaces the held order with the server's
 * answer. The three plain roads share send(), which turns a failed request into false, while
 * sendSelected() lets failures reach its caller; sendOrder() picks between the selected and the
 * new lines and then sees to the number slip. Both sending paths keep the order held before the
 * request, because the kitchen ticket is made from it. They check a QPointer after waiting, since
 * the service can be destroyed meanwhile.
 */
#include "services/order/kitchen_service.h"

#include <QPointer>

#include <algorithm>
#include <exception>

#include "api/api_service.h"
#include "api/order_detail_api.h"
#include "core/detached_task.h"
#include "records/catalog/data.h"
#include "records/order/order.h"
#include "records/order/order_seat.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_read_back.h"
#include "services/store/store_data.h"

namespace kelth {

namespace {

// The cases follow the order of the Road enum, which send() casts to int: All is 0, New is 1, and
// Unsent falls to the default. Reordering the enum changes these texts without a compile error.
const char* failureText(int road) {
  switch (road) {
    case 0:
      return "Send All to Kitchen Failed - orderId: ";
    case 1:
      return "Send New to Kitchen Failed - orderId: ";
    default:
      return "Send Unsent to Kitchen Failed - orderId: ";
  }
}

// The order with only the given lines left in each seat.
std::shared_ptr<const Order> restrictedTo(const Order& order, const std::vector<std::string>& ids) {
  auto copy = std::make_shared<Order>(order);
  copy->seatList.clear();
  for (const auto& seat : order.seatList) {
    if (!seat) continue;
    // Seats are copied because the held order shares them; the line pointers are not, so both
    // orders refer to the same lines. A seat without a matching line stays in with an empty list,
    // while null seats are dropped.
    auto kept = std::make_shared<OrderSeat>(*seat);
    kept->detailsList.clear();
    for (const auto& line : seat->detailsList) {
      if (line && line->id && std::find(ids.begin(), ids.end(), *line->id) != ids.end())
        kept->detailsList.push_back(line);
    }
    copy->seatList.push_back(std::move(kept));
  }
  return copy;
}

}  // namespace

// The parameter has been moved from once m_deps is built, so the later members read m_deps.env;
// m_deps must stay declared before them.
KitchenService::KitchenService(KitchenDeps deps, QObject* parent)
    : QObject(parent),
      m_deps(std::move(deps)),
      m_api(std::make_shared<const ApiService>(m_deps.env)),
      m_locks(m_deps.env),
      m_printer(m_deps.env) {}

KitchenService::~KitchenService() = default;

// Without an environment or storage the mode matches neither "handpos" nor "pos", so no ticket is
// printed and sendSelected() reads the selected lines, not the parts.
std::string KitchenService::posMode() const {
  return m_deps.env && m_deps.env->storage ? m_deps.env->storage->posMode() : std::string();
}

void KitchenService::printTicket(std::shared_ptr<const Order> order) const {
  if (posMode() == "handpos" && m_deps.printKitchenReceipt) m_deps.printKitchenReceipt(std::move(order));
}

QCoro::Task<bool> KitchenService::sendAll() { return send(Road::All, true); }

QCoro::Task<bool> KitchenService::sendNew(bool unlockOrder) { return send(Road::New, unlockOrder); }

QCoro::Task<bool> KitchenService::sendUnsent() { return send(Road::Unsent, false); }

QCoro::Task<bool> KitchenService::send(Road road, bool unlockAfter) {
  QPointer<KitchenService> self(this);
  const auto api = m_api;
  const LockService locks = m_locks;
  const auto before = m_deps.currentOrder->value();
  const std::string orderId = before->id;
  const auto fail = [&] {
    const std::string text = failureText(int(road)) + orderId;
    if (self && m_deps.reportError) m_deps.reportError(text);
  };
  // Made before the wait, with its own client and a guarded pointer to the holder, so the
  // read-back does not depend on this service still being there.
  const OrderReadBack readBack{api, QPointer<CurrentOrder>(m_deps.currentOrder), orderId};
  std::shared_ptr<Order> reply;
  bool unknown = false;
  try {
    if (road != Road::Unsent && before->areItemsSent()) {
      // Nothing to send: the road still leaves the order.
      co_await locks.unlockOrder();
      co_return true;
    }
    const auto detail = api->orderDetail();
    if (road == Road::All)
      reply = co_await detail.sendAll(before->orderType != "stay");
    else if (road == Road::New)
      reply = co_await detail.sendNew();
    else
      reply = co_await detail.sendUnsent();
    if (!self) co_return false;
    if (!reply) throw RecordReadError("Order", "no order in the reply");
  } catch (const RequestError& e) {
    // Only noted here, because co_await is not allowed inside a catch handler; the read-back runs
    // after the try block.
    unknown = e.outcomeUnknown();
  } catch (const std::exception&) {
    fail();
    co_return false;
  }
  if (!reply) {
    // The lines as the server holds them, sent or not, before anything else.
    if (unknown) co_await readBack.run();
    if (self) fail();
    co_return false;
  }
  if (road != Road::Unsent) printTicket(before);
  m_deps.currentOrder->set(reply);
  if (unlockAfter) {
    try {
      co_await locks.unlockOrder();
    } catch (const std::exception&) {
      // The lines went out and the reply is stored; the interceptor reported the unlock.
    }
  }
  co_return true;
}

QCoro::Task<bool> KitchenService::sendSelected() {
  QPointer<KitchenService> self(this);
  const auto api = m_api;
  const auto before = m_deps.currentOrder->value();
  std::vector<std::string> ids;
  if (posMode() == "pos") {
    for (const auto& part : m_deps.holders->selectedDetailItems.value())
      if (part.type == "detail") ids.push_back(part.detailId);
  } else {
    for (const auto& line : m_deps.holders->selectedOrderDetails.value())
      if (line && line->id) ids.push_back(*line->id);
  }
  const OrderReadBack readBack{api, QPointer<CurrentOrder>(m_deps.currentOrder), before->id};
  const auto reply = co_await readBack.settle(api->orderDetail().sendSelected(ids));
  if (!self) co_return false;
  if (!reply) throw RecordReadError("Order", "no order in the reply");
  printTicket(restrictedTo(*before, ids));
  m_deps.currentOrder->set(reply);
  co_return true;
}

QCoro::Task<bool> KitchenService::sendOrder() {
  QPointer<KitchenService> self(this);
  // No co_await inside a conditional expression: GCC 12 mishandles its temporaries.
  bool sent = false;
  if (m_deps.holders->isMultiSelect.value())
    sent = co_await sendSelected();
  else
    sent = co_await sendNew(true);
  if (!self) co_return sent;
  // Read after the send, so once a reply was stored the slip is made from that order and not from
  // the earlier one.
  const auto held = m_deps.currentOrder->value();
  const auto data = m_deps.store ? m_deps.store->cachedData() : nullptr;
  if (data && data->printerSetting && data->printerSetting->printerNumSlip && held->orderType == "to go")
    startDetached(sendSlip(held), "number slip");
  co_return sent;
}

QCoro::Task<> KitchenService::sendSlip(std::shared_ptr<const Order> order) {
  // sendOrder() does not wait for this task, so the printer service is copied into the coroutine,
  // where it outlasts the kitchen service.
  const PrinterService printer = m_printer;
  co_await printer.printSlip(std::const_pointer_cast<Order>(std::move(order)));
}

}  // namespace kelth
