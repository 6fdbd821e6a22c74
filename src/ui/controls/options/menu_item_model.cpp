/*
 * Turns a list of placed menu items into finished tiles and serves them to a view as rows. Texts,
 * colour, badge and sold-out flag are worked out once, when the list is set, so reading a role
 * only converts a stored value. A later change in a catalog record shows only after the list is
 * set again.
 */
#include "menu_item_model.h"

#include "records/catalog/data.h"
#include "records/catalog/item_image_utils.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu.h"
#include "ui/controls/options/menu_rules.h"

namespace kelth {

MenuTile makeTile(std::shared_ptr<const MenuMenuItem> placed, const Data* data, const TileSettings& settings) {
  MenuTile tile;
  tile.placed = placed;
  // A missing placement or item still yields a tile, blank but for `placed`, so row numbers keep
  // matching the list passed in.
  if (!placed || !placed->menuItem) return tile;
  const MenuItem& item = *placed->menuItem;
  tile.name = ItemNameUtil::languageChange(item.nameList, settings.language);
  tile.shortName = ItemNameUtil::shortNameOf(tile.name, settings.language);
  if (settings.showImages && item.id)
    tile.imageUrl = loadableImageUrl(ItemImageUtils::getMenuItemImageUrl(data, *item.id));
  // Filled even when showPrices is off; the model only exposes that setting as a property.
  tile.priceText = tilePriceText(placed->defaultPrice.value_or(0), placed->prices);
  tile.color = catalogColor(item.colorCode);
  tile.badge = tileBadge(item);
  tile.soldOut = item.isSoldOut.value_or(false);
  return tile;
}

void MenuItemModel::setItems(const std::vector<std::shared_ptr<const MenuMenuItem>>& items, const Data* data,
                             const TileSettings& settings) {
  beginResetModel();
  m_settings = settings;
  m_tiles.clear();
  m_tiles.reserve(items.size());
  for (const auto& placed : items) m_tiles.push_back(makeTile(placed, data, settings));
  endResetModel();
  // Also the notify signal of showImages and showPrices, so it must go out even when the count
  // stays the same.
  Q_EMIT countChanged();
}

// The settings stay as they were; only the rows go.
void MenuItemModel::clear() {
  beginResetModel();
  m_tiles.clear();
  endResetModel();
  Q_EMIT countChanged();
}

std::shared_ptr<const MenuMenuItem> MenuItemModel::placedAt(int row) const {
  if (row < 0 || row >= int(m_tiles.size())) return nullptr;
  return m_tiles[size_t(row)].placed;
}

// The list is flat, so a valid parent has no children.
int MenuItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_tiles.size()); }

QVariant MenuItemModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(m_tiles.size())) return {};
  const MenuTile& t = m_tiles[size_t(index.row())];
  auto q = [](const std::string& s) { return QString::fromStdString(s); };
  switch (role) {
    case NameRole: return q(t.name);
    case ShortNameRole: return q(t.shortName);
    case ImageRole: return q(t.imageUrl);
    case PriceRole: return q(t.priceText);
    case ColorRole: return q(t.color);
    case BadgeRole: return q(t.badge);
    case SoldOutRole: return t.soldOut;
    default: return {};
  }
}

QHash<int, QByteArray> MenuItemModel::roleNames() const {
  return {{NameRole, "name"},   {ShortNameRole, "shortName"}, {ImageRole, "imageUrl"}, {PriceRole, "priceText"},
          {ColorRole, "tileColor"}, {BadgeRole, "badge"},     {SoldOutRole, "soldOut"}};
}

}  // namespace kelth
