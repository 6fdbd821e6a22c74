#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// The message with which the presentation display asks the POS that handed it
// a card payment to cancel that payment.
struct CreateCustomNotificationRequest {
  static constexpr const char* kCancelCurrentPayment = "REQUEST_TO_CANCEL_CURRENT_PAYMENT";

  std::string title = kCancelCurrentPayment;
  std::optional<std::string> description;
  std::optional<bool> playSound = false;
  std::optional<std::string> orderId;
  std::vector<std::string> posIDs;
  std::string notificationType = kCancelCurrentPayment;

  KELTH_RECORD(CreateCustomNotificationRequest, KF("title", title), KF("description", description),
               KF("playSound", playSound), KF("orderId", orderId), KF("posIDs", posIDs),
               KF("notificationType", notificationType))
};

}  // namespace kelth
