/*
 * Sums one card type's transactions into its summary figures, in a single pass over the list.
 */
#include "records/wire/batch_summary.h"

namespace kelth {

// A sale of 20 with a tip of 3, a refund totalling 5 and a void of 10 give count 2, sales 20, tip
// 3 and returns 5, so total() is 18. An empty list keeps the type "Other" and zero figures.
BatchSummaryDetail::BatchSummaryDetail(const std::vector<CcTransactionResponse>& list) {
  if (!list.empty()) cardType = list.front().cardType;
  for (const auto& t : list) {
    // Skipped before the count, so a void stays out of `transactions` too.
    if (t.status == "Void") continue;
    ++count;
    transactions.push_back(t);
    if (t.status == "Refund" || t.status == "Return") {
      returns += t.totalAmount;
    } else {
      // Any status not named above lands here, "Pending Adjust" included.
      sales += t.saleAmount;
      tip += t.tipAmount;
    }
  }
}

}  // namespace kelth
