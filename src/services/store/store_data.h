#pragma once

// The window's copy of the store data and the menu tables built from it.
// One per context; the store-data load is its only writer. Readers that must
// wait for the first load watch `loaded`.

#include <QObject>

#include <memory>

#include "records/catalog/data.h"
#include "records/catalog/menu_tables.h"

namespace kelth {

class StoreData : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool loaded READ loaded NOTIFY cachedDataChanged)

 public:
  explicit StoreData(QObject* parent = nullptr);

  // None before the first successful load.
  const DataPtr& cachedData() const { return m_cachedData; }
  bool loaded() const { return m_cachedData != nullptr; }
  void setCachedData(DataPtr data);

  // Never null: empty tables (menus none) before the first fill.
  const std::shared_ptr<const MenuTables>& menuTables() const { return m_menuTables; }
  void setMenuTables(std::shared_ptr<const MenuTables> tables);

 signals:
  void cachedDataChanged();
  void menuTablesChanged();

 private:
  DataPtr m_cachedData;
  std::shared_ptr<const MenuTables> m_menuTables;
};

}  // namespace kelth
