/*
 * Sends each tender as an order-payment request and puts the order that comes back into the
 * current-order holder. The public methods pair an API request with a read-back prepared for the
 * same order and hand both to intoHolder(), directly or through sent(), which reduces the order to
 * a bool. Exceptions are not caught here and reach whoever awaits the task.
 */
#include "payments/tenders/tender_payment_service.h"

#include <QPointer>

#include "api/api_service.h"
#include "api/order_payment_api.h"
#include "services/order/current_order.h"
#include "services/order/order_read_back.h"
#include "services/staff/staff_service.h"

namespace kelth {

namespace {

using OrderPtr = TenderPaymentService::OrderPtr;

// The holder may go with its window while the request runs. A tender whose
// reply was lost may be recorded: the order is read back, never resent.
QCoro::Task<OrderPtr> intoHolder(QCoro::Task<OrderPtr> request, OrderReadBack readBack) {
  // Both parameters are taken by value, so they live in the coroutine's frame until the awaited
  // request is settled.
  OrderPtr order = co_await readBack.settle(std::move(request));
  if (order && readBack.holder) readBack.holder->set(std::shared_ptr<const Order>(order));
  // Returned even when the holder is gone, so the caller still learns that the tender went
  // through.
  co_return order;
}

QCoro::Task<bool> sent(QCoro::Task<OrderPtr> request, OrderReadBack readBack) {
  const OrderPtr order = co_await intoHolder(std::move(request), std::move(readBack));
  co_return order != nullptr;
}

}  // namespace

TenderPaymentService::TenderPaymentService(HttpEnvironmentPtr env, CurrentOrder* currentOrder,
                                           const StaffService* staff)
    : m_env(std::move(env)), m_currentOrder(currentOrder), m_staff(staff) {}

TenderPaymentService::~TenderPaymentService() = default;

// Built on first use and held in a shared_ptr, so that readBack() can give a share to a request
// that may outlast this object.
const ApiService& TenderPaymentService::api() {
  if (!m_api) m_api = std::make_shared<ApiService>(m_env);
  return *m_api;
}

// api() is called for its side effect of filling m_api: C++ does not fix the order in which the
// arguments of sent() are evaluated, so this may run before the request is built. The order id is
// taken now, not after the reply, when the holder may show another order.
OrderReadBack TenderPaymentService::readBack() {
  api();
  const std::string id = m_currentOrder ? m_currentOrder->value()->id : std::string();
  return {m_api, QPointer<CurrentOrder>(m_currentOrder), id};
}

std::string TenderPaymentService::staffNickName() const {
  return m_staff && m_staff->staff() ? m_staff->staff()->nickName : std::string();
}

// 0 stands both for nobody signed in and for a staff record without an id.
std::int64_t TenderPaymentService::staffId() const {
  return m_staff && m_staff->staff() ? m_staff->staff()->id.value_or(0) : 0;
}

// Not a coroutine itself: it prepares request and read-back and returns the task of sent().
QCoro::Task<bool> TenderPaymentService::makeVoucherPayment(std::string voucher) {
  return sent(api().orderPayment().voucher(std::move(voucher)), readBack());
}

QCoro::Task<bool> TenderPaymentService::makeCertificatePayment(std::vector<std::int64_t> certificateIds) {
  return sent(api().orderPayment().certificate(std::move(certificateIds), staffNickName()), readBack());
}

// Passes the order on, and a null pointer tells the caller that no payment came back.
QCoro::Task<OrderPtr> TenderPaymentService::giftCardPayment(std::string cardNumber, bool addToPrevious,
                                                            double amount) {
  return intoHolder(api().orderPayment().giftCard(std::move(cardNumber), addToPrevious, amount), readBack());
}

QCoro::Task<bool> TenderPaymentService::makeCouponPayment(std::string couponType, double value) {
  return sent(api().orderPayment().coupon(std::move(couponType), value), readBack());
}

QCoro::Task<bool> TenderPaymentService::makeCompPayment(std::string reason, double amount) {
  return sent(api().orderPayment().houseComp(std::move(reason), amount), readBack());
}

QCoro::Task<bool> TenderPaymentService::makeAccountPayment(std::string accountName, double amount) {
  return sent(api().orderPayment().account(std::move(accountName), amount), readBack());
}

QCoro::Task<bool> TenderPaymentService::makeMembershipPayment(std::string customerId, double amount) {
  return sent(api().orderPayment().membership(std::move(customerId), staffId(), amount), readBack());
}

QCoro::Task<bool> TenderPaymentService::makeHouseAccountPayment(std::string customerId, double amount) {
  return sent(api().orderPayment().houseAccount(std::move(customerId), staffId(), amount), readBack());
}

QCoro::Task<bool> TenderPaymentService::makeCitconPayment(double amount) {
  return sent(api().orderPayment().citcon(amount), readBack());
}

// Takes the same path as the tenders, so the holder also receives the order with its new tip.
QCoro::Task<bool> TenderPaymentService::adjustTip(double amount) {
  return sent(api().orderPayment().cashTip(amount), readBack());
}

}  // namespace kelth
