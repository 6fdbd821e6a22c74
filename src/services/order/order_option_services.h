#pragma once

// The window's option services of order lines, made together on one order
// side; each makes its own ApiService.

#include "services/order/combo_service.h"
#include "services/order/discount_service.h"
#include "services/order/modifier_service.h"
#include "services/order/special_request_service.h"

namespace kelth {

struct OrderOptionServices {
  // `paymentState` takes each order a promotion change answers; none: nothing takes it.
  OrderOptionServices(const OrderServiceDeps& deps, OrderService& orders, PaymentStatePort* paymentState)
      : variants(deps),
        modifiers(deps),
        combos(deps, modifiers, orders),
        specialRequests(deps),
        discounts(deps),
        promotions(deps, paymentState) {}

  VariantService variants;
  ModifierService modifiers;
  ComboService combos;
  SpecialRequestService specialRequests;
  DiscountService discounts;
  PromotionService promotions;
};

}  // namespace kelth
