#pragma once

// The card orders' sample on a stand-in store: the day's gift-card orders,
// one paid in cash and by card (its card transaction on the PAX terminal),
// one in cash, one void, and one of the day before.

#include "core/date_time.h"
#include "standin/local_store.h"

namespace kelth::standin {

// The cards of the sample orders, as the cloud's sample knows them.
inline constexpr const char* kSampleKnownGiftCard = "6000222233334444";
inline constexpr const char* kSampleSoldGiftCard = "6000555566667777";
inline constexpr const char* kSampleCashGiftCard = "6000888899990000";
// The reference of the sample order's card payment.
inline constexpr const char* kSampleGiftCardReference = "GC-20260001";

// `now` is local; the orders are placed before it.
void seedGiftCardOrders(LocalStore& store, const DateTime& now);

}  // namespace kelth::standin
