/*
 * Turns the minimums and maximums of modifier groups and combo sections into header texts, tests
 * an order line's choices against them, and works out tile contents and sizes. The unmet tests
 * return the groups or sections that still lack a choice, comparing summed quantities rather than
 * the number of records. Every function depends on its arguments alone, and returned pointers are
 * the caller's own.
 */
#include "ui/kiosk/kiosk_option_rules.h"

#include <QString>

#include <unordered_set>

#include "records/catalog/combo_section.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_item.h"
#include "records/catalog/modifier_group.h"
#include "records/catalog/variant_group.h"
#include "records/order/order_detail.h"

namespace kelth {

// Minimum 1 and maximum 3 give "1-3 " before the name; 2 and 2 give "2-2 ". An absent type is not
// the plain type, so it still gets a range.
std::string optionGroupHeader(const ModifierGroup& group, const std::string& name, const OptionHeaderTexts& texts) {
  const std::int64_t min = group.minSelections.value_or(0);
  const std::int64_t max = group.maxSelections.value_or(0);
  std::string range;
  if (group.type.value_or("") != ModifierGroup::kPlainOptions) {
    range = min < 1 ? texts.upTo : std::to_string(min) + "-";
    if (max >= 1) range += std::to_string(max) + " ";
  }
  return texts.select + range + name;
}

const char* optionRequirementKey(std::optional<std::int64_t> minSelections) {
  return minSelections.value_or(0) < 1 ? "kiosk.option.optional" : "kiosk.option.required";
}

// Equal limits collapse here, unlike in optionGroupHeader: 2 and 2 give "2", 1 and 3 give "1 - 3",
// and 0 and 2 give the up-to text followed by "2".
std::string comboSectionTitle(const ComboSection& section, const OptionHeaderTexts& texts) {
  const std::int64_t min = section.minSelections.value_or(0);
  const std::int64_t max = section.maxSelections.value_or(0);
  std::string range;
  if (min <= 0)
    range = texts.upTo;
  else if (min != max)
    range = std::to_string(min) + " - ";
  if (max > 0) range += std::to_string(max);
  return section.sectionName.value_or("") + " (" + texts.select + range + ")";
}

std::int64_t groupQuantity(const std::vector<OrderModifierDetail>& modifiers, std::int64_t groupId) {
  std::int64_t sum = 0;
  for (const auto& m : modifiers)
    if (m.modifierGroupID == groupId) sum += m.quantity;
  return sum;
}

// Returns the first match without summing repeated records, unlike groupQuantity.
std::int64_t modifierQuantity(const std::vector<OrderModifierDetail>& modifiers, std::int64_t modifierItemId) {
  for (const auto& m : modifiers)
    if (m.modifierItemID == modifierItemId) return m.quantity;
  return 0;
}

// Tells a modifier held at quantity 0 from an absent one; modifierQuantity returns 0 for both.
bool holdsModifier(const std::vector<OrderModifierDetail>& modifiers, std::int64_t modifierItemId) {
  for (const auto& m : modifiers)
    if (m.modifierItemID == modifierItemId) return true;
  return false;
}

std::vector<const ModifierGroup*> unmetGroups(const std::vector<const ModifierGroup*>& groups,
                                              const std::vector<OrderModifierDetail>& modifiers) {
  std::vector<const ModifierGroup*> out;
  for (const ModifierGroup* g : groups)
    if (g && groupQuantity(modifiers, g->id) < g->minSelections.value_or(0)) out.push_back(g);
  return out;
}

// Without a line nothing is chosen, so each section with a minimum of 1 or more is unmet. One part
// of quantity 2 meets a minimum of 2.
std::vector<const ComboSection*> unmetSections(const std::vector<const ComboSection*>& sections, const OrderDetail* line) {
  std::vector<const ComboSection*> out;
  for (const ComboSection* s : sections) {
    if (!s) continue;
    std::int64_t chosen = 0;
    if (line)
      for (const auto& part : line->comboDetailsList)
        if (part.comboSectionID == s->id) chosen += part.quantity;
    if (chosen < s->minSelections.value_or(0)) out.push_back(s);
  }
  return out;
}

// Both ids must match, so the same item chosen in another section is not counted.
std::int64_t comboChoiceQuantity(const OrderDetail* line, const ComboItem& item) {
  if (!line || !item.menuItemId) return 0;
  std::int64_t sum = 0;
  for (const auto& part : line->comboDetailsList)
    if (part.menuItemID == *item.menuItemId && part.comboSectionID == item.sectionId) sum += part.quantity;
  return sum;
}

int requestNameFont(const std::string& name) {
  // Characters, not bytes: a Chinese name is short at a third of its length.
  return QString::fromStdString(name).toUcs4().size() < 16 ? 80 : 52;
}

// With 1080 by 1920 and 700 reserved the ratio is 1070 / 1220, about 0.88.
double optionCellRatio(double screenWidth, double screenHeight, double reserved) {
  const double width = screenWidth - 10;
  const double height = screenHeight - reserved;
  if (width <= 0 || height <= 0) return 1.0;
  return width / height;
}

std::vector<VariantTile> variantTiles(const MenuMenuItem& placed, const VariantGroup& group) {
  std::unordered_set<std::int64_t> inGroup;
  for (const auto& v : group.variantList)
    if (v) inGroup.insert(v->id);
  std::vector<VariantTile> out;
  std::unordered_set<std::int64_t> shown;
  for (const auto& p : placed.prices) {
    if (!p || !p->isActived.value_or(false) || !p->variantId || !inGroup.count(*p->variantId)) continue;
    // Marked as shown only after the tests above, so an inactive price does not block a later
    // active one. If a variant has 3.00 inactive, then 4.00 and 5.00 active, its tile shows 4.00.
    if (!shown.insert(*p->variantId).second) continue;
    out.push_back({*p->variantId, p->price.value_or(0)});
  }
  return out;
}

}  // namespace kelth
