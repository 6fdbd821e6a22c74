#include "payments/tenders/tender_payment_service.h"

#include <QPointer>

#include "api/api_service.h"
#include "api/order_payment_api.h"
#include "services/order/current_order.h"
#include "services/staff/staff_service.h"

namespace kelth {

namespace {

using OrderPtr = TenderPaymentService::OrderPtr;

// The holder may go with its window while the request runs.
QCoro::Task<OrderPtr> intoHolder(QCoro::Task<OrderPtr> request, QPointer<CurrentOrder> holder) {
  OrderPtr order = co_await std::move(request);
  if (order && holder) holder->set(std::shared_ptr<const Order>(order));
  co_return order;
}

QCoro::Task<bool> sent(QCoro::Task<OrderPtr> request, QPointer<CurrentOrder> holder) {
  const OrderPtr order = co_await intoHolder(std::move(request), holder);
  co_return order != nullptr;
}

}  // namespace

TenderPaymentService::TenderPaymentService(HttpEnvironmentPtr env, CurrentOrder* currentOrder,
                                           const StaffService* staff)
    : m_env(std::move(env)), m_currentOrder(currentOrder), m_staff(staff) {}

TenderPaymentService::~TenderPaymentService() = default;

const ApiService& TenderPaymentService::api() {
  if (!m_api) m_api = std::make_unique<ApiService>(m_env);
  return *m_api;
}

std::string TenderPaymentService::staffNickName() const {
  return m_staff && m_staff->staff() ? m_staff->staff()->nickName : std::string();
}

std::int64_t TenderPaymentService::staffId() const {
  return m_staff && m_staff->staff() ? m_staff->staff()->id.value_or(0) : 0;
}

QCoro::Task<bool> TenderPaymentService::makeVoucherPayment(std::string voucher) {
  return sent(api().orderPayment().voucher(std::move(voucher)), m_currentOrder);
}

QCoro::Task<bool> TenderPaymentService::makeCertificatePayment(std::vector<std::int64_t> certificateIds) {
  return sent(api().orderPayment().certificate(std::move(certificateIds), staffNickName()), m_currentOrder);
}

QCoro::Task<OrderPtr> TenderPaymentService::giftCardPayment(std::string cardNumber, bool addToPrevious,
                                                            double amount) {
  return intoHolder(api().orderPayment().giftCard(std::move(cardNumber), addToPrevious, amount), m_currentOrder);
}

QCoro::Task<bool> TenderPaymentService::makeCouponPayment(std::string couponType, double value) {
  return sent(api().orderPayment().coupon(std::move(couponType), value), m_currentOrder);
}

QCoro::Task<bool> TenderPaymentService::makeCompPayment(std::string reason, double amount) {
  return sent(api().orderPayment().houseComp(std::move(reason), amount), m_currentOrder);
}

QCoro::Task<bool> TenderPaymentService::makeAccountPayment(std::string accountName, double amount) {
  return sent(api().orderPayment().account(std::move(accountName), amount), m_currentOrder);
}

QCoro::Task<bool> TenderPaymentService::makeMembershipPayment(std::string customerId, double amount) {
  return sent(api().orderPayment().membership(std::move(customerId), staffId(), amount), m_currentOrder);
}

QCoro::Task<bool> TenderPaymentService::makeHouseAccountPayment(std::string customerId, double amount) {
  return sent(api().orderPayment().houseAccount(std::move(customerId), staffId(), amount), m_currentOrder);
}

QCoro::Task<bool> TenderPaymentService::makeCitconPayment(double amount) {
  return sent(api().orderPayment().citcon(amount), m_currentOrder);
}

QCoro::Task<bool> TenderPaymentService::adjustTip(double amount) {
  return sent(api().orderPayment().cashTip(amount), m_currentOrder);
}

}  // namespace kelth
