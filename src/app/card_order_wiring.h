#pragma once

// The card-order preview's and the card-order completion's services from the
// window's context.

#include <functional>
#include <string>

#include "ui/pos/payment/card_order/card_order_completion.h"
#include "ui/pos/payment/card_order/card_order_preview_dialog.h"
#include "ui/pos/payment/card_order/card_payment_page.h"
#include "ui/pos/card_order/gift_card_deps.h"

namespace kelth {

class BodyDialogs;
class WindowContext;

// The window's card-order services and print service; the clock is now.
CardOrderPreviewDeps cardOrderPreviewDeps(WindowContext& context);

// The window's card-order services, printer, store data, signed-in member,
// settings and translations; the questions open on `dialogs` (the page's),
// the alerts on the window's. `cloudHost` "": the build's back-office cloud.
CardOrderCompletionDeps cardOrderCompletionDeps(WindowContext& context, BodyDialogs* dialogs, std::string cloudHost,
                                                std::function<void()> openMain);

// The card-order payment page's: the window's card-order services, staff,
// terminal settings, store data, alerts and host; its completion as above
// ("/main" is left to the opener).
CardPaymentPageDeps cardPaymentPageDeps(WindowContext& context);

// The hub's and the gift-card page's: the window's card-order services,
// printer, signed-in member, storage, store data, alerts and host (the gate,
// routes and clock are the shell's).
GiftCardPagesDeps giftCardPagesDeps(WindowContext& context);

}  // namespace kelth
