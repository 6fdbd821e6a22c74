#pragma once

// Discounts and comps of the whole order or of lines, and the promotion
// code. The rights to give them are asked by the callers, not here. The
// staff POS discounts and comps every selected line in one batch; the other
// front ends take the last selected line.

#include <QCoroTask>

#include <memory>
#include <string>

#include "core/record.h"
#include "services/order/order_side.h"

namespace kelth {

class PaymentStatePort;
struct DiscountSurcharge;

class DiscountService : public OrderSide {
 public:
  using OrderSide::OrderSide;

  // The order's discount without a selected line, else the line's; returns
  // before it is answered.
  QCoro::Task<> discount(DiscountSurcharge discount);
  // Throws StaffRequiredError, sending nothing, while nobody is signed in.
  QCoro::Task<std::shared_ptr<const Order>> orderDiscount(DiscountSurcharge discount);
  // The last selected line; afterwards the first one's id is selected again
  // from the current seat. A failed request ends it quietly (it was reported).
  // Nothing without a line or a signed-in member.
  QCoro::Task<> itemDiscount(DiscountSurcharge discount);
  // The selected lines of the current seat; without a selection the order's
  // discount, not awaited. Nothing while nobody is signed in.
  QCoro::Task<> updatePosDiscounts(DiscountSurcharge discount);
  // "staff" is the empty text while nobody is signed in.
  QCoro::Task<> setOrderComp();
  // Mode "pos": the batch, not awaited. Other modes: the last selected line.
  QCoro::Task<> setItemComp();
  // The selected lines of the current seat; nothing while nobody is signed in.
  QCoro::Task<> updatePosComps();
  void showOrderInSecondaryScreen(const std::shared_ptr<const Order>& order) const;
};

class PromotionService : public OrderSide {
 public:
  // `paymentState` takes each answered order; none: nothing takes it.
  PromotionService(OrderServiceDeps deps, PaymentStatePort* paymentState, QObject* parent = nullptr);

  // {"result": true, "message": "Promotion code applied"} once the server
  // took it; a refused code ends it with the failure.
  QCoro::Task<Json> setPromoCode(std::string code);
  QCoro::Task<bool> removePromoCode();
  // For a window whose payment state is made after this service.
  void setPaymentState(PaymentStatePort* paymentState) { m_paymentState = paymentState; }

 private:
  void applied(const std::shared_ptr<Order>& reply);

  PaymentStatePort* m_paymentState;
};

}  // namespace kelth
