#pragma once

// The PAX terminal driver: a framed command in Base64 as the query of an
// HTTPS GET to the terminal. The terminal presents a self-signed
// certificate, so its fingerprint is pinned per address at the first
// connection and a different one is refused before the command leaves.

#include <QCoroTask>

#include <chrono>
#include <optional>
#include <string>

#include "payments/terminal/terminal_context.h"
#include "records/wire/payment_result.h"
#include "records/wire/payment_terminal_request.h"

namespace kelth {

class PaxApi : public TerminalDriver {
 public:
  using TerminalDriver::TerminalDriver;

  QCoro::Task<PaymentResult> pay(PaymentTerminalRequest request) const;
  QCoro::Task<PaymentResult> voidTransaction(PaymentTerminalRequest request) const;
  QCoro::Task<PaymentResult> ccRefund(PaymentTerminalRequest request) const;
  QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest request) const;
  QCoro::Task<PaymentResult> ebtPay(PaymentTerminalRequest request) const;
  QCoro::Task<PaymentResult> getEbtBalance(PaymentTerminalRequest request) const;
  QCoro::Task<PaymentResult> batchClose(std::string terminalAddress) const;

  // Delivered with the reply body; any failure after its error log line.
  QCoro::Task<TerminalDelivery> get(std::string command, std::optional<std::string> terminalAddress,
                                    std::chrono::milliseconds timeout) const;

 private:
  enum class Accept { Approved, ApprovedOrDuplicate };
  // Sends a credit or EBT command and reads the reply as a payment.
  QCoro::Task<PaymentResult> transaction(std::string command, std::string address, Accept accept) const;
  std::string pinRefusedText() const { return translated(kPinChangedKey, kPinChangedText); }
};

}  // namespace kelth
