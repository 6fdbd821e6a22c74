#pragma once

// The gift-certificate page's and the card-transaction page's services from
// the window's context.

#include "ui/pos/card_order/certificate_page.h"
#include "ui/pos/cc_transaction/cc_transaction_page.h"

namespace kelth {

class WindowContext;

// The window's card-order service, signed-in member, store data, alerts and
// translations ("/card-order-payment" is left to the opener).
CertificatePageDeps certificatePageDeps(WindowContext& context);

// The window's server, signed-in member, card-order terminal and record
// services, print service, alerts and translations (the rights and the
// clock are left to the opener).
CcTransactionPageDeps ccTransactionPageDeps(WindowContext& context);

}  // namespace kelth
