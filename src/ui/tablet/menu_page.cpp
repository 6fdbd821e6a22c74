/*
 * Fills the tablet's menu page with categories, tiles and cards, and turns taps on them into order
 * lines. Opening connects the page to the language, mode, order and refresh-key holders, then
 * builds the lists after a frame; later changes update the two list models in place, and only a
 * load or a category tap refills rows. An add tap is debounced, then runs as a detached coroutine
 * that ends on the grid, on the options page or where it was. The prepared lists live in the shell
 * and outlast a page, so the page marks itself as their owner and clears the items only while it
 * still is.
 */
#include "ui/tablet/menu_page.h"

#include <functional>

#include "core/detached_task.h"
#include "core/event/timer_source.h"
#include "core/settings/local_storage.h"
#include "records/catalog/data.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "records/order/order.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/modifier_service.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/debouncer.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/navigator.h"
#include "ui/controls/options/menu_rules.h"
#include "ui/controls/options/self_order_menu.h"
#include "ui/tablet/options_page.h"
#include "ui/tablet/tablet_routes.h"
#include "ui/tablet/tablet_shell.h"

namespace kelth::tablet {

namespace {
QString tabletText(const std::string& s) { return QString::fromStdString(s); }

// Names in the menu-name language, as every row shows them.
template <class Names>
QString tabletNameIn(const Names& names, std::int64_t language) {
  return tabletText(ItemNameUtil::languageChange(names, language));
}
}  // namespace

// ---- category panel --------------------------------------------------------

void TabletCategoryModel::reset(const TabletMenuLists& lists, std::int64_t language,
                                std::optional<std::int64_t> selected) {
  beginResetModel();
  m_rows.clear();
  // Category rows keep raw pointers into this data, so the model holds it for as long as the rows
  // exist.
  m_data = lists.data;
  // With one menu its block starts with a nameless "space" row; with two, each block starts with a
  // "heading" row that carries the menu's name.
  const bool headings = lists.leftMenu.size() > 1;
  for (const TabletMenuBlock& block : lists.leftMenu) {
    m_rows.push_back({headings ? QStringLiteral("heading") : QStringLiteral("space"), {}, block.menu, nullptr, nullptr, false});
    for (const TabletMenuCategory& c : block.categories)
      if (c.shown) m_rows.push_back({QStringLiteral("category"), {}, block.menu, c.placement, c.category, false});
  }
  for (Row& r : m_rows) {
    r.name = nameOf(r, language);
    // Testing `selected` first matters: both sides are optional, and two empty ones would compare
    // equal and mark a row with no id.
    r.selected = r.placement && selected && r.placement->menuCategoryID == selected;
  }
  endResetModel();
}

// Headings are upper-cased after translation, categories keep their case, and a space row has no
// name.
QString TabletCategoryModel::nameOf(const Row& row, std::int64_t language) const {
  if (row.category) return tabletNameIn(row.category->nameList, language);
  if (row.kind == QLatin1String("heading")) return tabletNameIn(row.menu->nameList, language).toUpper();
  return {};
}

void TabletCategoryModel::rename(std::int64_t language) {
  for (Row& r : m_rows) r.name = nameOf(r, language);
  // An empty model has no last row: the range would end at index -1, so nothing is signalled.
  if (!m_rows.empty()) Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {NameRole});
}

// Signals just the rows whose mark flips, usually the old and the new one, so the panel keeps its
// rows and scroll position.
void TabletCategoryModel::select(std::optional<std::int64_t> selected) {
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    Row& r = m_rows[i];
    const bool now = r.placement && selected && r.placement->menuCategoryID == selected;
    if (now == r.selected) continue;
    r.selected = now;
    Q_EMIT dataChanged(index(int(i)), index(int(i)), {SelectedRole});
  }
}

// Gives null outside the rows, which covers the -1 of an invalid index. The pointer is good only
// until the next reset.
const TabletCategoryModel::Row* TabletCategoryModel::at(int row) const {
  return row >= 0 && row < int(m_rows.size()) ? &m_rows[std::size_t(row)] : nullptr;
}

// A flat list: a valid parent is a row, and rows have no children.
int TabletCategoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant TabletCategoryModel::data(const QModelIndex& index, int role) const {
  const Row* r = at(index.row());
  if (!index.isValid() || !r) return {};
  switch (role) {
    case KindRole: return r->kind;
    case NameRole: return r->name;
    case SelectedRole: return r->selected;
    default: return {};
  }
}

QHash<int, QByteArray> TabletCategoryModel::roleNames() const {
  return {{KindRole, "kind"}, {NameRole, "name"}, {SelectedRole, "selected"}};
}

// ---- tiles and cards -------------------------------------------------------

void TabletItemModel::reset(const std::vector<TabletMenuEntry>& items, const TabletMenuLists& lists,
                            std::int64_t language, const Order* order) {
  beginResetModel();
  m_rows.clear();
  m_rows.reserve(items.size());
  for (const TabletMenuEntry& e : items) {
    Row r;
    r.entry = e;
    const MenuItem* item = e.item.get();
    // The picture has three cases: no item or no image id makes a name card without one; an id
    // with its image record uses that record's address; an id without the record falls back to the
    // logo.
    r.nameCard = !item || !item->imageID;
    if (!r.nameCard) {
      r.image = item->image ? tabletText(loadableImageUrl(item->image->imageUrl.value_or("")))
                            : tabletText(loadableImageUrl(lists.logoUrl.value_or("")));
    }
    // The card's picture has no logo fallback and does not look at the image id, so it can be
    // empty where the tile shows the logo.
    if (item && item->image) r.cardImage = tabletText(loadableImageUrl(item->image->imageUrl.value_or("")));
    r.prices = tilePriceTexts(*e.placed);
    r.cardPrices = cardPriceTexts(*e.placed);
    r.description = item ? tabletText(item->description.value_or("")) : QString();
    const std::int64_t id = e.placed->menuItemId.value_or(0);
    r.tileCount = newCountOnFirstSeat(order, id);
    r.cardCount = countOnFirstSeat(order, id);
    name(r, lists, language);
    m_rows.push_back(std::move(r));
  }
  endResetModel();
  Q_EMIT countChanged();
}

// Sets all that depends on the language. The button labels do too, so the buttons are rebuilt
// together with the name, both on reset and on rename.
void TabletItemModel::name(Row& r, const TabletMenuLists& lists, std::int64_t language) const {
  r.name = r.entry.item ? tabletNameIn(r.entry.item->nameList, language) : QStringLiteral("Unknown Item");
  r.buttons.clear();
  for (const AddButton& b : addButtons(*r.entry.placed, lists.variantGroups, language))
    r.buttons.push_back(QVariantMap{{"label", tabletText(b.label)}, {"variantId", qint64(b.variantId.value_or(-1))}});
}

void TabletItemModel::rename(const TabletMenuLists& lists, std::int64_t language) {
  for (Row& r : m_rows) name(r, lists, language);
  if (!m_rows.empty()) Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {NameRole, ButtonsRole});
}

// Compares both counts with the stored ones and signals only rows that differ, so a change to one
// item does not redraw a long grid.
void TabletItemModel::recount(const Order* order) {
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    Row& r = m_rows[i];
    const std::int64_t id = r.entry.placed->menuItemId.value_or(0);
    const qint64 tile = newCountOnFirstSeat(order, id);
    const qint64 card = countOnFirstSeat(order, id);
    if (tile == r.tileCount && card == r.cardCount) continue;
    r.tileCount = tile;
    r.cardCount = card;
    Q_EMIT dataChanged(index(int(i)), index(int(i)), {TileCountRole, CardCountRole});
  }
}

// Points into the row itself, so a caller that waits before using the entry must copy it, as
// addTap does.
const TabletMenuEntry* TabletItemModel::at(int row) const {
  return row >= 0 && row < int(m_rows.size()) ? &m_rows[std::size_t(row)].entry : nullptr;
}

int TabletItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant TabletItemModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= int(m_rows.size())) return {};
  const Row& r = m_rows[std::size_t(index.row())];
  switch (role) {
    case NameRole: return r.name;
    case NameCardRole: return r.nameCard;
    case ImageRole: return r.image;
    case CardImageRole: return r.cardImage;
    case PricesRole: return r.prices;
    case CardPricesRole: return r.cardPrices;
    case DescriptionRole: return r.description;
    case ButtonsRole: return r.buttons;
    case TileCountRole: return r.tileCount;
    case CardCountRole: return r.cardCount;
    default: return {};
  }
}

QHash<int, QByteArray> TabletItemModel::roleNames() const {
  return {{NameRole, "name"},           {NameCardRole, "nameCard"},     {ImageRole, "imageUrl"},
          {CardImageRole, "cardImage"}, {PricesRole, "prices"},         {CardPricesRole, "cardPrices"},
          {DescriptionRole, "description"}, {ButtonsRole, "buttons"}, {TileCountRole, "tileCount"},
          {CardCountRole, "cardCount"}};
}

// ---- the page --------------------------------------------------------------

MenuPageController::MenuPageController(QObject* parent)
    : QObject(parent), m_header(this), m_categories(this), m_items(this) {}

MenuPageController::~MenuPageController() {
  // An add still running finds its page gone and skips its own clean-up, so the busy overlay has
  // to be closed here.
  closeOverlay();
  // The next opening starts again on the first category.
  if (m_shell && m_shell->menuLists().itemsOwner == this) {
    // Another page may have filled the shared lists by now; the owner check keeps this one from
    // emptying them.
    m_shell->menuLists().items.clear();
    m_shell->menuLists().itemsOwner = nullptr;
  }
}

// Call once per controller: a second call would make each connection again and run its handler
// twice per change.
void MenuPageController::open(TabletShell& shell) {
  m_shell = &shell;
  m_header.open(shell);
  const TabletShellDeps& d = shell.deps();
  if (d.holders) {
    connect(&d.holders->languageCode, &Holder::changed, this, &MenuPageController::rename);
    connect(&d.holders->tabletOrderMode, &Holder::changed, this, &MenuPageController::modeChanged);
    // A renewed key brings the item panel back to the grid.
    connect(&d.holders->menuRefreshKey, &Holder::changed, this, [this] { setPanelPage(0); });
  }
  if (d.currentOrder) connect(d.currentOrder, &Holder::changed, this, &MenuPageController::recount);
  // The page may be closed before the frame ends, hence the guarded pointer.
  shell.afterFrame([self = QPointer(this)] {
    if (self) self->loadMenu();
  });
}

std::int64_t MenuPageController::language() const {
  return m_shell && m_shell->deps().holders ? m_shell->deps().holders->languageCode.value() : 1;
}

// A borrowed pointer, null without a shell or a current order. Use it at once and do not keep it
// across an await.
const Order* MenuPageController::order() const {
  const CurrentOrder* current = m_shell ? m_shell->deps().currentOrder : nullptr;
  return current ? current->value().get() : nullptr;
}

bool MenuPageController::digitalMenu() const {
  return m_shell && m_shell->deps().holders && m_shell->deps().holders->tabletOrderMode.value().mode == "digitalMenu";
}

void MenuPageController::loadMenu() {
  if (!m_shell) return;
  TabletShell& shell = *m_shell;
  TabletMenuLists& lists = shell.menuLists();
  std::shared_ptr<const Data> data;
  std::vector<std::shared_ptr<const Menu>> menus;
  if (StoreData* store = shell.deps().store.get()) {
    // Published once per load: every reader sees the narrowed groups, and no
    // record changes under one.
    publishSelfOrderNarrowing(*store);
    data = store->cachedData();
    // The menu tables come first, the cached data's menus second; with neither the list stays
    // empty and is still prepared.
    if (store->menuTables() && store->menuTables()->menus()) menus = *store->menuTables()->menus();
    else if (data && data->menus) menus.assign(data->menus->begin(), data->menus->end());
  }
  // Looked up only while unset. Without storage an empty string is stored, which counts as set.
  if (!lists.logoUrl) lists.logoUrl = shell.deps().storage ? shell.deps().storage->logoUrl() : std::string();
  // Fills the shared lists and returns the category to mark, so it must run before the two model
  // resets that read them.
  m_selected = loadTabletMenu(lists, menus, data, shell.now());
  lists.itemsOwner = this;
  m_categories.reset(lists, language(), m_selected);
  m_items.reset(lists.items, lists, language(), order());
  // Cleared last, so the view leaves its spinner only when both models have their rows.
  m_loading = false;
  Q_EMIT loadingChanged();
}

void MenuPageController::categoryTap(int row) {
  const TabletCategoryModel::Row* r = m_categories.at(row);
  // Heading and space rows have no placement, so a tap on them does nothing.
  if (!m_shell || !r || !r->placement) return;
  TabletMenuLists& lists = m_shell->menuLists();
  // Held by its own reference, because `r` points into the model, and the signals sent below can
  // run other code.
  const std::shared_ptr<const MenuMenuCategory> placement = r->placement;
  m_selected = placement->menuCategoryID;
  m_categories.select(m_selected);
  lists.items = categoryItems(lists, placement->menuID.value_or(0), placement->menuCategoryID.value_or(0));
  lists.itemsOwner = this;
  m_items.reset(lists.items, lists, language(), order());
  if (m_shell->deps().holders) m_shell->deps().holders->menuRefreshKey.renew();
  // Renewing the key already leads here through the connection made in open; this call covers a
  // shell without holders, and otherwise changes nothing.
  setPanelPage(0);
  m_shell->timers().singleShot(kScrollDelay, [self = QPointer(this)] {
    if (self) Q_EMIT self->scrollGridToTop();
  });
}

void MenuPageController::openCard(int row) {
  // Checked here as well as in setCardIndex, which ignores a bad row silently; the panel would
  // then turn to the cards at the old index.
  if (row < 0 || row >= m_items.count()) return;
  // The index is set before the page turns, so the cards open at the tapped item.
  setCardIndex(row);
  setPanelPage(1);
}

void MenuPageController::backToGrid() { setPanelPage(0); }

void MenuPageController::setCardIndex(int index) {
  if (index == m_cardIndex || index < 0 || index >= m_items.count()) return;
  m_cardIndex = index;
  Q_EMIT cardIndexChanged();
}

void MenuPageController::setPanelPage(int page) {
  if (page == m_panelPage) return;
  m_panelPage = page;
  Q_EMIT panelPageChanged();
}

void MenuPageController::rename() {
  if (!m_shell) return;
  m_categories.rename(language());
  m_items.rename(m_shell->menuLists(), language());
}

void MenuPageController::recount() { m_items.recount(order()); }

void MenuPageController::addTap(int row, qint64 variantId, bool card) {
  const TabletMenuEntry* found = m_items.at(row);
  if (!m_shell || !found || digitalMenu() || m_adding) return;
  // Copied because the callback runs after the quiet time, when a category tap may have refilled
  // the model.
  const TabletMenuEntry entry = *found;
  const bool single = variantId < 0;
  DialogService* dialogs = m_shell->deps().dialogs;
  // Only the single button shows the overlay, and only if none is up. One shown by other code is
  // not marked as ours, so closeOverlay leaves it alone.
  if (single && dialogs && !dialogs->busyVisible()) {
    dialogs->showBusy();
    m_overlay = true;
  }
  // Of quick taps on any add control only the last runs; whichever runs
  // closes the overlay an earlier single button opened.
  m_shell->debouncer().debounce(QString::fromLatin1(kAddTag), kAddQuiet,
                                [self = QPointer(this), entry, variantId, card, single] {
                                  if (!self) return;
                                  self->run(single ? self->addItem(entry, card)
                                                   : self->addToOrderClick(entry, variantId, card),
                                            single);
                                });
}

namespace {
// `done` uses the controller directly, so it is called only while `self` is alive, after success
// and failure alike. Without the failure path, one failed add would leave adding refused.
QCoro::Task<> guardedAdd(QPointer<MenuPageController> self, QCoro::Task<> task, std::function<void()> done) {
  try {
    co_await std::move(task);
  } catch (...) {
    // The client reported the failure; the road stops here.
    if (self) done();
    // Passed on, so the detached runner still sees the failure.
    throw;
  }
  if (self) done();
}
}  // namespace

void MenuPageController::run(QCoro::Task<> task, bool) {
  // Set before the start: a task that never suspends calls `done` inside startDetached, and
  // setting the flag afterwards would leave it on.
  m_adding = true;
  startDetached(guardedAdd(this, std::move(task),
                        [this] {
                          m_adding = false;
                          closeOverlay();
                        }),
                "tablet menu add");
}

// Closes only an overlay this page opened, and can be called repeatedly: the flag makes a second
// call do nothing.
void MenuPageController::closeOverlay() {
  if (!m_overlay) return;
  m_overlay = false;
  if (m_shell && m_shell->deps().dialogs) m_shell->deps().dialogs->dismissBusy();
}

// Adds the item with a chosen variant. The entry is taken by value so that it lives in the
// coroutine across the awaits; page and shell are checked again after each, as either may go
// meanwhile.
QCoro::Task<> MenuPageController::addToOrderClick(TabletMenuEntry entry, std::int64_t variantId, bool card) {
  QPointer<MenuPageController> self(this);
  if (!m_shell || !m_shell->deps().orderService) co_return;
  OrderService* orders = m_shell->deps().orderService;
  VariantService* variants = m_shell->deps().variants;
  co_await orders->addItem(entry.placed);
  if (!self || !m_shell) co_return;
  // The call carries only the variant's id and no item, so it has to follow the add.
  if (variants) co_await variants->setVariant(variantId);
  if (!self || !m_shell) co_return;
  if (variantAddOpensOptions(entry)) {
    // No group is passed, since the variant was already picked on the button.
    openOptions(entry, nullptr);
    co_return;
  }
  if (card) backToGrid();
}

// The single button's road: directAdd decides whether the item can go in without questions, by
// raising an existing line or adding a new one. Otherwise the item is added first and the options
// page opens for it.
QCoro::Task<> MenuPageController::addItem(TabletMenuEntry entry, bool card) {
  QPointer<MenuPageController> self(this);
  if (!m_shell || !m_shell->deps().orderService || !m_shell->deps().holders) co_return;
  OrderService* orders = m_shell->deps().orderService;
  Holders* holders = m_shell->deps().holders;
  const auto& groups = m_shell->menuLists().variantGroups;
  const bool hasGroups = !currentVariantGroup(groups, entry.item.get()).empty();
  if (const auto direct = directAdd(entry, hasGroups, holders->selectedOrderDetails.value())) {
    if (direct->raise) {
      // setQuantity takes just a number, so the line to raise is selected first; a line with
      // quantity 2 is then set to 3.
      holders->selectedOrderDetails.set({direct->raise});
      co_await orders->setQuantity(direct->raise->quantity + 1);
    } else {
      AddItemOptions options;
      options.ignoreGrouping = direct->ignoreGrouping;
      co_await orders->addItem(entry.placed, options);
    }
    if (self && card) backToGrid();
    co_return;
  }
  co_await orders->addItem(entry.placed);
  if (!self || !m_shell) co_return;
  // The variant step needs both active prices and a variant group; if either is lacking, the
  // options page gets a null group.
  const bool variantStep = !activePrices(*entry.placed).empty() && hasGroups;
  openOptions(entry, variantStep ? variantStepGroup(entry, m_shell->menuLists().variantGroups) : nullptr);
}

void MenuPageController::openOptions(const TabletMenuEntry& entry, const std::shared_ptr<VariantGroup>& group) {
  if (!m_shell) return;
  OptionsPageArgs args;
  args.placed = entry.placed;
  args.item = entry.item;
  args.variantGroup = group;
  // The prices go along only with a variant group, where there is a variant left to choose.
  if (group) args.priceList = entry.placed->prices;
  args.modificationGroups = m_shell->menuLists().modificationGroups;
  m_shell->navigator().push(kPageObject, QVariant::fromValue(optionsPage(*m_shell, std::move(args))));
}

}  // namespace kelth::tablet
