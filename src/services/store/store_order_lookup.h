/*
 * Declares the OrderLookup implementation that joins store data, storage and translator behind one
 * read-only interface. It shares ownership of all three, so they live at least as long as the
 * lookup, and every method is const.
 */
#pragma once

// The terminal's names and items for order lines: the window's menu tables
// and store data, the stored language choice and the translations.

#include <memory>

#include "records/order/order_lookup.h"

namespace kelth {

class LocalStorage;
class StoreData;

class StoreOrderLookup : public OrderLookup {
 public:
  StoreOrderLookup(std::shared_ptr<const StoreData> store, std::shared_ptr<const LocalStorage> storage,
                   std::shared_ptr<const Translator> translator);

  std::int64_t currentLanguage() const override;
  std::string getItemName(std::int64_t menuItemId, std::int64_t language) const override;
  std::string getVariantName(std::int64_t variantId, std::int64_t language) const override;
  std::string getModifierName(std::int64_t modifierItemId, std::int64_t language) const override;
  std::string getModifierGroupName(std::int64_t modifierGroupId, std::int64_t language) const override;
  std::string getPrefixName(const std::string& prefix, std::int64_t language) const override;
  std::shared_ptr<const MenuItem> menuItem(std::int64_t menuItemId) const override;
  const std::vector<std::shared_ptr<const MenuItem>>* storeMenuItems() const override;
  const Translator& translator() const override;

 private:
  // Must not be null: the name and item methods dereference it without a check.
  std::shared_ptr<const StoreData> m_store;
  // May be null; currentLanguage is its one reader and has a fallback.
  std::shared_ptr<const LocalStorage> m_storage;
  // Must not be null, since translator() hands out a reference to it.
  std::shared_ptr<const Translator> m_translator;
};

}  // namespace kelth
