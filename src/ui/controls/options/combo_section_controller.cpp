/*
 * Drives the choice of a combo's items and the adding of special requests. A tap on a combo item
 * runs as a coroutine that asks its questions in turn, adds the item through the context's actions
 * and, in the "pos" mode, opens its modifiers. rebuildPanels creates and drops the modifier
 * panels, from m_fullScreen, m_current and a flag in the shared holders. The special request half
 * keeps a group, the list of requests shown from it and a price rule, and sends a tapped request
 * on with its prefix and price. Both halves have the order verified and show any message.
 */
#include "combo_section_controller.h"

#include <QTimer>

#include <algorithm>

#include "ui/controls/qstring_of.h"
#include "core/detached_task.h"
#include "core/math_utils.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/options/menu_item_model.h"
#include "ui/controls/options/menu_rules.h"

namespace kelth {

namespace {

bool hasOptions(const MenuItem& menuItem, const Prices& prices) { return !prices.empty() || !menuItem.modifierGroups.empty(); }

}  // namespace

ComboSectionController::ComboSectionController(OptionsContext context,
                                               std::vector<std::shared_ptr<const ComboSection>> sections,
                                               OrderService* orders, std::function<std::optional<std::string>()> weightScale,
                                               std::function<void()> onDone, QObject* parent)
    : QObject(parent),
      m_context(std::move(context)),
      m_sections(std::move(sections)),
      m_orders(orders),
      m_weightScale(std::move(weightScale)),
      m_onDone(std::move(onDone)) {
  // The sort is stable, so sections with equal indexes keep the order they came in. A missing
  // index, or a null section, counts as 0.
  std::stable_sort(m_sections.begin(), m_sections.end(), [](const auto& a, const auto& b) {
    return (a ? a->orderIndex.value_or(0) : 0) < (b ? b->orderIndex.value_or(0) : 0);
  });
  for (const auto& section : m_sections) {
    std::vector<std::shared_ptr<const ComboItem>> items;
    if (section) {
      for (const auto& item : section->items)
        if (item && item->menuItem && item->menuItem->active.value_or(false)) items.push_back(item);
      std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a->orderIndex.value_or(0) < b->orderIndex.value_or(0);
      });
    }
    // A null section still gets its empty list, because m_items and m_met are read with the same
    // index as m_sections.
    m_items.push_back(std::move(items));
  }
  // Every section starts as met, so none is marked short before done() has checked them.
  m_met.assign(m_sections.size(), true);
  if (m_context.currentOrder) connect(m_context.currentOrder, &Holder::changed, this, &ComboSectionController::changed);
  if (m_context.holders) {
    connect(&m_context.holders->selectedDetailItems, &Holder::changed, this, &ComboSectionController::changed);
    // Setting this flag is all it takes to open or close the mini panel, since its change leads to
    // rebuildPanels.
    connect(&m_context.holders->toggleMiniModifierView, &Holder::changed, this, &ComboSectionController::rebuildPanels);
  }
  rebuildPanels();
}

ComboSectionController::~ComboSectionController() = default;

// Gives null for any index out of range, so a stale tap from the view ends quietly in itemTap.
std::shared_ptr<const ComboItem> ComboSectionController::itemAt(int section, int item) const {
  if (section < 0 || section >= int(m_items.size())) return nullptr;
  const auto& items = m_items[size_t(section)];
  if (item < 0 || item >= int(items.size())) return nullptr;
  return items[size_t(item)];
}

bool ComboSectionController::inLine(const ComboItem& item) const {
  const auto line = m_context.selectedLine();
  if (!line) return false;
  // Both the section and the item must match, so an item offered in two sections is marked only in
  // the one it was picked from.
  return std::any_of(line->comboDetailsList.begin(), line->comboDetailsList.end(), [&](const OrderComboDetail& c) {
    return c.comboSectionID == item.sectionId && c.menuItemID == item.menuItemId.value_or(-1);
  });
}

QVariantList ComboSectionController::sections() const {
  QVariantList out;
  const auto tr = [this](const char* key) { return m_context.tr(key); };
  const Data* data = m_context.store ? m_context.store->cachedData().get() : nullptr;
  TileSettings settings;
  settings.language = m_context.language();
  settings.showImages = false;
  for (size_t s = 0; s < m_sections.size(); ++s) {
    const auto& section = m_sections[s];
    if (!section) continue;
    QVariantList items;
    for (const auto& item : m_items[s]) {
      // The combo item is dressed up as an ordinary menu entry so that makeTile can format it. The
      // price shown is the combo's, with 0 for a missing one, not the menu item's own.
      auto placed = std::make_shared<MenuMenuItem>();
      placed->menuItemId = item->menuItemId;
      placed->menuItem = item->menuItem;
      placed->defaultPrice = item->price.value_or(0);
      placed->prices = comboPricesAsMenuPrices(*item);
      const MenuTile tile = makeTile(placed, data, settings);
      items.push_back(QVariantMap{{"name", qs(tile.name)},
                                  {"shortName", qs(tile.shortName)},
                                  {"priceText", qs(tile.priceText)},
                                  {"tileColor", qs(tile.color)},
                                  {"badge", qs(tile.badge)},
                                  {"soldOut", tile.soldOut},
                                  {"imageUrl", QString()},
                                  {"inLine", inLine(*item)}});
    }
    out.push_back(QVariantMap{
        {"name", qs(section->sectionName.value_or(""))},
        {"limitText", qs(limitText(section->minSelections.value_or(0), section->maxSelections.value_or(0), tr, true))},
        {"met", bool(m_met[s])},
        {"items", items}});
  }
  return out;
}

void ComboSectionController::tapItem(int section, int item) {
  if (m_busy) return;
  startDetached(itemTap(section, item), "combo item");
}

// True once the item has been added; false when the tap is ignored, declined or fails. Dialogs can
// stay open for long, so m_busy turns away further taps until this one ends.
QCoro::Task<bool> ComboSectionController::itemTap(int sectionIndex, int itemIndex) {
  const auto item = itemAt(sectionIndex, itemIndex);
  if (!item || !item->menuItem || m_busy) co_return false;
  // The controller may be destroyed during any co_await. The context and the item are held by the
  // coroutine itself, and self is tested after a wait before members are touched again.
  QPointer<ComboSectionController> self(this);
  const OptionsContext context = m_context;
  const auto dialogs = context.dialogs;
  const MenuItem& menuItem = *item->menuItem;
  context.clearInvalidLine();
  m_currentSection = sectionIndex;
  m_current = item;
  m_busy = true;
  // Clears m_busy on every way out, early returns and exceptions included. It tests self because
  // the controller may be gone by then.
  struct Release {
    QPointer<ComboSectionController> self;
    ~Release() {
      if (self) self->m_busy = false;
    }
  } release{self};

  if (menuItem.isSoldOut.value_or(false)) {
    const auto yes = co_await dialogs->confirm(context.tr("notice"), context.tr("soldOut.content"));
    // Only an answer of true goes on, so a dismissed question counts as a no.
    if (!self || yes != true) co_return false;
  }
  std::optional<double> value;
  if (menuItem.useScale.value_or(false)) {
    const std::optional<std::string> scale = m_weightScale ? m_weightScale() : std::nullopt;
    // "NONE" means the weight is typed by hand. Without a callback the value is empty, which does
    // not equal "NONE", so the scale dialog is used.
    if (scale == "NONE") {
      NumberPopupRequest request;
      request.title = context.tr("enterWeight") + " (" + menuItem.unitType.value_or("") + ")";
      request.type = "double";
      request.initValue = 0.0;
      const auto typed = co_await dialogs->numberInput(request);
      value = positiveAnswer(typed);
    } else {
      ScaleRequest request;
      request.title = context.tr("enterWeight");
      request.unitPrice = menuItem.defaultPrice.value_or(0);
      request.unitType = menuItem.unitType.value_or("");
      const auto weighed = co_await dialogs->readScale(request);
      if (weighed && *weighed > 0) value = *weighed;
    }
    // An item sold by weight is not added without one: a cancelled dialog, or a scale reading of 0
    // or less, ends the tap here.
    if (!self || !value) co_return false;
  }
  if (menuItem.isOpenItem) {
    NumberPopupRequest request;
    request.title = context.tr("enterNewPrice");
    request.type = "money";
    const auto price = co_await dialogs->numberInput(request);
    if (!self) co_return false;
    // A cancelled price adds the item at the combo's own price.
    value = positiveAnswer(price);
  }
  const ComboItem chosen = *item;
  try {
    co_await context.actions->addComboItem(chosen, value);
  } catch (const std::exception& e) {
    // A failed add is only logged, and no options open for an item that is not in the order.
    qInfo("combo item: add failed: %s", e.what());
    co_return false;
  }
  // The item is already in the order, so the answer is true even though there is no controller
  // left to show its options.
  if (!self) co_return true;
  if (context.holders) {
    context.holders->isAddingItem.set(true);
    // Lowered before openOptionsFor, which raises it again if the new item has options; otherwise
    // the mini panel of the previous item would stay open.
    context.holders->toggleMiniModifierView.set(false);
  }
  if (context.posMode() == "pos") openOptionsFor(*item);
  co_return true;
}

// Items without prices or modifier groups open nothing. The full-screen panel is built from
// m_current, so callers set that to the same item first, and it needs a direct rebuild because no
// holder announces m_fullScreen. The mini panel needs only its flag, whose change triggers the
// rebuild.
void ComboSectionController::openOptionsFor(const ComboItem& item) {
  if (!item.menuItem || !hasOptions(*item.menuItem, comboPricesAsMenuPrices(item))) return;
  if (item.menuItem->isFullScreenModifiers.value_or(false)) {
    m_fullScreen = true;
    rebuildPanels();
  } else if (m_context.holders) {
    m_context.holders->toggleMiniModifierView.set(true);
  }
}

void ComboSectionController::openSelectedOptions() {
  if (!m_context.holders) return;
  const auto item = m_context.holders->selectedDetailItems.getComboItem();
  if (!item) return;
  m_current = item;
  QPointer<ComboSectionController> self(this);
  // After the first frame, as the page opens.
  QTimer::singleShot(0, this, [self, item] {
    if (self) self->openOptionsFor(*item);
  });
}

// Leaves at most one panel, the full-screen one winning over the mini one. The old panels go
// through deleteLater because this also runs from the full-screen panel's own closing callback,
// where deleting at once would destroy the object whose code is still running.
void ComboSectionController::rebuildPanels() {
  if (m_full) m_full->deleteLater();
  if (m_mini) m_mini->deleteLater();
  m_full = nullptr;
  m_mini = nullptr;
  const OptionsContext context = m_context;
  auto actions = context.actions;
  // The callbacks below capture this copy, so the panel keeps its item even when a later tap
  // changes m_current.
  std::shared_ptr<const ComboItem> current = m_current;
  if (m_fullScreen && current && current->menuItem) {
    // Passed as a function, not a value, so each call reads the current choice. The first selected
    // combo detail comes first, then the selected combo part; with neither, the choice stays
    // empty.
    auto line = [context] {
      FullScreenModifierController::LineChoice choice;
      if (context.holders && !context.holders->selectedComboDetails.value().empty()) {
        const auto& part = context.holders->selectedComboDetails.value().front();
        choice.variantId = part.variantID;
        choice.modifiers = part.modifierList;
      } else if (auto part = context.selectedComboPart()) {
        choice.variantId = part->variantID;
        choice.modifiers = part->modifierList;
      }
      return choice;
    };
    QPointer<ComboSectionController> self(this);
    m_full = new FullScreenModifierController(
        context, current->menuItem, comboPricesAsMenuPrices(*current), line,
        [actions, current](std::int64_t id) { return actions->setComboItemVariant(id, *current); },
        [actions](std::int64_t id) { return actions->updateComboItemModifier(id); },
        [self, context, current] {
          if (!self) return;
          const auto part = context.selectedComboPart();
          // With no part selected, an empty detail is checked against the item's rules. Without a
          // lookup nothing is checked and the panel closes.
          const OrderComboDetail detail = part.value_or(OrderComboDetail{});
          const auto message = context.lookup ? detail.verifyModifiers(*current->menuItem, *context.lookup)
                                              : std::optional<std::string>{};
          if (message) {
            context.dialogs->infoAlert(*message);
            return;
          }
          // Cleared before the rebuild, which would otherwise create the full-screen panel again.
          self->m_fullScreen = false;
          self->rebuildPanels();
        },
        this);
  } else if (context.holders && context.holders->toggleMiniModifierView.value()) {
    // The mini panel takes its item from the holders, not from m_current, so it follows the detail
    // selected in the order.
    const auto item = context.holders->selectedDetailItems.getComboItem();
    if (item && item->menuItem) {
      m_mini = new MiniModifierController(
          context, item->menuItem, comboPricesAsMenuPrices(*item),
          [actions, item](std::int64_t id) { return actions->setComboItemVariant(id, *item); },
          [actions](std::int64_t id) { return actions->updateComboItemModifier(id); }, this);
    }
  }
  Q_EMIT panelsChanged();
}

void ComboSectionController::back() { startDetached(done(), "combo done"); }

// Refreshes the marks of the sections first, then lets the order's own verification decide. A
// short section alone does not hold the page back; it only gives the place to scroll to when there
// is a message.
QCoro::Task<bool> ComboSectionController::done() {
  const auto met = m_context.actions ? m_context.actions->isComboMeetRequirement() : std::map<int, bool>{};
  const int firstShort = applyMet(met, m_sections.size(), m_met);
  // Emitted before the alert so that the short sections are already marked behind it.
  Q_EMIT changed();
  const auto message = m_orders ? m_orders->verifyOrder() : std::optional<std::string>{};
  if (message) {
    m_context.dialogs->infoAlert(*message);
    if (firstShort >= 0) Q_EMIT scrollToSection(firstShort);
    co_return false;
  }
  if (m_onDone) m_onDone();
  co_return true;
}

SpecialRequestController::SpecialRequestController(OptionsContext context, OrderService* orders,
                                                   std::function<void()> onClose, QObject* parent)
    : QObject(parent), m_context(std::move(context)), m_orders(orders), m_onClose(std::move(onClose)) {
  // Fills m_shown with the first group's requests before the view reads it.
  showGroup(0);
}

namespace {
const MenuTables* tablesOf(const OptionsContext& c) {
  return c.store ? c.store->menuTables().get() : nullptr;
}
// The name in language 1, none when the request has none.
std::optional<std::string> firstLanguageName(const ModifierItem& item) {
  for (const auto& n : item.nameList)
    if (n.languageID == 1 && n.localName && !n.localName->empty()) return n.localName;
  return std::nullopt;
}
// Cut as a QString, not as bytes, so that a letter such as é, two bytes in UTF-8, stays whole.
QString upperFirst(const std::string& name) { return QString::fromStdString(name).left(1).toUpper(); }
}  // namespace

// The requests of the current group by orderIndex, equal ones in table order. Empty when there are
// no tables, the index is out of range or the group is null. The pointers are borrowed from the
// tables and must not outlive them.
std::vector<const ModifierItem*> SpecialRequestController::groupRequests() const {
  std::vector<const ModifierItem*> out;
  const MenuTables* tables = tablesOf(m_context);
  if (!tables || m_group < 0 || m_group >= int(tables->specialRequestGroups.size())) return out;
  const auto& group = tables->specialRequestGroups[size_t(m_group)];
  if (!group) return out;
  for (const auto& item : group->modifierItems) out.push_back(&item);
  std::stable_sort(out.begin(), out.end(),
                   [](const auto* a, const auto* b) { return a->orderIndex.value_or(0) < b->orderIndex.value_or(0); });
  return out;
}

void SpecialRequestController::showGroup(int index) {
  m_group = index;
  // The chosen request and the letter belong to the list being replaced. m_request is a position
  // in m_shown, so it is reset whenever that list changes.
  m_request = -1;
  m_letter.clear();
  m_shown = groupRequests();
  Q_EMIT changed();
}

QVariantList SpecialRequestController::prefixes() const {
  QVariantList out;
  const MenuTables* tables = tablesOf(m_context);
  if (!tables) return out;
  for (size_t i = 0; i < tables->specialRequestPrefixes.size(); ++i)
    out.push_back(QVariantMap{
        {"name", qs(ItemNameUtil::languageChange(tables->specialRequestPrefixes[i].nameList, m_context.language()))},
        {"chosen", int(i) == m_prefix}});
  return out;
}

QVariantList SpecialRequestController::groups() const {
  QVariantList out;
  const MenuTables* tables = tablesOf(m_context);
  if (!tables) return out;
  for (size_t i = 0; i < tables->specialRequestGroups.size(); ++i) {
    const auto& g = tables->specialRequestGroups[i];
    if (!g) continue;
    out.push_back(QVariantMap{{"name", qs(ItemNameUtil::languageChange(g->nameList, m_context.language()))},
                              {"color", qs(catalogColor(g->color))},
                              {"chosen", int(i) == m_group}});
  }
  return out;
}

QVariantList SpecialRequestController::priceRules() const {
  // The position in this list is the price rule itself, so the order must match
  // choosePriceAndWait: 0 is the request's own price, 1 to 3 are fixed amounts and 4 is the typed
  // one.
  const QStringList labels = {qs(m_context.tr("default")), "$0.00", "$1.00", "$2.00", qs(m_context.tr("custom"))};
  QVariantList out;
  for (int i = 0; i < labels.size(); ++i) {
    QString second;
    if (i == 4 && m_priceRule == 4) second = "(" + qs(MathUtils::currencyFormat(m_customPrice)) + ")";
    out.push_back(QVariantMap{{"label", labels[i]}, {"second", second}, {"chosen", i == m_priceRule}});
  }
  return out;
}

QVariantList SpecialRequestController::requests() const {
  QVariantList out;
  for (size_t i = 0; i < m_shown.size(); ++i)
    out.push_back(QVariantMap{{"name", qs(ItemNameUtil::languageChange(m_shown[i]->nameList, m_context.language()))},
                              {"chosen", int(i) == m_request}});
  return out;
}

QVariantList SpecialRequestController::letters() const {
  QStringList letters;
  // Read from the whole group, not from m_shown, so choosing a letter does not remove the others.
  // Requests named "Extra", "easy" and "No" give E and N; one without a name in language 1 gives
  // no letter.
  for (const ModifierItem* item : groupRequests()) {
    const auto name = firstLanguageName(*item);
    if (!name) continue;
    const QString letter = upperFirst(*name);
    if (!letters.contains(letter)) letters << letter;
  }
  letters.sort();
  QVariantList out;
  for (const QString& l : letters) out.push_back(QVariantMap{{"letter", l}, {"chosen", l == m_letter}});
  return out;
}

void SpecialRequestController::choosePrefix(int index) {
  // The index is stored unchecked; one outside the table simply leaves the prefix empty in
  // addRequest.
  m_prefix = index;
  Q_EMIT changed();
}

void SpecialRequestController::chooseGroup(int index) { showGroup(index); }

void SpecialRequestController::chooseLetter(const QString& letter) {
  m_request = -1;
  // Tapping the chosen letter again lifts the filter and brings the whole group back.
  if (letter == m_letter) {
    m_letter.clear();
    m_shown = groupRequests();
  } else {
    m_letter = letter;
    m_shown.clear();
    for (const ModifierItem* item : groupRequests()) {
      const auto name = firstLanguageName(*item);
      if (name && upperFirst(*name) == letter) m_shown.push_back(item);
    }
  }
  Q_EMIT changed();
}

void SpecialRequestController::choosePrice(int index) { startDetached(choosePriceAndWait(index), "special request price"); }

QCoro::Task<void> SpecialRequestController::choosePriceAndWait(int index) {
  if (index < 0 || index > 4) co_return;
  m_priceRule = index;
  // Rule 2 gives 1 and rule 3 gives 2. Rules 1 and 4 give 0, the latter until an amount is typed,
  // and under rule 0 this value is not used.
  m_customPrice = index == 2 ? 1 : index == 3 ? 2 : 0;
  Q_EMIT changed();
  if (index != 4) co_return;
  QPointer<SpecialRequestController> self(this);
  NumberPopupRequest request;
  request.title = "Custom Amount";
  request.type = "money";
  const auto amount = co_await m_context.dialogs->numberInput(request);
  // A cancelled amount leaves the custom rule chosen with a price of 0. self is tested first
  // because the controller may have gone while the dialog was open.
  if (!self || !amount || !amount->isValid()) co_return;
  m_customPrice = amount->toDouble();
  Q_EMIT changed();
}

void SpecialRequestController::tapRequest(int index) { startDetached(addRequest(index), "special request"); }

QCoro::Task<bool> SpecialRequestController::addRequest(int index) {
  if (index < 0 || index >= int(m_shown.size())) co_return false;
  const ModifierItem& request = *m_shown[size_t(index)];
  // Marked before the order is verified, so the tapped request stays highlighted behind a message
  // that refuses it.
  m_request = index;
  Q_EMIT changed();
  const auto message = m_orders ? m_orders->verifyOrder() : std::optional<std::string>{};
  if (message) {
    m_context.dialogs->infoAlert(*message);
    co_return false;
  }
  const MenuTables* tables = tablesOf(m_context);
  std::string prefix;
  if (tables && m_prefix >= 0 && m_prefix < int(tables->specialRequestPrefixes.size()))
    prefix = tables->specialRequestPrefixes[size_t(m_prefix)].type.value_or("");
  const double price = m_priceRule == 0 ? request.price.value_or(0) : m_customPrice;
  // The id, prefix and price are all worked out before the wait, and nothing of the controller or
  // the tables is read after it.
  const std::int64_t id = request.id;
  co_await m_context.actions->setSpecialRequest(id, prefix, price);
  co_return true;
}

void SpecialRequestController::done() {
  if (m_onClose) m_onClose();
}

}  // namespace kelth
