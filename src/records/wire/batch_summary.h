#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "records/wire/cc_transaction_response.h"

namespace kelth {

// One card type of a batch. Voids are left out of every figure; refunds and
// returns count as transactions and go to `returns` by their total.
struct BatchSummaryDetail {
  std::string cardType = "Other";
  std::int64_t count = 0;
  double sales = 0.0;
  double tip = 0.0;
  double returns = 0.0;
  std::vector<CcTransactionResponse> transactions;

  BatchSummaryDetail() = default;
  // The card type is the first transaction's, even when that one is a void.
  explicit BatchSummaryDetail(const std::vector<CcTransactionResponse>& list);

  // What the summary shows as the card type's total.
  double total() const { return sales + tip - returns; }
};

// The card-type summary shown and printed by the card-transaction page.
struct BatchSummary {
  std::vector<BatchSummaryDetail> details;
  DateTime from;
  DateTime to;
  bool batchClosed = false;  // printed as a batch, else a plain summary
};

}  // namespace kelth
