#pragma once

// Where the order services hand an order to the payment state, which takes
// it in place of the order it pays.

namespace kelth {

struct Order;

class PaymentStatePort {
 public:
  virtual ~PaymentStatePort() = default;
  virtual void setPayment(const Order& order) = 0;
};

}  // namespace kelth
