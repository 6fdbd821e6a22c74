#pragma once

// What the presentation display's card and receipt pages run on, owned by
// the window's host so that a charge or a held approval outlives the page.

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "payments/secondary_screen/secondary_screen_log_service.h"
#include "records/wire/payment_response.h"

namespace kelth {
class SecondaryScreenPaymentService;
class SecondaryScreenPrintService;
class SendEReceipt;
}

namespace kelth::display {

// Approvals the terminal gave that the local server has not recorded yet,
// per order id. They hold card data: memory only, never written anywhere.
class HeldCardApprovals {
 public:
  void keep(const std::string& orderId, PaymentResponse response) { m_held[orderId] = std::move(response); }
  std::optional<PaymentResponse> find(const std::string& orderId) const {
    const auto it = m_held.find(orderId);
    if (it == m_held.end()) return std::nullopt;
    return it->second;
  }
  void clear(const std::string& orderId) { m_held.erase(orderId); }
  std::size_t size() const { return m_held.size(); }

 private:
  std::map<std::string, PaymentResponse> m_held;
};

struct DisplayServices {
  const SecondaryScreenPaymentService* payments = nullptr;
  const SecondaryScreenPrintService* print = nullptr;
  const SendEReceipt* eReceipt = nullptr;  // none: no text receipts
  SecondaryScreenLogService log;
  HeldCardApprovals held;
};

}  // namespace kelth::display
