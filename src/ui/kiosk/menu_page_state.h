#pragma once

// "/menu", the guest's ordering screen: the categories on the left, the
// tiles of the selected one on the right, built from the window's store
// data (no server call) and renamed when the menu-name language changes.

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/kiosk/footer_view.h"
#include "ui/kiosk/kiosk_menu_rules.h"

namespace kelth {

class KioskShell;

// The category list: name and glyph of each listed placement.
class KioskCategoryModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the menu page")

 public:
  enum Role { NameRole = Qt::UserRole + 1, GlyphRole };
  using QAbstractListModel::QAbstractListModel;
  void reset(const KioskMenu& menu, std::int64_t language);
  void rename(const KioskMenu& menu, std::int64_t language);
  QString nameAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  struct Row {
    QString name;
    int glyph = 0;
  };
  std::vector<Row> m_rows;
};

// The tiles of the shown items: picture, name, prices and the count badge.
class KioskItemModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the menu page")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { NameRole = Qt::UserRole + 1, ImageRole, PricesRole, CountRole };
  using QAbstractListModel::QAbstractListModel;
  void reset(std::vector<KioskMenuItem> items, std::int64_t language, const Order* order);
  void rename(std::int64_t language);
  void recount(const Order* order);
  const KioskMenuItem* at(int row) const;
  int count() const { return int(m_rows.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void countChanged();

 private:
  struct Row {
    KioskMenuItem item;
    QString name;
    QString image;
    QStringList prices;
    qint64 count = 0;
  };
  std::vector<Row> m_rows;
};

class MenuPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the kiosk route table")
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(int selectedCategory READ selectedCategory NOTIFY selectedCategoryChanged)
  Q_PROPERTY(QString heading READ heading NOTIFY selectedCategoryChanged)
  Q_PROPERTY(KioskCategoryModel* categories READ categories CONSTANT)
  Q_PROPERTY(KioskItemModel* shownItems READ shownItems CONSTANT)
  Q_PROPERTY(FooterViewController* footer READ footer CONSTANT)

 public:
  explicit MenuPageState(QObject* parent = nullptr);
  ~MenuPageState() override;
  // Prepares the menu and follows the order and the menu-name language.
  void open(KioskShell& shell);

  // Menus, categories and items from the store data, the self-order
  // narrowing published, then the first category. Never waits.
  Q_INVOKABLE void loadMenu();
  // Out of range: nothing.
  Q_INVOKABLE void categoryOnChanged(int index);
  // The tile's add, then the customisation page when the item asks for it.
  // Not guarded: every tap adds its own line.
  Q_INVOKABLE void addToOrderClick(int row);
  QCoro::Task<> addToOrder(int row);
  // The tile's badge.
  std::int64_t getItemCount(int row) const;
  // The grid's cell ratio for a screen of that size in design units.
  Q_INVOKABLE double cellRatio(double screenWidth, double screenHeight) const {
    return itemGridCellRatio(screenWidth, screenHeight);
  }

  bool loading() const { return m_loading; }
  int selectedCategory() const { return m_selected; }
  QString heading() const;
  KioskCategoryModel* categories() { return &m_categories; }
  KioskItemModel* shownItems() { return &m_items; }
  FooterViewController* footer() { return &m_footer; }
  const KioskMenu& menu() const { return m_menu; }

 Q_SIGNALS:
  void loadingChanged();
  void selectedCategoryChanged();

 private:
  std::int64_t language() const;
  void rename();
  void recount();

  QPointer<KioskShell> m_shell;
  KioskMenu m_menu;
  KioskCategoryModel m_categories;
  KioskItemModel m_items;
  FooterViewController m_footer;
  int m_selected = 0;
  bool m_loading = true;
};

}  // namespace kelth
