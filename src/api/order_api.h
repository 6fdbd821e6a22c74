#pragma once

// Whole orders on the local server: lock and release, create, void, the
// header of the current order, seats, merging, splitting, combining,
// transfers, the batch changes of selected line parts, and the order lists.
// Most routes name no order and act on the terminal's current order (the
// server keys it by the "pos_id" header).

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/date_time.h"
#include "core/http/custom_response.h"
#include "core/http/http_client.h"
#include "records/customer/customer.h"
#include "records/order/order.h"
#include "records/order/simple_order.h"
#include "records/wire/create_order_request.h"
#include "records/wire/delete_combo_modifier_item_request.h"
#include "records/wire/item_comp_request.h"
#include "records/wire/order_discount_request.h"
#include "records/wire/order_history.h"
#include "records/wire/order_transfer_detail_request.h"
#include "records/wire/update_detail_request.h"

namespace kelth {

// How the order-family APIs turn a reply into their result. Operations build
// their request in plain code and hand the pending reply to these, so the API
// object (often a temporary) and the request texts are not needed afterwards.
namespace order_reply {
// The whole order of a 2xx reply; any other status fails with RequestError
// (requireSuccess), and a body that is not an order object with RecordReadError.
std::shared_ptr<Order> order(const HttpReply& reply);
// A 2xx reply's JSON list, each of whose elements is read as T.
template <class T>
std::vector<T> listOf(const HttpReply& reply) {
  return fromJson<std::vector<T>>(requireSuccess(reply).data);
}
inline bool ok(const HttpReply& reply) { return reply.status == 200; }
// The same, once the pending reply is in.
QCoro::Task<std::shared_ptr<Order>> toOrder(QCoro::Task<HttpReply> pending);
QCoro::Task<bool> toOk(QCoro::Task<HttpReply> pending);
template <class T>
QCoro::Task<std::vector<T>> toList(QCoro::Task<HttpReply> pending) {
  co_return listOf<T>(co_await std::move(pending));
}
}  // namespace order_reply

class OrderApi {
 public:
  explicit OrderApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

  static constexpr const char* kApiPath = "/api/order";
  static constexpr const char* kV2Path = "/v2/order";

  using OrderPtr = std::shared_ptr<Order>;

  // Lock, read and release.
  QCoro::Task<OrderPtr> lockOrderById(std::string orderId) const;  // becomes current
  QCoro::Task<OrderPtr> getOrder() const;
  QCoro::Task<OrderPtr> getOrderById(std::string orderId) const;  // not locked
  QCoro::Task<OrderPtr> getSeqNumber() const;
  QCoro::Task<bool> unlockOrder() const;
  QCoro::Task<bool> unlockOrderById(std::string orderId) const;
  // 204: code 200; any other 2xx reply: code 500 with the reply's "reason";
  // any other status throws RequestError.
  QCoro::Task<CustomResponse> isValid() const;
  QCoro::Task<SimpleOrder> getSimpleOrder(std::string orderId) const;

  // Create, void and change state.
  QCoro::Task<OrderPtr> createOrder(CreateOrderRequest request) const;
  // None unless 200; none on any failure.
  QCoro::Task<OrderPtr> reorderByOrderId(std::string orderId, std::optional<std::string> staff) const;
  QCoro::Task<bool> deleteOrder(DeleteOrderRequest request, bool print) const;
  QCoro::Task<OrderPtr> reopenOrder() const;
  QCoro::Task<bool> holdOrder() const;
  QCoro::Task<bool> incrementPrintCount(std::string orderId) const;
  QCoro::Task<bool> tracking(std::string trackingNumber) const;

  // The header of the current order.
  QCoro::Task<OrderPtr> setOrderType(std::string orderType, std::optional<std::string> tableName) const;
  QCoro::Task<bool> setStaff(std::string staff) const;
  QCoro::Task<OrderPtr> setGuestNumber(std::int64_t count) const;
  QCoro::Task<OrderPtr> setNote(std::string note) const;
  QCoro::Task<OrderPtr> updateCustomer(Customer customer) const;
  // The due time cut to the minute; none unless 200, none on any failure.
  QCoro::Task<OrderPtr> setDueTime(DateTime time, std::int64_t prepMinutes) const;
  // The due time as given.
  QCoro::Task<bool> updateDueTime(DateTime time, std::int64_t prepMinutes) const;
  // None unless 200, none on any failure.
  QCoro::Task<std::optional<std::int64_t>> getPrepTime() const;
  QCoro::Task<OrderPtr> setTip(double tips) const;
  QCoro::Task<OrderPtr> setDiscount(OrderDiscountRequest request) const;
  // Sends the staff and comp name; the request's line id is not sent.
  QCoro::Task<OrderPtr> setComp(ItemCompRequest request) const;
  QCoro::Task<OrderPtr> setSurcharge(OrderSurchargeRequest request) const;
  // The empty text removes the exemption.
  QCoro::Task<OrderPtr> setTaxExempt(std::string taxId) const;

  // Seats, merging, splitting, combining, transfer.
  QCoro::Task<OrderPtr> setSeats() const;
  QCoro::Task<OrderPtr> mergeItems() const;
  QCoro::Task<OrderPtr> unmergeItems() const;
  QCoro::Task<std::vector<OrderPtr>> splitEvenly(std::int64_t count) const;
  QCoro::Task<std::vector<OrderPtr>> splitSeat() const;
  // One inner list of line ids per new check.
  QCoro::Task<std::vector<OrderPtr>> splitItems(std::vector<std::vector<std::string>> splits) const;
  QCoro::Task<std::vector<OrderPtr>> splitCustom(std::vector<double> amounts) const;
  QCoro::Task<std::vector<SimpleOrder>> getSplitOrders(std::string orderId) const;
  QCoro::Task<std::vector<OrderPtr>> getOrdersInParty(std::string partyId) const;
  // `combinedBy` does it; `authorizedBy` allowed it.
  QCoro::Task<bool> combineOrder(std::vector<std::string> orderIds, std::optional<std::string> combinedBy,
                                 std::optional<std::string> authorizedBy) const;
  QCoro::Task<bool> transferItems(OrderTransferDetailRequest request) const;

  // Batch changes of selected line parts.
  QCoro::Task<OrderPtr> updateQuanties(std::vector<UpdateDetailRequest> list) const;
  QCoro::Task<OrderPtr> updatePrices(std::vector<UpdateDetailRequest> list) const;
  // (line id, seat number) pairs.
  QCoro::Task<OrderPtr> assignItemToSeat(std::vector<std::pair<std::string, std::int64_t>> list) const;
  QCoro::Task<OrderPtr> updatePosNotes(std::vector<UpdateDetailRequest> list) const;
  QCoro::Task<OrderPtr> updatePosComps(std::vector<UpdateDetailRequest> list) const;
  QCoro::Task<OrderPtr> updatePosDiscounts(std::vector<UpdateDetailRequest> list) const;
  QCoro::Task<OrderPtr> deleteItems(std::vector<UpdateDetailRequest> list) const;
  // One object, not a list, to the path of deleteItems.
  QCoro::Task<OrderPtr> deleteComboModifierItem(DeleteComboModifierItemRequest request) const;

  // Lists and history.
  QCoro::Task<std::vector<OrderPtr>> getOrdersByDate(std::string start, std::string end, std::string search) const;
  QCoro::Task<std::vector<SimpleOrder>> getSimpleOrders(DateTime from, DateTime to) const;
  // Empty unless 200; empty on any failure.
  QCoro::Task<std::vector<OrderHistory>> getOrderHistoryByCustomerId(std::string customerId) const;

 private:
  std::shared_ptr<HttpClient> m_client;
};

}  // namespace kelth
