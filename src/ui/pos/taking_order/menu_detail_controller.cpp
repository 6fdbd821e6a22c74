/*
 * Drives the menu side of order taking: it picks the visible menus, categories and tiles, walks a
 * tapped item through its questions until it is added, and builds the option panels. The shared
 * holders are the link between these parts. Adding an item or finishing its options changes a
 * holder, the holder's signal runs rebuildPanels, and that compares the wanted panels with the
 * existing ones. The item road is a coroutine that waits on dialogs, so the controller may be gone
 * when it resumes; m_busy keeps a second road from starting meanwhile.
 */
#include "menu_detail_controller.h"

#include <algorithm>

#include "ui/controls/qstring_of.h"
#include "core/detached_task.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "records/order/order.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/stored_records.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/options/combo_section_controller.h"
#include "ui/controls/options/menu_rules.h"

namespace kelth {

namespace {

}  // namespace

// The order matters: the default clock and settings reader must exist before the menus are
// filtered and the first category's tiles are built. The holders are connected only after
// chooseMenu, so its resets do not run rebuildPanels early; the last line does that once for the
// starting state.
MenuDetailController::MenuDetailController(MenuDetailDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_items(this) {
  if (!m_deps.clock) m_deps.clock = [] { return DateTime::nowLocal(); };
  if (!m_deps.terminalSetting) {
    // The reader captures its own copy of the storage handle rather than this controller.
    auto storage = m_deps.context.storage;
    m_deps.terminalSetting = [storage]() -> std::optional<PosTerminalSetting> {
      if (!storage) return std::nullopt;
      try {
        return StoredRecords(*storage).posTerminalSetting();
      } catch (const std::exception&) {
        // A failed read counts as nothing stored, so the callers use their defaults.
        return std::nullopt;
      }
    };
  }
  const auto& tables = m_deps.context.store ? m_deps.context.store->menuTables() : nullptr;
  // Without a store or menu tables m_menus stays empty, and chooseMenu then leaves the categories
  // and tiles empty too.
  if (tables && tables->menus()) m_menus = visibleMenus(*tables->menus(), m_deps.clock());
  chooseMenu(0);
  if (Holders* h = m_deps.context.holders) {
    // Held until the destructor lets go of it.
    m_viewWatch = h->menuView.watch();
    for (Holder* holder : std::initializer_list<Holder*>{&h->menuView, &h->toggleMiniModifierView,
                                                         &h->toggleSpecialRequestView})
      connect(holder, &Holder::changed, this, &MenuDetailController::rebuildPanels);
    // The selected line decides the options shown; a new selection rebuilds them.
    connect(&h->selectedDetailItems, &Holder::changed, this, &MenuDetailController::rebuildPanels);
    connect(&h->languageRefreshKey, &Holder::changed, this, &MenuDetailController::textsChanged);
  }
  rebuildPanels();
}

MenuDetailController::~MenuDetailController() {
  // Letting go of the menu view resets it; nothing of this side may react any more.
  if (Holders* h = m_deps.context.holders) {
    // These are the five holders the constructor connects. One connected there belongs here too,
    // or its change could still call into this object while the watch is released below.
    for (Holder* holder : std::initializer_list<Holder*>{&h->menuView, &h->toggleMiniModifierView,
                                                         &h->toggleSpecialRequestView, &h->selectedDetailItems,
                                                         &h->languageRefreshKey})
      holder->disconnect(this);
  }
  m_viewWatch.reset();
}

// Without stored settings the image and price switches keep the defaults of TileSettings; the
// language is filled in either way.
TileSettings MenuDetailController::tileSettings() const {
  TileSettings s;
  if (const auto setting = m_deps.terminalSetting()) {
    s.showImages = setting->generalSetting.menu.showItemImages;
    s.showPrices = setting->generalSetting.menu.showItemPrices;
  }
  s.language = m_deps.context.language();
  return s;
}

bool MenuDetailController::showCategoryIcons() const {
  const auto setting = m_deps.terminalSetting();
  return setting ? setting->generalSetting.menu.showCategoryIcons : true;
}

// No value means no settings or no scale entry. itemRoad asks for a typed weight only on "NONE",
// so no value leads to the scale dialog.
std::optional<std::string> MenuDetailController::weightScaleSetting() const {
  const auto setting = m_deps.terminalSetting();
  return setting ? setting->deviceSetting.weightScale : std::nullopt;
}

QString MenuDetailController::soldOutText() const { return qs(m_deps.context.tr("soldOut.text")); }

QVariantList MenuDetailController::menus() const {
  QVariantList out;
  for (size_t i = 0; i < m_menus.size(); ++i)
    out.push_back(QVariantMap{{"name", qs(ItemNameUtil::languageChange(m_menus[i]->nameList, m_deps.context.language()))},
                              {"chosen", int(i) == m_chosenMenu}});
  return out;
}

QVariantList MenuDetailController::categories() const {
  QVariantList out;
  for (size_t i = 0; i < m_categories.size(); ++i) {
    const MenuCategory& c = *m_categories[i]->menuCategory;
    bool ok = false;
    // The icon's code point is stored as hexadecimal text: "e88a" gives 59530. Missing or
    // unreadable text gives glyph 0.
    const int glyph = qs(c.unicode.value_or("")).toInt(&ok, 16);
    out.push_back(QVariantMap{{"name", qs(ItemNameUtil::languageChange(c.nameList, m_deps.context.language()))},
                              {"color", qs(catalogColor(c.colorCode))},
                              {"glyph", ok ? glyph : 0},
                              {"chosen", int(i) == m_chosenCategory}});
  }
  return out;
}

// An index out of range keeps m_chosenMenu but empties the categories and tiles. bookChanged is
// emitted once on either path, here when there are no categories and otherwise by chooseCategory.
void MenuDetailController::chooseMenu(int index) {
  m_categories.clear();
  if (index >= 0 && index < int(m_menus.size())) {
    m_chosenMenu = index;
    m_categories = visibleCategories(*m_menus[size_t(index)]);
  }
  if (m_categories.empty()) {
    m_chosenCategory = -1;
    m_items.clear();
    Q_EMIT bookChanged();
    return;
  }
  chooseCategory(0);
}

// Tile settings are read afresh on each choice, so changed settings reach the tiles with the next
// category. Switching also lets go of the selected line and closes the inline options, which
// belong to that line's item.
void MenuDetailController::chooseCategory(int index) {
  if (index < 0 || index >= int(m_categories.size())) return;
  m_chosenCategory = index;
  const Data* data = m_deps.context.store ? m_deps.context.store->cachedData().get() : nullptr;
  m_items.setItems(visibleItems(*m_categories[size_t(index)]), data, tileSettings());
  if (Holders* h = m_deps.context.holders) {
    h->selectedDetailItems.reset();
    h->toggleMiniModifierView.set(false);
  }
  Q_EMIT bookChanged();
}

// itemRoad tests m_busy again because it can also be awaited directly, without a tap.
void MenuDetailController::tapItem(int row) {
  if (m_busy) return;
  const auto placed = m_items.placedAt(row);
  if (!placed) return;
  startDetached(itemRoad(placed), "item road");
}

// This neither checks nor sets m_busy, so it is independent of a running item road.
void MenuDetailController::longPressItem(int row) {
  const auto placed = m_items.placedAt(row);
  if (placed) startDetached(backOfficeRoad(placed), "back-office item popup");
}

// Each question can end the road before anything is added, except the quantity, which falls back
// to a default. The result is true once the line is added, even if the controller was destroyed
// during the add.
QCoro::Task<bool> MenuDetailController::itemRoad(std::shared_ptr<const MenuMenuItem> placed) {
  if (m_busy || !placed || !placed->menuItem) co_return false;
  // What is needed after a dialog is copied into locals here, because the controller may be
  // destroyed at any co_await. After each one, self has to be tested before a member is touched.
  QPointer<MenuDetailController> self(this);
  const OptionsContext context = m_deps.context;
  OrderService* orders = m_deps.orders;
  const auto dialogs = context.dialogs;
  const std::shared_ptr<const MenuItem> item = placed->menuItem;
  const std::optional<std::string> scale = weightScaleSetting();
  m_busy = true;
  Q_EMIT busyChanged();
  // Clears m_busy on every way out, early returns and exceptions included. Without it one
  // cancelled dialog would block all later taps.
  struct Release {
    QPointer<MenuDetailController> self;
    ~Release() {
      if (!self) return;
      self->m_busy = false;
      Q_EMIT self->busyChanged();
    }
  } release{self};

  // A paid check takes no line, whatever put it back on this page.
  if (const auto held = orders ? orders->order() : nullptr; held && held->orderStatus == "paid") {
    dialogs->infoAlert(context.tr("labels.orderPaid"));
    co_return false;
  }
  const auto message = orders ? orders->verifyOrder() : std::optional<std::string>{};
  if (message) {
    dialogs->failedAlert(*message);
    co_return false;
  }
  if (item->isSoldOut.value_or(false)) {
    const auto yes = co_await dialogs->confirm(context.tr("notice"), context.tr("soldOut.content"));
    // Any answer but a plain yes, a dismissed dialog included, ends the road.
    if (!self || yes != true) co_return false;
  }
  AddItemOptions options;
  if (item->askForQuantity) {
    NumberPopupRequest request;
    request.title = context.tr("enterQuantity");
    request.type = "int";
    const auto typed = co_await dialogs->numberInput(request);
    if (!self) co_return false;
    // Typed 3 gives 3, and typed 0 is raised to 1. A dismissed dialog leaves the quantity of
    // AddItemOptions as it is and the road goes on.
    if (typed && typed->isValid()) options.quantity = std::max<std::int64_t>(1, typed->toLongLong());
  }
  // A weighed item cannot be added without a positive weight: a cancelled dialog or a zero reading
  // leaves weight empty and ends the road.
  if (item->useScale.value_or(false)) {
    std::optional<double> weight;
    if (scale == "NONE") {
      NumberPopupRequest request;
      request.title = context.tr("enterWeight") + " (" + item->unitType.value_or("") + ")";
      request.type = "double";
      request.initValue = 0.0;
      const auto typed = co_await dialogs->numberInput(request);
      weight = positiveAnswer(typed);
    } else {
      ScaleRequest request;
      request.title = "Scale Item";
      request.unitPrice = item->defaultPrice.value_or(0);
      request.unitType = item->unitType.value_or("");
      const auto weighed = co_await dialogs->readScale(request);
      if (weighed && *weighed > 0) weight = *weighed;
    }
    if (!self || !weight) co_return false;
    options.weight = weight;
  }
  if (item->isOpenItem) {
    CustomItemRequest request;
    request.title = ItemNameUtil::languageChange(item->nameList, context.language());
    request.label = "customItem.enterItemName";
    request.amount = placed->defaultPrice.value_or(0);
    request.priceRequired = true;
    const auto answer = co_await dialogs->customItem(request);
    // Written as a negated comparison so that a NaN amount is refused along with zero and negative
    // ones.
    if (!self || !answer || !(answer->amount > 0)) co_return false;
    options.name = answer->name;
    options.openFoodPrice = answer->amount;
  }
  try {
    co_await orders->addItem(placed, options);
  } catch (const std::exception& e) {
    qInfo("item road: add failed: %s", e.what());
    co_return false;
  }
  // The line is already in the order here, so a missing controller or missing holders only skip
  // the choice of the next view.
  if (!self || !context.holders) co_return true;
  Holders& h = *context.holders;
  // Starts from the menu book, then picks what the item needs. Full-screen modifiers return at
  // once, and a combo's sections then follow from optionsDone. Otherwise the inline options are
  // switched on, and for a combo the sections view is set on top; rebuildPanels shows inline
  // options only in the menu-book view, so they wait until the sections close.
  h.menuView.reset();
  if (!placed->prices.empty() || !item->modifierGroups.empty()) {
    if (item->isFullScreenModifiers.value_or(false)) {
      h.menuView.set(EMenuView::fullModifier);
      co_return true;
    }
    h.toggleMiniModifierView.set(true);
  }
  if (item->type == MenuItem::kComboType) h.menuView.set(EMenuView::comboSections);
  co_return true;
}

// The dialogs handle is copied before the wait and no member is used after it, so the controller
// may go away meanwhile. No answer shows nothing; an answer other than "success" is shown as the
// message itself.
QCoro::Task<void> MenuDetailController::backOfficeRoad(std::shared_ptr<const MenuMenuItem> placed) {
  const auto dialogs = m_deps.context.dialogs;
  const auto answer = co_await dialogs->backOfficeItem(placed);
  if (!answer) co_return;
  if (*answer == "success")
    dialogs->successAlert("Save successful");
  else
    dialogs->infoAlert(*answer);
}

// With no line, item or lookup there is nothing to check, so the page just closes. A failed check
// shows its message and leaves the view as it is, so the choices can be corrected.
void MenuDetailController::optionsDone() {
  const OptionsContext& context = m_deps.context;
  const auto line = context.selectedLine();
  const auto placed = context.holders ? context.holders->selectedDetailItems.getMenuBookItem() : nullptr;
  if (!line || !placed || !placed->menuItem || !context.lookup) {
    if (context.holders) context.holders->menuView.reset();
    return;
  }
  if (const auto message = line->verifyModifiers(*placed->menuItem, *context.lookup)) {
    context.dialogs->infoAlert(*message);
    return;
  }
  context.holders->menuView.reset();
  // Second stage for a combo whose modifiers were taken full screen: its sections open now.
  if (placed->menuItem->type == MenuItem::kComboType) context.holders->menuView.set(EMenuView::comboSections);
}

QString MenuDetailController::view() const {
  if (!m_deps.context.holders) return "menuBook";
  switch (m_deps.context.holders->menuView.value()) {
    case EMenuView::fullModifier: return "fullModifier";
    case EMenuView::comboSections: return "comboSections";
    case EMenuView::menuBook: break;
  }
  return "menuBook";
}

// Works out which panels the holders ask for, drops those no longer wanted, then makes the missing
// ones. panelsChanged is emitted at most once per pass and only if something changed. Going from
// inline to full-screen options, for example, drops m_mini and makes m_full under a single signal.
void MenuDetailController::rebuildPanels() {
  Holders* h = m_deps.context.holders;
  const auto placed = h ? h->selectedDetailItems.getMenuBookItem() : nullptr;
  // Panels are matched to items by this pointer, not by id, so a different object for the same
  // item counts as a new item and gets a new panel.
  const std::shared_ptr<const MenuItem> item = placed ? std::shared_ptr<const MenuItem>(placed->menuItem) : nullptr;
  const EMenuView view = h ? h->menuView.value() : EMenuView::menuBook;
  const bool mini = h && view == EMenuView::menuBook && h->toggleMiniModifierView.value() && item;
  const bool full = view == EMenuView::fullModifier && item;
  // Unlike the two modifier panels, the combo panel does not need an item; without one it is made
  // with no sections.
  const bool combo = view == EMenuView::comboSections;
  const bool special = h && h->toggleSpecialRequestView.value();
  bool changed = false;
  auto drop = [&](auto& panel, bool keep) {
    if (panel && !keep) {
      // Deleted later because a panel's own callback can change a holder and so lead here while
      // that panel is still running. The pointer is cleared at once, so the getters stop returning
      // it straight away.
      panel->deleteLater();
      panel = nullptr;
      changed = true;
    }
  };
  // A panel stays while it shows the same item, so its own state lives on.
  drop(m_mini, mini && m_panelItem == item);
  drop(m_full, full && m_panelItem == item);
  drop(m_combo, combo && m_comboItem == item);
  drop(m_special, special);
  if (!h) {
    if (changed) Q_EMIT panelsChanged();
    return;
  }
  const OptionsContext context = m_deps.context;
  auto actions = context.actions;
  // The callbacks capture the actions handle instead of this controller.
  auto setVariant = [actions](std::int64_t id) { return actions->setVariant(id); };
  auto setModifier = [actions](std::int64_t id) { return actions->setModifier(id); };
  QPointer<MenuDetailController> self(this);
  if (mini && !m_mini) {
    m_mini = new MiniModifierController(context, item, std::nullopt, setVariant, setModifier, this);
    // Inline and full-screen panels can share m_panelItem because they need different views and
    // are never wanted together.
    m_panelItem = item;
    changed = true;
  }
  if (full && !m_full) {
    // Reads the selected line when called, so the panel gets the current variant and modifiers;
    // with no line it gets an empty choice.
    auto line = [context] {
      FullScreenModifierController::LineChoice choice;
      if (const auto l = context.selectedLine()) {
        choice.variantId = l->variantID;
        choice.modifiers = l->modifierList;
      }
      return choice;
    };
    m_full = new FullScreenModifierController(context, item, placed->prices, line, setVariant, setModifier,
                                              [self] {
                                                if (self) self->optionsDone();
                                              },
                                              this);
    m_panelItem = item;
    changed = true;
  }
  if (combo && !m_combo) {
    std::vector<std::shared_ptr<const ComboSection>> sections;
    if (item) sections.assign(item->comboSections.begin(), item->comboSections.end());
    m_combo = new ComboSectionController(
        context, std::move(sections), m_deps.orders, [self] { return self ? self->weightScaleSetting() : std::nullopt; },
        [h] { h->menuView.reset(); }, this);
    m_comboItem = item;
    // Called after m_combo and m_comboItem are set: if it changes a holder, the nested rebuild
    // finds this panel in place and does not make a second one.
    m_combo->openSelectedOptions();
    changed = true;
  }
  if (special && !m_special) {
    // Closing only clears the toggle; the toggle's change signal brings control back here, where
    // the panel is dropped. The selected item plays no part in keeping this panel.
    m_special = new SpecialRequestController(context, m_deps.orders, [h] { h->toggleSpecialRequestView.set(false); }, this);
    changed = true;
  }
  if (changed) Q_EMIT panelsChanged();
}

}  // namespace kelth
