/*
 * Passes card-transaction lookups and the records of voids and refunds to the local server's
 * credit-card API, through one client made on first use and then kept. The request methods are
 * plain functions, not coroutines: they hand back the API's own task and catch nothing on the way.
 */
#include "payments/card_order/credit_card_service.h"

#include "api/api_service.h"
#include "api/credit_card_api.h"
#include "payments/card_order/authoriser.h"

namespace kelth {

CreditCardService::CreditCardService(HttpEnvironmentPtr env, const StaffService* staff)
    : m_env(std::move(env)), m_staff(staff) {}

// Defined here because the header only forward-declares ApiService, and the unique_ptr needs the
// complete type to delete it.
CreditCardService::~CreditCardService() = default;

const ApiService& CreditCardService::api() {
  if (!m_api) m_api = std::make_unique<ApiService>(m_env);
  return *m_api;
}

// authoriserName runs during this call, not when the task is awaited, so m_staff must be usable at
// that moment.
QCoro::Task<std::optional<CcTransactionResponse>> CreditCardService::voidCC(std::string transactionId,
                                                                            std::optional<Staff> authorisedBy) {
  return api().creditCard().voidCC(authoriserName(m_staff, authorisedBy), std::move(transactionId));
}

QCoro::Task<std::optional<CcTransactionResponse>> CreditCardService::refundCC(PaymentResponse response,
                                                                              std::optional<Staff> authorisedBy) {
  return api().creditCard().refundCC(authoriserName(m_staff, authorisedBy), std::move(response));
}

QCoro::Task<std::vector<CcTransactionResponse>> CreditCardService::getOrderCreditCardTransactions() {
  return api().creditCard().getOrderCreditCardTransactions();
}

QCoro::Task<std::vector<CcTransactionResponse>> CreditCardService::getCurrentCardOrderCreditCardTransactions() {
  return api().creditCard().getCurrentCardOrderCreditCardTransactions();
}

QCoro::Task<std::vector<CcTransactionResponse>> CreditCardService::getCardOrderCreditCardTransactions(
    std::string cardOrderId) {
  return api().creditCard().getCardOrderCreditCardTransactions(std::move(cardOrderId));
}

}  // namespace kelth
