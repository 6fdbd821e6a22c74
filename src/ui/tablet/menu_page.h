#pragma once

// "/menu": the header bar, the category panel (one block per menu) and the
// item panel, a two-page pager of the item grid and the item cards. The
// lists come from the store data at each opening (no server call); the
// tiles and cards are rows of one list model, so their state outlives the
// delegates and a long menu builds no object per item. Every add control
// runs through the shell's "addToCart" debounce.

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/tablet/tablet_header.h"
#include "ui/tablet/tablet_menu.h"

namespace kelth::tablet {

class TabletShell;

// The category panel: per menu a heading (or a blank space with one menu),
// then its listed categories.
class TabletCategoryModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the menu page")

 public:
  enum Role { KindRole = Qt::UserRole + 1, NameRole, SelectedRole };
  using QAbstractListModel::QAbstractListModel;

  // Rows hold their own records: the lists may be prepared again by another
  // page while this one closes.
  struct Row {
    QString kind;  // "heading", "space" or "category"
    QString name;
    std::shared_ptr<const Menu> menu;
    std::shared_ptr<const MenuMenuCategory> placement;  // none for a heading or space
    const MenuCategory* category = nullptr;              // inside m_data
    bool selected = false;
  };
  void reset(const TabletMenuLists& lists, std::int64_t language, std::optional<std::int64_t> selected);
  void rename(std::int64_t language);
  void select(std::optional<std::int64_t> selected);
  const Row* at(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  QString nameOf(const Row& row, std::int64_t language) const;
  std::shared_ptr<const Data> m_data;
  std::vector<Row> m_rows;
};

// The tiles and cards of `items`.
class TabletItemModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the menu page")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role {
    NameRole = Qt::UserRole + 1,
    NameCardRole,
    ImageRole,
    CardImageRole,
    PricesRole,
    CardPricesRole,
    DescriptionRole,
    ButtonsRole,
    TileCountRole,
    CardCountRole,
  };
  using QAbstractListModel::QAbstractListModel;

  void reset(const std::vector<TabletMenuEntry>& items, const TabletMenuLists& lists, std::int64_t language,
             const Order* order);
  void rename(const TabletMenuLists& lists, std::int64_t language);
  void recount(const Order* order);
  const TabletMenuEntry* at(int row) const;
  int count() const { return int(m_rows.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void countChanged();

 private:
  struct Row {
    TabletMenuEntry entry;
    QString name;
    bool nameCard = false;
    QString image;
    QString cardImage;
    QStringList prices;
    QStringList cardPrices;
    QString description;
    QVariantList buttons;  // {label, variantId (-1: the single button)}
    qint64 tileCount = 0;
    qint64 cardCount = 0;
  };
  void name(Row& row, const TabletMenuLists& lists, std::int64_t language) const;
  std::vector<Row> m_rows;
};

class MenuPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(TabletMenuPageController)
  QML_UNCREATABLE("made by the tablet route table")
  Q_PROPERTY(TabletHeaderController* header READ header CONSTANT)
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(TabletCategoryModel* categories READ categories CONSTANT)
  Q_PROPERTY(TabletItemModel* items READ items CONSTANT)
  Q_PROPERTY(bool digitalMenu READ digitalMenu NOTIFY modeChanged)
  // 0 the grid, 1 the cards.
  Q_PROPERTY(int panelPage READ panelPage NOTIFY panelPageChanged)
  Q_PROPERTY(int cardIndex READ cardIndex NOTIFY cardIndexChanged)

 public:
  static constexpr const char* kAddTag = "addToCart";
  static constexpr std::chrono::milliseconds kAddQuiet{300};
  static constexpr std::chrono::milliseconds kScrollDelay{100};
  static constexpr const char* kAddLabel = "kiosk.categoriesPage.addToOrder";
  static constexpr const char* kOptionsPage = "OptionsPage";

  explicit MenuPageController(QObject* parent = nullptr);
  ~MenuPageController() override;
  // Follows the order, the language and the mode; the preparation runs
  // after the first frame, so its spinner shows.
  void open(TabletShell& shell);

  // The preparation: lists, selection, the first category's items.
  void loadMenu();
  // A category row: the selection, the refill, the renewed key (the cards
  // close), the grid's scroll to its top 100 ms later.
  Q_INVOKABLE void categoryTap(int row);
  // A tile's picture: the cards open at it.
  Q_INVOKABLE void openCard(int row);
  Q_INVOKABLE void backToGrid();
  Q_INVOKABLE void setCardIndex(int index);
  // An add control of a tile or card: `variantId` -1 the single button.
  // Debounced under "addToCart"; refused while an add runs.
  Q_INVOKABLE void addTap(int row, qint64 variantId, bool card);
  // The system back: refused here.
  Q_INVOKABLE bool back() { return false; }

  // The roads after the debounce; each ends when its calls have.
  QCoro::Task<> addToOrderClick(TabletMenuEntry entry, std::int64_t variantId, bool card);
  QCoro::Task<> addItem(TabletMenuEntry entry, bool card);

  TabletHeaderController* header() { return &m_header; }
  bool loading() const { return m_loading; }
  TabletCategoryModel* categories() { return &m_categories; }
  TabletItemModel* items() { return &m_items; }
  bool digitalMenu() const;
  int panelPage() const { return m_panelPage; }
  int cardIndex() const { return m_cardIndex; }
  std::optional<std::int64_t> selectedCategory() const { return m_selected; }
  bool adding() const { return m_adding; }

 Q_SIGNALS:
  void loadingChanged();
  void modeChanged();
  void panelPageChanged();
  void cardIndexChanged();
  void languageChanged();
  // The grid goes back to its top (the scroll position all blocks share).
  void scrollGridToTop();

 private:
  std::int64_t language() const;
  const Order* order() const;
  void setPanelPage(int page);
  void rename();
  void recount();
  void run(QCoro::Task<> task, bool overlay);
  void openOptions(const TabletMenuEntry& entry, const std::shared_ptr<VariantGroup>& group);
  void closeOverlay();

  QPointer<TabletShell> m_shell;
  TabletHeaderController m_header;
  TabletCategoryModel m_categories;
  TabletItemModel m_items;
  std::optional<std::int64_t> m_selected;
  bool m_loading = true;
  int m_panelPage = 0;
  int m_cardIndex = 0;
  bool m_adding = false;
  bool m_overlay = false;
};

}  // namespace kelth::tablet
