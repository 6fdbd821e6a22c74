/*
 * Expands the record definition macro for the OrdersOverviewDTO struct.
 */
#include "records/order/orders_overview_dto.h"

#include "core/record_define.h"

namespace kelth {
KELTH_RECORD_DEFINE(OrdersOverviewDTO)
}  // namespace kelth
