#pragma once

// A receipt by text message or e-mail: the maker's receipt-code service
// names the order's receipt, the message carries its link on the public
// receipt site, and the notification service sends it 3 seconds later on a
// timer that outlives the calling screen. The caller may learn the outcome;
// nothing on this road is logged remotely or retried; phone numbers and
// addresses reach the developer log only masked.

#include <QCoroTask>

#include <functional>
#include <memory>
#include <string>

#include "core/flavor_utils.h"

namespace kelth {

class LocalStorage;
class TimerSource;

// The three services' base addresses: HTTPS, or plain HTTP to a loopback host.
struct EReceiptAddresses {
  std::string receiptCodeUat;  // its path ends in "/receipt"
  std::string receiptCodeProd;
  std::string receiptSite;
  std::string notification;

  // The build's, each overridden by KELTH_RECEIPT_CODE_URL (both flavours),
  // KELTH_RECEIPT_SITE_URL or KELTH_NOTIFICATION_URL when set.
  static EReceiptAddresses fromBuild();
};

struct SendEReceiptDeps {
  std::shared_ptr<LocalStorage> storage;  // the stored branch
  EReceiptAddresses addresses = EReceiptAddresses::fromBuild();
  bool testFlavour = FlavorUtils::isUAT();
  // The 3-second wait; none: the Qt event loop's, bound to no screen.
  std::shared_ptr<TimerSource> timers;
};

class SendEReceipt {
 public:
  static constexpr int kDelayMs = 3000;
  static constexpr const char* kSubject = "Order Receipt";

  // Called once, when the road ends: true only when the notification
  // service took the message (a 2xx answer).
  using Outcome = std::function<void(bool sent)>;

  explicit SendEReceipt(SendEReceiptDeps deps);

  // Asks for the receipt code and schedules the message; a code reply other
  // than 200 sends nothing. Throws when no branch is stored, an address is
  // refused or the code service does not answer. `channel`: "text" or
  // "email"; any other asks for the code and sends nothing.
  QCoro::Task<> send(std::string contact, std::string channel, std::string orderId, Outcome outcome = {}) const;

  // "Thank you for visiting <branch>. Here is your receipt: \n <link>".
  static std::string messageText(const std::string& branchName, const std::string& link);
  // The contact as the developer log may show it: "***7890", "m***@example.com".
  static std::string masked(const std::string& contact);

 private:
  QCoro::Task<> schedule(std::string contact, std::string channel, std::string orderId, Outcome outcome) const;

  SendEReceiptDeps m_deps;
};

}  // namespace kelth
