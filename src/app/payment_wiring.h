#pragma once

// The payment page's services from the window's context.

#include "ui/pos/payment/payment_page_controller.h"

namespace kelth {

class WindowContext;

// The window's payment state, texts and line lookup; the terminal's
// send-time setting as it is now.
PaymentPageDeps paymentPageDeps(WindowContext& context);

}  // namespace kelth
