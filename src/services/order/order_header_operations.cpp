// The header of the held order (type, tip, exemption, note, due time,
// guests and seats, staff, customer, combination, tracking number, reorder)
// and the order rows and lists.

#include <QPointer>

#include "api/api_service.h"
#include "api/order_api.h"
#include "core/detached_task.h"
#include "records/customer/customer.h"
#include "records/order/order.h"
#include "records/order/simple_order.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_read_back.h"
#include "services/order/order_reply.h"
#include "services/order/order_service.h"
#include "services/staff/staff_service.h"

namespace kelth {

QCoro::Task<> OrderService::setOrderType(std::string orderType, std::optional<std::string> tableName) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  // The common pattern of the header changes: the request goes through the read-back's settle(),
  // the reply must be present, and it is stored only if the service still exists after the wait.
  auto reply = order_reply::required(co_await readBack().settle(api->order().setOrderType(std::move(orderType), std::move(tableName))));
  if (!self) co_return;
  store(reply);
  showOrderInSecondaryScreen();
}

QCoro::Task<std::shared_ptr<const Order>> OrderService::setTip(double tips) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  auto reply = order_reply::required(co_await readBack().settle(api->order().setTip(tips)));
  // With the service gone there is no held order to return, so the caller gets the bare reply;
  // otherwise it gets the order as held after storing.
  if (!self) co_return reply;
  store(reply);
  co_return order();
}

QCoro::Task<std::shared_ptr<const Order>> OrderService::taxExempt(std::string taxId) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  auto reply = order_reply::required(co_await readBack().settle(api->order().setTaxExempt(std::move(taxId))));
  if (!self) co_return reply;
  store(reply);
  showOrderInSecondaryScreen();
  co_return order();
}

QCoro::Task<> OrderService::setOrderNote(std::string note) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  auto reply = order_reply::required(co_await readBack().settle(api->order().setNote(std::move(note))));
  if (!self) co_return;
  store(reply);
  showOrderInSecondaryScreen();
}

QCoro::Task<> OrderService::setDueTime(DateTime time, std::int64_t prepMinutes) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  auto reply = co_await readBack().settle(api->order().setDueTime(time, prepMinutes));
  // A missing reply is accepted here, unlike in the neighbouring changes that demand one: the held
  // order then simply stays as it was.
  if (self && reply) store(reply);
}

QCoro::Task<> OrderService::setGuestNumber(std::int64_t guests) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  auto reply = order_reply::required(co_await readBack().settle(api->order().setGuestNumber(guests)));
  if (self) store(reply);
}

// Selects the new seat without waiting for the server. The order is read once, so guest count and
// seat number come from the same state even if a reply is stored in between. With 3 guests and
// seats 0 to 3, it asks for 4 guests and selects seat 4, the size of the old list.
void OrderService::addSeat() {
  const auto held = order();
  startDetached(setGuestNumber(held->numOfGuest + 1), "guest count of a new seat");
  // Seats 0 to n held: the raised count adds seat n + 1.
  m_deps.holders->seatNumber.set(std::int64_t(held->seatList.size()));
}

QCoro::Task<> OrderService::setSeats() {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  auto reply = order_reply::required(co_await readBack().settle(api->order().setSeats()));
  if (self) store(reply);
}

// The server answers only yes or no, so the held order is not changed here and no check for a
// destroyed service is needed after the wait.
QCoro::Task<bool> OrderService::assignStaff(std::string staff) {
  const auto api = m_api;
  co_return co_await readBack().settle(api->order().setStaff(std::move(staff)));
}

QCoro::Task<> OrderService::updateCustomer(Customer customer) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  auto reply = order_reply::required(co_await readBack().settle(api->order().updateCustomer(std::move(customer))));
  if (self) store(reply);
}

// Needs a signed-in member even when someone else authorises, because the two names are sent
// separately. The result is the server's yes or no; the held order is not replaced here.
QCoro::Task<bool> OrderService::combineOrder(std::vector<std::string> orderIds, std::optional<Staff> authorisedBy) {
  const auto combinedBy = staffName();
  if (!combinedBy) throw StaffRequiredError("Combining orders needs a signed-in staff member");
  const auto api = m_api;
  // Without a separate authoriser the signed-in member is named in both roles.
  const std::optional<std::string> authorizedBy = authorisedBy ? std::optional(authorisedBy->nickName) : combinedBy;
  co_return co_await readBack().settle(api->order().combineOrder(std::move(orderIds), combinedBy, authorizedBy));
}

QCoro::Task<> OrderService::trackingNumber(std::string number) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  // The number is passed without a move because it is needed again below. The answer is a bool and
  // brings no order, so the change has to be entered into the held order by hand.
  const bool saved = co_await readBack().settle(api->order().tracking(number));
  if (!self || !saved) co_return;
  // The order as held now: a reply that came in meanwhile stays.
  auto copy = std::make_shared<Order>(*order());
  // Changed on a copy, since the held order is shared with readers as const; setting the copy then
  // replaces it in the holder.
  copy->trackingNumber = std::move(number);
  m_deps.currentOrder->set(std::move(copy));
}

QCoro::Task<std::optional<std::int64_t>> OrderService::getPrepTime() {
  const auto api = m_api;
  co_return co_await api->order().getPrepTime();
}

// Turns a missing reply into code 500 and leaves the held order alone, where the header changes
// would throw. A failure thrown by the request itself still reaches the caller. On success the new
// order becomes the held one and the answer keeps its default values.
QCoro::Task<CustomResponse> OrderService::reorderByOrderId(std::string orderId) {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  auto reply = co_await api->order().reorderByOrderId(std::move(orderId), staffName());
  CustomResponse answer;
  if (!reply) {
    answer.code = 500;
    co_return answer;
  }
  if (self) store(reply);
  co_return answer;
}

// A plain lookup, like the two list queries below: the result goes to the caller and the held
// order is not touched, so no guard is needed after the wait.
QCoro::Task<SimpleOrder> OrderService::getSimpleOrder(std::string orderId) {
  const auto api = m_api;
  co_return co_await api->order().getSimpleOrder(std::move(orderId));
}

QCoro::Task<std::vector<SimpleOrder>> OrderService::getSimpleOrders(DateTime start, DateTime end) {
  const auto api = m_api;
  co_return co_await api->order().getSimpleOrders(start, end);
}

QCoro::Task<std::vector<std::shared_ptr<Order>>> OrderService::getOrdersByDate(std::string start, std::string end,
                                                                               std::string search) {
  const auto api = m_api;
  co_return co_await api->order().getOrdersByDate(std::move(start), std::move(end), std::move(search));
}

// Not a mere query: the server answers with a whole order, which replaces the held one before it
// is returned.
QCoro::Task<std::shared_ptr<const Order>> OrderService::getSeqNumber() {
  QPointer<OrderService> self(this);
  const auto api = m_api;
  auto reply = order_reply::required(co_await api->order().getSeqNumber());
  if (!self) co_return reply;
  store(reply);
  co_return order();
}

}  // namespace kelth
