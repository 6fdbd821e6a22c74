/*
 * Checks an item's chosen modifiers against the limits of its linked groups and words the failure
 * for the user. Groups are tested in link order and the first broken one ends the check, so a
 * caller sees one message at a time.
 */
#include "records/order/modifier_requirements.h"

#include "records/catalog/menu_item.h"
#include "records/catalog/modifier_group.h"

namespace kelth::order_check {

std::string requirementMessage(const OrderLookup& lookup, const std::string& required,
                               std::int64_t menuItemId) {
  return lookup.translator().tr(
      "requirementNotMet",
      {{"required", required},
       {"item", lookup.getItemName(menuItemId, lookup.currentLanguage())}});
}

std::optional<std::string> checkModifierGroups(const MenuItem& menuItem,
                                               const std::vector<OrderModifierDetail>& modifiers,
                                               std::int64_t menuItemId,
                                               const OrderLookup& lookup) {
  for (const auto& link : menuItem.modifierGroups) {
    if (!link || !link->modifierGroup) continue;
    const ModifierGroup& group = *link->modifierGroup;
    // A link that names no group counts by the group it carries.
    const std::int64_t groupId = link->modifierGroupID.value_or(group.id);
    // Adds up quantities, not rows: with a maximum of 2, rows of quantity 1 and 2 give 3 and fail.
    // A group with nothing chosen sums to 0, which breaks a minimum of 1.
    std::int64_t sum = 0;
    for (const auto& m : modifiers)
      if (m.modifierGroupID == groupId) sum += m.quantity;
    const std::int64_t min = group.minSelections.value_or(0);
    const std::int64_t max = group.maxSelections.value_or(0);
    if ((min >= 1 && sum < min) || (max >= 1 && sum > max))
      return requirementMessage(lookup, lookup.getModifierGroupName(groupId, lookup.currentLanguage()),
                                menuItemId);
  }
  return std::nullopt;
}

}  // namespace kelth::order_check
