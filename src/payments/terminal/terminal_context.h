#pragma once

// What every card-terminal driver is made from. ApiService::paymentTerminal
// fills it from the window's HTTP environment; tests inject ports, short
// time-outs and virtual timers.

#include <memory>
#include <optional>
#include <string>

#include "core/http/http_environment.h"
#include "payments/terminal/terminal_transport.h"
#include "records/wire/payment_result.h"

namespace kelth {

class Translator;
class TimerSource;
struct PaymentResponse;

struct TerminalContext {
  HttpEnvironmentPtr env;
  std::shared_ptr<const Translator> translator;  // none: the English texts
  TerminalPorts ports = TerminalPorts::fromEnvironment();
  TerminalTimeouts timeouts = TerminalTimeouts::fromEnvironment();
  TimerSource* timers = nullptr;  // pauses; none: the Qt event loop's
  // Time-outs on these timers instead of the request's own transfer
  // time-out; tests end a silent terminal's call on virtual time.
  TimerSource* deadlines = nullptr;
};

// Shared by the drivers: the default terminal address and the remote log.
class TerminalDriver {
 public:
  static constexpr const char* kMalformattedPayload = "Malformatted Payload";
  static constexpr const char* kInvalidEbtType = "Invalid EBT Type";
  static constexpr const char* kPinChangedKey = "paymentTerminal.certificateChanged";
  static constexpr const char* kPinChangedText =
      "Card terminal certificate changed. Check the terminal, then save its address again in the terminal settings.";
  static constexpr const char* kSilentKey = "payment.cardTerminalSilent";
  static constexpr const char* kSilentText =
      "The card terminal did not answer. Check the terminal before you try again.";
  static constexpr const char* kSettingUnreadKey = "payment.cardTerminalSettingUnread";
  static constexpr const char* kSettingUnreadText =
      "The card terminal setting of this terminal could not be read. Save the card terminal on the terminal settings "
      "page before taking cards.";

  explicit TerminalDriver(TerminalContext context);

  const std::string& defaultTerminalIp() const { return m_defaultTerminalIp; }
  const TerminalContext& context() const { return m_context; }

 protected:
  // Remote log lines, not waited for.
  void info(std::string line) const;
  void error(std::string line) const;
  std::string translated(const char* key, const char* english) const;
  // A reply that came but cannot be read: no answer, never a decline (the
  // sale may have gone through). One error line with the reason.
  PaymentResult unreadable(const char* driver, const std::string& why) const;
  std::string addressOr(const std::optional<std::string>& address) const {
    return address ? *address : m_defaultTerminalIp;
  }

  TerminalContext m_context;
  std::string m_defaultTerminalIp;
};

PaymentResult failedResult(std::string message);
// A call whose reply did not come through; unanswered on a transport failure,
// marked when the PAX certificate was refused.
PaymentResult undeliveredResult(const TerminalDelivery& delivery);
// A failed balance inquiry's answer: not successful, with that message.
std::shared_ptr<PaymentResponse> failedBalance(std::string message);

// A decimal's shortest text with at least one digit after the point ("10.0").
std::string plainAmount(double amount);
// What a log line may show of a terminal's answer: references, amounts,
// status, terminal kind and the card's last four digits.
std::string redacted(const PaymentResponse& response);
std::string redacted(const std::shared_ptr<PaymentResponse>& response);

}  // namespace kelth
