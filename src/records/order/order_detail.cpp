/*
 * Produces the display text of an order line and decides whether the line is complete. Validation
 * runs from the outside in: the line's item is found in the store's list, then its combo sections,
 * its own modifiers and finally the modifiers of each combo choice are checked, and the first
 * problem ends the run.
 */
#include "records/order/order_detail.h"

#include "core/format/date_time_extension.h"
#include "records/catalog/combo_section.h"
#include "records/catalog/menu_item.h"
#include "records/order/modifier_requirements.h"
#include "core/record_define.h"

namespace kelth {

namespace {

// Linear scan that returns null both when the store has no item list and when the id is not in it,
// so callers report either case as an unknown item.
std::shared_ptr<const MenuItem> storeItem(const OrderLookup& lookup, std::int64_t id) {
  const auto* items = lookup.storeMenuItems();
  if (!items) return nullptr;
  for (const auto& item : *items)
    if (item && item->id == id) return item;
  return nullptr;
}

std::string timeText(const DateTime& t) {
  return DateTimeExtension::format(t.toLocal(), "h:mm a");
}

}  // namespace

std::string OrderDetail::getName(const OrderLookup& lookup, std::optional<std::int64_t> language,
                                 std::optional<std::string> /*orderType*/) const {
  const std::int64_t lang = lookup.languageOr(language);
  auto item = lookup.menuItem(menuItemID);
  // The typed name wins just for an item the lookup knows as open and only when it is not empty;
  // otherwise the catalog name is used.
  std::string text = item && item->isOpenItem && menuItemName && !menuItemName->empty()
                         ? *menuItemName
                         : lookup.getItemName(menuItemID, lang);
  if (variantID) text += " (" + lookup.getVariantName(*variantID, lang) + ")";
  return text + order_text::weightSuffix(weight);
}

bool OrderDetail::isDeleted() const {
  return (deletedBy && !deletedBy->empty()) || quantity < 1;
}

std::string OrderDetail::GetDelaySendString() const {
  return GetDelaySendString(DateTime::nowLocal());
}

std::string OrderDetail::GetDelaySendString(const DateTime& now) const {
  // Tested before sendTime, because a held line that has a time would otherwise fall through to
  // "Sent".
  if (sendStatus == "hold") return "Hold";
  if (!sendTime) return {};
  if (sendStatus != "new") return "Sent " + timeText(*sendTime);
  // Whole minutes still to wait, cut toward zero; a time already past is "<1".
  const std::int64_t minutes = (sendTime->microsSinceEpoch() - now.microsSinceEpoch()) / 60000000;
  // 12 minutes 59 seconds cuts to 12, and 59 seconds cuts to 0 and shows as "<1".
  const std::string wait = minutes < 1 ? "<1" : std::to_string(minutes);
  return timeText(*sendTime) + " (in " + wait + " mins)";
}

std::string OrderDetail::getNoteString() const {
  return order_text::noteString(note, notePrice);
}

std::optional<std::string> OrderDetail::verifyOrderDetails(const OrderLookup& lookup) const {
  // Break lines pass before the item lookup, so they need no valid menuItemID.
  if (breakLine) return std::nullopt;
  auto item = storeItem(lookup, menuItemID);
  if (!item) return std::string("unknown menu item");

  for (const auto& section : item->comboSections) {
    if (!section) continue;
    std::int64_t sum = 0;
    for (const auto& combo : comboDetailsList)
      if (combo.comboSectionID == section->id) sum += combo.quantity;
    const std::int64_t min = section->minSelections.value_or(0);
    const std::int64_t max = section->maxSelections.value_or(0);
    // A limit of 0 or none is switched off. With min 1 and max 2, sums of 1 and 2 pass while 0 and
    // 3 return the message.
    if ((min > 0 && sum < min) || (max > 0 && sum > max))
      return order_check::requirementMessage(lookup, section->sectionName.value_or(""), menuItemID);
  }

  if (auto message = verifyModifiers(*item, lookup); message && !message->empty()) return message;

  for (const auto& combo : comboDetailsList) {
    auto comboItem = storeItem(lookup, combo.menuItemID);
    if (!comboItem) return std::string("unknown combo item");
    if (auto message = combo.verifyModifiers(*comboItem, lookup); message && !message->empty())
      return message;
  }
  return std::nullopt;
}

std::optional<std::string> OrderDetail::verifyModifiers(const MenuItem& menuItem,
                                                        const OrderLookup& lookup) const {
  return order_check::checkModifierGroups(menuItem, modifierList, menuItemID, lookup);
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(OrderDetail)
}  // namespace kelth
