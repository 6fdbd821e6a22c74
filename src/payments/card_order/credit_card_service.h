#pragma once

// The local server's card-transaction records of the current order and of
// card orders, and the records of voids and refunds. No failure reporting:
// anything but 200 gives none or an empty list and the page says why; 500
// and above and transport failures throw RequestError.

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/http_environment.h"
#include "records/org/staff.h"
#include "records/wire/cc_transaction_response.h"
#include "records/wire/payment_response.h"

namespace kelth {

class ApiService;
class StaffService;

class CreditCardService {
 public:
  // `staff` (may be none) names the record when the rights gate named nobody.
  CreditCardService(HttpEnvironmentPtr env, const StaffService* staff);
  ~CreditCardService();

  // `transactionId` is the record's POS reference number; the record names
  // `authorisedBy`, else the signed-in member.
  QCoro::Task<std::optional<CcTransactionResponse>> voidCC(std::string transactionId,
                                                           std::optional<Staff> authorisedBy = std::nullopt);
  // Records the terminal's refund answer. Throws MissingTerminalSettings,
  // sending nothing, when no terminal settings are stored.
  QCoro::Task<std::optional<CcTransactionResponse>> refundCC(PaymentResponse response,
                                                             std::optional<Staff> authorisedBy = std::nullopt);
  QCoro::Task<std::vector<CcTransactionResponse>> getOrderCreditCardTransactions();
  QCoro::Task<std::vector<CcTransactionResponse>> getCurrentCardOrderCreditCardTransactions();
  QCoro::Task<std::vector<CcTransactionResponse>> getCardOrderCreditCardTransactions(std::string cardOrderId);

 private:
  const ApiService& api();

  HttpEnvironmentPtr m_env;
  const StaffService* m_staff;
  std::unique_ptr<ApiService> m_api;
};

}  // namespace kelth
