#pragma once

// The rules the kiosk's option steps and its combo item option page share:
// the group header, the combo section header, the minimum tests and the
// tile texts. Pure functions; the translated words come in as texts.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelth {

struct ComboItem;
struct ComboSection;
struct MenuMenuItem;
struct ModifierGroup;
struct OrderComboDetail;
struct OrderDetail;
struct OrderModifierDetail;
struct VariantGroup;

// The translated words of the headers.
struct OptionHeaderTexts {
  std::string select;    // "kiosk.option.select"
  std::string upTo;      // "kiosk.option.upTo"
};

// The left of a modifier group's header: the select text, the range (none
// for type "0"; else up-to below a minimum of 1 or the minimum and "-", then
// the maximum and " " when it is 1 or more) and the group's name. An absent
// minimum or maximum counts as 0.
std::string optionGroupHeader(const ModifierGroup& group, const std::string& name, const OptionHeaderTexts& texts);
// "kiosk.option.optional" below a minimum of 1, else "kiosk.option.required".
const char* optionRequirementKey(std::optional<std::int64_t> minSelections);
// A combo section's title: its name, " (", the select text, up-to (minimum
// 0 or less), nothing (minimum equal to the maximum) or the minimum and
// " - ", the maximum when above 0, and ")".
std::string comboSectionTitle(const ComboSection& section, const OptionHeaderTexts& texts);

// The summed quantity of `modifiers` in that group.
std::int64_t groupQuantity(const std::vector<OrderModifierDetail>& modifiers, std::int64_t groupId);
// The quantity of that modifier item (0 when absent).
std::int64_t modifierQuantity(const std::vector<OrderModifierDetail>& modifiers, std::int64_t modifierItemId);
bool holdsModifier(const std::vector<OrderModifierDetail>& modifiers, std::int64_t modifierItemId);
// The one minimum test: the groups (in their order) whose summed quantity
// in `modifiers` is below their minimum.
std::vector<const ModifierGroup*> unmetGroups(const std::vector<const ModifierGroup*>& groups,
                                              const std::vector<OrderModifierDetail>& modifiers);
// The sections whose chosen parts of the line (none: no parts) fall short
// of their minimum, in section order.
std::vector<const ComboSection*> unmetSections(const std::vector<const ComboSection*>& sections, const OrderDetail* line);
// The chosen quantity of a combo choice: the line's parts of its item in its section.
std::int64_t comboChoiceQuantity(const OrderDetail* line, const ComboItem& item);

// A request tile's name: 80 below 16 characters, else 52.
int requestNameFont(const std::string& name);
// The grid's cell ratio: (width − 10) ÷ (height − `reserved`); square cells
// for a screen with no height left.
double optionCellRatio(double screenWidth, double screenHeight, double reserved);

// A variant step's tiles: the active prices of the placed item whose variant
// is in the group, in the item's price order, one per variant (its first).
struct VariantTile {
  std::int64_t variantId = 0;
  double price = 0;
};
std::vector<VariantTile> variantTiles(const MenuMenuItem& placed, const VariantGroup& group);

// Records or pointers to them by ascending orderIndex (absent as 0), stable.
template <class List>
List byOrderIndex(List list) {
  auto index = [](const auto& e) -> std::int64_t {
    if constexpr (requires { e->orderIndex; })
      return e ? e->orderIndex.value_or(0) : 0;
    else
      return e.orderIndex.value_or(0);
  };
  std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return index(a) < index(b); });
  return list;
}

}  // namespace kelth
