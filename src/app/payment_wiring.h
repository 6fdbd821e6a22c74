#pragma once

// The payment page's services from the window's context.

#include "ui/pos/payment/payment_page_controller.h"

namespace kelth {

class WindowContext;

// The window's payment state, texts and line lookup; the terminal's
// send-time setting as it is now; the method view's holders and the build
// flavour's cloud. The shell adds its rights gate.
PaymentPageDeps paymentPageDeps(WindowContext& context);

}  // namespace kelth
