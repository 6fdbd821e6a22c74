/*
 * Sends special request changes to the server and brings the answered order back into the window.
 * The single-line methods take the first selected line, await the server, then pass the reply to
 * wholeLineReply, which renews selection, held order and displays. The batch for the staff POS
 * works on the selected parts instead and leaves the selection alone.
 */
#include "services/order/special_request_service.h"

#include <QPointer>

#include "api/api_service.h"
#include "api/order_detail_api.h"
#include "core/detached_task.h"
#include "records/order/order.h"
#include "services/holders/holders.h"
#include "services/order/order_reply.h"

namespace kelth {

QCoro::Task<> SpecialRequestService::setSpecialRequest(std::int64_t requestId, std::string prefix, double price) {
  if (staffPos()) {
    // Only this road passes the price on. The task is not awaited, so its reply arrives after this
    // method has returned.
    startDetached(updatePosSpecialRequests(requestId, std::move(prefix), price), "special request of the selection");
    co_return;
  }
  const OrderLines lines = holders().selectedOrderDetails.value();
  if (lines.empty() || !lines.front()) co_return;
  // The service may be destroyed while the request is pending. The QPointer then turns null and
  // the reply is dropped, while the local copy of the api pointer keeps the client alive until the
  // answer.
  QPointer<QObject> self(this);
  const auto api = this->api();
  const std::string id = lines.front()->id.value_or("");
  auto reply = order_reply::required(co_await api->orderDetail().setSpecialRequest(id, std::move(prefix), requestId));
  if (self) wholeLineReply(reply, id);
}

QCoro::Task<> SpecialRequestService::updatePosSpecialRequests(std::int64_t requestId, std::string prefix,
                                                              double price) {
  QPointer<QObject> self(this);
  const auto api = this->api();
  // Needs a held order, since order() is dereferenced unchecked. The list is built before the
  // await, so later changes to the selection do not alter what is sent.
  auto list = specialRequestUpdates(allLines(*order()), holders().selectedDetailItems.value(), prefix, requestId, price);
  auto reply = order_reply::required(co_await api->orderDetail().setSpecialRequests(std::move(list)));
  if (!self) co_return;
  store(reply);
  showOnCustomerDisplay(reply);
}

QCoro::Task<> SpecialRequestService::deleteSpecialRequest(OrderSpecialRequest request) {
  const OrderLines lines = holders().selectedOrderDetails.value();
  if (lines.empty() || !lines.front()) co_return;
  QPointer<QObject> self(this);
  const auto api = this->api();
  const std::string id = lines.front()->id.value_or("");
  // Both ids fall back to an empty string when unset. The line id is copied before the await
  // because the reselection needs it afterwards, when the user may have selected something else.
  auto reply = order_reply::required(co_await api->orderDetail().deleteSpecialRequest(id, request.id.value_or("")));
  if (self) wholeLineReply(reply, id);
}

QCoro::Task<> SpecialRequestService::setSpecialRequestQuantity(OrderSpecialRequest request, std::int64_t quantity) {
  const OrderLines lines = holders().selectedOrderDetails.value();
  if (lines.empty() || !lines.front()) co_return;
  QPointer<QObject> self(this);
  const auto api = this->api();
  const std::string id = lines.front()->id.value_or("");
  // The quantity is passed on as given, with no range check here.
  auto reply = order_reply::required(
      co_await api->orderDetail().setSpecialRequestQuantity(id, request.id.value_or(""), quantity));
  if (self) wholeLineReply(reply, id);
}

QCoro::Task<> SpecialRequestService::setSpecialRequestPrice(OrderSpecialRequest request, double price) {
  const OrderLines lines = holders().selectedOrderDetails.value();
  if (lines.empty() || !lines.front()) co_return;
  QPointer<QObject> self(this);
  const auto api = this->api();
  const std::string id = lines.front()->id.value_or("");
  auto reply =
      order_reply::required(co_await api->orderDetail().setSpecialRequestPrice(id, request.id.value_or(""), price));
  // The line is selected again by the id it had when the request was sent, not by what is selected
  // now.
  if (self) wholeLineReply(reply, id);
}

void SpecialRequestService::wholeLineReply(const std::shared_ptr<Order>& reply, const std::string& lineId) {
  // Comes first, so the selection already refers to the reply's lines when the reply becomes the
  // held order. The seat number is read now, not when the request was sent.
  reselectLinesAtSeat(*reply, lineId);
  store(reply);
  showOnCustomerDisplay(reply);
}

}  // namespace kelth
