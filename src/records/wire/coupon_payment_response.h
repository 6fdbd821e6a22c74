#pragma once

namespace kelth {

// What the card-order coupon keypad hands back: the keyed number times 0.01,
// so a percentage becomes a fraction and an amount in cents becomes money.
struct CouponPaymentResponse {
  bool isPercentage = false;
  double value = 0.0;
};

}  // namespace kelth
