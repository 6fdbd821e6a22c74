#pragma once

// The back office's sample on a stand-in store: the business day's orders in
// the order store (split, void, combined, several payments, terminals and
// servers) that the summary reports, the store's terminals, payouts on
// several days, and the payout categories and shift slots of the store data.

#include "core/date_time.h"
#include "standin/local_store.h"

namespace kelth::standin {

// `now` is local; the orders and payouts are placed around it.
void seedBackOffice(LocalStore& store, const DateTime& now);

}  // namespace kelth::standin
