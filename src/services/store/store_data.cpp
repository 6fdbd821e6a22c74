/*
 * Swaps in whole store data or menu tables and signals after the swap, so handlers already read
 * the new set.
 */
#include "services/store/store_data.h"

namespace kelth {

StoreData::StoreData(QObject* parent) : QObject(parent), m_menuTables(std::make_shared<const MenuTables>()) {}

void StoreData::setCachedData(std::shared_ptr<const Data> data) {
  m_cachedData = std::move(data);
  m_storeMenuItems.clear();
  if (m_cachedData) m_storeMenuItems.assign(m_cachedData->menuItems.begin(), m_cachedData->menuItems.end());
  emit cachedDataChanged();
}

void StoreData::setMenuTables(std::shared_ptr<const MenuTables> tables) {
  // Null becomes empty tables, so readers can dereference menuTables() unchecked.
  m_menuTables = tables ? std::move(tables) : std::make_shared<const MenuTables>();
  emit menuTablesChanged();
}

}  // namespace kelth
