#pragma once

// Card transactions of the current order or of a card order, and the record
// of voids and refunds, on a client of its own without failure reporting:
// every status up to 499 comes back here and anything but 200 gives an empty
// list or none; 500 and above and transport failures throw RequestError.

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/http/http_client.h"
#include "core/http/http_environment.h"
#include "records/wire/cc_transaction_response.h"
#include "records/wire/payment_response.h"

namespace kelth {

class CreditCardApi {
 public:
  static constexpr const char* kV2Path = "/v2/creditcard/";
  static constexpr const char* kApiPath = "/api/creditcard";

  CreditCardApi(std::shared_ptr<HttpClient> client, HttpEnvironmentPtr env)
      : m_client(std::move(client)), m_env(std::move(env)) {}

  const std::shared_ptr<HttpClient>& client() const { return m_client; }

  QCoro::Task<std::vector<CcTransactionResponse>> getOrderCreditCardTransactions() const;
  QCoro::Task<std::vector<CcTransactionResponse>> getCurrentCardOrderCreditCardTransactions() const;
  QCoro::Task<std::vector<CcTransactionResponse>> getCardOrderCreditCardTransactions(std::string cardOrderId) const;

  // `transactionId` is the POS reference number. None unless 200.
  QCoro::Task<std::optional<CcTransactionResponse>> voidCC(std::string staff, std::string transactionId) const;
  // The refund's answer with "POSReferenceNumber", "creditTerminalType" (the
  // stored terminal kind) and "refNum" added. Without stored terminal
  // settings nothing is sent and it throws. None unless 200.
  QCoro::Task<std::optional<CcTransactionResponse>> refundCC(std::string staff, PaymentResponse response) const;

 private:
  std::shared_ptr<HttpClient> m_client;
  HttpEnvironmentPtr m_env;
};

// The stored terminal settings' card-terminal kind; throws
// MissingTerminalSettings when none are stored.
std::string storedCreditTerminalType(const HttpEnvironmentPtr& env);

class MissingTerminalSettings : public std::runtime_error {
 public:
  MissingTerminalSettings() : std::runtime_error("No terminal settings are stored") {}
};

}  // namespace kelth
