/*
 * Carries five counts and five money totals, with no arithmetic of its own.
 */
#pragma once

// The totals of the sales summary, computed on the terminal from its rows.

#include <cstdint>
#include <optional>

#include "core/record.h"

namespace kelth {

// Every member is optional, so a total that was not set stays distinct from one that is zero.
struct Summary {
  std::optional<std::int64_t> allOrderCount;
  std::optional<std::int64_t> closeOrderCount;
  std::optional<std::int64_t> openOrderCount;
  std::optional<std::int64_t> voidOrderCount;
  std::optional<std::int64_t> numberOfGuests;
  std::optional<double> orderTotals;
  std::optional<double> paidAmount;
  std::optional<double> tipsAmount;
  std::optional<double> unpaidAmount;
  std::optional<double> voidAmount;

  // The keys equal the member names; renaming a member need not change its key, which is what
  // other readers of the record see.
  KELTH_RECORD(Summary, KF("allOrderCount", allOrderCount), KF("closeOrderCount", closeOrderCount),
               KF("openOrderCount", openOrderCount), KF("voidOrderCount", voidOrderCount),
               KF("numberOfGuests", numberOfGuests), KF("orderTotals", orderTotals),
               KF("paidAmount", paidAmount), KF("tipsAmount", tipsAmount), KF("unpaidAmount", unpaidAmount),
               KF("voidAmount", voidAmount))
};

}  // namespace kelth
