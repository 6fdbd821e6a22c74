#pragma once

// The order lists' sample on a stand-in store: orders over several days in
// every status, type and platform (a split group and a combined order among
// them), the last close-out time, and a customer with a history of orders.

#include "core/date_time.h"
#include "standin/local_store.h"

namespace kelth::standin {

// The customer whose history the sample holds.
inline constexpr const char* kSampleHistoryCustomerId = "cu-301";

// `now` is local; the orders are placed before it.
void seedOrderLists(LocalStore& store, const DateTime& now);

}  // namespace kelth::standin
