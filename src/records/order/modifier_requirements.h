#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/order/order_lookup.h"
#include "records/order/order_modifier_detail.h"

namespace kelth {

struct MenuItem;

namespace order_check {

// The "requirementNotMet" message naming what is required and the item, both
// in the stored language.
std::string requirementMessage(const OrderLookup& lookup, const std::string& required,
                               std::int64_t menuItemId);

// The first modifier group linked to the item whose minimum or maximum the
// chosen modifiers break, as the requirement message. A limit below 1, a limit
// that is none, or a link without its group is no limit.
std::optional<std::string> checkModifierGroups(const MenuItem& menuItem,
                                               const std::vector<OrderModifierDetail>& modifiers,
                                               std::int64_t menuItemId,
                                               const OrderLookup& lookup);

}  // namespace order_check
}  // namespace kelth
