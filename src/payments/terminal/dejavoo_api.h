#pragma once

// The Dejavoo terminal driver: an XML request in the query of an HTTP POST
// to the terminal's cgi.html. Every sale, EBT sale, void and tip adjust
// first asks the terminal for the reference, so nothing is charged twice.

#include <QCoroTask>

#include <chrono>
#include <optional>
#include <string>

#include "payments/terminal/terminal_context.h"
#include "records/wire/payment_result.h"
#include "records/wire/payment_terminal_request.h"

namespace kelth {

class DejavooApi : public TerminalDriver {
 public:
  static constexpr std::chrono::milliseconds kLookupPause{400};

  using TerminalDriver::TerminalDriver;

  QCoro::Task<PaymentResult> pay(PaymentTerminalRequest request) const;
  QCoro::Task<PaymentResult> voidTransaction(PaymentTerminalRequest request) const;
  QCoro::Task<PaymentResult> ccRefund(PaymentTerminalRequest request) const;
  QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest request) const;
  QCoro::Task<PaymentResult> ebtPay(PaymentTerminalRequest request) const;
  QCoro::Task<PaymentResult> getEbtBalance(PaymentTerminalRequest request) const;
  QCoro::Task<PaymentResult> getReport(std::string terminalAddress) const;
  QCoro::Task<PaymentResult> batchClose(std::string terminalAddress) const;
  // The status look-up: success with the transaction the terminal reports.
  QCoro::Task<PaymentResult> getTransaction(std::string reference,
                                            std::optional<std::string> terminalAddress = std::nullopt) const;

  QCoro::Task<TerminalDelivery> post(std::string xml, std::optional<std::string> terminalAddress,
                                     std::chrono::milliseconds timeout) const;

 private:
  // Posts and reads the reply as a payment from that address.
  QCoro::Task<PaymentResult> send(std::string xml, std::string address, std::chrono::milliseconds timeout) const;
  // Void and tip adjust: look-up, then the request built from what was found.
  QCoro::Task<PaymentResult> onFound(PaymentTerminalRequest request, bool tipAdjust) const;
};

}  // namespace kelth
