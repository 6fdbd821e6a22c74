#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/record.h"
#include "records/wire/payment_response.h"

namespace kelth {

// The outcome of one terminal call.
struct PaymentResult {
  bool success = false;
  std::string message;  // shown when the call failed
  std::shared_ptr<PaymentResponse> response;
  // No reply came (transport failure) or the reply could not be read: the
  // terminal may still have charged.
  bool unanswered = false;
  // The PAX terminal showed another certificate than the pinned one; nothing was sent.
  bool pinRefused = false;
};

// The outcome of one payment step of the customer display. Two results are
// equal when they hold the very same terminal answer.
struct PaymentProcessResult {
  bool isSuccess = false;
  std::optional<std::string> message;
  std::shared_ptr<PaymentResponse> data;

  KELTH_RECORD(PaymentProcessResult, KF("isSuccess", isSuccess), KF("message", message), KF("data", data))
};

}  // namespace kelth
