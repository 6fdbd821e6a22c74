#pragma once

#include <string>

#include "core/record.h"

namespace kelth {

// Result of an EBT balance inquiry, read from the terminal's normalised response.
struct EbtBalanceInquiry {
  bool isSuccess = false;
  std::string message;
  std::string account;
  double ebtFoodBalance = 0.0;
  double ebtCashBalance = 0.0;

  KELTH_RECORD(EbtBalanceInquiry, KF("isSuccess", isSuccess), KF("message", message),
               KF("account", account, kSecretLast4), KF("ebtFoodBalance", ebtFoodBalance),
               KF("ebtCashBalance", ebtCashBalance))
};

}  // namespace kelth
