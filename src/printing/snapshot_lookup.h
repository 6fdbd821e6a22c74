#pragma once

// The names and items of the order lines as they stood when a print job
// started, for drawing on a worker thread: the window's lookup reads the live
// store and settings, which the UI thread may replace meanwhile.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/translations.h"
#include "records/order/order_lookup.h"

namespace kelth {

struct Data;
struct MenuTables;

// The translations of the keys a drawing asks for, taken when the job starts.
class FrozenTranslator : public Translator {
 public:
  FrozenTranslator(const Translator& source, const std::vector<std::string>& keys);
  std::string tr(const std::string& key, const std::map<std::string, std::string>& values = {}) const override;

 private:
  std::map<std::string, std::string> m_texts;
};

class SnapshotLookup : public OrderLookup {
 public:
  // `keys`: the translation keys the drawing uses.
  SnapshotLookup(const OrderLookup& source, std::shared_ptr<const MenuTables> tables,
                 std::shared_ptr<const Data> data, const std::vector<std::string>& keys = {});

  std::int64_t currentLanguage() const override { return m_language; }
  std::string getItemName(std::int64_t menuItemId, std::int64_t language) const override;
  std::string getVariantName(std::int64_t variantId, std::int64_t language) const override;
  std::string getModifierName(std::int64_t modifierItemId, std::int64_t language) const override;
  std::string getModifierGroupName(std::int64_t modifierGroupId, std::int64_t language) const override;
  std::string getPrefixName(const std::string& prefix, std::int64_t language) const override;
  std::shared_ptr<const MenuItem> menuItem(std::int64_t menuItemId) const override;
  const std::vector<std::shared_ptr<const MenuItem>>* storeMenuItems() const override;
  const Translator& translator() const override { return m_translator; }

 private:
  std::shared_ptr<const MenuTables> m_tables;
  std::shared_ptr<const Data> m_data;
  std::vector<std::shared_ptr<const MenuItem>> m_storeItems;
  std::int64_t m_language = 1;
  FrozenTranslator m_translator;
};

}  // namespace kelth
