#pragma once

// The tiles of the chosen category as a list model: one row per placed item
// with everything a tile shows, computed when the category is chosen (so a
// category of thousands of items makes no QML object per item).

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelth {

struct Data;
struct MenuMenuItem;

struct MenuTile {
  std::shared_ptr<const MenuMenuItem> placed;
  std::string name;
  std::string shortName;
  std::string imageUrl;  // "" without images or without a picture
  std::string priceText;
  std::string color;  // "#rrggbb"; "" for the theme's
  std::string badge;
  bool soldOut = false;
};

struct TileSettings {
  bool showImages = true;
  bool showPrices = true;
  std::int64_t language = 1;
};

MenuTile makeTile(std::shared_ptr<const MenuMenuItem> placed, const Data* data, const TileSettings& settings);

class MenuItemModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the menu side's controller")
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(bool showImages READ showImages NOTIFY countChanged)
  Q_PROPERTY(bool showPrices READ showPrices NOTIFY countChanged)

 public:
  enum Role { NameRole = Qt::UserRole + 1, ShortNameRole, ImageRole, PriceRole, ColorRole, BadgeRole, SoldOutRole };
  explicit MenuItemModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  void setItems(const std::vector<std::shared_ptr<const MenuMenuItem>>& items, const Data* data,
                const TileSettings& settings);
  void clear();
  const std::vector<MenuTile>& tiles() const { return m_tiles; }
  std::shared_ptr<const MenuMenuItem> placedAt(int row) const;

  int count() const { return int(m_tiles.size()); }
  bool showImages() const { return m_settings.showImages; }
  bool showPrices() const { return m_settings.showPrices; }
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void countChanged();

 private:
  std::vector<MenuTile> m_tiles;
  TileSettings m_settings;
};

}  // namespace kelth
