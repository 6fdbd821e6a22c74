/*
 * Turns a modifier group's items into tiles and offers a tile list to QML as a list model. Tiles
 * are built as a complete new list each time, and setTiles compares that list with the one it
 * holds, so a caller can rebuild everything after each change while views are told only about rows
 * that differ. Row lookups share one range check, which data() relies on too.
 */
#include "ui/kiosk/option_tile_model.h"

#include "core/math_utils.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu_tables.h"
#include "records/catalog/modifier_group.h"
#include "records/order/order_modifier_detail.h"
#include "ui/kiosk/kiosk_option_rules.h"

namespace kelth {

std::vector<OptionTile> modifierTiles(const ModifierGroup& group, const std::vector<OrderModifierDetail>& held,
                                      const MenuTables* tables, std::int64_t language, bool requestTiles) {
  std::vector<OptionTile> out;
  for (const ModifierItem& item : byOrderIndex(group.modifierItems)) {
    OptionTile t;
    t.id = item.id;
    const std::string name = tables ? ItemNameUtil::getModifierName(*tables, item.id, language)
                                    : ItemNameUtil::languageChange(item.nameList, language);
    t.name = QString::fromStdString(name);
    const double price = item.price.value_or(0);
    // A price of 0 leaves a request tile's text empty, while other tiles show the formatted zero.
    if (!requestTiles || price > 0) t.price = QString::fromStdString(MathUtils::currencyFormat(price));
    t.chosen = holdsModifier(held, item.id);
    t.quantity = modifierQuantity(held, item.id);
    if (requestTiles) t.nameFont = requestNameFont(name);
    out.push_back(std::move(t));
  }
  return out;
}

void KioskOptionTileModel::setTiles(std::vector<OptionTile> tiles) {
  bool sameRows = tiles.size() == m_tiles.size();
  // Ids are compared by position, so going from 1, 2, 3 to 1, 3, 2 counts as a different list and
  // resets the model.
  for (std::size_t i = 0; sameRows && i < tiles.size(); ++i) sameRows = tiles[i].id == m_tiles[i].id;
  if (!sameRows) {
    beginResetModel();
    m_tiles = std::move(tiles);
    endResetModel();
    Q_EMIT countChanged();
    return;
  }
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i] == m_tiles[i]) continue;
    m_tiles[i] = std::move(tiles[i]);
    Q_EMIT dataChanged(index(int(i)), index(int(i)));
  }
}

// The pointer goes into m_tiles and must not be kept across a setTiles call.
const OptionTile* KioskOptionTileModel::at(int row) const {
  return row >= 0 && row < int(m_tiles.size()) ? &m_tiles[std::size_t(row)] : nullptr;
}

// The list is flat, so a valid parent, which is a tile, has no rows.
int KioskOptionTileModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_tiles.size()); }

QVariant KioskOptionTileModel::data(const QModelIndex& index, int role) const {
  const OptionTile* t = index.isValid() ? at(index.row()) : nullptr;
  if (!t) return {};
  switch (role) {
    case IdRole: return qint64(t->id);
    case NameRole: return t->name;
    case PriceRole: return t->price;
    case ImageRole: return t->image;
    case ChosenRole: return t->chosen;
    case QuantityRole: return t->quantity;
    case NameFontRole: return t->nameFont;
    default: return {};
  }
}

QHash<int, QByteArray> KioskOptionTileModel::roleNames() const {
  return {{IdRole, "tileId"},     {NameRole, "name"},         {PriceRole, "price"},      {ImageRole, "imageUrl"},
          {ChosenRole, "chosen"}, {QuantityRole, "quantity"}, {NameFontRole, "nameFont"}};
}

}  // namespace kelth
