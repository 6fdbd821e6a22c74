/*
 * Answers the questions order records ask about names, items, language and translations by reading
 * the shared store data, local storage and translator it was built with. The name getters add
 * nothing of their own: each takes the store's current menu tables and passes the id and language
 * on to ItemNameUtil. Nothing is cached here, so an answer reflects what the store holds at the
 * call.
 */
#include "services/store/store_order_lookup.h"

#include "core/settings/local_storage.h"
#include "records/catalog/item_name_util.h"
#include "services/store/store_data.h"

namespace kelth {

StoreOrderLookup::StoreOrderLookup(std::shared_ptr<const StoreData> store, std::shared_ptr<const LocalStorage> storage,
                                   std::shared_ptr<const Translator> translator)
    : m_store(std::move(store)), m_storage(std::move(storage)), m_translator(std::move(translator)) {}

std::int64_t StoreOrderLookup::currentLanguage() const {
  // Storage is optional: without it language 1 is used, so names can still be asked for.
  return m_storage ? m_storage->currentLanguage() : 1;
}

std::string StoreOrderLookup::getItemName(std::int64_t menuItemId, std::int64_t language) const {
  return ItemNameUtil::getItemName(*m_store->menuTables(), menuItemId, language);
}

std::string StoreOrderLookup::getVariantName(std::int64_t variantId, std::int64_t language) const {
  return ItemNameUtil::getVariantName(*m_store->menuTables(), variantId, language);
}

std::string StoreOrderLookup::getModifierName(std::int64_t modifierItemId, std::int64_t language) const {
  return ItemNameUtil::getModifierName(*m_store->menuTables(), modifierItemId, language);
}

std::string StoreOrderLookup::getModifierGroupName(std::int64_t modifierGroupId, std::int64_t language) const {
  return ItemNameUtil::getModifierGroupName(*m_store->menuTables(), modifierGroupId, language);
}

std::string StoreOrderLookup::getPrefixName(const std::string& prefix, std::int64_t language) const {
  return ItemNameUtil::getPrefixName(*m_store->menuTables(), prefix, language);
}

std::shared_ptr<const MenuItem> StoreOrderLookup::menuItem(std::int64_t menuItemId) const {
  const auto& map = m_store->menuTables()->menuItemMap;
  auto it = map.find(menuItemId);
  // An id missing from the map gives null, so callers must check before they dereference.
  return it == map.end() ? nullptr : it->second;
}

const std::vector<std::shared_ptr<const MenuItem>>* StoreOrderLookup::storeMenuItems() const {
  // Null means the store is not loaded yet, which differs from a loaded store with an empty list.
  // The pointer refers to the store's own list.
  return m_store->loaded() ? &m_store->storeMenuItems() : nullptr;
}

const Translator& StoreOrderLookup::translator() const {
  return *m_translator;
}

}  // namespace kelth
