/*
 * Answers name queries by handing the shared menu tables to ItemNameUtil, and item queries by
 * searching the tables' item map directly. The language a caller passes goes through unchanged;
 * only currentLanguage() is fixed.
 */
#pragma once

// An OrderLookup straight over a set of menu tables, in language 1, whose
// translator answers the key itself: what receipt tests and benchmarks need
// without a window's store data.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/translations.h"
#include "records/catalog/item_name_util.h"
#include "records/catalog/menu_tables.h"
#include "records/order/order_lookup.h"

namespace kelth::testing {

class TablesLookup : public OrderLookup {
 public:
  // The tables must not be null, since the name and item queries dereference them unchecked.
  explicit TablesLookup(std::shared_ptr<const MenuTables> tables) : m_tables(std::move(tables)) {}

  std::int64_t currentLanguage() const override { return 1; }
  std::string getItemName(std::int64_t id, std::int64_t language) const override {
    return ItemNameUtil::getItemName(*m_tables, id, language);
  }
  std::string getVariantName(std::int64_t id, std::int64_t language) const override {
    return ItemNameUtil::getVariantName(*m_tables, id, language);
  }
  std::string getModifierName(std::int64_t id, std::int64_t language) const override {
    return ItemNameUtil::getModifierName(*m_tables, id, language);
  }
  std::string getModifierGroupName(std::int64_t id, std::int64_t language) const override {
    return ItemNameUtil::getModifierGroupName(*m_tables, id, language);
  }
  std::string getPrefixName(const std::string& prefix, std::int64_t language) const override {
    return ItemNameUtil::getPrefixName(*m_tables, prefix, language);
  }
  // An id absent from the map gives a null pointer, so callers have to test the result.
  std::shared_ptr<const MenuItem> menuItem(std::int64_t id) const override {
    auto it = m_tables->menuItemMap.find(id);
    return it == m_tables->menuItemMap.end() ? nullptr : it->second;
  }
  // Null rather than an empty list: there is no store item list here to point to.
  const std::vector<std::shared_ptr<const MenuItem>>* storeMenuItems() const override { return nullptr; }
  // The reference is to a member, so it is valid only while this lookup lives.
  const Translator& translator() const override { return m_translator; }

 private:
  // The values meant for the text are ignored too: tr("total", {{"n", "3"}}) gives "total".
  class KeyTranslator : public Translator {
   public:
    std::string tr(const std::string& key, const std::map<std::string, std::string>&) const override {
      return key;
    }
  };
  std::shared_ptr<const MenuTables> m_tables;
  KeyTranslator m_translator;
};

}  // namespace kelth::testing
