#pragma once

#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/record.h"

namespace kelth {

// Body of the local server's CardConnect capture and void routes.
struct CardconnectRequest {
  std::optional<double> amount;  // capture: the transaction's total
  std::optional<DateTime> dateTime;
  std::optional<std::string> hsn;
  std::optional<std::string> merchantID;
  // Capture: the transaction's "RefNum" ("0" when it has none); void: its POS reference number.
  std::optional<std::string> transactionID;

  KELTH_RECORD(CardconnectRequest, KF("amount", amount), KF("dateTime", dateTime), KF("hsn", hsn),
               KF("merchantID", merchantID), KF("transactionID", transactionID))
};

}  // namespace kelth
