/*
 * Applies discounts, comps and promotion codes, and puts the order the server answers with in
 * place of the current one. What is selected decides the scope: discount looks at the whole
 * selected lines, updatePosDiscounts at the selected line parts, and both turn to the order-wide
 * discount when nothing is selected. Ids and request lists are prepared before the await, and the
 * local state is touched afterwards only if the service still exists.
 */
#include "services/order/discount_service.h"

#include <QPointer>

#include "api/api_service.h"
#include "api/order_api.h"
#include "api/order_detail_api.h"
#include "api/promotion_api.h"
#include "core/detached_task.h"
#include "core/http/request_error.h"
#include "records/catalog/discount_surcharge.h"
#include "records/order/order.h"
#include "records/wire/item_comp_request.h"
#include "records/wire/order_discount_request.h"
#include "services/holders/holders.h"
#include "services/order/order_reply.h"
#include "services/order/payment_state_port.h"

namespace kelth {

namespace {
// These texts travel in the comp requests, so rewording one changes what the server receives.
constexpr const char* kCompOrder = "Comp Order";
constexpr const char* kCompItem = "Comp Item";
}  // namespace

void DiscountService::showOrderInSecondaryScreen(const std::shared_ptr<const Order>& order) const {
  showOnCustomerDisplay(order);
}

// Returns once the chosen request is started. Its failure, including the StaffRequiredError of
// orderDiscount, therefore does not reach the caller.
QCoro::Task<> DiscountService::discount(DiscountSurcharge discount) {
  if (holders().selectedOrderDetails.value().empty())
    startDetached(orderDiscount(std::move(discount)), "order discount");
  else
    startDetached(itemDiscount(std::move(discount)), "line discount");
  co_return;
}

QCoro::Task<std::shared_ptr<const Order>> DiscountService::orderDiscount(DiscountSurcharge discount) {
  const auto staff = staffName();
  // A missing staff name is an error here, while the line and part discounts end quietly without
  // one.
  if (!staff) throw StaffRequiredError("A discount needs a signed-in staff member");
  QPointer<QObject> self(this);
  const auto api = this->api();
  OrderDiscountRequest request{*staff, discount.name, discount.type, discount.rate};
  std::shared_ptr<const Order> reply = order_reply::required(co_await api->order().setDiscount(std::move(request)));
  // The caller still gets the reply when the service is gone; only the storing and showing are
  // skipped.
  if (!self) co_return reply;
  store(reply);
  showOrderInSecondaryScreen(reply);
  co_return reply;
}

QCoro::Task<> DiscountService::itemDiscount(DiscountSurcharge discount) {
  // A copy of the list, so a selection changed by the user during the request does not affect it.
  const OrderLines lines = holders().selectedOrderDetails.value();
  const auto staff = staffName();
  if (lines.empty() || !lines.front() || !lines.back() || !staff) co_return;
  QPointer<QObject> self(this);
  const auto api = this->api();
  // Kept as an id because the reply brings new line objects, among which the old pointer would not
  // be found.
  const std::string firstId = lines.front()->id.value_or("");
  ItemDiscountRequest request{lines.back()->id.value_or(""), *staff, discount.name, discount.type, discount.rate};
  std::shared_ptr<Order> reply;
  // A failed request or an unreadable record ends the call silently, with the order and the
  // selection as they were. Other exceptions still pass to the caller.
  try {
    reply = order_reply::required(co_await api->orderDetail().setDiscount(std::move(request)));
  } catch (const RequestError&) {
    co_return;
  } catch (const RecordReadError&) {
    co_return;
  }
  if (!self) co_return;
  reselectLinesAtSeat(*reply, firstId);
  store(reply);
}

QCoro::Task<> DiscountService::updatePosDiscounts(DiscountSurcharge discount) {
  // This refers to the live selection, not a copy, so the update list has to be built before the
  // await, during which the selection may change.
  const auto& parts = holders().selectedDetailItems.value();
  if (parts.empty()) {
    // Awaited, so the panel's guard holds until the discount is in.
    co_await orderDiscount(std::move(discount));
    co_return;
  }
  const auto staff = staffName();
  if (!staff) co_return;
  QPointer<QObject> self(this);
  const auto api = this->api();
  auto list = discountUpdates(seatLines(*order(), holders().seatNumber.value()), parts, discount.type, discount.rate,
                              discount.name, *staff);
  auto reply = order_reply::required(co_await api->order().updatePosDiscounts(std::move(list)));
  if (!self) co_return;
  store(reply);
  showOrderInSecondaryScreen(reply);
}

QCoro::Task<> DiscountService::setOrderComp() {
  QPointer<QObject> self(this);
  const auto api = this->api();
  // The comp covers the whole order, so no line id is given. A missing staff name does not stop
  // this request, unlike in updatePosComps.
  ItemCompRequest request{std::string(), staffName().value_or(""), kCompOrder};
  auto reply = order_reply::required(co_await api->order().setComp(std::move(request)));
  if (self) store(reply);
}

// The staff POS selects parts of lines and other modes select whole lines, so each takes its own
// route to the server.
QCoro::Task<> DiscountService::setItemComp() {
  if (staffPos()) {
    // Awaited, so the panel's guard holds until the comp is in.
    co_await updatePosComps();
    co_return;
  }
  const OrderLines lines = holders().selectedOrderDetails.value();
  if (lines.empty() || !lines.front() || !lines.back()) co_return;
  QPointer<QObject> self(this);
  const auto api = this->api();
  const std::string firstId = lines.front()->id.value_or("");
  ItemCompRequest request{lines.back()->id.value_or(""), staffName().value_or(""), kCompItem};
  auto reply = order_reply::required(co_await api->orderDetail().setItemComp(std::move(request)));
  if (!self) co_return;
  reselectLinesAtSeat(*reply, firstId);
  store(reply);
}

QCoro::Task<> DiscountService::updatePosComps() {
  const auto staff = staffName();
  if (!staff) co_return;
  QPointer<QObject> self(this);
  const auto api = this->api();
  // All selected parts go into one list, so there is one request and one reply to store, however
  // many are selected.
  auto list = compUpdates(seatLines(*order(), holders().seatNumber.value()), holders().selectedDetailItems.value(),
                          *staff);
  auto reply = order_reply::required(co_await api->order().updatePosComps(std::move(list)));
  if (!self) co_return;
  store(reply);
  showOrderInSecondaryScreen(reply);
}

// `paymentState` may be null, in which case applied skips it. It is not owned here and has to
// outlive this service.
PromotionService::PromotionService(OrderServiceDeps deps, PaymentStatePort* paymentState, QObject* parent)
    : OrderSide(std::move(deps), parent), m_paymentState(paymentState) {}

QCoro::Task<Json> PromotionService::setPromoCode(std::string code) {
  QPointer<QObject> self(this);
  const auto api = this->api();
  auto reply = order_reply::required(co_await api->promotion().setPromotionCode(std::move(code)));
  if (self) applied(reply);
  // Reached only on success: a failed request leaves as an exception, so the caller never sees a
  // result of false.
  co_return Json{{"result", true}, {"message", "Promotion code applied"}};
}

// As with setPromoCode, failure is reported by an exception, and true is the only value returned.
QCoro::Task<bool> PromotionService::removePromoCode() {
  QPointer<QObject> self(this);
  const auto api = this->api();
  auto reply = order_reply::required(co_await api->promotion().removePromoCode());
  if (self) applied(reply);
  co_return true;
}

// Common end of setting and removing a code. The payment state is updated from the reply as well,
// since a promotion can change what is left to pay.
void PromotionService::applied(const std::shared_ptr<Order>& reply) {
  store(reply);
  showOnCustomerDisplay(reply);
  if (m_paymentState) m_paymentState->setPayment(*reply);
}

}  // namespace kelth
