/*
 * Binds the line actions to the order and discount services, one lambda for each action. The
 * lambdas hold the services by reference, so both must outlive every copy of the returned
 * LineActions.
 */
#include "ui/pos/order_column/service_line_actions.h"

#include "records/catalog/discount_surcharge.h"
#include "services/order/discount_service.h"
#include "services/order/order_service.h"

namespace kelth {

// Each hands back the service's own task: nothing of the lambda is touched once it runs.
LineActions serviceLineActions(OrderService& orders, DiscountService& discounts) {
  LineActions a;
  // The caller gives only the type; the first argument is fixed at -1 for every call made this
  // way.
  a.updatePosQuantity = [&orders](std::string type) { return orders.updatePosQuantity(-1, std::move(type)); };
  a.updatePosPrice = [&orders](double price) { return orders.updatePosPrice(price); };
  a.deletePosItems = [&orders](std::optional<std::string> reason) { return orders.deletePosItems(std::move(reason)); };
  a.setItemComp = [&discounts] { return discounts.setItemComp(); };
  a.setOrderComp = [&discounts] { return discounts.setOrderComp(); };
  a.updatePosDiscounts = [&discounts](DiscountSurcharge value) { return discounts.updatePosDiscounts(std::move(value)); };
  a.discount = [&discounts](DiscountSurcharge value) { return discounts.discount(std::move(value)); };
  return a;
}

}  // namespace kelth
