/*
 * Builds the variant and modifier lists that QML draws for one menu item and marks what the
 * selected line or combo part already has. The lists are worked out anew on each read from the
 * catalog item and the held order, so no choice is stored in the controllers. A tap clears the
 * invalid-line mark and starts the host's action without waiting for it; the new marks appear when
 * the current order signals a change and the views read the lists again. The full-screen
 * controller also keeps one met flag per modifier group, set back to true on each order change and
 * filled in by done().
 */
#include "option_controllers.h"

#include <algorithm>

#include "ui/controls/qstring_of.h"
#include "core/detached_task.h"
#include "core/settings/local_storage.h"
#include "core/translations.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "records/order/order.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "ui/controls/options/menu_rules.h"

namespace kelth {

namespace {

// Sorts a copy, since the item is shared and const. A null link or a missing orderIndex counts as
// 0 and ties keep their catalog order, so indexes 2, none, 1 come out as none, 1, 2. Null links
// stay in the result, which keeps its length equal to that of m_met.
std::vector<std::shared_ptr<const MenuItemModifierGroup>> sortedGroups(const MenuItem& item) {
  std::vector<std::shared_ptr<const MenuItemModifierGroup>> groups(item.modifierGroups.begin(), item.modifierGroups.end());
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
    return (a ? a->orderIndex.value_or(0) : 0) < (b ? b->orderIndex.value_or(0) : 0);
  });
  return groups;
}

// Looks at the first entry alone: if that one is null the answer is null, even when later entries
// hold a group. The item owns the group, so the pointer may be used only while the item lives.
const VariantGroup* firstVariantGroup(const MenuItem& item) {
  if (item.variantGroups.empty() || !item.variantGroups.front()) return nullptr;
  return item.variantGroups.front()->variantGroup.get();
}

// Either flag is enough here, while offeredVariants() asks for isActived alone.
bool priceActive(const MenuMenuItemPrice& p) { return p.isActived.value_or(false) || p.enabled.value_or(false); }

}  // namespace

std::string OptionsContext::tr(const std::string& key) const { return translator ? translator->tr(key) : key; }

// Without a storage the mode is "pos", so the handheld branches are off.
std::string OptionsContext::posMode() const { return storage ? storage->posMode() : "pos"; }

std::int64_t OptionsContext::language() const { return holders ? holders->languageCode.value() : 1; }

// Without a current order this gives an empty order instead of null, so that selectedLine() can
// walk the seats without a check of its own.
std::shared_ptr<const Order> OptionsContext::order() const {
  return currentOrder ? currentOrder->value() : std::make_shared<const Order>();
}

std::shared_ptr<const OrderDetail> OptionsContext::selectedLine() const {
  if (!holders) return nullptr;
  // The handheld selects whole lines, never parts.
  if (holders->selectedDetailItems.value().empty() && posMode() == "handpos") {
    // With no part selected, the handheld's first selected line is the answer as it was stored in
    // the selection; it is not looked up in the order.
    const auto& lines = holders->selectedOrderDetails.value();
    return lines.empty() ? nullptr : lines.front();
  }
  if (holders->selectedDetailItems.value().empty()) return nullptr;
  const std::string id = holders->selectedDetailItems.value().front().detailId;
  // The part gives just the line's id. The line itself comes from the order held now, so its
  // variant and modifiers are the present ones. A line without an id matches nothing, and an id no
  // longer in the order gives none.
  for (const auto& seat : order()->seatList) {
    if (!seat) continue;
    for (const auto& line : seat->detailsList)
      if (line && line->id == id) return line;
  }
  return nullptr;
}

// Needs a selected part even on the handheld, where selectedLine() can answer without one. The
// combo part is searched within that part's line and handed back as a copy, so it does not follow
// later changes of the order.
std::optional<OrderComboDetail> OptionsContext::selectedComboPart() const {
  if (!holders || holders->selectedDetailItems.value().empty()) return std::nullopt;
  const auto& part = holders->selectedDetailItems.value().front();
  const auto line = selectedLine();
  if (!part.comboDetailId || !line) return std::nullopt;
  for (const auto& combo : line->comboDetailsList)
    if (combo.id == part.comboDetailId) return combo;
  return std::nullopt;
}

std::string OptionsContext::firstSelectedType() const {
  if (!holders || holders->selectedDetailItems.value().empty()) return "";
  return holders->selectedDetailItems.value().front().type;
}

void OptionsContext::clearInvalidLine() const {
  if (holders) holders->inValidOrderDetail.set("");
}

// Works in two steps: order the group's variants, then keep the enabled ones that have an active
// price. With variants 11 (orderIndex 2), 12 (orderIndex 1) and 13 (disabled), all with active
// prices, the result is 12, 11. No prices at all gives an empty list.
std::vector<std::int64_t> offeredVariants(const MenuItem& item, const Prices& prices) {
  std::vector<std::int64_t> out;
  const VariantGroup* group = firstVariantGroup(item);
  if (!group) return out;
  std::vector<std::shared_ptr<const VariantItem>> variants(group->variantList.begin(), group->variantList.end());
  std::stable_sort(variants.begin(), variants.end(), [](const auto& a, const auto& b) {
    return (a ? a->orderIndex.value_or(0) : 0) < (b ? b->orderIndex.value_or(0) : 0);
  });
  for (const auto& v : variants) {
    if (!v || !v->isEnabled.value_or(false)) continue;
    // The price's enabled flag is not looked at, so prices from another source have to fill
    // isActived to be offered.
    const bool priced = std::any_of(prices.begin(), prices.end(), [&](const auto& p) {
      return p && p->variantId == v->id && p->isActived.value_or(false);
    });
    if (priced) out.push_back(v->id);
  }
  return out;
}

// Makes new price records that share nothing with the combo item. isActived is filled from enabled
// because offeredVariants() tests just that flag. An item without a price list gives an empty
// result, and so no variants.
Prices comboPricesAsMenuPrices(const ComboItem& item) {
  Prices out;
  if (!item.prices) return out;
  for (const auto& p : *item.prices) {
    auto price = std::make_shared<MenuMenuItemPrice>();
    price->menuItemId = p.menuItemId;
    price->variantId = p.variantId;
    price->price = p.price;
    price->enabled = p.enabled;
    price->isActived = p.enabled;
    out.push_back(std::move(price));
  }
  return out;
}

MiniModifierController::MiniModifierController(OptionsContext context, std::shared_ptr<const MenuItem> item,
                                               std::optional<Prices> prices, Action onVariant, Action onModifier,
                                               QObject* parent)
    : QObject(parent),
      m_context(std::move(context)),
      m_item(std::move(item)),
      m_prices(std::move(prices)),
      m_onVariant(std::move(onVariant)),
      m_onModifier(std::move(onModifier)) {
  // The marks depend on both the order and the selection, so either change makes QML read the
  // lists again. The context holds plain pointers to the two, which have to outlive this
  // controller.
  if (m_context.currentOrder) connect(m_context.currentOrder, &Holder::changed, this, &MiniModifierController::changed);
  if (m_context.holders)
    connect(&m_context.holders->selectedDetailItems, &Holder::changed, this, &MiniModifierController::changed);
}

// A selected combo part goes before its line. If that part has no variant the answer is none,
// without falling back to the variant of the combo's own line.
std::optional<std::int64_t> MiniModifierController::chosenVariant() const {
  if (auto combo = m_context.selectedComboPart()) return combo->variantID;
  const auto line = m_context.selectedLine();
  return line ? line->variantID : std::nullopt;
}

bool MiniModifierController::modifierChosen(std::int64_t modifierItemId) const {
  auto has = [&](const std::vector<OrderModifierDetail>& list) {
    return std::any_of(list.begin(), list.end(), [&](const auto& m) { return m.modifierItemID == modifierItemId; });
  };
  // For a combo part only its own modifiers count. When the part can't be found the answer is
  // false, and the modifiers of the surrounding line are not tried.
  if (m_context.firstSelectedType() == "combo_detail") {
    const auto combo = m_context.selectedComboPart();
    return combo && has(combo->modifierList);
  }
  const auto line = m_context.selectedLine();
  return line && has(line->modifierList);
}

QVariantList MiniModifierController::variants() const {
  QVariantList out;
  if (!m_item) return out;
  Prices prices;
  // Prices given by the host win even when the list is empty. Otherwise the prices of the selected
  // menu item are used, and without one the list stays empty and no variant is offered.
  if (m_prices) {
    prices = *m_prices;
  } else if (m_context.holders && m_context.holders->selectedMenuItem.value()) {
    prices = m_context.holders->selectedMenuItem.value()->prices;
  }
  const VariantGroup* group = firstVariantGroup(*m_item);
  const auto chosen = chosenVariant();
  // offeredVariants() returns ids only when the item has a first variant group, so group is not
  // null inside this loop. Its order is kept, and the inner loop just finds the record that holds
  // the name.
  for (std::int64_t id : offeredVariants(*m_item, prices)) {
    for (const auto& v : group->variantList) {
      if (!v || v->id != id) continue;
      out.push_back(QVariantMap{{"id", qlonglong(id)},
                                {"name", qs(ItemNameUtil::languageChange(v->nameList, m_context.language(), true))},
                                {"chosen", chosen == id}});
    }
  }
  return out;
}

// Collects the modifiers of the item's groups of one type into a single flat row, in the order of
// the item's own list. Each modifier carries its group's color, as the row has no group level left
// to hold it.
QVariantList MiniModifierController::modifierRow(const char* type) const {
  QVariantList out;
  if (!m_item) return out;
  for (const auto& link : m_item->modifierGroups) {
    if (!link || !link->modifierGroup || link->modifierGroup->type != type) continue;
    const ModifierGroup& group = *link->modifierGroup;
    const QString color = qs(catalogColor(group.color));
    for (const auto& modifier : group.modifierItems) {
      out.push_back(QVariantMap{{"id", qlonglong(modifier.id)},
                                {"name", qs(ItemNameUtil::languageChange(modifier.nameList, m_context.language()))},
                                {"color", color},
                                {"chosen", modifierChosen(modifier.id)}});
    }
  }
  return out;
}

// Returns before the action is finished, and nothing is marked here. The mark moves when the order
// or the selection reports its change.
void MiniModifierController::tapVariant(qlonglong id) {
  m_context.clearInvalidLine();
  if (m_onVariant) startDetached(m_onVariant(id), "variant of the selected line");
}

void MiniModifierController::tapModifier(qlonglong id) {
  m_context.clearInvalidLine();
  if (m_onModifier) startDetached(m_onModifier(id), "modifier of the selected line");
}

FullScreenModifierController::FullScreenModifierController(OptionsContext context, std::shared_ptr<const MenuItem> item,
                                                           Prices prices, std::function<LineChoice()> line,
                                                           Action onVariant, Action onModifier,
                                                           std::function<void()> onDone, QObject* parent)
    : QObject(parent),
      m_context(std::move(context)),
      m_item(std::move(item)),
      m_prices(std::move(prices)),
      m_line(std::move(line)),
      m_onVariant(std::move(onVariant)),
      m_onModifier(std::move(onModifier)),
      m_onDone(std::move(onDone)) {
  // Runs before anything can read groups(), so m_met has its size from the start.
  rebuild();
  // The line changed: its marks are redrawn and the groups count as met again.
  if (m_context.currentOrder) connect(m_context.currentOrder, &Holder::changed, this, &FullScreenModifierController::rebuild);
}

// Sets a true flag for each group and so wipes the marks of an earlier done(): an item with three
// groups starts again at true, true, true. Without an item the list is empty.
void FullScreenModifierController::rebuild() {
  m_met.assign(m_item ? m_item->modifierGroups.size() : 0, true);
  Q_EMIT changed();
}

// Declared CONSTANT to QML, so a binding would not follow a change of mode while the page is open.
int FullScreenModifierController::columns() const { return m_context.posMode() == "handpos" ? 4 : 7; }

QString FullScreenModifierController::doneText() const { return qs(m_context.tr("done")); }

QString FullScreenModifierController::variantTitle() const {
  const VariantGroup* group = m_item ? firstVariantGroup(*m_item) : nullptr;
  return group ? qs(ItemNameUtil::languageChange(group->nameList, m_context.language(), true)) : QString();
}

// Gives one cell per active price, in the order of the prices and not by orderIndex as the inline
// panel does. With active prices for variants 5 and 9 and a group that holds only 5, the result is
// the cell of 5 followed by an empty one.
QVariantList FullScreenModifierController::variants() const {
  QVariantList out;
  if (!m_item) return out;
  const VariantGroup* group = firstVariantGroup(*m_item);
  // The host is asked for the line's choice on each read; without that function nothing is marked
  // as chosen.
  const auto chosen = m_line ? m_line().variantId : std::nullopt;
  for (const auto& price : m_prices) {
    if (!price || !priceActive(*price)) continue;
    // Starts as the empty cell, which stays when there is no group or the price's variant is not
    // in it.
    QVariantMap cell{{"id", qlonglong(0)}, {"name", QString()}, {"chosen", false}, {"empty", true}};
    if (group) {
      for (const auto& v : group->variantList) {
        if (!v || v->id != price->variantId) continue;
        cell = {{"id", qlonglong(v->id)},
                {"name", qs(ItemNameUtil::languageChange(v->nameList, m_context.language(), true))},
                {"chosen", chosen == v->id},
                {"empty", false}};
      }
    }
    out.push_back(cell);
  }
  return out;
}

QVariantList FullScreenModifierController::groups() const {
  QVariantList out;
  if (!m_item) return out;
  // Fetched once before the loop, so that all groups are marked from the same state of the line.
  const auto modifiers = m_line ? m_line().modifiers : std::vector<OrderModifierDetail>{};
  const auto tr = [this](const char* key) { return m_context.tr(key); };
  const auto sorted = sortedGroups(*m_item);
  // The index counts skipped links too, because m_met is looked up by position in the sorted list
  // and not by group id.
  for (size_t i = 0; i < sorted.size(); ++i) {
    const auto& link = sorted[i];
    if (!link || !link->modifierGroup) continue;
    const ModifierGroup& group = *link->modifierGroup;
    QVariantList items;
    for (const auto& modifier : group.modifierItems) {
      const bool chosen = std::any_of(modifiers.begin(), modifiers.end(),
                                      [&](const auto& m) { return m.modifierItemID == modifier.id; });
      items.push_back(QVariantMap{{"id", qlonglong(modifier.id)},
                                  {"name", qs(ItemNameUtil::languageChange(modifier.nameList, m_context.language()))},
                                  {"chosen", chosen}});
    }
    out.push_back(QVariantMap{
        {"id", qlonglong(group.id)},
        {"name", qs(ItemNameUtil::languageChange(group.nameList, m_context.language()))},
        {"limitText", qs(limitText(group.minSelections.value_or(0), group.maxSelections.value_or(0), tr, false))},
        {"color", qs(catalogColor(group.color))},
        {"met", i < m_met.size() ? bool(m_met[i]) : true},
        {"items", items}});
  }
  return out;
}

void FullScreenModifierController::tapVariant(qlonglong id) {
  m_context.clearInvalidLine();
  if (m_onVariant) startDetached(m_onVariant(id), "variant of the line");
}

void FullScreenModifierController::tapModifier(qlonglong id) {
  m_context.clearInvalidLine();
  if (m_item) {
    const auto sorted = sortedGroups(*m_item);
    // Remembers the tapped modifier's group by its position in the sorted list. The search does
    // not stop at a match, so a modifier found in groups 0 and 2 gives 2; an id found nowhere
    // leaves the earlier value.
    for (size_t i = 0; i < sorted.size(); ++i) {
      const auto& g = sorted[i];
      if (!g || !g->modifierGroup) continue;
      for (const auto& m : g->modifierGroup->modifierItems)
        if (m.id == id) m_currentGroup = int(i);
    }
  }
  m_lastModifier = id;
  if (m_onModifier) startDetached(m_onModifier(id), "modifier of the line");
}

void FullScreenModifierController::done() {
  if (!m_item) return;
  // A combo ends here without the modifier group check.
  if (m_item->type == MenuItem::kComboType) {
    if (m_onDone) m_onDone();
    return;
  }
  const auto met = m_context.actions ? m_context.actions->isModifierMeetRequirement(*m_item) : std::map<int, bool>{};
  // applyMet() takes the flags into m_met and gives the index of the first short group, negative
  // when there is none. The signals follow in that order, so the groups are redrawn with their
  // marks before the view is told where to scroll.
  const int firstShort = applyMet(met, m_item->modifierGroups.size(), m_met);
  Q_EMIT changed();
  if (firstShort >= 0) Q_EMIT scrollToGroup(firstShort);
  // Also runs when a group is short: the marks and the scrolling do not hold the host's callback
  // back.
  if (m_onDone) m_onDone();
}

}  // namespace kelth
