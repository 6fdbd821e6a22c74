#pragma once

// The one tile model of the kiosk's option steps, combo sections and combo
// item option page: what a tile shows, rebuilt from each answered line.

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <vector>

namespace kelth {

struct MenuTables;
struct ModifierGroup;
struct OrderModifierDetail;

struct OptionTile {
  std::int64_t id = 0;  // variant, modifier item or menu item
  QString name;
  QString price;         // "" shows no price
  QString image;         // a combo choice's picture; "" for none
  bool chosen = false;   // highlight or border
  qint64 quantity = 0;   // the badge from 1
  int nameFont = 0;      // design units; 0: the tile's own

  bool operator==(const OptionTile&) const = default;
};

// The tiles of a group's modifier items, by ascending orderIndex, against
// what the line or combo part holds: request tiles show a price only above
// 0 and size their names; the others always show the price.
std::vector<OptionTile> modifierTiles(const ModifierGroup& group, const std::vector<OrderModifierDetail>& held,
                                      const MenuTables* tables, std::int64_t language, bool requestTiles);

class KioskOptionTileModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the option steps")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { IdRole = Qt::UserRole + 1, NameRole, PriceRole, ImageRole, ChosenRole, QuantityRole, NameFontRole };
  using QAbstractListModel::QAbstractListModel;

  // The same tiles in the same order change in place (the delegates stay);
  // any other list resets the model.
  void setTiles(std::vector<OptionTile> tiles);
  const std::vector<OptionTile>& tiles() const { return m_tiles; }
  const OptionTile* at(int row) const;
  int count() const { return int(m_tiles.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void countChanged();

 private:
  std::vector<OptionTile> m_tiles;
};

// One group of tiles under its header: a step of the option steps (the
// combo step holds its sections instead) or a section of the combo item
// option page.
class KioskOptionGroup : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the option steps")
  Q_PROPERTY(Kind kind READ kind CONSTANT)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString requirementKey READ requirementKey NOTIFY changed)
  Q_PROPERTY(bool required READ required NOTIFY changed)
  Q_PROPERTY(bool allowSameOption READ allowSameOption CONSTANT)
  Q_PROPERTY(KioskOptionTileModel* tiles READ tiles CONSTANT)
  Q_PROPERTY(QList<QObject*> sections READ sections CONSTANT)

 public:
  // Combo: the combo step; Variant and Size: variants; Request: type "0"
  // tiles; Option: tiles with quantities; Empty: a step without tiles.
  enum Kind { Combo, Variant, Request, Option, Empty, Size };
  Q_ENUM(Kind)

  KioskOptionGroup(Kind kind, std::int64_t groupId, bool allowSameOption, QObject* parent = nullptr)
      : QObject(parent), m_kind(kind), m_groupId(groupId), m_allowSame(allowSameOption), m_tiles(this) {}

  Kind kind() const { return m_kind; }
  std::int64_t groupId() const { return m_groupId; }
  QString title() const { return m_title; }
  QString requirementKey() const { return m_requirement; }
  bool required() const { return m_requirement == QLatin1String("kiosk.option.required"); }
  bool allowSameOption() const { return m_allowSame; }
  KioskOptionTileModel* tiles() { return &m_tiles; }
  QList<QObject*> sections() const { return m_sections; }
  void setSections(QList<QObject*> sections) { m_sections = std::move(sections); }

  void setHeader(const QString& title, const QString& requirementKey) {
    if (title == m_title && requirementKey == m_requirement) return;
    m_title = title;
    m_requirement = requirementKey;
    Q_EMIT changed();
  }

 Q_SIGNALS:
  void changed();

 private:
  Kind m_kind;
  std::int64_t m_groupId;
  bool m_allowSame;
  QString m_title;
  QString m_requirement;
  KioskOptionTileModel m_tiles;
  QList<QObject*> m_sections;
};

}  // namespace kelth
