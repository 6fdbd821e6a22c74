#pragma once

// The presentation display's own PAX and Dejavoo clients, one credit sale
// each. The terminal's address comes with the payment data; the transport
// is the card terminals' one (sent once, a time-out per request), and the
// PAX certificate is pinned per address in the same store as the staff
// driver's, so both trust one certificate per terminal.

#include <QCoroTask>

#include <chrono>
#include <string>

#include "payments/secondary_screen/secondary_screen_log_service.h"
#include "records/wire/payment_result.h"
#include "records/wire/payment_terminal_request.h"
#include "records/wire/secondary_screen_payment_data.h"

namespace kelth {

// The terminals' URLs from their parts: the address as the host (none when it
// is no host), a fixed path, the Base64 command as the whole query, the XML
// percent-encoded as the value of "TerminalTransaction".
std::optional<std::string> paxCommandUrl(const std::string& address, int port, const std::string& command);
std::optional<std::string> dejavooRequestUrl(const std::string& address, int port, const std::string& xml);

// Shared by the two clients: their deps, remote log and texts.
class SecondaryScreenTerminal {
 public:
  explicit SecondaryScreenTerminal(SecondaryScreenRoadDeps deps)
      : m_deps(std::move(deps)), m_log(m_deps.endpoint) {}

 protected:
  void logInfo(const SecondaryScreenPaymentData& data, std::string line) const { m_log.info(data, std::move(line)); }
  void logError(const SecondaryScreenPaymentData& data, std::string line) const {
    m_log.error(data, std::move(line));
  }
  std::string translated(const char* key, const char* english) const;
  DateTime now() const { return m_deps.clock ? m_deps.clock() : DateTime::nowLocal(); }
  // "[address - reference] Payment requested: $a & $t".
  void logRequested(const SecondaryScreenPaymentData& data, const PaymentTerminalRequest& request) const;

  SecondaryScreenRoadDeps m_deps;
  SecondaryScreenLogService m_log;
};

class SecondaryScreenPaxService : public SecondaryScreenTerminal {
 public:
  using SecondaryScreenTerminal::SecondaryScreenTerminal;

  // A duplicate answer comes back as a success with statusID 0. A reply
  // that cannot be read and a time-out throw.
  QCoro::Task<PaymentResult> pay(SecondaryScreenPaymentData data, PaymentTerminalRequest request) const;
  void logError(const SecondaryScreenPaymentData& data, std::string message) const {
    SecondaryScreenTerminal::logError(data, std::move(message));
  }

  // GET of the command as the whole query; delivered on 200, the body of
  // another answered status, the transport's text; throws TerminalTimeout,
  // and std::invalid_argument for an address that is no host.
  QCoro::Task<TerminalDelivery> get(SecondaryScreenPaymentData data, std::string command) const;
};

class SecondaryScreenDejavooService : public SecondaryScreenTerminal {
 public:
  static constexpr std::chrono::milliseconds kLookupPause{400};

  using SecondaryScreenTerminal::SecondaryScreenTerminal;

  // Looks the reference up first: a sale found comes back as a success with
  // statusID 0 and no sale is sent.
  QCoro::Task<PaymentResult> pay(SecondaryScreenPaymentData data, PaymentTerminalRequest request) const;
  QCoro::Task<PaymentResult> getTransaction(SecondaryScreenPaymentData data, std::string reference) const;

  // POST with the XML as the query value "TerminalTransaction".
  QCoro::Task<TerminalDelivery> post(SecondaryScreenPaymentData data, std::string xml,
                                     std::chrono::milliseconds timeout) const;
};

}  // namespace kelth
