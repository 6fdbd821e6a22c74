#pragma once

// The tender requests of the other tenders on the terminal's current order.
// Each puts the order the server answers into the current-order holder. A
// refused request was reported by the interceptor and fails the operation
// (RequestError, or RecordReadError for a body that is no order); nothing is
// put into the holder then. A tender whose outcome is unknown reads the order
// back into the holder and fails with ChangeOutcomeUnknown.

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/http/http_environment.h"

namespace kelth {

class ApiService;
class CurrentOrder;
class StaffService;
struct Order;
struct OrderReadBack;

class TenderPaymentService {
 public:
  using OrderPtr = std::shared_ptr<Order>;

  // `staff` names the certificate tender and gives "staffId" (none: nobody).
  TenderPaymentService(HttpEnvironmentPtr env, CurrentOrder* currentOrder, const StaffService* staff);
  ~TenderPaymentService();

  QCoro::Task<bool> makeVoucherPayment(std::string voucher);
  QCoro::Task<bool> makeCertificatePayment(std::vector<std::int64_t> certificateIds);
  // `addToPrevious`: add the amount to the order's tender of the same card.
  QCoro::Task<OrderPtr> giftCardPayment(std::string cardNumber, bool addToPrevious, double amount);
  // "Amount" with money, or "Percent" with a fraction.
  QCoro::Task<bool> makeCouponPayment(std::string couponType, double value);
  QCoro::Task<bool> makeCompPayment(std::string reason, double amount);
  QCoro::Task<bool> makeAccountPayment(std::string accountName, double amount);
  QCoro::Task<bool> makeMembershipPayment(std::string customerId, double amount);
  QCoro::Task<bool> makeHouseAccountPayment(std::string customerId, double amount);
  QCoro::Task<bool> makeCitconPayment(double amount);
  // Sets the cash tip of the current order (the order previews' tip dialog).
  QCoro::Task<bool> adjustTip(double amount);

 private:
  const ApiService& api();
  OrderReadBack readBack();
  std::string staffNickName() const;
  std::int64_t staffId() const;

  HttpEnvironmentPtr m_env;
  CurrentOrder* m_currentOrder;
  const StaffService* m_staff;
  std::shared_ptr<const ApiService> m_api;
};

}  // namespace kelth
