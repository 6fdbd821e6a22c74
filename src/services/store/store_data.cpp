#include "services/store/store_data.h"

namespace kelth {

StoreData::StoreData(QObject* parent) : QObject(parent), m_menuTables(std::make_shared<const MenuTables>()) {}

void StoreData::setCachedData(DataPtr data) {
  m_cachedData = std::move(data);
  emit cachedDataChanged();
}

void StoreData::setMenuTables(std::shared_ptr<const MenuTables> tables) {
  m_menuTables = tables ? std::move(tables) : std::make_shared<const MenuTables>();
  emit menuTablesChanged();
}

}  // namespace kelth
