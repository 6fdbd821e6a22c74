/*
 * Turns the store's cached data into a prepared menu and feeds two list models from it, one for
 * the categories and one for the tiles of the selected category. Opening the page connects the
 * language and order holders and then loads the menu. Selecting a category rebuilds the tiles,
 * whereas a language or order change updates the existing rows in place. Row numbers double as
 * indexes into the prepared menu, so the models and the menu have to be replaced together. Adding
 * a tile to the order is asynchronous and works on copies, as the page may change or close
 * meanwhile.
 */
#include "ui/kiosk/menu_page_state.h"

#include "core/detached_task.h"
#include "records/catalog/data.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "records/order/order.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/navigator.h"
#include "ui/controls/options/menu_rules.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_shell.h"
#include "ui/kiosk/modifications_page.h"

namespace kelth {

namespace {
QString menuText(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Rows keep the order of menu.categories, because a row number is later used as the category's
// index.
void KioskCategoryModel::reset(const KioskMenu& menu, std::int64_t language) {
  beginResetModel();
  m_rows.clear();
  m_rows.reserve(menu.categories.size());
  for (const KioskCategory& c : menu.categories)
    m_rows.push_back({menuText(ItemNameUtil::languageChange(c.category->nameList, language)), categoryGlyph(c.category->unicode)});
  endResetModel();
}

void KioskCategoryModel::rename(const KioskMenu& menu, std::int64_t language) {
  // Names are matched to rows by position, which works only while both lists have the same length;
  // otherwise the rows are rebuilt.
  if (menu.categories.size() != m_rows.size()) return reset(menu, language);
  for (std::size_t i = 0; i < m_rows.size(); ++i)
    m_rows[i].name = menuText(ItemNameUtil::languageChange(menu.categories[i].category->nameList, language));
  // Reporting just the name role lets views keep their delegates and scroll position, which a
  // model reset would lose. The check avoids building a range that ends at row -1.
  if (!m_rows.empty()) Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {NameRole});
}

// Out of range, including the -1 that loadMenu() sets for a moment, gives an empty name and so a
// blank heading.
QString KioskCategoryModel::nameAt(int row) const {
  return row >= 0 && row < int(m_rows.size()) ? m_rows[std::size_t(row)].name : QString();
}

int KioskCategoryModel::rowCount(const QModelIndex& parent) const {
  // A flat list: Qt expects zero children for any valid parent.
  return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KioskCategoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(m_rows.size())) return {};
  const Row& r = m_rows[std::size_t(index.row())];
  switch (role) {
    case NameRole: return r.name;
    case GlyphRole: return r.glyph;
    default: return {};
  }
}

QHash<int, QByteArray> KioskCategoryModel::roleNames() const { return {{NameRole, "name"}, {GlyphRole, "glyph"}}; }

void KioskItemModel::reset(std::vector<KioskMenuItem> items, std::int64_t language, const Order* order) {
  beginResetModel();
  m_rows.clear();
  m_rows.reserve(items.size());
  for (KioskMenuItem& item : items) {
    Row r;
    const MenuItem& m = *item.item;
    // The picture of an item with an image id; a bare path names nothing the tile can fetch.
    if (m.imageID && m.image) r.image = menuText(loadableImageUrl(m.image->imageUrl.value_or("")));
    for (const std::string& p : tilePrices(*item.placed)) r.prices.push_back(menuText(p));
    // Moved only after the picture and prices have been read through the item, since the move
    // empties its pointers. The names and counts below therefore read from the row instead.
    r.item = std::move(item);
    m_rows.push_back(std::move(r));
  }
  for (Row& r : m_rows) {
    r.name = menuText(ItemNameUtil::languageChange(r.item.item->nameList, language));
    // The badge counts the first seat of the order, and without an order it shows 0.
    r.count = order ? itemCountOnFirstSeat(*order, r.item.placed->menuItemId.value_or(0)) : 0;
  }
  endResetModel();
  // The count property has its own notify signal; a model reset alone would not refresh bindings
  // to it.
  Q_EMIT countChanged();
}

void KioskItemModel::rename(std::int64_t language) {
  for (Row& r : m_rows) r.name = menuText(ItemNameUtil::languageChange(r.item.item->nameList, language));
  if (!m_rows.empty()) Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {NameRole});
}

void KioskItemModel::recount(const Order* order) {
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    Row& r = m_rows[i];
    const qint64 count = order ? itemCountOnFirstSeat(*order, r.item.placed->menuItemId.value_or(0)) : 0;
    // Rows whose count stayed the same send no signal: going from 0, 2, 1 to 0, 3, 1 repaints the
    // second tile alone.
    if (count == r.count) continue;
    r.count = count;
    Q_EMIT dataChanged(index(int(i)), index(int(i)), {CountRole});
  }
}

// The pointer refers into m_rows and is valid until the next reset(), so a caller that waits has
// to copy the item first. Out of range gives null.
const KioskMenuItem* KioskItemModel::at(int row) const {
  return row >= 0 && row < int(m_rows.size()) ? &m_rows[std::size_t(row)].item : nullptr;
}

int KioskItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant KioskItemModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(m_rows.size())) return {};
  const Row& r = m_rows[std::size_t(index.row())];
  switch (role) {
    case NameRole: return r.name;
    case ImageRole: return r.image;
    case PricesRole: return r.prices;
    case CountRole: return r.count;
    default: return {};
  }
}

QHash<int, QByteArray> KioskItemModel::roleNames() const {
  return {{NameRole, "name"}, {ImageRole, "imageUrl"}, {PricesRole, "prices"}, {CountRole, "itemCount"}};
}

// The models are members that also have this object as parent. The parent keeps the QML engine
// from claiming them, and as members they are destroyed before the QObject base could delete its
// children.
MenuPageState::MenuPageState(QObject* parent) : QObject(parent), m_categories(this), m_items(this), m_footer(this) {}

MenuPageState::~MenuPageState() = default;

void MenuPageState::open(KioskShell& shell) {
  // Set first, because language() and loadMenu() read their services through it. Call open() once
  // per page: a second call would connect the holders' signals again.
  m_shell = &shell;
  const KioskShellDeps& d = shell.deps();
  if (d.holders) connect(&d.holders->languageCode, &Holder::changed, this, &MenuPageState::rename);
  if (d.currentOrder) connect(d.currentOrder, &Holder::changed, this, &MenuPageState::recount);
  m_footer.open(shell);
  loadMenu();
}

std::int64_t MenuPageState::language() const {
  return m_shell && m_shell->deps().holders ? m_shell->deps().holders->languageCode.value() : 1;
}

void MenuPageState::loadMenu() {
  m_loading = true;
  Q_EMIT loadingChanged();
  std::shared_ptr<StoreData> store = m_shell ? m_shell->deps().store : nullptr;
  if (store) {
    // Every reader of this window sees the narrowed groups from now on; a
    // second preparation finds nothing to narrow and publishes nothing.
    if (auto narrowed = narrowSelfOrderModifiers(store->cachedData())) {
      // Derived before the next line moves the narrowed data away.
      auto tables = tablesWithGroupsOf(store->menuTables(), narrowed);
      store->setCachedData(std::move(narrowed));
      if (tables) store->setMenuTables(std::move(tables));
    }
  }
  // The cached data is read again here, so the menu is built from the narrowed version when one
  // was published. The shell's clock supplies the time it is prepared for.
  m_menu = prepareKioskMenu(store ? store->cachedData() : nullptr, m_shell ? m_shell->now() : DateTime::nowLocal());
  m_categories.reset(m_menu, language());
  m_selected = -1;
  categoryOnChanged(0);
  // categoryOnChanged(0) returned without doing anything in this case, so tiles from an earlier
  // load have to be cleared here.
  if (m_menu.categories.empty()) {
    // An empty menu: no heading and an empty grid.
    m_selected = 0;
    m_items.reset({}, language(), nullptr);
    Q_EMIT selectedCategoryChanged();
  }
  m_loading = false;
  Q_EMIT loadingChanged();
}

void MenuPageState::categoryOnChanged(int index) {
  if (index < 0 || index >= int(m_menu.categories.size())) return;
  m_selected = index;
  std::vector<KioskMenuItem> shown;
  // The entries are positions in m_menu.items: a list of 0 and 3 shows the first and fourth item.
  // The items are copied, as the model takes its vector over while the menu must stay whole for
  // the next selection.
  const auto& positions = m_menu.itemsByCategory[std::size_t(index)];
  shown.reserve(positions.size());
  for (std::size_t p : positions) shown.push_back(m_menu.items[p]);
  const CurrentOrder* current = m_shell ? m_shell->deps().currentOrder : nullptr;
  m_items.reset(std::move(shown), language(), current ? current->value().get() : nullptr);
  Q_EMIT selectedCategoryChanged();
}

QString MenuPageState::heading() const { return m_categories.nameAt(m_selected); }

std::int64_t MenuPageState::getItemCount(int row) const {
  const KioskMenuItem* item = m_items.at(row);
  const CurrentOrder* current = m_shell ? m_shell->deps().currentOrder : nullptr;
  if (!item || !current || !current->value()) return 0;
  // Counts in the order directly instead of returning the number stored in the row.
  return itemCountOnFirstSeat(*current->value(), item->placed->menuItemId.value_or(0));
}

void MenuPageState::addToOrderClick(int row) { startDetached(addToOrder(row), "kiosk menu add"); }

QCoro::Task<> MenuPageState::addToOrder(int row) {
  QPointer<MenuPageState> self(this);
  const KioskMenuItem* tile = m_items.at(row);
  if (!tile || !m_shell || !m_shell->deps().orderService) co_return;
  // Selecting another category during the wait resets the model and would leave the tile pointer
  // dangling, hence the copy. The shell is held separately, as this page may be destroyed
  // meanwhile.
  const KioskMenuItem item = *tile;
  QPointer<KioskShell> shell = m_shell;
  // A failure was shown by the client (the centred toast): the tap goes no further.
  co_await shell->deps().orderService->addItem(item.placed);
  if (!self || !shell) co_return;
  // Items that need no customisation end here and the guest stays on the menu.
  if (!needsCustomisation(*item.placed, item.item.get())) co_return;
  shell->navigator().push("/modifications", QVariant::fromValue(modificationsScreen(*shell, false)));
}

void MenuPageState::rename() {
  const std::int64_t lang = language();
  m_categories.rename(m_menu, lang);
  m_items.rename(lang);
  // The selection has not moved; the heading shares this notify signal and has to be read again in
  // the new language.
  Q_EMIT selectedCategoryChanged();
}

void MenuPageState::recount() {
  const CurrentOrder* current = m_shell ? m_shell->deps().currentOrder : nullptr;
  // With no current order a null is passed, which sets the badges back to 0.
  m_items.recount(current ? current->value().get() : nullptr);
}

}  // namespace kelth
