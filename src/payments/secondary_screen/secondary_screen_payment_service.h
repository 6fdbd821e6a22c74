#pragma once

// The presentation display's card road: charges the card on the terminal
// itself, records the approved sale on the local server and asks the POS to
// cancel its payment. It keeps no state: every address and identity comes
// with the payment data the card page was handed.

#include <QCoroTask>

#include <chrono>
#include <optional>
#include <string>

#include "payments/secondary_screen/secondary_screen_terminals.h"
#include "records/wire/payment_response.h"

namespace kelth {

class SecondaryScreenPaymentService {
 public:
  static constexpr const char* kNotSetUp = "Credit card terminal have not setup in terminal setting";
  static constexpr const char* kSomethingWrongKey = "ccProcessing.somthingWrong";
  static constexpr const char* kSomethingWrongText = "Something went wrong, please try again";
  static constexpr std::chrono::milliseconds kPostRetryDelay{100};

  explicit SecondaryScreenPaymentService(SecondaryScreenRoadDeps deps);

  // The tip given, else the order's. An approval and a duplicate answer
  // (the terminal charged that reference before) both succeed with the
  // terminal's response: the card has been charged either way.
  QCoro::Task<PaymentProcessResult> makeCreditCardPayment(SecondaryScreenPaymentData data,
                                                          std::optional<double> tip) const;
  // True when the local server took the transaction (2xx); never throws.
  QCoro::Task<bool> createCreditCardTransaction(SecondaryScreenPaymentData data, PaymentResponse response,
                                                std::optional<std::string> signature) const;
  // The post, once more 100 ms after a refusal.
  QCoro::Task<bool> completeCreditCardPayment(SecondaryScreenPaymentData data, PaymentResponse response,
                                              std::optional<std::string> signature) const;
  // Not waited for; runs to its end on its own.
  void cancelPayment(const SecondaryScreenPaymentData& data) const;
  void logInfo(const SecondaryScreenPaymentData& data, std::string message) const {
    m_log.info(data, std::move(message));
  }

  // The transaction's body as posted, "POSReferenceNumber" last.
  Json transactionBody(const SecondaryScreenPaymentData& data, const PaymentResponse& response,
                       const std::optional<std::string>& signature) const;

 private:
  std::string somethingWrong() const;
  DateTime now() const;

  SecondaryScreenRoadDeps m_deps;
  SecondaryScreenLogService m_log;
  SecondaryScreenPaxService m_pax;
  SecondaryScreenDejavooService m_dejavoo;
};

}  // namespace kelth
