/*
 * Answers name, item and translation queries for a drawing from what was gathered at construction.
 * The source lookup is needed only while the constructor runs, which copies its language and the
 * requested texts. Name queries then go through ItemNameUtil with the held tables, and item
 * queries to the table map or the copied item list.
 */
#include "printing/snapshot_lookup.h"

#include "records/catalog/data.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu_tables.h"

namespace kelth {

FrozenTranslator::FrozenTranslator(const Translator& source, const std::vector<std::string>& keys) {
  for (const auto& key : keys) m_texts[key] = source.tr(key);
}

std::string FrozenTranslator::tr(const std::string& key, const std::map<std::string, std::string>&) const {
  // A key that was not listed at construction comes back as itself. The values argument is not
  // used, so a text returns just as stored.
  const auto it = m_texts.find(key);
  return it == m_texts.end() ? key : it->second;
}

// Null tables are replaced by empty ones, so the methods below can dereference m_tables without a
// test. Null data is kept as null.
SnapshotLookup::SnapshotLookup(const OrderLookup& source, std::shared_ptr<const MenuTables> tables,
                               std::shared_ptr<const Data> data, const std::vector<std::string>& keys)
    : m_tables(tables ? std::move(tables) : std::make_shared<const MenuTables>()),
      m_data(std::move(data)),
      m_language(source.currentLanguage()),
      m_translator(source.translator(), keys) {
  // Copying the pointers keeps this list's order and length when the list in Data is later sorted
  // or narrowed.
  if (m_data) m_storeItems.assign(m_data->menuItems.begin(), m_data->menuItems.end());
}

std::string SnapshotLookup::getItemName(std::int64_t menuItemId, std::int64_t language) const {
  return ItemNameUtil::getItemName(*m_tables, menuItemId, language);
}

std::string SnapshotLookup::getVariantName(std::int64_t variantId, std::int64_t language) const {
  return ItemNameUtil::getVariantName(*m_tables, variantId, language);
}

std::string SnapshotLookup::getModifierName(std::int64_t modifierItemId, std::int64_t language) const {
  return ItemNameUtil::getModifierName(*m_tables, modifierItemId, language);
}

std::string SnapshotLookup::getModifierGroupName(std::int64_t modifierGroupId, std::int64_t language) const {
  return ItemNameUtil::getModifierGroupName(*m_tables, modifierGroupId, language);
}

std::string SnapshotLookup::getPrefixName(const std::string& prefix, std::int64_t language) const {
  return ItemNameUtil::getPrefixName(*m_tables, prefix, language);
}

std::shared_ptr<const MenuItem> SnapshotLookup::menuItem(std::int64_t menuItemId) const {
  const auto it = m_tables->menuItemMap.find(menuItemId);
  return it == m_tables->menuItemMap.end() ? nullptr : it->second;
}

// Null means there was no data, which differs from an empty list. The pointer is valid only while
// this object lives.
const std::vector<std::shared_ptr<const MenuItem>>* SnapshotLookup::storeMenuItems() const {
  return m_data ? &m_storeItems : nullptr;
}

}  // namespace kelth
