#pragma once

// The window's copy of the store data and the menu tables built from it.
// One per context. Its writers: the store-data load, and the kiosk menu
// page, which publishes a copy whose self-order modifier groups hold only
// their self-order items (once per load; the item links keep the groups they
// were linked to, so readers of those items take the groups from
// `modificationGroups`). Readers get the records as const: the catalog is
// shared by every screen of the window and nobody writes into it.
// QML watches `loaded` (none before the first load; a failed load keeps the
// previous data).

#include <QObject>

#include <cstdint>
#include <memory>
#include <vector>

#include "records/catalog/data.h"
#include "records/catalog/menu_tables.h"

namespace kelth {

class StoreData : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool loaded READ loaded NOTIFY cachedDataChanged)

 public:
  explicit StoreData(QObject* parent = nullptr);

  // None before the first successful load.
  const std::shared_ptr<const Data>& cachedData() const { return m_cachedData; }
  bool loaded() const { return m_cachedData != nullptr; }
  // The store data's items in server order, placed or not; empty before the first load.
  const std::vector<std::shared_ptr<const MenuItem>>& storeMenuItems() const { return m_storeMenuItems; }

  // Never null: empty tables (menus none) before the first fill.
  const std::shared_ptr<const MenuTables>& menuTables() const { return m_menuTables; }

  // Each load takes a ticket before its request and publishes only while no
  // load that started after it has published: a slow answer of the older
  // data never replaces the newer.
  std::uint64_t beginLoad() { return ++m_loadsBegun; }
  bool mayPublish(std::uint64_t ticket) {
    if (ticket < m_lastPublished) return false;
    m_lastPublished = ticket;
    return true;
  }
  // Each hands over a whole set, built before it is published.
  void setCachedData(std::shared_ptr<const Data> data);
  void setMenuTables(std::shared_ptr<const MenuTables> tables);

 signals:
  void cachedDataChanged();
  void menuTablesChanged();

 private:
  std::shared_ptr<const Data> m_cachedData;
  std::vector<std::shared_ptr<const MenuItem>> m_storeMenuItems;
  std::shared_ptr<const MenuTables> m_menuTables;
  std::uint64_t m_loadsBegun = 0;
  std::uint64_t m_lastPublished = 0;
};

}  // namespace kelth
